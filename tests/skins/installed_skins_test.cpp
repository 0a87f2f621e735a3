/*
 * Checks what the game is said to have for each model, and the taking out of installed skins with
 * the questions that go with it. Tests install real archives, then read installedModels() or call
 * uninstallSkin(), undoLastInstall() or uninstallAll(), and look at the files, the record and the
 * dialogs shown. Answers are positions in a list of choices, set in dialogs.listChoices before the
 * call that asks. record() reads from disk each time, so it also proves that a change was saved.
 */
#include "skins/installed_skins.h"

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "skins/skin_backup.h"
#include "support/install_fixture.h"
#include "support/zip_builder.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;

// A game folder with the AK-47's default view and player models backed up, and two skins
// downloaded: ak47_1 (view and player model) and ak47_3 (view model only).
struct InstalledFixture : test::InstallFixture {
    InstalledFixture() {
        dir.write("models/v_ak47.mdl", "default v");
        dir.write("models/p_ak47.mdl", "default p");
        // The backups hold the same bytes as the game's files, which lets the tests start from
        // models that count as the default.
        dir.write("program/backup/v_ak47.mdl", "default v");
        dir.write("program/backup/p_ak47.mdl", "default p");
        fs::create_directories(toPath(archive("ak47_1")).parent_path());
        test::ZipBuilder()
            .file("models/v_ak47.mdl", "ak47_1 v")
            .file("models/p_ak47.mdl", "ak47_1 p")
            .write(archive("ak47_1"));
        test::ZipBuilder().file("models/v_ak47.mdl", "ak47_3 v").write(archive("ak47_3"));
    }
    void install(const std::string& name) {
        dialogs.listChoices.push_back(0);  // Replace all
        ASSERT_TRUE(installDownloadedSkin(session, name, steps));
    }
    // Take a record after the installs a test needs: install() goes through the session and does
    // not update an InstallRecord the test already holds.
    InstallRecord record() {
        InstallRecord r(installRecordFolder(session.paths), session.paths.gameDir);
        EXPECT_TRUE(r.load());
        return r;
    }
    std::uint64_t idOf(const InstallRecord& r, const std::string& skin) {
        for (const auto& install : r.installs())
            if (install.skin == skin)
                return install.id;
        // ADD_FAILURE() marks the test as failed and goes on. The ASSERT macros cannot be used
        // here, as they return without a value.
        ADD_FAILURE() << skin << " is not in the record";
        return 0;
    }
    InstalledModel row(const std::string& name) {
        // The loop keeps the returned rows alive until it ends, and the matching row is handed out
        // as a copy.
        for (InstalledModel& model : installedModels(session.paths, record()))
            if (model.name == name)
                return model;
        ADD_FAILURE() << "no row " << name;
        return {};
    }
    std::string status(const std::string& name) { return session.texts()(row(name).status()); }
};

std::string today() {
    return localDate(std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count());
}

TEST(InstalledModels, EveryCatalogueModelHasARowSayingWhatTheGameHasNow) {
    InstalledFixture f;
    const auto rows = installedModels(f.session.paths, f.record());
    // The number of rows comes from the catalogue, not from the files present: the game folder has
    // files of one model only.
    ASSERT_EQ(rows.size(), 38u);
    EXPECT_EQ(f.session.texts()(rows[0].status()), "Default");
    EXPECT_EQ(f.status("ak47"), "Default");
    EXPECT_EQ(f.row("ak47").picture, f.dir.file("models/v_ak47.mdl"));
    EXPECT_TRUE(f.row("awp").picture.empty()) << "no file of it is in the game folder";

    f.install("ak47_1");
    f.install("ak47_3");
    EXPECT_EQ(f.status("ak47"),
              "ak47_3 (installed " + today() + "), ak47_1 (installed " + today() + ")");
    EXPECT_EQ(f.session.texts()(f.row("ak47").caption()), "AK-47 (4.1)");

    // A model changed by hand is reported, whether an installation wrote it or not.
    f.dir.write("models/v_ak47.mdl", "by hand");
    f.dir.write("models/v_awp.mdl", "by hand");
    f.dir.write("program/backup/v_awp.mdl", "default awp");
    // v_ak47.mdl was the only file of ak47_3, and its bytes are gone, so that skin drops out of
    // the text. ak47_1 is still named for its p_ak47.mdl.
    EXPECT_EQ(f.status("ak47"), "ak47_1 (installed " + today() + "), changed outside Zephlin");
    // No installation wrote v_awp.mdl, so here the difference from the backup is what gives the
    // change away.
    EXPECT_EQ(f.status("awp"), "changed outside Zephlin");
}

