/*
 * Checks how a game folder is classed as Steam or Classic, how a running game is found and how
 * often the user is warned of it. The profile tests go from the plain decision on a path and
 * config text to profileFor, which works on real folders and lets a remembered choice win. The
 * process search gets a made-up proc tree, or real suspended processes on Windows, while the
 * warning test plugs in its own finder and needs no process.
 */
#include "base/game_profile.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "base/game_process.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zephlin {
namespace {

constexpr const char* kHeader =
    "// This file is overwritten whenever you change your user settings in the game.\r\n"
    "// Add custom configurations to the file \"userconfig.cfg\".\r\n\r\nunbindall\r\n";

// Path and config text are separate marks, and either is enough. In the path a whole folder name
// has to match, in upper or lower case: SteamApps counts, steamapps-backup does not. In the config
// the header counts only at the very start, the exec line also further down and with blanks around
// it.
TEST(GameProfile, MarksOfTodaysGame) {
    const struct {
        const char* gameDir;
        std::string config;
        bool steam;
    } cases[] = {
        {"/games/cstrike/", kHeader, true},
        {"/games/cstrike/", "bind \"w\" \"+forward\"\nexec userconfig.cfg\n", true},
        {"/games/cstrike/", "name \"P\"\r\n  exec userconfig.cfg  \r\n", true},
        {"/games/cstrike/", "", false},
        {"/games/cstrike/", "unbindall\nbind \"w\" \"+forward\"\n", false},
        // Only the game's own lines count, not text that merely mentions them.
        {"/games/cstrike/", "// exec userconfig.cfg\nunbindall\n", false},
        {"/games/cstrike/", "name \"P\"\n" + std::string(kHeader), false},
        {"/home/p/.local/share/Steam/steamapps/common/Half-Life/cstrike/", "", true},
        {"D:\\SteamLibrary\\SteamApps\\common\\Half-Life\\cstrike\\", "", true},
        {"/home/p/steamapps-backup/cstrike/", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gameDir) + " | " + c.config);
        EXPECT_EQ(looksLikeSteamGame(c.gameDir, c.config), c.steam);
    }
}

TEST(GameProfile, TheUsersChoiceIsKeptPerFolder) {
    test::TempDir dir;
    const std::string steam = dir.dirText() + "steam" + "/";
    const std::string classic = dir.dirText() + "classic" + "/";
    dir.write("steam/config.cfg", kHeader);
    dir.write("classic/config.cfg", "unbindall\r\n");
    MemorySettingsStore store;

    // Nothing is remembered yet, so the answers come from each folder's config.cfg; a folder
    // without one falls back to Classic.
    EXPECT_EQ(profileFor(store, steam), GameProfile::Steam);
    EXPECT_EQ(profileFor(store, classic), GameProfile::Classic);
    EXPECT_EQ(profileFor(store, dir.dirText() + "missing/"), GameProfile::Classic);

    // The header is still in steam/config.cfg, so this shows that a remembered choice beats
    // detection.
    rememberProfile(store, steam, GameProfile::Classic);
    EXPECT_EQ(profileFor(store, steam), GameProfile::Classic);
    EXPECT_EQ(profileFor(store, classic), GameProfile::Classic);
    rememberProfile(store, classic, GameProfile::Steam);
    EXPECT_EQ(profileFor(store, classic), GameProfile::Steam);
    EXPECT_EQ(profileFor(store, steam), GameProfile::Classic);

    // Every folder has a name of its own, free of what a store reads as groups.
    EXPECT_NE(profileSettingName("/a/b/"), profileSettingName("/a\\b/"));
    // Merely turning a blank into an underscore would give both folders one name, and a choice for
    // one would overwrite the other's.
    EXPECT_NE(profileSettingName("/a b/"), profileSettingName("/a_b/"));
    EXPECT_EQ(profileSettingName("/a/b/").find_first_of("/\\ "), std::string::npos);
}

