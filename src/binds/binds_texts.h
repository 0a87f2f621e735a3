#pragma once

#include "util/texts.h"

// Texts of the key map and the bind dialog that no control carries. Equipment, radio messages and
// key legends are in item_texts.h.
namespace zephlin::texts {

inline const Text kDeleteBind{"Binds.DeleteBind", "\"%1\" is binded to \"%2\".\nDelete bind?"};
inline const Text kDeleteScriptedBind{
    "Binds.DeleteScriptedBind", "\"%1\" is binded to \"%2\", which runs:\n%3\n\nDelete bind?"};
// The same questions when deleting the binding also removes other lines of the key, listed as %3
// (%4 with the script): without them the game would bind the key again.
inline const Text kDeleteBindAlso{
    "Binds.DeleteBindAlso",
    "\"%1\" is binded to \"%2\".\nThese lines of the key go too, or the game would bind it "
    "again:\n%3\n\nDelete bind?"};
inline const Text kDeleteScriptedBindAlso{
    "Binds.DeleteScriptedBindAlso",
    "\"%1\" is binded to \"%2\", which runs:\n%3\n\nThese lines of the key go too, or the game "
    "would bind it again:\n%4\n\nDelete bind?"};
// %1: the files, as a list in the language's form.
inline const Text kClearAllBinds{
    "Binds.ClearAllQuestion",
    "Remove the key bindings made with Zephlin (their Zephlin_ aliases and the bind lines that run "
    "them) from %1?\nYour own bindings and every other line stay as they are."};
// A binding the bind dialog made, in words, in place of its console script.
inline const Text kDescribeBuys{"Binds.DescribeBuys", "buys %1"};
inline const Text kDescribeRadio{"Binds.DescribeRadio", "sends the radio message \"%1\""};
inline const Text kDescribeBuysAndRadio{"Binds.DescribeBuysAndRadio",
                                        "buys %1 and sends the radio message \"%2\""};
inline const Text kDescribeNothing{"Binds.DescribeNothing", "buys nothing"};
inline const Text kBindTitle{"Binds.DialogTitle", "Bind options:"};
inline const Text kPrimaryHead{"Binds.PrimaryHead", "Primary weapon ->"};
inline const Text kSecondaryHead{"Binds.SecondaryHead", "Secondary weapon ->"};
inline const Text kAmmoRows[] = {{"Binds.AmmoPrimary", "Full Primary Ammo"},
                                 {"Binds.AmmoSecondary", "Full Secondary Ammo"},
                                 {"Binds.AmmoBoth", "Full Both Ammo"},
                                 {"Binds.AmmoNone", "No ammo"}};
inline const Text kKeyNotBindable{"Binds.KeyNotBindable", "not bindable"};
inline const Text kKeyReservedMenu{"Binds.KeyReservedMenu",
                                   "not bindable: the game keeps this key for its menu"};
inline const Text kKeyReservedConsole{"Binds.KeyReservedConsole",
                                      "the game keeps this key for its console"};
inline const Text kKeyNoGameName{"Binds.KeyNoGameName",
                                 "not bindable: the game has no name for this key"};
inline const Text kKeyFree{"Binds.KeyFree", "free"};
inline const Text kKeyBound{"Binds.KeyBound", "bound"};
inline const Text kKeyBoundTo{"Binds.KeyBoundTo", "bound to %1"};
inline const Text kKeyBoundRuns{"Binds.KeyBoundRuns", "bound to %1, which runs %2"};
inline const Text kKeyBoundIn{"Binds.KeyBoundIn", "set in %1, line %2"};
inline const Text kAlsoRemoved{"Binds.AlsoRemoved",
                               "Also removed, as the game would run them after your choice:\n%1"};
inline const Text kRemovedLine{"Binds.RemovedLine", "%1 line %2: %3"};
inline const Text kNoPicture{"Binds.NoPicture", "No picture"};
inline const Text kKeyboardName{"Binds.Keyboard", "Keyboard"};
inline const Text kMouseName{"Binds.Mouse", "Mouse"};

}  // namespace zephlin::texts