TEST(InstalledModels, ModelsOutsideTheCatalogueGetRowsAndCompanionPicturesJoinTheirModel) {
    InstalledFixture f;
    f.dir.write("models/player/arctic/arctic.mdl", "default arctic");
    test::ZipBuilder()
        .file("models/player/arctic/arcticT.mdl", "pictures")
        .file("models/v_custom.mdl", "a model of its own")
        .write(f.archive("extra_1"));
    f.install("extra_1");
    const auto rows = installedModels(f.session.paths, f.record());
    // One more than the 38 of the catalogue: v_custom.mdl gets a row of its own, while arcticT.mdl
    // joins the row of arctic.
    ASSERT_EQ(rows.size(), 39u);
    EXPECT_EQ(rows.back().name, "models/v_custom.mdl");
    // A model outside the catalogue has no caption there, so its place serves as one.
    EXPECT_EQ(f.session.texts()(rows.back().caption()), "models/v_custom.mdl");
    EXPECT_EQ(f.row("arctic").places.back(), "models/player/arctic/arcticT.mdl");
    EXPECT_EQ(f.status("arctic"), "extra_1 (installed " + today() + ")");
}

// Install A, install B over part of A, take A out, then B: each file ends as it was.
TEST(Uninstall, TakingOutAnEarlierSkinKeepsTheLaterOnesFilesOrTakesItOutFirst) {
    for (const int answer : {1, 0}) {  // Keep their files, Take them out first
        SCOPED_TRACE(answer);
        InstalledFixture f;
        f.install("ak47_1");
        f.install("ak47_3");
        InstallRecord record = f.record();
        f.dialogs.listChoices = {answer};
        ASSERT_TRUE(uninstallSkin(record, f.idOf(record, "ak47_1"), f.dialogs));
        // Counted from the end, because the dialogs of the installs come first. One dialog follows
        // the question when the later skin is kept, two when it is taken out as well.
        const auto& asked = f.dialogs.shown.at(f.dialogs.shown.size() - (answer == 0 ? 3 : 2));
        EXPECT_EQ(asked.kind, "list");
        EXPECT_EQ(asked.lines, std::vector<std::string>{"models/v_ak47.mdl from ak47_3"});
        EXPECT_EQ(f.dir.read("models/p_ak47.mdl"), "default p");
        if (answer == 1) {
            EXPECT_EQ(f.dir.read("models/v_ak47.mdl"), "ak47_3 v");
            EXPECT_EQ(f.status("ak47"), "ak47_3 (installed " + today() + ")");
            // ak47_3 had replaced ak47_1's model, not the default. With ak47_1 gone, it must give
            // back what lay below that, as the next check shows.
            ASSERT_TRUE(uninstallSkin(record, f.idOf(record, "ak47_3"), f.dialogs));
        }
        EXPECT_EQ(f.dir.read("models/v_ak47.mdl"), "default v");
        EXPECT_TRUE(f.record().installs().empty());
        EXPECT_EQ(f.status("ak47"), "Default");
        // Answer 0 names ak47_1 last although the user asked for it, since the skin covering it
        // had to go first.
        EXPECT_EQ(f.dialogs.texts("notice").back(),
                  answer == 1 ? "ak47_3 is taken out." : "ak47_1 is taken out.");
    }
}

