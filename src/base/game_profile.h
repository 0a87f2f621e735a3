#pragma once

#include <string>

#include "base/settings_store.h"

namespace zephlin {

// Which game the folder belongs to decides where Zephlin's lines last. The classic game reads
// config.cfg as its user leaves it; Counter-Strike 1.6 as Steam ships it rewrites config.cfg at
// every exit (binds, archived cvars, setinfo keys, then `exec userconfig.cfg`) and never touches
// userconfig.cfg, which runs last. The Xash3D FWGS engine writes its settings to config.cfg and
// its key bindings to keyboard.cfg (which config.cfg runs), and runs userconfig.cfg last too.
enum class GameProfile { Classic, Steam, Xash };

// The words the Game menu and the status bar use.
std::string profileCaption(GameProfile profile);

// The file every game runs before config.cfg and never writes.
inline constexpr const char* kAutoexecConfig = "autoexec.cfg";
// The file the 1.6 game runs after config.cfg and never writes.
inline constexpr const char* kUserConfig = "userconfig.cfg";
// The file Xash3D FWGS keeps its key bindings in.
inline constexpr const char* kKeyboardConfig = "keyboard.cfg";

// The marks of a folder that today's game has run in: its config.cfg ends in `exec
// userconfig.cfg` or starts with the header the game writes, or the folder lies in a Steam
// library (.../steamapps/common/...).
bool looksLikeSteamGame(const std::string& gameDir, const std::string& configBytes);
// The marks of a folder that Xash3D FWGS has run in: its config.cfg carries the engine's banner
// or runs keyboard.cfg.
bool looksLikeXashGame(const std::string& configBytes);
// Reads gameDir + config.cfg (a missing file has no marks) and looks for the marks, Xash3D's
// first (its config.cfg also ends in `exec userconfig.cfg`).
GameProfile detectProfile(const std::string& gameDir);

// The profile of a game folder: the user's choice stored for that folder, else what the folder
// shows.
GameProfile profileFor(SettingsStore& store, const std::string& gameDir);
// Remembers the user's choice for one game folder.
void rememberProfile(SettingsStore& store, const std::string& gameDir, GameProfile profile);
// The settings-store name under which a folder's choice is kept. Separators and other bytes
// that a store may read as structure are escaped, so that every folder has a name of its own.
std::string profileSettingName(const std::string& gameDir);

}  // namespace zephlin
