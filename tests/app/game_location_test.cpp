/*
 * Checks how the game folder and config file are found at start-up: from the stored settings, the
 * game's uninstall record, Steam's libraries or, failing these, the Open dialog. locateGame
 * receives the outside sources as functions, which LocateFixture fills with scripted answers, and
 * leaves its result in both the settings store and GamePaths. Other tests take the helpers one by
 * one: cutting the uninstall text, reading Steam's library list and applying a chosen config.
 * Folder results end in a separator, so a file name can be appended directly.
 */
#include "app/game_location.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

// Expected folders are built with the native separator, because the same tests run on Windows and
// elsewhere.
const std::string kSep(1, std::filesystem::path::preferred_separator);

// A path as libraryfolders.vdf holds it: a backslash written twice.
std::string vdfQuoted(const std::string& path) {
    std::string out = "\"";
    // Matters on Windows, where the temporary folder's path holds backslashes: C:\t is written as
    // C:\\t.
    for (const char c : path) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out + "\"";
}

TEST(GameLocation, UninstallTextGivesGameFolder) {
    const struct {
        std::string text, expected;
    } cases[] = {
        {"D:\\Games\\CS\\uninst.exe D:\\Games\\CS\\install.log", "D:\\Games\\CS\\cstrike\\"},
        {"D:\\Games\\CS\\uninst.exe", "D:\\Games\\CS\\cstrike\\"},
        {"C:\\Sierra\\Half-Life\\UNWISE.EXE C:\\Sierra\\Half-Life\\INSTALL.LOG",
         "C:\\Sierra\\Half-Life\\cstrike\\"},
        {"\"D:\\Games\\CS\\uninst.exe\"", "cstrike\\"},  // colon at 3 cuts all, no backslash left
        {"uninstall", "cstrike\\"},
        {"D:uninst.exe", "cstrike\\"},  // colon at position 2: nothing cut, no backslash
        {"\\\\server\\share\\uninst.exe", "\\\\server\\share\\cstrike\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gameDirFromUninstallString(c.text), c.expected);
    }
}

TEST(GameLocation, RegeditReadsEmptyForAbsentAndOpensOnAnyWord) {
    MemorySettingsStore store;
    // Starts out non-empty to prove that reading an absent name clears it and does not leave the
    // caller's old text.
    std::string out = "stale";
    runSettingOperation(store, "read", "dir", out);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(store.opened());
    runSettingOperation(store, "write", "dir", out, "C:\\cs\\");
    // A word that is neither "read" nor "write" must leave the stored value alone, even when a
    // value is passed along.
    runSettingOperation(store, "open", "dir", out, "ignored");
    EXPECT_EQ(readSetting(store, "dir"), "C:\\cs\\");
}

// Runs locateGame on scripted sources. Set the store and the answers first, then call run() and
// look at paths, store and the two counters. Empty uninstall and steam texts mean that those
// sources found nothing.
struct LocateFixture {
    MemorySettingsStore store;
    GamePaths paths;
    std::string uninstall, steam;
    std::vector<std::optional<std::string>> opens;  // answers of the Open dialog, in turn
    int openCalls = 0, quitQuestions = 0;
    // False keeps the search going after a cancelled Open dialog.
    bool quitAnswer = false;

    LocateResult run() {
        GameLocationSources s;
        s.uninstallString = [this] { return uninstall; };
        s.steamGameDir = [this] { return steam; };
        s.openCommand = [this] {
            // at() throws once the scripted answers run out, so a loop that asks too often fails
            // the test and does not run forever.
            const auto answer = opens.at(size_t(openCalls++));
            // An unset answer is a cancelled dialog. A path is applied to store and paths here,
            // because the locating code only learns from the returned bool that something was
            // chosen.
            if (answer)
                applyChosenConfig(*answer, store, paths);
            return answer.has_value();
        };
        s.confirmQuit = [this] {
            ++quitQuestions;
            return quitAnswer;
        };
        return locateGame(store, paths, s);
    }
};

TEST(GameLocation, StoredDirWinsOverUninstallRecord) {
    LocateFixture f;
    writeSetting(f.store, "dir", "/games/cs/cstrike/");
    writeSetting(f.store, "file", "my.cfg");
    // Points to another folder than the stored one, so the expectations below show which source
    // won.
    f.uninstall = "D:\\Games\\CS\\uninst.exe";
    EXPECT_EQ(f.run(), LocateResult::Located);
    EXPECT_EQ(f.paths.gameDir, "/games/cs/cstrike/");
    EXPECT_EQ(f.paths.configFile, "my.cfg");
}

TEST(GameLocation, DefaultDirIsLocatedAfreshFromUninstallRecord) {
    LocateFixture f;
    // The word "default" in place of a folder counts as no stored folder, so the search goes on
    // and its result overwrites the word.
    writeSetting(f.store, "dir", "default");
    writeSetting(f.store, "file", "config.cfg");
    f.uninstall = "D:\\Games\\CS\\uninst.exe D:\\Games\\CS\\install.log";
    f.run();
    EXPECT_EQ(readSetting(f.store, "dir"), "D:\\Games\\CS\\cstrike\\");
    EXPECT_EQ(f.paths.gameDir, "D:\\Games\\CS\\cstrike\\");
    EXPECT_EQ(f.openCalls, 0);
}

// Folder and file are settled separately: a folder found through Steam brings config.cfg only when
// no file name is stored.
TEST(GameLocation, SteamLibraryFillsDirAndDefaultFile) {
    LocateFixture f;
    f.steam = "/home/me/.steam/steam/steamapps/common/Half-Life/cstrike/";
    f.run();
    EXPECT_EQ(f.paths.gameDir, f.steam);
    EXPECT_EQ(f.paths.configFile, "config.cfg");

    LocateFixture keepsFile;
    writeSetting(keepsFile.store, "file", "mine.cfg");
    keepsFile.steam = f.steam;
    keepsFile.run();
    EXPECT_EQ(keepsFile.paths.configFile, "mine.cfg");
}

TEST(GameLocation, OpenLoopRepeatsUntilChosenAndMayQuit) {
    LocateFixture f;
    // Two cancels and then a choice: the dialog opens three times, and the quit question follows
    // only the two cancels.
    f.opens = {std::nullopt, std::nullopt, "/games/cs/cstrike/myconfig.cfg"};
    EXPECT_EQ(f.run(), LocateResult::Located);
    EXPECT_EQ(f.openCalls, 3);
    EXPECT_EQ(f.quitQuestions, 2);
    EXPECT_EQ(f.paths.configFile, "myconfig.cfg");
    // The folder ends in the native separator, whichever the chosen path used.
    EXPECT_EQ(f.paths.gameDir, "/games/cs/cstrike" + kSep);
    EXPECT_EQ(readSetting(f.store, "file"), "myconfig.cfg");
    EXPECT_EQ(readSetting(f.store, "dir"), "/games/cs/cstrike" + kSep);

    LocateFixture quits;
    // One answer is enough, since quitting must end the loop before a second dialog.
    quits.opens = {std::nullopt};
    quits.quitAnswer = true;
    EXPECT_EQ(quits.run(), LocateResult::Quit);
    // Quitting leaves no folder behind, so the next start searches again.
    EXPECT_EQ(readSetting(quits.store, "dir"), "");
}

TEST(GameLocation, SteamLibrariesFoundOnFakeTree) {
    // The first Steam folder holds the game itself and has no library list. The second holds only
    // a list naming "lib one", which has the game, and "empty", which is never created. Two
    // folders must come out, in the order of the search.
    test::TempDir root;
    root.write("steam/steamapps/common/Half-Life/cstrike/config.cfg", "");
    root.write("other steam/steamapps/libraryfolders.vdf",
               "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t" +
                   vdfQuoted(root.file("lib one")) +
                   "\n\t\t\"label\"\t\t\"\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t" +
                   vdfQuoted(root.file("empty")) + "\n\t}\n}\n");
    root.write("lib one/steamapps/common/Half-Life/cstrike/config.cfg", "");
    // The same installation named twice counts once.
    const auto dirs =
        steamGameDirs({root.file("steam"), root.file("other steam"), root.file("steam")});
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_EQ(dirs[0], root.file("steam/steamapps/common/Half-Life/cstrike") + kSep);
    EXPECT_EQ(dirs[1], root.file("lib one/steamapps/common/Half-Life/cstrike") + kSep);

    test::TempDir nothing;
    // A Steam folder that does not exist gives an empty result and no error.
    EXPECT_TRUE(steamGameDirs({nothing.file("steam")}).empty());
    EXPECT_TRUE(steamGameDirs({}).empty());
}

#ifndef _WIN32
TEST(GameLocation, SteamIsLookedForUnderTheHomeFolder) {
    EXPECT_EQ(steamInstallDirs("/home/me"),
              (std::vector<std::string>{"/home/me/.steam/steam", "/home/me/.local/share/Steam"}));
}
#else
// Against the registry that tests/support/wine-registry prepares in a throw-away Wine prefix:
// Steam's key (forward slashes, a user name that is not ASCII) and the game's uninstall record.
TEST(GameLocation, SteamAndUninstallRecordAreReadFromTheRegistry) {
    const char* fixture = std::getenv("ZEPHLIN_WINE_FIXTURE");
    if (fixture == nullptr)
        GTEST_SKIP() << "needs the registry of a throw-away Wine prefix (make test-windows-core)";
    // The variable holds a Unix path, which Wine shows under drive Z: with backslashes.
    std::string windows = std::string("Z:") + fixture;
    for (char& c : windows) c = c == '/' ? '\\' : c;

    // The expected path starts with a small z, so substr(1) drops the capital one. The escaped
    // bytes are an o with umlaut in UTF-8, which checks that the name survives the registry read.
    const std::string steam = "z" + windows.substr(1) + "\\Steam J\xc3\xb6rg";
    EXPECT_EQ(steamInstallDirs("ignored"), std::vector<std::string>{steam});
    // The game's folder has to exist under that Steam folder, or the search below would skip it.
    // The error code keeps a failure from throwing, so the assertion can print its reason.
    std::error_code ec;
    std::filesystem::create_directories(toPath(steam + "\\steamapps\\common\\Half-Life\\cstrike"),
                                        ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_EQ(steamGameDirs(steamInstallDirs("")),
              std::vector<std::string>{steam + "\\steamapps\\common\\Half-Life\\cstrike\\"});

    EXPECT_EQ(gameDirFromUninstallString(readUninstallString()),
              windows + "\\Sierra\\Half-Life\\cstrike\\");
}
#endif

// The C++ literal doubles each backslash again, so the parser sees D:\\Steam Library and must
// return it with a single one. The nested "apps" block must not add a path.
TEST(GameLocation, LibraryFoldersParsingUndoesEscapes) {
    const auto paths = parseLibraryFolders(
        "\"libraryfolders\"\n{\n\"0\"\n{\n\"path\" \"D:\\\\Steam "
        "Library\"\n\"apps\"\n{\n}\n}\n}\n");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], "D:\\Steam Library");
}

TEST(GameLocation, ChosenConfigSetsFileThenDir) {
    MemorySettingsStore store;
    GamePaths paths;
    applyChosenConfig("/games/cs/cstrike/myconfig.cfg", store, paths);
    EXPECT_EQ(paths.configFile, "myconfig.cfg");
    EXPECT_EQ(paths.gameDir, "/games/cs/cstrike" + kSep);
    EXPECT_EQ(readSetting(store, "dir"), paths.gameDir);
    // The order of the writes is part of the contract: the file name is stored first, then the
    // folder.
    EXPECT_EQ(store.writeOrder(), (std::vector<std::string>{"file", "dir"}));
}

}  // namespace
}  // namespace zephlin
