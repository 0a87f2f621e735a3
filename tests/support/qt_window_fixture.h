#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "base/settings_store.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/test_profile.h"

namespace zephlin::test {

// A main window on a copy of the sample game folder, with an in-memory settings store, scripted
// dialogs, and recorded (never real) program starts, web addresses and modal dialogs.
struct WindowFixture {
    TestProfile profile;  // first: it outlives everything the window writes
    TempDir dir;
    MemorySettingsStore store;
    ScriptedDialogs dialogs;
    Session session{store, dialogs};
    std::unique_ptr<MainWindow> window;

    std::vector<LaunchPlan> launches;
    bool launchStarts = true;  // what the recorded program start reports
    std::vector<QString> openedUrls;
    std::vector<QString> modalDialogs;  // objectNames of dialogs that would have been run
    // What the user does in a dialog that would have been run (clicks one of its buttons, say).
    std::function<void(QDialog&)> answerModal;
    // What start-up is told when it asks for the game folder (nothing: it goes on as if held).
    std::function<GameFolderClaim(const std::string&)> claimGameFolder;

    // Copies a sample game folder below examples/ (the classic one unless told) to
    // <dir>/game/cstrike/ and points the store at it.
    explicit WindowFixture(const std::string& sample = "cstrike");
    std::string gameDir() const;  // with trailing separator
    std::string gameFile(const std::string& relative) const;
    std::string readGameFile(const std::string& relative) const;

    // Builds the window, runs its start-up steps and shows it. Returns false if start-up quit.
    bool start();
};

}  // namespace zephlin::test
