/*
 * Message templates for a model file whose pictures can't be read, declared inline so that every
 * source including them shares one object.
 */
#pragma once

#include "util/texts.h"

// Why the picture of a model file cannot be read.
namespace zephlin::texts {

inline const Text kModelNotAModel{"Models.NotAModel", "it is not a Half-Life model file"};
inline const Text kModelVersion{"Models.Version",
                                "its model format version is %1; only version 10 can be read"};
inline const Text kModelDamaged{"Models.Damaged",
                                "the file is damaged: its pictures lie beyond its end"};
inline const Text kModelNoTexture{"Models.NoTexture", "the model holds no picture"};
// The arguments go in this order: the picture's name, then the two numbers of its size.
inline const Text kModelTextureSize{"Models.TextureSize",
                                    "its picture \"%1\" has an impossible size (%2 x %3)"};

}  // namespace zephlin::texts
