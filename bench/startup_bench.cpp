// Start-up to the main window painted, and the memory in use at that moment, of the whole
// Zephlin process against a bare Qt window with a menu bar and a tool bar (bare_window), both on
// Qt's offscreen platform. Zephlin starts on a 300-line config with its settings in place; seeded
// means its program folder was filled by an earlier start, first run that it is still empty.
#include <cstdio>
#include <filesystem>

#include "harness.h"
#include "sample_config.h"

namespace fs = std::filesystem;
using namespace zephlin::bench;

int main() {
    ScratchDir scratch("startup");
    const std::string game = scratch.path() + "/game/cstrike/";
    writeFile(game + "config.cfg", sampleConfig(300));
    writeFile(scratch.path() + "/config/Zephlin/Zephlin.ini",
              "[General]\ndir=" + game + "\nfile=config.cfg\nbackup=1\n");
    std::map<std::string, std::string> env = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"ZEPHLIN_REPORT_SHOWN", "1"},
        {"XDG_CONFIG_HOME", scratch.path() + "/config"},
        {"XDG_DATA_HOME", scratch.path() + "/data"},
        {"XDG_RUNTIME_DIR", scratch.path() + "/runtime"},
        {"HOME", scratch.path() + "/home"},
    };
    fs::create_directories(scratch.path() + "/home");
    fs::create_directories(scratch.path() + "/runtime");
    fs::permissions(scratch.path() + "/runtime", fs::perms::owner_all);

    const auto zephlin = [&env] { return runUntilShown(ZEPHLIN_PROGRAM, env); };
    const auto bare = [&env] { return runUntilShown(BARE_WINDOW_PROGRAM, env); };
    // Warm the file cache, and seed the program folder.
    zephlin();
    bare();

    // Start-up times on a shared machine swing by a third from one run to the next: enough rounds
    // that the medians hold still.
    const int rounds = 41;
    compare(
        "start-up, program folder seeded", "ms", rounds, {Goal::RatioAtMost, 1.2},
        [&] { return zephlin().milliseconds; }, [&] { return bare().milliseconds; });

    const std::string fresh = scratch.path() + "/fresh";
    compare(
        "start-up, first run", "ms", rounds, {Goal::RatioAtMost, 1.4},
        [&] {
            fs::remove_all(fresh);
            auto first = env;
            first["XDG_DATA_HOME"] = fresh;
            return runUntilShown(ZEPHLIN_PROGRAM, first).milliseconds;
        },
        [&] { return bare().milliseconds; });

    compare(
        "memory after start", "MB", 7, {Goal::RatioAtMost, 1.3},
        [&] { return zephlin().residentMegabytes; }, [&] { return bare().residentMegabytes; });
    return 0;
}
