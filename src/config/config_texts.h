/*
 * Pairs each wording of the option pages and of the new-config command with a dotted key and its
 * English text. Callers hand these objects to the dialogs or build a Message from them, with
 * arguments for the places %1, %2 and %3. A Message can itself be an argument of another text, so
 * some entries are fragments made to stand inside a longer sentence. The objects are inline, so
 * all source files that include the header share one copy of each.
 */
#pragma once

#include "util/texts.h"

// Texts of the option pages that no control carries: the option tree's rows, the rate list and
// the messages.
namespace zephlin::texts {

// Title and prompt go to the same input box, which opens with "name.cfg" proposed.
inline const Text kNewConfigTitle{"NewConfig.Title", "New config file"};
inline const Text kNewConfigPrompt{"NewConfig.Prompt", "Enter new config name:"};
// %1 takes the name as the user typed it, without the game directory. The compiler joins the
// literals, so the blank ending the first piece keeps "and" and "enter" apart.
inline const Text kNewConfigDone{"NewConfig.Done",
                                 "For executing this config, run C.S., open console ('~') and "
                                 "enter there 'exec %1'."};
// %1 is the full target path and %2 the reason, itself a Message. The full stop after %2 belongs
// to this text, so the two reasons below end without one.
inline const Text kCreateFailed{"NewConfig.CreateFailed", "Could not create \"%1\": %2."};
// Starts in lower case because it lands after the colon of kCreateFailed.
inline const Text kNameTaken{"NewConfig.NameTaken",
                             "a file of that name exists; Zephlin left it as it is"};
// Nested twice: the read error fills %2 here, and the result fills %2 of kCreateFailed.
inline const Text kTemplateUnreadable{"NewConfig.TemplateUnreadable",
                                      "Zephlin's template \"%1\" could not be read (%2)"};
// Names no line itself, so whoever shows it has to list the lines that "These" refers to.
inline const Text kKeptNotNumbers{
    "Options.KeptNotNumbers",
    "These lines of your file hold a value that is not a number where the setting needs one. "
    "Zephlin leaves them as they are until you change the setting on its page."};
inline const Text kNoDoubleQuote{"Options.NoDoubleQuote",
                                 "A double quote (\") cannot be used here: the game would read "
                                 "the rest of the line as new commands."};
inline const Text kNoLineBreak{"Options.NoLineBreak",
                               "A line break cannot be used here: the game would read the rest as "
                               "a new command."};
// The window that shows what a save writes.
inline const Text kReviewTitle{"Review.Title", "Review changes"};
// Calls the button by its word, so a new wording of kReviewSave has to be repeated here.
inline const Text kReviewLead{
    "Review.Lead", "Saving writes these lines. Nothing is written until you press Save."};
// In Qt button text the ampersand is not printed; it makes Alt+S press the button.
inline const Text kReviewSave{"Review.Save", "&Save"};
inline const Text kReviewCancel{"Review.Cancel", "Cancel"};
inline const Text kReviewNewFile{"Review.NewFile", "%1 (a new file)"};
inline const Text kReviewNothing{"Review.Nothing",
                                 "Saving now changes no line of the option files: you have "
                                 "changed no option since the last load or save."};

// Under an option's controls: where the value shown comes from.
inline const Text kFromFileLine{"Options.FromFileLine", "%1, line %2"};
inline const Text kFromGameDefault{"Options.FromGameDefault", "game default"};
// The places are filled by position: 255, 160 and 0 give "Colour 255 160 0".
inline const Text kColourName{"Options.ColourName", "Colour %1 %2 %3"};

// The rows of the option tree, in tree order.
inline const Text kTreeRows[] = {
    {"OptionTree.ClientOptions", "Client Options"},
    {"OptionTree.General", "General"},
    {"OptionTree.AutoHelp", "Auto-Help"},
    {"OptionTree.ConsoleColor", "Console text color"},
    {"OptionTree.Crosshair", "Crosshair (bold/normal)"},
    {"OptionTree.Menus", "GUI/Text menus"},
    {"OptionTree.Hand", "Hold weapon in r/l hand"},
    {"OptionTree.Briefings", "Map briefings"},
    {"OptionTree.PlayerName", "Player name"},
    {"OptionTree.Radar", "Show/Hide radar"},
    {"OptionTree.TextPlacement", "Text placement"},
    {"OptionTree.WeaponVisibility", "Weapon visibility"},
    {"OptionTree.Messages", "Messages"},
    {"OptionTree.Observer", "Observer"},
    {"OptionTree.ReceivingData", "Receiving data"},
    {"OptionTree.Precaching", "Precaching"},
    {"OptionTree.Video", "Video"},
    {"OptionTree.Decals", "Decales quality"},
    {"OptionTree.Smoke", "Grenade smoke"},
    {"OptionTree.Light", "Light"},
    {"OptionTree.NetGraph", "NetGraph"},
    {"OptionTree.Shells", "Shells"},
    {"OptionTree.WaterWaves", "Water waves"},
    {"OptionTree.LightHoles", "Light holes"},
    {"OptionTree.ServerOptions", "Server Options"},
    {"OptionTree.Flashlights", "Flashlights"},
    {"OptionTree.Footsteps", "Footsteps"},
    {"OptionTree.Logs", "Logs"},
    {"OptionTree.AirMoving", "Air moving"},
    {"OptionTree.StartingMoney", "Starting money"},
    {"OptionTree.Spraypaints", "Spraypaints"},
    {"OptionTree.TeamPlayers", "Team & Players"},
    {"OptionTree.Camera", "Camera"},
    {"OptionTree.FriendlyFire", "Friendly fire"},
    {"OptionTree.Kicking", "Kicking"},
    {"OptionTree.MapCycling", "Map cycling"},
    {"OptionTree.TeamBalance", "Team balance"},
    {"OptionTree.Time", "Time"},
    {"OptionTree.BuyFreeze", "Buy & Freeze"},
    {"OptionTree.C4Time", "C4 time"},
    {"OptionTree.RotationPeriod", "Map rotation period"},
    {"OptionTree.ResetTime", "Reset time"},
    {"OptionTree.RoundTime", "Round time"},
};

// The rows of the rate list, in list order.
inline const Text kRateRows[] = {
    {"RateList.Row1", "14.4 connection => 1500"}, {"RateList.Row2", "33.6 connection => 3000"},
    {"RateList.Row3", "56k modem => 3500"},       {"RateList.Row4", "ISDN => 5000"},
    {"RateList.Row5", "Faster => 8000"},          {"RateList.Row6", "FASTEST => 9999"},
};

}  // namespace zephlin::texts
