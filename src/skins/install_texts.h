/*
 * Holds the wording shown when skins are listed, replaced and taken out, each text a key with its
 * English wording. Code fills %1 and %2 in order to make a Message, and such a Message can itself
 * fill a place in another text, so short pieces here combine into longer lines. The constants are
 * inline, so the program has one object of each however many files include them.
 */
#pragma once

#include "util/texts.h"

// Texts of the record of installed skins.
namespace zephlin::texts {

inline const Text kRecordUnreadable{"Installs.RecordUnreadable",
                                    "The record of installed skins \"%1\" cannot be read: %2."};
inline const Text kRecordDamaged{"Installs.RecordDamaged",
                                 "The record of installed skins \"%1\" is damaged at line %2."};
// Lower case and without a full stop, so that it can stand as the reason inside another sentence,
// such as %2 of the text below.
inline const Text kRecordCopyMissing{"Installs.CopyMissing",
                                     "the kept copy of the file it replaced is missing"};
inline const Text kRecordPutBackFailed{"Installs.PutBackFailed", "Could not put back \"%1\": %2."};

// What the game has for a model now.
inline const Text kModelDefault{"Installs.Default", "Default"};
inline const Text kInstalledOn{"Installs.InstalledOn", "%1 (installed %2)"};
inline const Text kRestoredOn{"Installs.RestoredOn", "backed-up default (restored %1)"};
inline const Text kChangedOutside{"Installs.ChangedOutside", "changed outside Zephlin"};
// Joins two parts at a time. InstalledModel::status applies it again to its own result, so a, b
// and c become "a, b" and then "a, b, c".
inline const Text kStatusList{"Installs.StatusList", "%1, %2"};
// Shown in place of the recorded name "/defaults", which is no wording for a user.
inline const Text kRestoredDefaultsName{"Installs.RestoreName", "the restored defaults"};

// Taking an installation out.
inline const Text kCoveredQuestion{
    "Installs.CoveredQuestion",
    "Skins installed after %1 replaced some of its files since. Take them out first, or keep "
    "their files and take out the rest of %1?"};
inline const Text kFileFrom{"Installs.FileFrom", "%1 from %2"};
// uninstallSkin goes by the position of the answer: this one is 0, kKeepLaterFiles is 1 and cancel
// is 2.
inline const Text kTakeOutLaterFirst{"Installs.TakeOutLaterFirst", "Take them out first"};
inline const Text kKeepLaterFiles{"Installs.KeepLaterFiles", "Keep their files"};
inline const Text kChangedQuestion{
    "Installs.ChangedQuestion",
    "These files changed since %1 installed them. Put back what it replaced anyway?"};
inline const Text kChangedAllQuestion{
    "Installs.ChangedAllQuestion",
    "These files changed since Zephlin installed them. Put back what the skins replaced anyway?"};
inline const Text kPutBack{"Installs.PutBack", "Put them back"};
inline const Text kLeaveChanged{"Installs.LeaveChanged", "Leave them as they are"};
inline const Text kTakenOut{"Installs.TakenOut", "%1 is taken out."};
// A sentence of its own, as kTakenOut filled with kRestoredDefaultsName would begin in lower case.
inline const Text kRestoreTakenOut{"Installs.RestoreTakenOut",
                                   "The restore of the backed-up defaults is undone."};
inline const Text kAllTakenOut{"Installs.AllTakenOut", "Every installed skin is taken out."};
inline const Text kWhichSkin{
    "Installs.WhichSkin", "%1 has files of more than one skin. Which one do you want to take out?"};
inline const Text kNothingToUndo{"Installs.NothingToUndo", "No installed skin to take out."};

// The Installed skins page.
inline const Text kModelColumn{"InstalledSkins.ModelColumn", "Model"};
inline const Text kInGameColumn{"InstalledSkins.InGameColumn", "In the game now"};
inline const Text kInstalledListName{"InstalledSkins.ListName", "Models and their skins"};
inline const Text kInstalledRowName{"InstalledSkins.RowName", "%1: %2"};

// The install question.
inline const Text kReplaceListQuestion{"Installs.ReplaceListQuestion",
                                       "Installing %1 replaces these files:"};
// Passes a name or a place through unchanged, for lists whose entries have to be Messages.
inline const Text kAsIs{"Installs.AsIs", "%1"};
inline const Text kFileChanged{"Installs.FileChanged", "%1 (changed outside Zephlin)"};
inline const Text kReplaceAll{"Installs.ReplaceAll", "Replace all"};
inline const Text kChoosePerFile{"Installs.ChoosePerFile", "Choose per file"};

}  // namespace zephlin::texts
