/*
 * Drives model backup and restore against real temporary folders and checks the bytes that end up
 * on disk. A fixture holds a game folder, a program folder and an in-memory settings store.
 * Backing up copies from the game's models tree into one flat backup folder below the program, and
 * restoring goes the other way. The setting "dir" tells the backup object where the game is, and
 * "backup" records the user's answer to the first-run offer. Further tests cover the atomic copy
 * underneath, links at the target, a killed process and cancelling.
 */
#include "skins/skin_backup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <iostream>
#include <set>

#include "base/program_dir.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A game folder and a program folder on disk, with `dir` pointing at the game.
struct BackupFixture {
    // Members are built in this order and destroyed in reverse, and the order matters: paths needs
    // the program folder, and backup needs store, paths and bar. Moving backup up would hand it
    // members that do not exist yet.
    TempDir game;
    TempDir program;
    MemorySettingsStore store;
    std::vector<int> bar;
    GamePaths paths{fromPath(program.path()), "", ""};
    // The callback captures this to record the bar's values, so a fixture must stay where it was
    // built; a copy's callback would still write into the first one's bar.
    SkinBackup backup{store, paths, [this](int v) { bar.push_back(v); }};

    // The setting may be written after backup is built because the game folder is looked up at the
    // time of each operation.
    BackupFixture() { store.write("dir", game.dirText()); }

    std::string gameFile(const std::string& rel) const { return game.file(nativeRelative(rel)); }
    std::string copy(const std::string& name) const {
        // Copies sit side by side whatever folder the model came from: models\player\gsg9\gsg9.mdl
        // is kept as backup\gsg9.mdl.
        return program.file(nativeRelative("backup\\" + name));
    }
    void putGame(const std::string& rel, const std::string& bytes) {
        game.write(nativeRelative(rel), bytes);
    }
    void putCopy(const std::string& name, const std::string& bytes) {
        program.write(nativeRelative("backup\\" + name), bytes);
    }
    static std::string content(const std::string& path) {
        std::string bytes;
        // A missing file becomes a text of its own, so a comparison fails with a readable message,
        // and an existing empty file still reads as "".
        return readFileBytes(path, bytes) ? bytes : "<missing>";
    }
};

