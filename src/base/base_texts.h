#pragma once

#include "util/texts.h"

// Texts every subsystem shows: titles of the standard boxes and the reasons the file layer gives.
namespace zephlin::texts {

inline const Text kConfirmTitle{"Dialogs.ConfirmTitle", "Confirm"};
inline const Text kSaveFailed{"Files.SaveFailed",
                              "Could not save \"%1\": %2.\nThe file was left as it was."};
inline const Text kReadFailed{"Files.ReadFailed", "Could not read \"%1\": %2."};
inline const Text kInvalidConfigPath{"Files.InvalidConfigPath",
                                     "config.cfg file path ( \"%1\" ) is invalid.\nPlease choose "
                                     "another one"};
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
inline const Text kNotReadSoNotWritten{"Files.NotReadSoNotWritten",
                                       "Zephlin could not read it, so it does not write over it"};
// Reasons the file layer gives in English; shown translated inside the messages above.
inline const Text kReasonFolder{"Files.ReasonFolder", "it is a folder, not a file"};
inline const Text kReasonShortRead{"Files.ReasonShortRead",
                                   "the file could not be read to its end"};
inline const Text kReasonFolderInTheWay{"Files.ReasonFolderInTheWay",
                                        "a folder of that name is in the way"};
inline const Text kReasonReadOnly{"Files.ReasonReadOnly", "the file is read-only"};
inline const Text kReasonNotRegular{"Files.ReasonNotRegular", "it is not a regular file"};
inline const Text kReasonDiskRefused{"Files.ReasonDiskRefused", "the disk refused the data (%1)"};
inline const Text kReasonUnknown{"Files.ReasonUnknown", "unknown error"};

}  // namespace zephlin::texts
