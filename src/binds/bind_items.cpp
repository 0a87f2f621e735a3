#include "binds/bind_items.h"

namespace zephlin {

const char* const kPrimaryAmmoCommand =
    "buy;wait;menuselect 6;wait;menuselect 6;wait;menuselect 6;wait;menuselect 6;wait;";
const char* const kSecondaryAmmoCommand =
    "buy;wait;menuselect 7;wait;menuselect 7;wait;menuselect 7;wait;menuselect 7;wait;";
// The game's scripts have always carried the doubled semicolon; it is harmless to the console.
const char* const kBothAmmoCommand =
    "buy;wait;menuselect 7;wait;menuselect 7;wait;menuselect 7;wait;menuselect 7;wait;;"
    "menuselect 6;wait;menuselect 6;wait;menuselect 6;wait;menuselect 6;wait;";
// 1.6 buys a weapon's ammunition until it is full with one command; the pistol's comes first, as
// in the menu script.
const char* const kPrimaryAmmoDirect = "primammo;";
const char* const kSecondaryAmmoDirect = "secammo;";
const char* const kBothAmmoDirect = "secammo;primammo;";

const std::vector<BuyItem>& itemTable() {
    static const std::vector<BuyItem> table = {
        {650, 0, 0, "buyequip;wait;menuselect 1;wait;", "Kevlar Vest", "vest;"},
        {1000, 0, 0, "buyequip;wait;menuselect 2;wait;", "Kevlar Vest&Helmet", "vesthelm;"},
        {400, 0, 24, "buyequip;wait;menuselect 3;wait;", "2x Flashbang", "flash;flash;"},
        {300, 0, 23, "buyequip;wait;menuselect 4;wait;", "HE Grenade", "hegren;"},
        {300, 0, 25, "buyequip;wait;menuselect 5;wait;", "Smoke Grenade", "sgren;"},
        {1250, 0, 26, "buyequip;wait;menuselect 7;wait;", "Night Vision", "nvgs;"},
        {200, 0, 0, "buyequip;wait;menuselect 6;wait;", "Bomb Defusion Kit", "defuser;"},
        {1700, 260, 7, "buy;wait;menuselect 2;wait;menuselect 1;wait;", "M3 Combat Shotgun", "m3;"},
        {3000, 260, 8, "buy;wait;menuselect 2;wait;menuselect 2;wait;", "XM 1014 Auto Shotgun",
         "xm1014;"},
        {1500, 60, 9, "buy;wait;menuselect 3;wait;menuselect 1;wait;", "MP5 Navy SMG", "mp5;"},
        {1250, 80, 10, "buy;wait;menuselect 3;wait;menuselect 2;wait;", "Steyr TMP SMG", "tmp;"},
        {2350, 100, 11, "buy;wait;menuselect 3;wait;menuselect 3;wait;", "FN P90 SMG", "p90;"},
        {1400, 100, 12, "buy;wait;menuselect 3;wait;menuselect 4;wait;", "Ingram MAC10 SMG",
         "mac10;"},
        {1700, 225, 13, "buy;wait;menuselect 3;wait;menuselect 5;wait;", "UMP45 SMG", "ump45;"},
        {2500, 220, 14, "buy;wait;menuselect 4;wait;menuselect 1;wait;", "Automat Kalashnikov",
         "ak47;"},
        {3500, 180, 15, "buy;wait;menuselect 4;wait;menuselect 2;wait;", "Sig SSG552 Commando",
         "sg552;"},
        {3100, 180, 16, "buy;wait;menuselect 4;wait;menuselect 3;wait;", "Colt M4A1 Carbine Rifle",
         "m4a1;"},
        {3500, 180, 17, "buy;wait;menuselect 4;wait;menuselect 4;wait;", "AUG Rifle", "aug;"},
        {2750, 160, 18, "buy;wait;menuselect 4;wait;menuselect 5;wait;", "Scout Sniper Rifle",
         "scout;"},
        {4750, 375, 19, "buy;wait;menuselect 4;wait;menuselect 6;wait;", "Magnum Sniper Rifle",
         "awp;"},
        {5000, 160, 20, "buy;wait;menuselect 4;wait;menuselect 7;wait;", "G3/SG-1 Sniper Rifle",
         "g3sg1;"},
        {4200, 160, 21, "buy;wait;menuselect 4;wait;menuselect 8;wait;", "Sig SG-550 Sniper Rifle",
         "sg550;"},
        {5750, 50, 22, "buy;wait;menuselect 5;wait;menuselect 1;wait;", "FN 249 PARA", "m249;"},
        {500, 60, 1, "buy;wait;menuselect 1;wait;menuselect 1;wait;", "USP Tactical .45 ACP",
         "usp;"},
        {400, 200, 2, "buy;wait;menuselect 1;wait;menuselect 2;wait;", "Glock 18", "glock;"},
        {650, 200, 3, "buy;wait;menuselect 1;wait;menuselect 3;wait;", "Desert Eagle .50",
         "deagle;"},
        {600, 60, 4, "buy;wait;menuselect 1;wait;menuselect 4;wait;", "Sig Sauer P228", "p228;"},
        {700, 100, 5, "buy;wait;menuselect 1;wait;menuselect 5;wait;", "2x Berettas", "elites;"},
        {750, 120, 6, "buy;wait;menuselect 1;wait;menuselect 6;wait;", "FN Five-Seven", "fn57;"},
        {0, 0, 0, "", "Primary weapon ->", ""},
        {0, 0, 0, "", "Secondary weapon ->", ""},
    };
    return table;
}

const BuyItem* findItem(const std::string& caption) {
    for (const BuyItem& item : itemTable()) {
        if (item.Caption == caption)
            return &item;
    }
    return nullptr;
}

namespace {

std::vector<std::string> captions(size_t first, size_t count, const char* head) {
    std::vector<std::string> out;
    if (head != nullptr)
        out.emplace_back(head);
    for (size_t i = first; i < first + count; ++i) out.push_back(itemTable()[i].Caption);
    return out;
}

}  // namespace

const std::vector<std::string>& primaryCaptions() {
    static const std::vector<std::string> list = captions(7, 16, "Primary weapon ->");
    return list;
}

const std::vector<std::string>& secondaryCaptions() {
    static const std::vector<std::string> list = captions(23, 6, "Secondary weapon ->");
    return list;
}

const std::vector<std::string>& equipmentCaptions() {
    static const std::vector<std::string> list = captions(0, 7, nullptr);
    return list;
}

const std::vector<std::string>& ammoCaptions() {
    static const std::vector<std::string> list = {"Full Primary Ammo", "Full Secondary Ammo",
                                                  "Full Both Ammo", "No ammo"};
    return list;
}

const std::vector<RadioRow>& radioRows() {
    static const std::vector<RadioRow> rows = {
        {"Go,go,go!", "radio2; menuselect 1; wait; wait; slot10;", "go;"},
        {"Fall back", "radio2; menuselect 2; wait; wait; slot10;", "fallback;"},
        {"Stick together, team", "radio2; menuselect 3; wait; wait; slot10;", "sticktog;"},
        {"Get in position", "radio2; menuselect 4; wait; wait; slot10;", "getinpos;"},
        {"Storm the front", "radio2; menuselect 5; wait; wait; slot10;", "stormfront;"},
        {"Report in", "radio2; menuselect 6; wait; wait; slot10;", "report;"},
        {"", "", ""},
        {"Roger that", "radio3; menuselect 1; wait; wait; slot10;", "roger;"},
        {"Enemy spotted", "radio3; menuselect 2; wait; wait; slot10;", "enemyspot;"},
        {"Need backup!", "radio3; menuselect 3; wait; wait; slot10;", "needbackup;"},
        {"Sector clear", "radio3; menuselect 4; wait; wait; slot10;", "sectorclear;"},
        {"I'm in position", "radio3; menuselect 5; wait; wait; slot10;", "inposition;"},
        {"Reporting in", "radio3; menuselect 6; wait; wait; slot10;", "reportingin;"},
        {"She's gonna blow!", "radio3; menuselect 7; wait; wait; slot10;", "getout;"},
        {"Negative", "radio3; menuselect 8; wait; wait; slot10;", "negative;"},
        {"Enemy down", "radio3; menuselect 9; wait; wait; slot10;", "enemydown;"},
        {"", "", ""},
        {"Cover me", "radio1; menuselect 1; wait; wait; slot10;", "coverme;"},
        {"You take the point", "radio1; menuselect 2; wait; wait; slot10;", "takepoint;"},
        {"Hold this position", "radio1; menuselect 3; wait; wait; slot10;", "holdpos;"},
        {"Regroup team", "radio1; menuselect 4; wait; wait; slot10;", "regroup;"},
        {"Follow me", "radio1; menuselect 5; wait; wait; slot10;", "followme;"},
        {"Taking fire, need assistance", "radio1; menuselect 6; wait; wait; slot10;",
         "takingfire;"},
    };
    return rows;
}

const std::vector<std::string>& bindKeyNames() {
    // The order the key list has always shown: punctuation, digits, letters, then the named keys.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out = {"'",  "-", "*", ",", ".", "/", ";",
                                        "\\", "]", "`", "~", "+", "="};
        for (char c = '0'; c <= '9'; ++c) out.emplace_back(1, c);
        for (char c = 'a'; c <= 'z'; ++c) out.emplace_back(1, c);
        out.emplace_back("[");
        for (const char* n :
             {"ALT", "BACKSPACE", "CAPSLOCK", "CTRL", "DEL", "DOWNARROW", "END", "ENTER", "ESC"}) {
            out.emplace_back(n);
        }
        for (int f = 1; f <= 12; ++f) out.push_back("F" + std::to_string(f));
        for (const char* n :
             {"HOME",     "INS",     "KP_5",          "KP_DEL",       "KP_DOWNARROW", "KP_END",
              "KP_ENTER", "KP_HOME", "KP_INS",        "KP_LEFTARROW", "KP_MINUS",     "KP_PGDN",
              "KP_PGUP",  "KP_PLUS", "KP_RIGHTARROW", "KP_SLASH",     "KP_UPARROW",   "LEFTARROW",
              "MOUSE1",   "MOUSE2",  "MOUSE3",        "MOUSE4",       "MOUSE5",       "MWHEELDOWN",
              "MWHEELUP", "PAUSE",   "PGDN",          "PGUP",         "RIGHTARROW",   "SHIFT",
              "SPACE",    "TAB",     "UPARROW"}) {
            out.emplace_back(n);
        }
        return out;
    }();
    return names;
}

}  // namespace zephlin