TEST(Uninstall, AFileChangedByHandIsPutBackOnlyWithTheUsersWordAndCancelChangesNothing) {
    InstalledFixture f;
    f.install("ak47_1");
    f.dir.write("models/v_ak47.mdl", "by hand");
    InstallRecord record = f.record();

    f.dialogs.listChoices = {2};  // Cancel
    EXPECT_FALSE(undoLastInstall(record, f.dialogs));
    EXPECT_EQ(f.dialogs.shown.back().lines, std::vector<std::string>{"models/v_ak47.mdl"});
    // Cancel also holds back p_ak47.mdl, which was not in question at all.
    EXPECT_EQ(f.dir.read("models/p_ak47.mdl"), "ak47_1 p");
    EXPECT_EQ(f.record().installs().size(), 1u);

    f.dialogs.listChoices = {1};  // Leave them as they are
    EXPECT_TRUE(undoLastInstall(record, f.dialogs));
    EXPECT_EQ(f.dir.read("models/v_ak47.mdl"), "by hand");
    EXPECT_EQ(f.dir.read("models/p_ak47.mdl"), "default p");
    // The installation leaves the record although one of its files was left as it is.
    EXPECT_TRUE(f.record().installs().empty());

    f.dialogs.reset();
    EXPECT_FALSE(undoLastInstall(record, f.dialogs));
    EXPECT_EQ(f.dialogs.texts("message"),
              std::vector<std::string>{"No installed skin to take out."});
}

TEST(Uninstall, AllGoNewestFirstAskingOnceAboutChangedFiles) {
    InstalledFixture f;
    f.install("ak47_1");
    f.install("ak47_3");
    f.dir.write("models/p_ak47.mdl", "by hand");
    InstallRecord record = f.record();
    f.dialogs.reset();
    f.dialogs.listChoices = {0};  // Put them back
    ASSERT_TRUE(uninstallAll(record, f.dialogs));
    ASSERT_EQ(f.dialogs.texts("list").size(), 1u);
    // The changed file belongs to ak47_1 alone, the older of the two, yet the question is the
    // first thing shown. One answer then serves the whole run.
    EXPECT_EQ(f.dialogs.shown.at(0).lines, std::vector<std::string>{"models/p_ak47.mdl"});
    EXPECT_EQ(f.dir.read("models/v_ak47.mdl"), "default v");
    EXPECT_EQ(f.dir.read("models/p_ak47.mdl"), "default p");
    EXPECT_TRUE(f.record().installs().empty());
}

// A restore of the backed-up defaults is recorded like an installation: only what it changed,
// and taking it out gives back what it replaced.
TEST(Uninstall, ARestoreOfTheDefaultsIsRecordedAndCanBeTakenOut) {
    InstalledFixture f;
    f.dir.write("models/v_ak47.mdl", "by hand");
    f.store.write("dir", f.session.paths.gameDir);
    SkinBackup backup(f.store, f.session.paths);
    // kRestoreName takes the place of a skin's name, and the status and notice then speak of a
    // restore. The fixed time makes the date in the status predictable.
    RecordingJournal journal(installRecordFolder(f.session.paths), f.session.paths.gameDir,
                             InstallRecord::kRestoreName, 1765800000);
    backup.setJournal(&journal);
    // The journal has to be set before this call for the change to be recorded.
    backup.restoreModel("ak47", ModelKind::Weapon);
    // A failure of the record is kept in the journal and has to be asked for.
    ASSERT_TRUE(journal.failure().empty());
    EXPECT_EQ(f.dir.read("models/v_ak47.mdl"), "default v");

    InstallRecord record = f.record();
    ASSERT_EQ(record.installs().size(), 1u);
    ASSERT_EQ(record.installs()[0].files.size(), 1u) << "p_ak47.mdl was the default already";
    // The date is that of the time given to the journal, not of the day the test runs.
    EXPECT_EQ(f.status("ak47"), "backed-up default (restored " + localDate(1765800000) + ")");
    ASSERT_TRUE(undoLastInstall(record, f.dialogs));
    // Undoing goes back to the bytes the restore replaced, even though those were not the default.
    EXPECT_EQ(f.dir.read("models/v_ak47.mdl"), "by hand");
    EXPECT_EQ(f.dialogs.texts("notice").back(), "The restore of the backed-up defaults is undone.");
}

}  // namespace
}  // namespace zephlin
