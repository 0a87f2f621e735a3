#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/game_paths.h"
#include "base/settings_store.h"

namespace zephlin {

// The game folder derived from the game's uninstall text: drop everything from two characters
// before the last colon on, keep up to the last backslash, append "cstrike\".
std::string gameDirFromUninstallString(const std::string& uninstallText);

// The game's uninstall text from the machine-wide uninstall record (Windows only; "" elsewhere).
std::string readUninstallString();

// Where Steam may be installed: on Windows the folder that Steam's registry key names
// (HKEY_CURRENT_USER\Software\Valve\Steam, SteamPath); elsewhere ~/.steam/steam and
// ~/.local/share/Steam under the given home folder.
std::vector<std::string> steamInstallDirs(const std::string& homeDir);

// The cstrike folders of every Steam library of the given Steam installations that holds the game,
// each with a trailing native separator, in search order (the installations' own libraries first,
// then those listed in their libraryfolders.vdf); each folder once.
std::vector<std::string> steamGameDirs(const std::vector<std::string>& steamDirs);

// The library paths named in a libraryfolders.vdf text (its "path" entries, escapes undone).
std::vector<std::string> parseLibraryFolders(const std::string& vdfText);

enum class LocateResult { Located, Quit };

// What game location needs from the outside world.
struct GameLocationSources {
    std::function<std::string()> uninstallString;  // "" where there is none
    std::function<std::string()> steamGameDir;     // "" where there is none
    // Runs the Open command (at start-up, the welcome window that offers it); returns false when
    // the user cancelled it.
    std::function<bool()> openCommand;
    // Asked after a cancelled Open at start-up; true ends the program.
    std::function<bool()> confirmQuit;
};

// Looks where an installed game is found: the uninstall record, else a Steam library. When found,
// writes `dir` (and, for a Steam library, `file` when none is set) and returns true.
bool findInstalledGame(SettingsStore& store, const GameLocationSources& sources);

// The start-up step that finds the game: from `dir`, else the uninstall record, else a Steam
// library, else the Open command until a config file is chosen. Fills paths from `dir` and `file`.
LocateResult locateGame(SettingsStore& store, GamePaths& paths, const GameLocationSources& sources);

// The Open command's bookkeeping once a file is chosen: split it into folder and file name, set
// both in paths and write `file`, then `dir`.
void applyChosenConfig(const std::string& chosenPath, SettingsStore& store, GamePaths& paths);

// Where the Open dialog starts when no folder is prescribed by the platform.
std::string openDialogStartFolder(const GamePaths& paths, const std::string& homeDir);

}  // namespace zephlin
