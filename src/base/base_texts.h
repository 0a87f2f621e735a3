#pragma once

#include "util/file_texts.h"
#include "util/texts.h"

// Texts every subsystem shows: titles of the standard boxes, what is wrong with a setting or a
// file. The file layer's own messages and reasons are in util/file_texts.h.
namespace zephlin::texts {

inline const Text kConfirmTitle{"Dialogs.ConfirmTitle", "Confirm"};
// A message that leads, and one that says more, on the lines below it.
inline const Text kLeadAndDetail{"Dialogs.LeadAndDetail", "%1\n%2"};
// Two messages as paragraphs of one.
inline const Text kParagraphs{"Dialogs.Paragraphs", "%1\n\n%2"};
inline const Text kReadFailed{"Files.ReadFailed", "Could not read \"%1\": %2."};
// Asked for a setting that is not there: the lead says what is missing.
inline const Text kNoSettingLead{"Settings.NoSettingLead",
                                 "Set it in File > Settings... (it is kept as \"%1\" in %2)."};
// The window of a long file operation.
inline const Text kWorkCancel{"Work.Cancel", "Cancel"};
inline const Text kWorkStopping{"Work.Stopping", "Stopping after the current file..."};
inline const Text kWorkCount{"Work.Count", "%1 of %2 files"};
inline const Text kGameRunning{"Game.Running",
                               "Counter-Strike is running. It rewrites config.cfg when it exits; "
                               "changes take effect after a restart of the game."};
// A file someone else wrote since Zephlin read it, where both changed the same thing.
inline const Text kChangedOnDisk{"Files.ChangedOnDisk", "%1 changed on disk since you opened it."};
inline const Text kChoiceReload{"Files.Reload", "Reload"};
inline const Text kChoiceKeepMine{"Files.KeepMine", "Keep mine"};
// Save CFG found no config file to write into.
inline const Text kMissingCreate{"Files.MissingCreate",
                                 "%1 does not exist in %2.\nCreate it with the options as shown?"};
inline const Text kNotReadSoNotWritten{"Files.NotReadSoNotWritten",
                                       "Zephlin could not read it, so it does not write over it"};
}  // namespace zephlin::texts
