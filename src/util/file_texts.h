#pragma once

#include "util/texts.h"

// The messages and reasons the file layer gives; every subsystem shows them.
namespace zephlin::texts {

inline const Text kSaveFailed{"Files.SaveFailed",
                              "Could not save \"%1\": %2.\nThe file was left as it was."};
inline const Text kReasonFolder{"Files.ReasonFolder", "it is a folder, not a file"};
inline const Text kReasonShortRead{"Files.ReasonShortRead",
                                   "the file could not be read to its end"};
inline const Text kReasonFolderInTheWay{"Files.ReasonFolderInTheWay",
                                        "a folder of that name is in the way"};
inline const Text kReasonReadOnly{"Files.ReasonReadOnly", "the file is read-only"};
inline const Text kReasonNotRegular{"Files.ReasonNotRegular", "it is not a regular file"};
inline const Text kReasonNamedPipe{"Files.ReasonNamedPipe", "it is a named pipe, not a file"};
inline const Text kReasonDevice{"Files.ReasonDevice", "it is a device, not a file"};
// A writer met something at a file's place that it must not replace.
inline const Text kNothingSaved{"Files.NothingSaved", "\"%1\": %2, so nothing was saved."};
inline const Text kReasonDiskRefused{"Files.ReasonDiskRefused", "the disk refused the data (%1)"};
inline const Text kReasonUnknown{"Files.ReasonUnknown", "unknown error"};
// A reason in the words the operating system or a library gave (an errno text, a network error).
inline const Text kReasonSystem{"Files.ReasonSystem", "%1"};

}  // namespace zephlin::texts
