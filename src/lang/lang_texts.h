#pragma once

#include "util/texts.h"

namespace zephlin::texts {

inline const Text kTextsStay{"Language.TextsStay", "The texts stay as they were."};
// Qt's standard buttons, as Qt words them, for languages Qt's translations lack them in.
inline const Text kStandardButtons[] = {
    {"Buttons.OK", "OK"},     {"Buttons.Cancel", "Cancel"}, {"Buttons.Yes", "&Yes"},
    {"Buttons.No", "&No"},    {"Buttons.Close", "Close"},   {"Buttons.Apply", "Apply"},
    {"Buttons.Help", "Help"},
};

}  // namespace zephlin::texts
