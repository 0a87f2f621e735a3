#include "skins/zip_installer.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// An archive folder and a game folder side by side in one temporary folder, so a test can see
// whether anything landed beside the game folder.
struct InstallFixture {
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    std::string archive = dir.file("skin.zep");

    InstallFixture() { fs::create_directories(dir.path() / "game" / "cstrike"); }
    std::string gameDir() const { return fromPath(dir.path() / "game" / "cstrike") + separator(); }
    std::string game(const std::string& relative) const {
        return dir.read("game/cstrike/" + relative);
    }
    UnpackResult install() { return unpackArchive(archive, gameDir(), dialogs); }

    // Every file below the temporary folder except the archive, relative and with "/".
    std::set<std::string> files() const {
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
            if (!e.is_directory() && e.path() != toPath(archive))
                out.insert(fs::relative(e.path(), dir.path()).generic_string());
        }
        return out;
    }
};

TEST(ZipEntryPlace, KeepsEntriesInsideTheFolderAndRefusesTheRest) {
    const std::string s = separator();
    struct Case {
        const char* stored;
        std::optional<std::string> place;
    };
    const std::vector<Case> cases = {
        {"v_ak47.mdl", "v_ak47.mdl"},
        {"models/v_ak47.mdl", "models" + s + "v_ak47.mdl"},
        {"models\\player\\gsg9\\gsg9.mdl", "models" + s + "player" + s + "gsg9" + s + "gsg9.mdl"},
        {"./models//x.mdl", "models" + s + "x.mdl"},
        {"models/", "models"},
        {"..models/x..mdl", "..models" + s + "x..mdl"},
        {"../config.cfg", std::nullopt},
        {"models/../../x", std::nullopt},
        {"models\\..\\..\\x", std::nullopt},
        {"models/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\Windows\\x.dll", std::nullopt},
        {"\\\\server\\share\\x", std::nullopt},
        {"C:\\Windows\\x.dll", std::nullopt},
        {"c:x.dll", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(entryPlace(c.stored), c.place);
    }
}

TEST(ZipInstaller, UnpacksEveryEntryAtItsStoredFolderPath) {
    InstallFixture f;
    test::ZipBuilder()
        .folder("sound/")
        .file("models/v_ak47.mdl", "view model")
        .file("models\\player\\gsg9\\gsg9.mdl", "player model")
        .file("gfx/splash.bmp", std::string(200000, 'x') + "end")
        .write(f.archive);

    const UnpackResult result = f.install();

    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.written,
              (Names{"models/v_ak47.mdl", "models\\player\\gsg9\\gsg9.mdl", "gfx/splash.bmp"}));
    EXPECT_EQ(f.game("models/v_ak47.mdl"), "view model");
    EXPECT_EQ(f.game("models/player/gsg9/gsg9.mdl"), "player model");
    EXPECT_EQ(f.game("gfx/splash.bmp"), std::string(200000, 'x') + "end");
    EXPECT_TRUE(fs::is_directory(f.dir.path() / "game/cstrike/sound"));
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(unpackReport(result), "");
}

TEST(ZipInstaller, SkipsAndListsEntriesThatWouldLeaveTheGameFolder) {
    InstallFixture f;
    test::ZipBuilder()
        .file("../escaped.txt", "bad")
        .file("models/../../escaped2.txt", "bad")
        .file("/tmp/zephlin-absolute-entry.txt", "bad")
        .file("C:\\escaped3.txt", "bad")
        .file("models\\..\\..\\escaped4.txt", "bad")
        .symlink("models/link", "/etc")
        .file("models/v_m3.mdl", "good")
        .write(f.archive);

    const UnpackResult result = f.install();

    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.unsafe, (Names{"../escaped.txt", "models/../../escaped2.txt",
                                    "/tmp/zephlin-absolute-entry.txt", "C:\\escaped3.txt",
                                    "models\\..\\..\\escaped4.txt", "models/link"}));
    EXPECT_EQ(f.files(), (std::set<std::string>{"game/cstrike/models/v_m3.mdl"}));
    EXPECT_FALSE(fs::exists("/tmp/zephlin-absolute-entry.txt"));
    const std::string report = unpackReport(result);
    EXPECT_NE(report.find("outside the game folder"), std::string::npos) << report;
    for (const auto& name : result.unsafe)
        EXPECT_NE(report.find("\n    " + name), std::string::npos) << name;
}

