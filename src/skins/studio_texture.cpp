/*
 * Decodes the palette pictures inside a Half-Life model into RGB. readModelTextures works on bytes
 * in memory: it checks the header, then the table of pictures, then each picture's extent, and
 * only reads what has passed. readModelTexturesOfFile adds the file access and turns to the
 * companion file when the model's own list is empty. On failure the caller's list stays empty.
 */
#include "skins/studio_texture.h"

#include <cstring>
#include <filesystem>

#include "skins/skins_texts.h"
#include "util/file_io.h"

// The layout is the engine's studio header (version 10), as published in the studio.h of the
// Half-Life SDK and of its open engine reimplementations: all fields little-endian 32-bit.
namespace zephlin {

namespace {

constexpr std::uint32_t kStudioId = 0x54534449;  // "IDST"
constexpr int kStudioVersion = 10;
// Checked once at the start, so the fixed header fields, the last of which ends at byte 188, need
// no check of their own.
constexpr size_t kHeaderSize = 244;
constexpr size_t kVersionAt = 4;
constexpr size_t kTextureCountAt = 180;
constexpr size_t kTextureTableAt = 184;
constexpr size_t kTextureEntrySize = 80;  // name[64], flags, width, height, pixel offset
constexpr size_t kTextureNameSize = 64;
constexpr size_t kPaletteSize = 256 * 3;
// The engine loads at most this many pictures of a model, none wider or higher than this.
constexpr std::int64_t kMaxTextures = 256;
constexpr std::int64_t kMaxSide = 4096;

// Built from unsigned bytes, so neither the machine's byte order nor alignment matters; FF FF FF
// FF gives -1. The four bytes must already be known to exist.
std::int64_t int32At(const std::string& bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    const std::uint32_t value = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(value);
}

// Whether [offset, offset + size) lies inside the file; both may come from a damaged file.
bool inside(const std::string& bytes, std::int64_t offset, std::int64_t size) {
    // Compares size with what remains after offset, which avoids a sum that could overflow. In
    // 1000 bytes, offset 900 with size 100 passes and size 101 does not.
    return offset >= 0 && size >= 0 && static_cast<std::uint64_t>(offset) <= bytes.size() &&
           static_cast<std::uint64_t>(size) <= bytes.size() - static_cast<std::uint64_t>(offset);
}

// The caller may pass no error; the constant false lets a check report and return in one
// statement.
bool fail(Message* error, Message reason) {
    if (error)
        *error = std::move(reason);
    return false;
}

}  // namespace

bool readModelTextures(const std::string& bytes, std::vector<ModelTexture>& textures,
                       Message* error) {
    textures.clear();
    if (bytes.size() < kHeaderSize || static_cast<std::uint32_t>(int32At(bytes, 0)) != kStudioId)
        return fail(error, Message(texts::kModelNotAModel));
    const std::int64_t version = int32At(bytes, kVersionAt);
    if (version != kStudioVersion)
        return fail(error, Message(texts::kModelVersion, {std::to_string(version)}));

    const std::int64_t count = int32At(bytes, kTextureCountAt);
    const std::int64_t table = int32At(bytes, kTextureTableAt);
    if (count < 0 || count > kMaxTextures ||
        !inside(bytes, table, count * static_cast<std::int64_t>(kTextureEntrySize)))
        return fail(error, Message(texts::kModelDamaged));

    // Gathered apart, so that damage in a later picture does not hand over a partial list.
    std::vector<ModelTexture> read;
    read.reserve(static_cast<size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const size_t entry =
            static_cast<size_t>(table) + static_cast<size_t>(i) * kTextureEntrySize;
        ModelTexture texture;
        const char* name = bytes.data() + entry;
        // A name that fills all 64 bytes has no terminator, so the search for one is bounded.
        texture.name.assign(name, strnlen(name, kTextureNameSize));
        const std::int64_t width = int32At(bytes, entry + 68);
        const std::int64_t height = int32At(bytes, entry + 72);
        const std::int64_t pixels = int32At(bytes, entry + 76);
        if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
            return fail(error,
                        Message(texts::kModelTextureSize,
                                {texture.name, std::to_string(width), std::to_string(height)}));
        // With both sides at most 4096 the area is at most 16,777,216, and three times that still
        // fits easily.
        const std::int64_t area = width * height;
        if (!inside(bytes, pixels, area + static_cast<std::int64_t>(kPaletteSize)))
            return fail(error, Message(texts::kModelDamaged));
        texture.width = static_cast<int>(width);
        texture.height = static_cast<int>(height);
        const auto* indices = reinterpret_cast<const unsigned char*>(bytes.data() + pixels);
        // The palette follows the indices directly, which is why the check above covers both.
        // Index 5 takes palette bytes 15 to 17.
        const unsigned char* palette = indices + area;
        texture.rgb.resize(static_cast<size_t>(area) * 3);
        std::uint8_t* out = texture.rgb.data();
        for (std::int64_t p = 0; p < area; ++p, out += 3)
            std::memcpy(out, palette + size_t(indices[p]) * 3, 3);
        read.push_back(std::move(texture));
    }
    textures = std::move(read);
    return true;
}

bool readModelTexturesOfFile(const std::string& path, std::vector<ModelTexture>& textures,
                             Message* error) {
    textures.clear();
    std::string bytes;
    if (!readFileBytes(path, bytes, error) || !readModelTextures(bytes, textures, error))
        return false;
    // Success with an empty list is how a model says it keeps its pictures elsewhere.
    if (!textures.empty())
        return true;
    // The engine loads such a model's pictures from "<name>T.mdl" in the same folder.
    std::filesystem::path companion = toPath(path);
    // Puts the T between stem and extension: "guard.mdl" becomes "guardT.mdl".
    companion.replace_filename(companion.stem().concat("T").concat(companion.extension().native()));
    if (fileExists(fromPath(companion))) {
        if (!readFileBytes(fromPath(companion), bytes, error) ||
            !readModelTextures(bytes, textures, error))
            return false;
        if (!textures.empty())
            return true;
    }
    return fail(error, Message(texts::kModelNoTexture));
}

}  // namespace zephlin