void makeReadOnly(const std::string& path) {
    // Removes just the write bits. Reading still works, so the tests can check the content
    // afterwards.
    fs::permissions(toPath(path),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(SkinBackup, BacksUpEveryKindIntoAFolderItCreates) {
    BackupFixture f;
    f.putGame("models\\v_m3.mdl", "v");
    f.putGame("models\\w_m3.mdl", "w");  // no v_m3_r.mdl: that copy is skipped
    f.putGame("models\\p_m3.mdl", "p");
    f.putGame("models\\v_smokegrenade.mdl", "smoke");
    f.putGame("models\\player\\gsg9\\gsg9.mdl", "gsg9");
    f.putGame("models\\scientist.mdl", "sci");
    // Shows that the backup goes by its own list of models and does not sweep the folder: this
    // file must add nothing to the byte total or to the file count below.
    f.putGame("models\\unrelated.mdl", "not one of the game's models");
    ASSERT_FALSE(fs::exists(f.program.path() / "backup"));
    // What the first-run question names: the bytes of the six files the backup copies.
    EXPECT_EQ(f.backup.backupBytes(), 1u + 1 + 1 + 5 + 4 + 3);

    f.backup.backUpAll();

    EXPECT_EQ(f.content(f.copy("v_m3.mdl")), "v");
    EXPECT_EQ(f.content(f.copy("w_m3.mdl")), "w");
    EXPECT_EQ(f.content(f.copy("p_m3.mdl")), "p");
    EXPECT_FALSE(fileExists(f.copy("v_m3_r.mdl")));
    EXPECT_EQ(f.content(f.copy("v_smokegrenade.mdl")), "smoke");
    EXPECT_EQ(f.content(f.copy("gsg9.mdl")), "gsg9");
    EXPECT_EQ(f.content(f.copy("scientist.mdl")), "sci");
    EXPECT_FALSE(fileExists(f.copy("hostage.mdl")));
    // Nothing but the copies lands in the folder (no temporary files left behind).
    int files = 0;
    // The iterator does not descend, but it does yield folders, so a leftover staging folder
    // inside backup would raise the count above 6 as well.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(f.program.path() / "backup"))
        ++files;
    EXPECT_EQ(files, 6);
    // The game's files are untouched.
    EXPECT_EQ(f.content(f.gameFile("models\\v_m3.mdl")), "v");
}

TEST(SkinBackup, BarAdvancesFromWhereItStandsToOneHundred) {
    // The games here have no model files, so these values also show that a step moves the bar when
    // there is nothing to copy. A leading 0 shifts the later indexes by one: 48 is value 15 in a
    // plain backup but value 16 in the two runs that reset the bar first.
    struct Case {
        const char* what;
        std::function<void(SkinBackup&)> run;
        std::vector<std::pair<size_t, int>> checkpoints;  // (index into the values, value)
        size_t count;
    } cases[] = {
        // Backup: 16 primary steps of 3 (48), 11 of 2 (70), 9 of 3 (97), then 100 twice.
        {"Backup",
         [](SkinBackup& b) { b.backUpAll(); },
         {{0, 3}, {15, 48}, {26, 70}, {35, 97}, {36, 100}, {37, 100}},
         38},
        // Backup as defaults starts the bar at 0 and writes the setting.
        {"backupAsDefaults",
         [](SkinBackup& b) { b.backupAsDefaults(); },
         {{0, 0}, {16, 48}, {38, 100}},
         39},
        {"Restore",
         [](SkinBackup& b) { b.restoreAll(); },
         {{0, 0}, {16, 48}, {27, 70}, {36, 97}, {38, 100}},
         39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new fixture. A plain backup goes on from the current progress, so
        // after an earlier run it would start at 100 instead of giving 3 first.
        BackupFixture f;
        c.run(f.backup);
        // Has to stop the test on a mismatch, because the checkpoints below index into bar without
        // a range check.
        ASSERT_EQ(f.bar.size(), c.count);
        for (auto [index, value] : c.checkpoints) EXPECT_EQ(f.bar[index], value) << index;
        EXPECT_EQ(f.backup.progress(), 100);
    }
}

TEST(SkinBackup, BackupAsDefaultsMarksTheBackupMadeEvenWithoutGameFiles) {
    BackupFixture f;
    // Starts from the value a declined offer leaves behind. Making a backup later must overwrite
    // it with "1", which turns the restore controls on again.
    f.store.write("backup", "2");
    f.backup.backupAsDefaults();
    EXPECT_EQ(f.store.read("backup"), "1");
    EXPECT_TRUE(fs::is_directory(f.program.path() / "backup"));
}

TEST(SkinBackup, SecondBackupReplacesCopiesButKeepsThoseWithoutAGameFile) {
    BackupFixture f;
    f.putCopy("v_ak47.mdl", "old ak");
    // The game has no w_ak47.mdl, so there is nothing to replace this copy with. Deleting it to
    // mirror the game would lose the one remaining file.
    f.putCopy("w_ak47.mdl", "old w");
    f.putGame("models\\v_ak47.mdl", "new ak");
    f.backup.backUpAll();
    EXPECT_EQ(f.content(f.copy("v_ak47.mdl")), "new ak");
    EXPECT_EQ(f.content(f.copy("w_ak47.mdl")), "old w");
}

TEST(SkinBackup, RestorePutsCopiesBackAndLeavesTheRestAlone) {
    BackupFixture f;
    f.putCopy("v_m4a1.mdl", "copy v");
    f.putCopy("p_m4a1.mdl", "copy p");
    f.putGame("models\\v_m4a1.mdl", "skin v");
    f.putGame("models\\w_m4a1.mdl", "skin w");  // no copy: stays
    f.putCopy("urban.mdl", "copy urban");
    f.putGame("models\\player\\urban\\urban.mdl", "skin urban");
    f.putCopy("leet.mdl", "copy leet");  // the player's folder is missing: not created
    f.putCopy("hostage.mdl", "copy hostage");

    f.backup.restoreAll();

    EXPECT_EQ(f.content(f.gameFile("models\\v_m4a1.mdl")), "copy v");
    // The game had no p_m4a1.mdl, yet its copy is restored: a missing target file is created as
    // long as its folder exists. The missing leet folder below is the opposite case.
    EXPECT_EQ(f.content(f.gameFile("models\\p_m4a1.mdl")), "copy p");
    EXPECT_EQ(f.content(f.gameFile("models\\w_m4a1.mdl")), "skin w");
    EXPECT_FALSE(fileExists(f.gameFile("models\\v_m4a1_r.mdl")));
    EXPECT_EQ(f.content(f.gameFile("models\\player\\urban\\urban.mdl")), "copy urban");
    EXPECT_FALSE(fs::exists(f.game.path() / "models" / "player" / "leet"));
    EXPECT_EQ(f.content(f.gameFile("models\\hostage.mdl")), "copy hostage");
    // Copies stay where they are.
    EXPECT_EQ(f.content(f.copy("v_m4a1.mdl")), "copy v");
}

TEST(SkinBackup, ReadOnlyFilesStayUnchanged) {
    BackupFixture f;
    f.putCopy("v_awp.mdl", "copy");
    f.putGame("models\\v_awp.mdl", "protected skin");
    // Replacing a file by renaming over it depends on the folder's permissions on POSIX systems,
    // not on the file's. A read-only target therefore stays put only if the copy respects its mode
    // explicitly.
    makeReadOnly(f.gameFile("models\\v_awp.mdl"));
    f.backup.restoreModel("awp", ModelKind::Weapon);
    EXPECT_EQ(f.content(f.gameFile("models\\v_awp.mdl")), "protected skin");

    // A read-only backup copy is not replaced by a backup either.
    f.putGame("models\\scientist.mdl", "new sci");
    f.putCopy("scientist.mdl", "kept sci");
    makeReadOnly(f.copy("scientist.mdl"));
    f.backup.backUpHostage("scientist");
    EXPECT_EQ(f.content(f.copy("scientist.mdl")), "kept sci");
}

TEST(SkinBackup, RestoreFollowsTheFileRuleOfTheModelKind) {
    BackupFixture f;
    // One flat copy, vip.mdl, can serve two targets. The kind passed to restoreModel alone decides
    // whether it goes to models\vip.mdl or to models\player\vip\vip.mdl.
    f.putCopy("vip.mdl", "copy vip");
    f.putGame("models\\player\\vip\\vip.mdl", "skin vip");
    f.putGame("models\\vip.mdl", "stray");
    f.backup.restoreModel("vip", ModelKind::Hostage);  // models/vip.mdl
    EXPECT_EQ(f.content(f.gameFile("models\\vip.mdl")), "copy vip");
    EXPECT_EQ(f.content(f.gameFile("models\\player\\vip\\vip.mdl")), "skin vip");
    // A value outside the three kinds has no files: nothing is restored.
    f.backup.restoreModel("vip", static_cast<ModelKind>(4));
    f.backup.restoreModel("vip", static_cast<ModelKind>(0));
    EXPECT_EQ(f.content(f.gameFile("models\\player\\vip\\vip.mdl")), "skin vip");
    f.backup.restoreModel("vip", ModelKind::Player);
    EXPECT_EQ(f.content(f.gameFile("models\\player\\vip\\vip.mdl")), "copy vip");
}

TEST(SkinBackup, ReadsTheGameDirectoryAfreshForEachModel) {
    BackupFixture f;
    TempDir other;
    other.write(nativeRelative("models\\v_usp.mdl"), "other usp");
    // Changes the folder after the fixture has built its backup object. The first game folder has
    // no v_usp.mdl, so a remembered path would leave the copy missing.
    f.store.write("dir", other.dirText());
    f.backup.backUpWeapon("usp");
    EXPECT_EQ(f.content(f.copy("v_usp.mdl")), "other usp");
}

TEST(SkinBackup, RestoreTickedRestoresTickedRowsAndUnticksThem) {
    BackupFixture f;
    for (const char* n : {"v_knife.mdl", "v_knife_r.mdl", "w_knife.mdl", "p_knife.mdl"})
        f.putCopy(n, std::string("copy ") + n);
    f.putCopy("scientist.mdl", "copy sci");
    f.putCopy("v_m3.mdl", "copy m3");  // not ticked
    f.putGame("models\\v_m3.mdl", "skin m3");
    f.putGame("models\\v_knife.mdl", "skin knife");

    // One flag for each row of the three lists. The positions carry the meaning, so the indexes
    // set below must follow the order of the rows.
    std::vector<bool> prima(16), seco(11), playa(11);
    f.backup.restoreTicked(prima, seco, playa);  // nothing ticked: nothing changes
    EXPECT_EQ(f.content(f.gameFile("models\\v_knife.mdl")), "skin knife");

    seco[6] = true;    // Knife
    // The third list holds hostages as well as players: this row restores to models\scientist.mdl,
    // not to a folder below models\player.
    playa[10] = true;  // Scientist
    f.backup.restoreTicked(prima, seco, playa);
    // One ticked weapon row stands for four files. Three of them were absent from the game and are
    // created; v_knife.mdl replaces the skin.
    for (const char* n : {"v_knife.mdl", "v_knife_r.mdl", "w_knife.mdl", "p_knife.mdl"})
        EXPECT_EQ(f.content(f.gameFile(std::string("models\\") + n)), std::string("copy ") + n);
    EXPECT_EQ(f.content(f.gameFile("models\\scientist.mdl")), "copy sci");
    EXPECT_EQ(f.content(f.gameFile("models\\v_m3.mdl")), "skin m3");
    // The vectors are changed in place, so a second call with the same ones would restore nothing
    // more.
    EXPECT_EQ(seco, std::vector<bool>(11, false));
    EXPECT_EQ(playa, std::vector<bool>(11, false));
    EXPECT_TRUE(f.bar.empty()) << "restoring ticked rows leaves the bar alone";
}

TEST(CopyFileAtomic, AFailedCopyNeverCostsTheTarget) {
    TempDir dir;
    const std::string target = dir.write("target.mdl", "original");
    // The source is a folder: it cannot be read.
    fs::create_directory(dir.path() / "folder.mdl");
    // Both failures, an unreadable source and an absent one, must show before the target is
    // touched; its old content is checked after the two calls.
    EXPECT_FALSE(copyFileAtomic(dir.file("folder.mdl"), target));
    EXPECT_FALSE(copyFileAtomic(dir.file("missing.mdl"), target));
    EXPECT_EQ(dir.read("target.mdl"), "original");
    // A target whose folder is missing: nothing is created.
    const std::string source = dir.write("source.mdl", "new");
    EXPECT_FALSE(copyFileAtomic(source, dir.file(nativeRelative("nowhere\\target.mdl"))));
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
    // With a readable source and an existing folder, the same target that survived the failures is
    // replaced.
    EXPECT_TRUE(copyFileAtomic(source, target));
    EXPECT_EQ(dir.read("target.mdl"), "new");
}

TEST(FirstRunBackup, AsksOnlyOnZeroAndRecordsTheAnswer) {
    // The stored text is compared exactly. "0", an empty value and a missing one lead to the
    // question, while "0 " with its trailing space does not and is left as it stands. A yes is
    // stored as "1" and a no as "2".
    struct Case {
        const char* stored;  // nullptr: never written
        bool answer;
        bool asked;
        bool backedUp;
        const char* after;  // nullptr: still never written
    } cases[] = {
        {"0", true, true, true, "1"},
        {"0", false, true, false, "2"},
        // A newcomer has no value yet: the offer is made to them too.
        {nullptr, true, true, true, "1"},
        {"", false, true, false, "2"},
        {"1", true, false, false, "1"},
        {"2", true, false, false, "2"},
        {"0 ", true, false, false, "0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::string("'") + c.stored + "'" : "missing");
        MemorySettingsStore store;
        if (c.stored)
            store.write("backup", c.stored);
        // Filled by the question callback alone, so an empty string afterwards means that nobody
        // was asked.
        std::string question;
        bool backedUp = false;
        // The callbacks stand in for the dialog and the copying, so no files are involved. The
        // last argument is a size in bytes: 5 * 1024 appears in the question as 5 KB.
        offerFirstRunBackup(
            store,
            [&](const Message& q) {
                question = Texts()(q);
                return c.answer;
            },
            [&] { backedUp = true; }, 5 * 1024);
        EXPECT_EQ(!question.empty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(question, "Backup current skins (5 KB)?\nYou will be able to restore them.");
        }
        EXPECT_EQ(backedUp, c.backedUp);
        if (c.after) {
            EXPECT_EQ(store.read("backup"), c.after);
        } else {
            EXPECT_TRUE(store.writeOrder().empty());
        }
    }
}

TEST(FirstRunBackup, OnlyADeclinedOfferDisablesRestoring) {
    // Restoring stays enabled for unset and unknown values too. The match with "2" is exact, so "2
    // " does not disable it.
    for (const char* value : {"", "0", "1", "x", "2 "})
        EXPECT_TRUE(restoreControlsEnabled(value)) << value;
    EXPECT_FALSE(restoreControlsEnabled("2"));
}

TEST(SkinBackup, ReplacesLinksInsteadOfWritingThroughThem) {
    // Restore meets a link in the game folder and backup meets one in the backup folder. Opening
    // either for writing would change the file outside that it shares or points to, so the link
    // itself has to be replaced.
    for (const auto kind : {test::LinkKind::Symbolic, test::LinkKind::Hard}) {
        SCOPED_TRACE(kind == test::LinkKind::Symbolic ? "symbolic link" : "hard link");
        BackupFixture f;
        TempDir outside;
        const std::string elsewhere = outside.write("v_ak47.mdl", "not ours");
        const std::string elsewhere2 = outside.write("v_m4a1.mdl", "not ours either");
        f.putCopy("v_ak47.mdl", "copy ak47");
        f.putGame("models\\v_m4a1.mdl", "game m4a1");
        fs::create_directories(toPath(f.gameFile("models")));
        // A system may refuse to create links. That skips this kind alone, and the loop goes on
        // with the other.
        if (!test::makeLink(kind, toPath(elsewhere), toPath(f.gameFile("models\\v_ak47.mdl")))) {
            std::cout << test::kNoLink << "; skipped\n";
            continue;
        }
        fs::create_directories(f.program.path() / "backup");
        ASSERT_TRUE(test::makeLink(kind, toPath(elsewhere2), toPath(f.copy("v_m4a1.mdl"))));

        f.backup.restoreModel("ak47", ModelKind::Weapon);
        f.backup.backUpWeapon("m4a1");

        for (const std::string& path : {f.gameFile("models\\v_ak47.mdl"), f.copy("v_m4a1.mdl")}) {
            SCOPED_TRACE(path);
            // is_regular_file follows symbolic links, so it needs this check beside it. Neither
            // can tell a hard link apart; for that kind the unchanged files outside are the proof.
            EXPECT_FALSE(fs::is_symlink(toPath(path)));
            EXPECT_TRUE(fs::is_regular_file(toPath(path)));
        }
        EXPECT_EQ(f.content(f.gameFile("models\\v_ak47.mdl")), "copy ak47");
        EXPECT_EQ(f.content(f.copy("v_m4a1.mdl")), "game m4a1");
        EXPECT_EQ(outside.read("v_ak47.mdl"), "not ours");
        EXPECT_EQ(outside.read("v_m4a1.mdl"), "not ours either");
    }
}

TEST(SkinBackup, KnowsWhetherThereIsABackupToRestoreFrom) {
    BackupFixture f;
    EXPECT_FALSE(f.backup.hasBackup());
    // The folder's existence is not enough, and neither is a file of another sort. A single known
    // model makes it a backup.
    f.program.write(nativeRelative("backup\\readme.txt"), "not a model");
    EXPECT_FALSE(f.backup.hasBackup());
    f.putCopy("gsg9.mdl", "gsg9");
    EXPECT_TRUE(f.backup.hasBackup());
}

#ifndef _WIN32
// Every file below folder, relative with "/".
std::set<std::string> filesBelow(const fs::path& folder) {
    // Paths are relative and sorted, so two snapshots of a folder compare directly. Folders are
    // left out, which means the comparison is about files.
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_directory())
            out.insert(fs::relative(e.path(), folder).generic_string());
    }
    return out;
}

TEST(SkinBackup, AKilledBackupOrRestoreLeavesOnlyItsStagingFolderWhichTheNextStartRemoves) {
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restore" : "backup");
        BackupFixture f;
        for (const char* name : {"v_m3.mdl", "w_m3.mdl", "p_m3.mdl", "v_ak47.mdl", "w_ak47.mdl"}) {
            // Each model exists on both sides with different bytes, so the content shows whether a
            // target was replaced before the kill.
            f.putGame(std::string("models\\") + name, std::string("skin ") + name);
            f.putCopy(name, std::string("copy ") + name);
        }
        // A restore writes into the game folder and a backup into the program folder. The snapshot
        // is taken of that side, before the worker starts.
        const TempDir& written = restore ? f.game : f.program;
        const std::set<std::string> before = filesBelow(written.path());

        // A real second process, killed while it copies.
        test::ChildProcess worker([&f, restore](test::ChildProcess& self) {
            int files = 0;
            f.backup.setFileListener([&](const std::string&) {
                // The worker reports at the third of five files and then waits. The parent does
                // not release it, so the kill hits at a known point, with copies staged and none
                // in place.
                if (++files == 3) {
                    self.tell();
                    self.waitUntilLet();
                }
            });
            if (restore)
                f.backup.restoreAll();
            else
                f.backup.backUpAll();
            return 0;
        });
        ASSERT_EQ(worker.waitUntilTold(), '1');
        worker.kill();

        // Staging names begin with the process id and a dash, which ties the leftovers to the
        // worker that was killed.
        const std::string staging =
            std::string(kStagingFolder) + "/" + std::to_string(worker.pid()) + "-";
        std::size_t staged = 0;
        for (const auto& file : filesBelow(written.path())) {
            if (before.count(file))
                continue;
            EXPECT_EQ(file.rfind(staging, 0), 0u) << file << " is outside the staging folder";
            ++staged;
        }
        // Three files for three listener calls: a file is already staged when the listener hears
        // of it. The check after this one shows that the first target still has its old bytes, so
        // staged files are not moved into place one by one.
        EXPECT_EQ(staged, 3u);
        EXPECT_EQ(f.content(restore ? f.gameFile("models\\v_m3.mdl") : f.copy("v_m3.mdl")),
                  restore ? "skin v_m3.mdl" : "copy v_m3.mdl");

        // One call covers both folders, so it suits either pass of the loop. The equal snapshots
        // afterwards show that it removes the staged files and leaves the models and copies alone.
        cleanStaleTempFiles(fromPath(f.program.path()), f.game.dirText());

        EXPECT_EQ(filesBelow(written.path()), before);
    }
}
#endif

TEST(SkinBackup, BackupAndRestoreLeaveNoStagingFolderHoweverTheyEnd) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "completed");
        BackupFixture f;
        f.putGame("models\\v_m3.mdl", "skin");
        f.putCopy("w_m3.mdl", "copy");
        std::atomic<bool> stop{false};
        // The flag is passed by address and read while the work runs, so it must outlive both
        // operations below.
        f.backup.setCancelFlag(&stop);
        // Raises the flag from inside the run, at the first file reported. In the completed pass
        // it just stores false again.
        f.backup.setFileListener([&](const std::string&) { stop = cancel; });

        f.backup.backUpAll();
        // Clears what the cancelled backup left set; otherwise the restore would begin already
        // cancelled and not reach the point under test.
        stop = false;
        f.backup.restoreAll();

        if (!cancel) {
            EXPECT_EQ(f.content(f.copy("v_m3.mdl")), "skin");
            EXPECT_EQ(f.content(f.gameFile("models\\w_m3.mdl")), "copy");
        }
        // Checked for both passes and both folders, since a cancelled run has to clear its staging
        // folder just as a finished one does.
        EXPECT_FALSE(fs::exists(f.program.path() / kStagingFolder));
        EXPECT_FALSE(fs::exists(f.game.path() / kStagingFolder));
    }
}

}  // namespace
}  // namespace zephlin