TEST(ZipInstaller, AsksBeforeReplacingEachExistingFile) {
    struct Case {
        const char* name;
        std::deque<bool> answers;
        std::string ak47, m4a1;  // contents afterwards
    };
    const std::vector<Case> cases = {
        {"No to all leaves the game folder unchanged", {false, false}, "old ak47", "old m4a1"},
        {"Yes to all replaces both", {true, true}, "new ak47", "new m4a1"},
        {"Yes then No", {true, false}, "new ak47", "old m4a1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallFixture f;
        f.dir.write("game/cstrike/models/v_ak47.mdl", "old ak47");
        f.dir.write("game/cstrike/models/v_m4a1.mdl", "old m4a1");
        // The second file is read-only: Yes replaces it all the same.
        fs::permissions(f.dir.path() / "game/cstrike/models/v_m4a1.mdl", fs::perms::owner_read);
        test::ZipBuilder()
            .file("models/v_ak47.mdl", "new ak47")
            .file("models\\v_m4a1.mdl", "new m4a1")
            .file("models/v_new.mdl", "fresh")
            .write(f.archive);
        f.dialogs.confirms = c.answers;

        const UnpackResult result = f.install();

        EXPECT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(f.dialogs.texts("confirm"), (Names{"Replace existing file v_ak47.mdl?",
                                                     "Replace existing file v_m4a1.mdl?"}));
        EXPECT_EQ(f.dialogs.lastConfirmTitle, "File Exists Alert");
        EXPECT_EQ(f.game("models/v_ak47.mdl"), c.ak47);
        EXPECT_EQ(f.game("models/v_m4a1.mdl"), c.m4a1);
        EXPECT_EQ(f.game("models/v_new.mdl"), "fresh");
        // Nothing but the three targets: no temporary file is left behind.
        EXPECT_EQ(f.files(), (std::set<std::string>{"game/cstrike/models/v_ak47.mdl",
                                                    "game/cstrike/models/v_m4a1.mdl",
                                                    "game/cstrike/models/v_new.mdl"}));
        EXPECT_EQ(unpackReport(result), "") << "keeping a file at the user's word is no failure";
    }
}

TEST(ZipInstaller, DamagedArchivesInstallNothingAndSayWhy) {
    // A stored entry whose bytes we can find and spoil after writing.
    const std::string payload = "PAYLOAD-" + std::string(64, 'p');
    struct Case {
        const char* name;
        std::function<void(test::TempDir&, const std::string& archive)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing", [](test::TempDir&, const std::string&) {}, "the file does not exist"},
        {"empty", [](test::TempDir& d, const std::string&) { d.write("skin.zep", ""); },
         "the file is empty, not a ZIP archive"},
        {"plain text", [](test::TempDir& d, const std::string&) { d.write("skin.zep", "hello"); },
         "it is not a ZIP archive"},
        {"cut short",
         [](test::TempDir& d, const std::string& archive) {
             test::ZipBuilder().file("models/v_ak47.mdl", "x").write(archive);
             d.write("skin.zep", d.read("skin.zep").substr(0, 40));
         },
         "it is not a ZIP archive"},
        {"spoiled entry data",
         [&payload](test::TempDir& d, const std::string& archive) {
             test::ZipBuilder()
                 .file("models/v_ak47.mdl", "first entry is fine")
                 .storedFile("models/v_m4a1.mdl", payload)
                 .write(archive);
             std::string bytes = d.read("skin.zep");
             const size_t at = bytes.find(payload);
             ASSERT_NE(at, std::string::npos);
             bytes[at + 10] = 'X';
             d.write("skin.zep", bytes);
         },
         "the entry \"models/v_m4a1.mdl\" cannot be unpacked: its data is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallFixture f;
        c.make(f.dir, f.archive);

        const UnpackResult result = f.install();

        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, "Could not install \"" + f.archive + "\": " + c.reason +
                                    ".\nNothing was installed.");
        EXPECT_TRUE(f.files().empty());
    }
}

TEST(ZipInstaller, AnEntryThatCannotBeWrittenIsListedAndTheRestInstalled) {
    InstallFixture f;
    fs::create_directories(f.dir.path() / "game/cstrike/models/v_ak47.mdl");  // a folder in the way
    f.dir.write("game/cstrike/sprites", "a file where a folder should be");
    test::ZipBuilder()
        .file("models/v_ak47.mdl", "x")
        .file("sprites/crosshair.spr", "y")
        .file("models/v_m3.mdl", "z")
        .write(f.archive);

    const UnpackResult result = f.install();

    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.written, (Names{"models/v_m3.mdl"}));
    ASSERT_EQ(result.failed.size(), 2u);
    EXPECT_EQ(result.failed[0], "models/v_ak47.mdl: a folder of that name is in the way");
    EXPECT_EQ(result.failed[1].rfind("sprites/crosshair.spr: its folder cannot be made", 0), 0u)
        << result.failed[1];
    EXPECT_NE(unpackReport(result).find("Could not be written:\n    models/v_ak47.mdl"),
              std::string::npos);
    EXPECT_EQ(f.game("sprites"), "a file where a folder should be");
}

TEST(ZipInstaller, AMissingGameFolderInstallsNothing) {
    InstallFixture f;
    test::ZipBuilder().file("a.txt", "x").write(f.archive);
    const UnpackResult result = unpackArchive(f.archive, "", f.dialogs);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("the game folder"), std::string::npos);
}

}  // namespace
}  // namespace zephlin