#ifndef _WIN32
// Arguments in cmdline each end in a zero byte, so the strings need explicit lengths or they would
// stop at the first one: ./hl_linux, -game and cstrike take 11 + 6 + 8 = 25 bytes. The bash case
// shows that cstrike as a mere argument is no match.
TEST(GameProcess, FindsTheGameAmongThisUsersProcesses) {
    const struct {
        const char* what;
        const char* comm;
        std::string cmdline;
        bool game;
    } cases[] = {
        {"native Linux engine", "hl_linux\n", std::string("./hl_linux\0-game\0cstrike\0", 25),
         true},
        {"run through Wine", "wine64-preload\n",
         std::string("C:\\Games\\Half-Life\\hl.exe\0-game\0cstrike\0", 40), true},
        {"a game of its own name", "cstrike\n", "", true},
        {"a shell in the game folder", "bash\n", std::string("bash\0cstrike\0", 13), false},
        {"a similar name", "hl_linux_tool\n", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir proc;
        proc.write("1/comm", "systemd\n");
        proc.write("self/comm", "hl_linux\n");  // not a process folder
        proc.write("4242/comm", c.comm);
        proc.write("4242/cmdline", c.cmdline);
        const auto found = findGameProcessIn(proc.dirText());
        EXPECT_EQ(found.has_value(), c.game);
        if (found) {
            EXPECT_EQ(found->pid, 4242);
        }
    }
    EXPECT_FALSE(findGameProcessIn("/nonexistent/proc").has_value());
}
#else
// Real processes in Windows' process list: a copy of this test program under the name asked,
// started suspended (so it runs none of its code) and ended again.
TEST(GameProcess, FindsTheGameAmongThisUsersProcesses) {
    const struct {
        const char* name;
        bool game;
    } cases[] = {{"HL.EXE", true}, {"cstrike.exe", true}, {"hl_tool.exe", false}};
    wchar_t self[MAX_PATH * 4] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, self, DWORD(std::size(self))), 0u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::filesystem::path program = toPath(dir.file(c.name));
        std::filesystem::copy_file(self, program);
        // CreateProcessW may write to the command line, so it needs a mutable buffer; the quotes
        // keep a path with blanks together.
        std::wstring commandLine = L"\"" + program.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                   CREATE_SUSPENDED, nullptr, nullptr, &startup, &process));
        const auto found = findRunningGame();
        TerminateProcess(process.hProcess, 0);
        // TerminateProcess returns before the process is gone. Without this wait it could still be
        // listed at the last check, and its program file could not be deleted.
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(found.has_value(), c.game);
        if (found) {
            EXPECT_EQ(found->pid, long(process.dwProcessId));
            EXPECT_EQ(found->name, c.name);
        }
        EXPECT_FALSE(findRunningGame().has_value());  // ended: gone from the list
    }
}
#endif

TEST(GameProcess, WarnsOncePerRunningGame) {
    std::optional<GameProcess> running;
    GameRunningWarning warning;
    // Captured by reference, so each assignment to running below changes what the next call finds.
    warning.setFinder([&running] { return running; });
    test::ScriptedDialogs dialogs;

    warning.warnIfRunning(dialogs);
    EXPECT_TRUE(dialogs.shown.empty());
    running = GameProcess{100, "hl_linux"};
    warning.warnIfRunning(dialogs);
    warning.warnIfRunning(dialogs);
    ASSERT_EQ(dialogs.texts("message").size(), 1u);
    EXPECT_EQ(dialogs.texts("message")[0],
              "Counter-Strike is running. It rewrites config.cfg when it exits; changes take "
              "effect after a restart of the game.");
    // The game restarted, or quit and started again: a new warning.
    running = GameProcess{200, "hl_linux"};
    // A new process id brings the second message. The call that finds nothing makes the warning
    // forget the game, so id 200 is reported again, as the third.
    warning.warnIfRunning(dialogs);
    running.reset();
    warning.warnIfRunning(dialogs);
    running = GameProcess{200, "hl_linux"};
    warning.warnIfRunning(dialogs);
    EXPECT_EQ(dialogs.texts("message").size(), 3u);
}

}  // namespace
}  // namespace zephlin
