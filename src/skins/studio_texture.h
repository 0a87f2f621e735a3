#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/texts.h"

namespace zephlin {

// One picture (texture) stored inside a Half-Life studio model (.mdl, version 10): 8-bit palette
// indices, decoded here to RGB.
struct ModelTexture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, row by row from the top
};

// The pictures stored in a model file's bytes, in the file's order. Every count, offset and size
// is checked against the file before it is used; a damaged file gives false with a reason, and a
// model that keeps its pictures in a companion file (models/player/x/xT.mdl) gives an empty list.
bool readModelTextures(const std::string& bytes, std::vector<ModelTexture>& textures,
                       Message* error = nullptr);

// The pictures of a model file, read from its companion "<name>T.mdl" beside it when the model
// itself keeps none. False with a reason when a file cannot be read or holds no picture.
bool readModelTexturesOfFile(const std::string& path, std::vector<ModelTexture>& textures,
                             Message* error = nullptr);

}  // namespace zephlin
