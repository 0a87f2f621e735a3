#pragma once

#include <string>

#include "util/texts.h"

// The names a player reads in the game itself in their language: the equipment of the buy menu,
// the radio messages and the legends printed on keys. Weapons keep their makers' names.
namespace zephlin::texts {

inline const Text kEquipmentNames[] = {
    {"Items.Vest", "Kevlar Vest"},
    {"Items.VestHelmet", "Kevlar Vest&Helmet"},
    {"Items.Flashbangs", "2x Flashbang"},
    {"Items.HeGrenade", "HE Grenade"},
    {"Items.SmokeGrenade", "Smoke Grenade"},
    {"Items.NightVision", "Night Vision"},
    {"Items.DefuseKit", "Bomb Defusion Kit"},
};

inline const Text kRadioMessages[] = {
    {"Radio.Go", "Go,go,go!"},
    {"Radio.FallBack", "Fall back"},
    {"Radio.StickTogether", "Stick together, team"},
    {"Radio.GetInPosition", "Get in position"},
    {"Radio.StormTheFront", "Storm the front"},
    {"Radio.ReportIn", "Report in"},
    {"Radio.Roger", "Roger that"},
    {"Radio.EnemySpotted", "Enemy spotted"},
    {"Radio.NeedBackup", "Need backup!"},
    {"Radio.SectorClear", "Sector clear"},
    {"Radio.InPosition", "I'm in position"},
    {"Radio.ReportingIn", "Reporting in"},
    {"Radio.GonnaBlow", "She's gonna blow!"},
    {"Radio.Negative", "Negative"},
    {"Radio.EnemyDown", "Enemy down"},
    {"Radio.CoverMe", "Cover me"},
    {"Radio.TakeThePoint", "You take the point"},
    {"Radio.HoldPosition", "Hold this position"},
    {"Radio.Regroup", "Regroup team"},
    {"Radio.FollowMe", "Follow me"},
    {"Radio.TakingFire", "Taking fire, need assistance"},
};

// The words on keys and mouse buttons; letters, digits, signs and F1 to F12 need none.
inline const Text kKeyLegends[] = {
    {"Keys.Esc", "Esc"},
    {"Keys.PrintScreen", "PrtSc"},
    {"Keys.ScrollLock", "ScrLk"},
    {"Keys.Pause", "Pause"},
    {"Keys.Backspace", "Backspace"},
    {"Keys.Insert", "Ins"},
    {"Keys.Home", "Home"},
    {"Keys.PageUp", "PgUp"},
    {"Keys.NumLock", "Num"},
    {"Keys.Tab", "Tab"},
    {"Keys.Delete", "Del"},
    {"Keys.End", "End"},
    {"Keys.PageDown", "PgDn"},
    {"Keys.CapsLock", "Caps Lock"},
    {"Keys.Enter", "Enter"},
    {"Keys.Shift", "Shift"},
    {"Keys.Ctrl", "Ctrl"},
    {"Keys.Win", "Win"},
    {"Keys.Alt", "Alt"},
    {"Keys.Space", "Space"},
    {"Keys.Menu", "Menu"},
    {"Keys.LeftButton", "Left Button"},
    {"Keys.RightButton", "Right Button"},
    {"Keys.MiddleButton", "Middle Button"},
    {"Keys.WheelUp", "Wheel up"},
    {"Keys.WheelDown", "Wheel down"},
    {"Keys.Button4", "Button 4"},
    {"Keys.Button5", "Button 5"},
};

// The text of list whose English wording is english; nullptr when there is none.
template <size_t N>
const Text* textWorded(const Text (&list)[N], const std::string& english) {
    for (const Text& text : list) {
        if (english == text.english)
            return &text;
    }
    return nullptr;
}

}  // namespace zephlin::texts
