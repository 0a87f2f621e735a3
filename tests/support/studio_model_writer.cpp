#include "support/studio_model_writer.h"

namespace zephlin::test {

void putInt32(std::string& bytes, size_t at, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((u >> (8 * i)) & 0xff);
}

std::string studioModelWithTextures(const std::vector<TexturePattern>& textures) {
    std::string bytes(kModelHeaderSize, '\0');
    putInt32(bytes, 0, 0x54534449);  // "IDST"
    putInt32(bytes, 4, 10);
    const std::string name = "test/model.mdl";
    bytes.replace(8, name.size(), name);
    const size_t table = bytes.size();
    bytes.resize(table + textures.size() * kModelTextureEntrySize, '\0');
    for (size_t i = 0; i < textures.size(); ++i) {
        const TexturePattern& t = textures[i];
        const size_t entry = table + i * kModelTextureEntrySize;
        bytes.replace(entry, t.name.size(), t.name);
        putInt32(bytes, entry + 68, t.width);
        putInt32(bytes, entry + 72, t.height);
        putInt32(bytes, entry + 76, static_cast<std::int32_t>(bytes.size()));
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) bytes.push_back(static_cast<char>((x + y) % 2));
        std::string palette(256 * 3, '\0');
        for (int c = 0; c < 3; ++c) {
            palette[c] = static_cast<char>(t.even[c]);
            palette[3 + c] = static_cast<char>(t.odd[c]);
        }
        bytes += palette;
    }
    putInt32(bytes, kModelTextureCountAt, static_cast<std::int32_t>(textures.size()));
    putInt32(bytes, kModelTextureTableAt, static_cast<std::int32_t>(table));
    putInt32(bytes, 72, static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

}  // namespace zephlin::test
