#pragma once

#include "app/dialogs.h"
#include "app/game_paths.h"
#include "app/settings_store.h"
#include "config/config_buffer.h"
#include "skins/selection_table.h"

namespace zephlin {

// What every part of the running program shares: the settings store, the way to ask the user,
// the program and game paths, and the one config buffer. Owned by the application; pages and
// core features receive a reference.
class Session {
  public:
    Session(SettingsStore& store, Dialogs& dialogs) : store(store), dialogs(dialogs) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SettingsStore& store;
    Dialogs& dialogs;
    GamePaths paths;
    ConfigBuffer buffer{paths};
    // The skin browser's download marks, held for the run.
    SelectionTable selection;
};

}  // namespace zephlin
