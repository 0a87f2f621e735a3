#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zephlin::test {

// A picture to store in a model: every pixel is palette index (x + y) % 2, index 0 is `even`,
// index 1 is `odd`, so a reader's decoding can be checked pixel by pixel.
struct TexturePattern {
    std::string name;
    int width = 4;
    int height = 4;
    std::array<std::uint8_t, 3> even{200, 30, 30};
    std::array<std::uint8_t, 3> odd{10, 10, 240};
};

// The bytes of a studio model (version 10) holding just the header and these pictures: what a
// picture reader looks at. The rest of a model (bones, meshes) is absent, its counts zero.
std::string studioModelWithTextures(const std::vector<TexturePattern>& textures);

// Offsets in such a file, for tests that damage it.
inline constexpr size_t kModelTextureCountAt = 180;
inline constexpr size_t kModelTextureTableAt = 184;
inline constexpr size_t kModelHeaderSize = 244;
inline constexpr size_t kModelTextureEntrySize = 80;

// Writes a little-endian 32-bit value at an offset of a model's bytes.
void putInt32(std::string& bytes, size_t at, std::int32_t value);

}  // namespace zephlin::test
