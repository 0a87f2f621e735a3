#pragma once

#include "util/texts.h"

// Texts of the record of installed skins.
namespace zephlin::texts {

inline const Text kRecordUnreadable{"Installs.RecordUnreadable",
                                    "The record of installed skins \"%1\" cannot be read: %2."};
inline const Text kRecordDamaged{"Installs.RecordDamaged",
                                 "The record of installed skins \"%1\" is damaged at line %2."};
inline const Text kRecordCopyMissing{"Installs.CopyMissing",
                                     "the kept copy of the file it replaced is missing"};
inline const Text kRecordPutBackFailed{"Installs.PutBackFailed", "Could not put back \"%1\": %2."};

}  // namespace zephlin::texts
