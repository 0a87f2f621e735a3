#pragma once

#include "util/texts.h"

// The forms of a language beyond its words: numbers, sizes, lists, a label and its value.
namespace zephlin::texts {

// A label and its value ("Game: Counter-Strike"); French puts a space before the colon.
inline const Text kLabelled{"Forms.Labelled", "%1: %2"};

// A number with a fraction, whole part and fraction: the language's decimal separator.
inline const Text kDecimalNumber{"Numbers.Decimal", "%1.%2"};
// Sizes and speeds, their number already in the language's form.
inline const Text kBytes{"Download.Bytes", "%1 bytes"};
inline const Text kKilobytes{"Units.Kilobytes", "%1 KB"};
inline const Text kMegabytes{"Units.Megabytes", "%1 MB"};
inline const Text kGigabytes{"Units.Gigabytes", "%1 GB"};
inline const Text kKilobytesPerSecond{"Units.KilobytesPerSecond", "%1 KB/s"};
// A list of things: the last two joined, the ones before them joined to the rest.
inline const Text kListLastTwo{"Lists.LastTwo", "%1 and %2"};
inline const Text kListOthers{"Lists.Others", "%1, %2"};

}  // namespace zephlin::texts
