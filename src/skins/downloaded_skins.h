#pragma once

#include <string>
#include <vector>

#include "base/game_paths.h"
#include "util/texts.h"

namespace zephlin {

// The downloaded skins: archives "<name>.zep" with their preview copies "<name>.jpg" in the
// program directory's downloaded folder. Nothing of this is kept; every call looks at the folder.

// The names of the archives in the downloaded folder: every file ending in ".zep" (letter case
// ignored) without that ending, sorted by name with letter case ignored. A missing folder lists
// nothing.
std::vector<std::string> listDownloadedSkins(const GamePaths& paths);

// The archive and preview of a downloaded skin's name as they are on disk: the named path, or a
// file in the same folder whose name differs from it only in letter case.
std::string downloadedArchiveFile(const GamePaths& paths, const std::string& name);
std::string downloadedPreviewFile(const GamePaths& paths, const std::string& name);

// Reads the preview copy's bytes; false with the message for the user in error.
bool readDownloadedPreview(const GamePaths& paths, const std::string& name, std::string& bytes,
                           Message& error);

// Deletes the preview copy, then the archive. Files that are already gone are no failure; the
// result lists "path: reason" for each file that could not be deleted.
std::vector<Message> deleteDownloadedSkin(const GamePaths& paths, const std::string& name);

}  // namespace zephlin
