#pragma once

#include <string>
#include <vector>

#include "base/game_profile.h"

namespace zephlin {

// One purchasable item of the buy menus.
struct BuyItem {
    int Price = 0;
    int AmmoPrice = 0;  // full ammunition for a weapon or pistol; 0 otherwise
    int Frame = 0;      // frame of the item picture; 0 is the placeholder
    std::string Command;
    std::string Caption;  // the item's text in its list, and the key of look-ups
    // The console commands that buy it in Counter-Strike 1.6 (on Steam or Xash3D FWGS), which has
    // a command per item and whose graphical buy menu ignores menuselect; empty for the two list
    // heads.
    std::string Direct;

    const std::string& commandFor(GameProfile profile) const {
        return profile == GameProfile::Classic ? Command : Direct;
    }
};

// All items: the seven equipment rows, the sixteen weapons, the six pistols, then the two list
// heads.
const std::vector<BuyItem>& itemTable();
// The first row whose caption equals the text exactly; nullptr when there is none.
const BuyItem* findItem(const std::string& caption);

// Captions of the lists, in list order (the weapon lists start with their heads).
const std::vector<std::string>& primaryCaptions();
const std::vector<std::string>& secondaryCaptions();
const std::vector<std::string>& equipmentCaptions();
const std::vector<std::string>& ammoCaptions();

enum AmmoRow { kFullPrimaryAmmo = 0, kFullSecondaryAmmo = 1, kFullBothAmmo = 2, kNoAmmo = 3 };

extern const char* const kPrimaryAmmoCommand;
extern const char* const kSecondaryAmmoCommand;
extern const char* const kBothAmmoCommand;
extern const char* const kPrimaryAmmoDirect;
extern const char* const kSecondaryAmmoDirect;
extern const char* const kBothAmmoDirect;

struct RadioRow {
    std::string text;     // empty for the two separators
    std::string command;  // empty for the separators
    std::string direct;   // the 1.6 command that sends the message at once; empty likewise

    const std::string& commandFor(GameProfile profile) const {
        return profile == GameProfile::Classic ? command : direct;
    }
};
const std::vector<RadioRow>& radioRows();

// The key names offered by the dialog's key list, in the list's order.
const std::vector<std::string>& bindKeyNames();

// Number of pictures of the item picture (frame 0 is "No picture").
constexpr int kItemFrames = 27;

}  // namespace zephlin
