#pragma once

#include "app/session.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace zephlin::test {

// A session on a temporary game folder: in-memory settings with `file` = config.cfg, scripted
// dialogs, and the game paths pointing at the folder.
struct SessionFixture {
    TempDir dir;
    MemorySettingsStore store;
    ScriptedDialogs dialogs;
    Session session{store, dialogs};

    SessionFixture() {
        session.paths = GamePaths{"", dir.dirText(), "config.cfg"};
        store.write("file", "config.cfg");
    }
};

}  // namespace zephlin::test
