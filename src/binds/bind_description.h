#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/game_profile.h"
#include "util/texts.h"

namespace zephlin {

// What a script of the bind dialog does, read back from the script: the items it buys (rows of
// itemTable(), weapon, pistol, then equipment), the ammunition row (AmmoRow) and the radio
// message (a row of radioRows()).
struct BindDescription {
    std::vector<int> items;
    int ammo = -1;   // -1: no ammunition bought
    int radio = -1;  // -1: no radio message
};

// Reads back a script the bind dialog composed for `profile` (weapon, pistol, equipment in list
// order, ammunition, radio message, then "slot10;"); nothing when the script is not one it could
// have composed (a player's own alias, an older form).
std::optional<BindDescription> describeScript(const std::string& script, GameProfile profile);

// The same in words, in the language it is shown in ("buys M4A1, Kevlar Vest&Helmet and Full
// Primary Ammo and sends the radio message ..."); an empty message when the script is not one
// the dialog could have composed.
Message describeBinding(const std::string& script, GameProfile profile);

}  // namespace zephlin
