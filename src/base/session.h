#pragma once

#include "base/config_buffer.h"
#include "base/dialogs.h"
#include "base/game_paths.h"
#include "base/game_process.h"
#include "base/game_profile.h"
#include "base/settings_store.h"

namespace zephlin {

// What every part of the running program shares: the settings store, the way to ask the user,
// the program and game paths, and the one config buffer. Owned by the application; pages and
// core features receive a reference.
class Session {
  public:
    Session(SettingsStore& store, Dialogs& dialogs) : store(store), dialogs(dialogs) {
        buffer.setConflictHandler(ConfigBuffer::askingUser(dialogs));
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The wordings of the current language (held by the dialogs, which show most of them).
    const Texts& texts() const { return dialogs.texts(); }

    SettingsStore& store;
    Dialogs& dialogs;
    GamePaths paths;
    ConfigBuffer buffer{paths};
    // The game the folder belongs to; set whenever the game folder changes.
    GameProfile profile = GameProfile::Classic;
    // Saving while the game runs: the game writes config.cfg again at its exit.
    GameRunningWarning gameRunning;
};

}  // namespace zephlin
