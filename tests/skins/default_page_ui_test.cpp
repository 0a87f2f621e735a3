/*
 * Checks the page that backs up the current skins and restores them, first alone and then inside
 * the main window. Game files live in one temporary folder and the program's backup copies in
 * another, so a test sets up both sides, presses a button and reads the game files back. The
 * stored "backup" setting links the parts: "2" records a declined offer and disables restoring,
 * and a finished backup turns it into "1". The page reads that setting when it is shown, so tests
 * that depend on it must store the value before calling show. Progress belongs to the SkinBackup
 * object, and the page's bar follows it.
 */
#include "skins/default_page.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "skins/install_record.h"
#include "skins/skins_texts.h"
#include "support/qt_find.h"
#include "support/qt_window_fixture.h"
#include "support/session_fixture.h"
#include "util/file_io.h"
#include "util/sha256.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;

QStringList rows(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Counts an item only when its box is fully checked; an item without a box is left out too.
QStringList ticked(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

class DefaultPageTest : public ::testing::Test, protected test::SessionFixture {
  protected:
    // The backup and the page are already constructed when this body runs, so they have to pick up
    // the program folder later through session.paths. The page is left hidden, because showing it
    // runs a step that reads the store.
    DefaultPageTest() {
        session.paths.programDir = fromPath(program.path());
        store.write("dir", dir.dirText());
        page.resize(603, 477);
    }

    template <typename T>
    T* control(const char* name) {
        return test::findControl<T>(&page, name);
    }
    // These widgets are enabled and disabled together. BitBtn5, which makes a backup, is left out
    // because it stays usable after a declined offer.
    std::vector<QWidget*> restoreControls() {
        return {control<QPushButton>("ResetToDefaults"), control<QListWidget>("Prima"),
                control<QListWidget>("Seco"), control<QListWidget>("Playa"),
                control<QPushButton>("RestoreChecked")};
    }
    // Puts a file in the game folder, with the name written with backslashes as in the program's
    // own model paths.
    void putGame(const std::string& rel, const std::string& bytes) {
        dir.write(nativeRelative(rel), bytes);
    }
    // Puts a file straight into the backup folder, as if an earlier backup had made it. The folder
    // is flat: the copy of models\v_m3.mdl is named just v_m3.mdl.
    void putCopy(const std::string& name, const std::string& bytes) {
        program.write(nativeRelative("backup\\" + name), bytes);
    }
    std::string gameText(const std::string& rel) { return dir.read(nativeRelative(rel)); }

    // Kept apart from the game folder so that a copy and the file it came from cannot be confused.
    // It is declared before the backup and the page, and so is removed after both are gone.
    test::TempDir program;
    SkinBackup backup{session.store, session.paths};
    DefaultPage page{session, backup, nullptr};
};

TEST_F(DefaultPageTest, ShowsItsControlsAndEveryModelRowUnticked) {
    EXPECT_EQ(page.objectName(), QStringLiteral("Default"));
    const std::pair<const char*, const char*> labels[] = {
        {"Label60", "Reset defaults"},
        {"Label61",
         "You can restore all (or selected) backuped skins, or backup current skins as defaults."},
        {"Label62", "Restore selected skins"},
        {"Label63", "Primary weapons"},
        {"Label64", "Secondary weapons"},
        {"Label65", "Player skins"},
    };
    for (const auto& [name, text] : labels) {
        SCOPED_TRACE(name);
        ASSERT_NE(control<QLabel>(name), nullptr);
        EXPECT_EQ(control<QLabel>(name)->text(), QString::fromLatin1(text));
    }
    EXPECT_TRUE(control<QLabel>("Label60")->font().bold());
    EXPECT_TRUE(control<QLabel>("Label62")->font().bold());
    const std::pair<const char*, const char*> buttons[] = {
        {"ResetToDefaults", "Restore all backuped skins"},
        {"BitBtn5", "Backup current skins as defaults"},
        {"RestoreChecked", "Restore selected"},
    };
    for (const auto& [name, text] : buttons) {
        SCOPED_TRACE(name);
        ASSERT_NE(control<QPushButton>(name), nullptr);
        EXPECT_EQ(control<QPushButton>(name)->text(), QString::fromLatin1(text));
    }
    auto* bar = control<QProgressBar>("BackupProgress");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);

    auto* prima = control<QListWidget>("Prima");
    auto* seco = control<QListWidget>("Seco");
    auto* playa = control<QListWidget>("Playa");
    ASSERT_TRUE(prima && seco && playa);
    EXPECT_EQ(prima->count(), 16);
    EXPECT_EQ(prima->item(0)->text(), QStringLiteral("Benelli M3 (2.1)"));
    EXPECT_EQ(prima->item(15)->text(), QStringLiteral("FN M249 (5.1)"));
    // Skipping the first six rows puts Knife at row 6, the number the restore test uses to tick
    // it. Scientist is row 10 of the player list in the same way.
    EXPECT_EQ(rows(seco).mid(6),
              (QStringList{"Knife", "C4 Bomb", "HE Grenade", "Flashbang", "Smoke Grenade"}));
    EXPECT_EQ(rows(playa), (QStringList{"Arctic", "GIGN", "GSG9", "Guerilla", "Leet", "SAS",
                                        "Terror", "Urban", "Vip", "Hostage", "Scientist"}));
    for (auto* list : {prima, seco, playa}) {
        EXPECT_TRUE(ticked(list).isEmpty());
        // An item without a check box would also pass the unticked test above, so the flag is
        // needed to show that the first row can be ticked.
        EXPECT_TRUE(list->item(0)->flags() & Qt::ItemIsUserCheckable);
    }
}

TEST_F(DefaultPageTest, DeclinedOfferDisablesRestoringUntilABackupIsMade) {
    // The nullptr row has to be first: the rounds share one store and none of them removes the
    // value again. Only "2" disables restoring; a missing or unknown value such as "yes" leaves it
    // enabled.
    struct Case {
        const char* value;  // nullptr: never written
        bool enabled;
    } cases[] = {{nullptr, true}, {"2", false}, {"0", true}, {"1", true}, {"yes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        if (c.value)
            store.write("backup", c.value);
        page.show();  // the on-show step runs
        for (QWidget* w : restoreControls())
            EXPECT_EQ(w->isEnabled(), c.enabled) << w->objectName().toStdString();
        EXPECT_TRUE(control<QPushButton>("BitBtn5")->isEnabled());
        // Hidden again so that the next round's show() is a real change to visible and runs the
        // on-show step once more.
        page.hide();
    }

    store.write("backup", "2");
    page.show();
    putGame("models\\v_usp.mdl", "usp");
    // From the declined state, making a backup must store "1" and enable the restore controls at
    // once, without the page being shown again.
    control<QPushButton>("BitBtn5")->click();
    EXPECT_EQ(store.read("backup"), "1");
    EXPECT_EQ(program.read(nativeRelative("backup\\v_usp.mdl")), "usp");
    EXPECT_EQ(control<QProgressBar>("BackupProgress")->value(), 100);
    for (QWidget* w : restoreControls()) EXPECT_TRUE(w->isEnabled());
}

TEST_F(DefaultPageTest, RestoreSelectedRestoresTickedModelsAndUnticksThem) {
    page.show();
    putGame("models\\v_knife.mdl", "skin knife");
    putGame("models\\scientist.mdl", "skin sci");
    // The M3 has a changed game file and a copy as well, but its row stays unticked, so it shows
    // that a selective restore leaves other models alone.
    putGame("models\\v_m3.mdl", "skin m3");
    putCopy("v_knife.mdl", "copy knife");
    // The game folder has no w_knife.mdl. One tick on Knife covers both its v_ and w_ files, and
    // the missing one is created from its copy.
    putCopy("w_knife.mdl", "copy w knife");
    putCopy("scientist.mdl", "copy sci");
    putCopy("v_m3.mdl", "copy m3");

    auto* seco = control<QListWidget>("Seco");
    auto* playa = control<QListWidget>("Playa");
    seco->item(6)->setCheckState(Qt::Checked);    // Knife
    playa->item(10)->setCheckState(Qt::Checked);  // Scientist
    control<QPushButton>("RestoreChecked")->click();

    EXPECT_EQ(gameText("models\\v_knife.mdl"), "copy knife");
    EXPECT_EQ(gameText("models\\w_knife.mdl"), "copy w knife");
    EXPECT_EQ(gameText("models\\scientist.mdl"), "copy sci");
    EXPECT_EQ(gameText("models\\v_m3.mdl"), "skin m3");
    EXPECT_TRUE(ticked(seco).isEmpty());
    EXPECT_TRUE(ticked(playa).isEmpty());
    // A selective restore leaves the bar at 0, while the full restore below takes it to 100.
    EXPECT_EQ(control<QProgressBar>("BackupProgress")->value(), 0);

    // Restoring everything ignores the ticks, which are all cleared by now, and so reaches the M3
    // too.
    control<QPushButton>("ResetToDefaults")->click();
    EXPECT_EQ(gameText("models\\v_m3.mdl"), "copy m3");
    EXPECT_EQ(control<QProgressBar>("BackupProgress")->value(), 100);
}

TEST_F(DefaultPageTest, RestoringWithNoBackupSaysSoAndLeavesTheGameAlone) {
    page.show();
    putGame("models\\v_m3.mdl", "skin m3");
    auto* bar = control<QProgressBar>("BackupProgress");
    // The restores in the test above leave 0 or 100, so a bar still at 42 shows that neither click
    // started one.
    bar->setValue(42);

    control<QPushButton>("ResetToDefaults")->click();
    control<QListWidget>("Prima")->item(0)->setCheckState(Qt::Checked);
    control<QPushButton>("RestoreChecked")->click();

    // One message for each of the two clicks, in the order they were made.
    EXPECT_EQ(dialogs.texts("message"),
              (std::vector<std::string>{texts::kNoBackup.english, texts::kNoBackup.english}));
    EXPECT_EQ(gameText("models\\v_m3.mdl"), "skin m3");
    EXPECT_EQ(bar->value(), 42) << "no restore ran";
    EXPECT_EQ(ticked(control<QListWidget>("Prima")).size(), 1) << "the tick stays for later";
}

// Restore all takes every installed skin out first; the backed-up defaults then cover what else
// changed, and that restore is recorded so that it can be taken out in turn.
TEST_F(DefaultPageTest, RestoreAllTakesTheInstalledSkinsOutThenRestoresTheRest) {
    page.show();
    putGame("models\\v_ak47.mdl", "default ak47");
    putCopy("v_ak47.mdl", "default ak47");
    // This file differs from its copy but belongs to no recorded install, so taking installed
    // skins out cannot bring it back; only the restore from copies can.
    putGame("models\\v_m3.mdl", "by hand");
    putCopy("v_m3.mdl", "default m3");
    InstallRecord record(installRecordFolder(session.paths), session.paths.gameDir);
    ASSERT_TRUE(record.load());
    // The install is opened while the default file is still in place and names the hash of the
    // bytes to come. The file is written next, and finish closes the entry; the hash must match
    // those bytes.
    const auto id = record.begin("ak47_1", 1, {{"models/v_ak47.mdl", sha256Hex("ak47_1")}});
    ASSERT_TRUE(id);
    putGame("models\\v_ak47.mdl", "ak47_1");
    ASSERT_TRUE(record.finish(*id));

    control<QPushButton>("ResetToDefaults")->click();

    EXPECT_EQ(gameText("models\\v_ak47.mdl"), "default ak47");
    EXPECT_EQ(gameText("models\\v_m3.mdl"), "default m3");
    // The page did its work without this object, so the record must be loaded again to see the
    // result.
    ASSERT_TRUE(record.load());
    // The ak47_1 entry is gone and the restore has an entry of its own. It lists only v_m3.mdl,
    // because v_ak47.mdl already had its default bytes back when the restore ran.
    ASSERT_EQ(record.installs().size(), 1u);
    EXPECT_EQ(record.installs()[0].skin, InstallRecord::kRestoreName);
    ASSERT_EQ(record.installs()[0].files.size(), 1u);
    EXPECT_EQ(record.installs()[0].files[0].place, "models/v_m3.mdl");
    EXPECT_TRUE(dialogs.texts("error").empty());
}

TEST_F(DefaultPageTest, ItsBarFollowsTheBackupWhichOutlivesIt) {
    putGame("models\\v_usp.mdl", "usp");
    // There are no copies at this point, yet the run ends at 100. The page's own button behaves
    // differently: with no backup it shows a message and starts no run.
    backup.restoreAll();  // run on the backup itself, not through the page
    EXPECT_EQ(control<QProgressBar>("BackupProgress")->value(), 100);
    {
        // A page made later shows where the backup stands.
        DefaultPage later{session, backup, nullptr};
        // The control() helper searches the fixture's page, so the later page has to be searched
        // directly.
        auto* bar = test::findControl<QProgressBar>(&later, "BackupProgress");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->value(), 100);
    }
    // Its page gone, the backup still runs and reports its progress.
    backup.backupFromZero();
    EXPECT_EQ(backup.progress(), 100);
    EXPECT_EQ(program.read(nativeRelative("backup\\v_usp.mdl")), "usp");
}

// ---- in the main window ----

TEST(DefaultPageStartUp, FirstRunOfferBacksUpBeforeTheWindowShowsAndIsAskedOnce) {
    // Each row gives the stored setting, the scripted answer, whether the question appears, the
    // setting afterwards and whether copies exist. In the last row an answer is ready, but "2"
    // means the user has declined before and is not asked.
    struct Case {
        const char* stored;  // nullptr: never written
        bool answer;
        bool asked;
        const char* after;
        bool backedUp;
    } cases[] = {
        {"0", true, true, "1", true},
        {"0", false, true, "2", false},
        {nullptr, true, true, "1", true},  // a newcomer is offered the backup too
        {"2", true, false, "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        // A new fixture per round keeps the settings, folders and dialogs of one case out of the
        // next.
        test::WindowFixture f;
        if (c.stored) {
            writeSetting(f.store, "backup", c.stored);
        } else {  // a store that never held the value
            // Replacing the store drops everything the fixture had put in it, so the program
            // folder, game folder and config file name are written again. Only "backup" stays
            // missing.
            f.store = MemorySettingsStore();
            writeSetting(f.store, "zep_path", f.dir.file("program"));
            writeSetting(f.store, "dir", f.gameDir());
            writeSetting(f.store, "file", "config.cfg");
        }
        // The answer must be queued before start(), since the question comes up during it.
        f.dialogs.confirms = {c.answer};
        ASSERT_TRUE(f.start());
        const auto questions = f.dialogs.texts("confirm");
        EXPECT_EQ(questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // The size is that of the sample game's 21 models.
            EXPECT_EQ(questions[0],
                      "Backup current skins (121 KB)?\nYou will be able to restore them.");
        }
        EXPECT_EQ(readSetting(f.store, "backup"), c.after);
        const std::string copy = f.dir.file(nativeRelative("program\\backup\\v_m4a1.mdl"));
        EXPECT_EQ(fileExists(copy), c.backedUp);
        if (c.backedUp) {
            // The copy is compared byte for byte with the game's file. The two checks after it
            // show that player and scientist models are backed up along with weapons.
            std::string original, copied;
            ASSERT_TRUE(readFileBytes(f.gameFile(nativeRelative("models\\v_m4a1.mdl")), original));
            ASSERT_TRUE(readFileBytes(copy, copied));
            EXPECT_EQ(copied, original);
            EXPECT_TRUE(fileExists(f.dir.file(nativeRelative("program\\backup\\gsg9.mdl"))));
            EXPECT_TRUE(fileExists(f.dir.file(nativeRelative("program\\backup\\scientist.mdl"))));
            // The backup ran without the Default page, which shows where it ended once opened.
            EXPECT_EQ(f.window->findChild<DefaultPage*>(), nullptr);
            f.window->showDefaultSkins();
            auto* bar = test::findControl<QProgressBar>(f.window.get(), "BackupProgress");
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->value(), 100);
        }
    }
}

TEST(DefaultPageStartUp, ResetToDefaultsRunsTheOnShowStep) {
    test::WindowFixture f;
    // With "2" stored the start asks nothing, and the page must open with restoring disabled.
    writeSetting(f.store, "backup", "2");
    ASSERT_TRUE(f.start());

    f.window->showDefaultSkins();  // Reset to defaults
    EXPECT_EQ(f.window->consolePages()->currentWidget()->objectName(), QStringLiteral("Default"));
    EXPECT_EQ(f.window->consolePages()->currentIndex(), MainWindow::DefaultIndex);
    auto* reset = test::findControl<QPushButton>(f.window.get(), "ResetToDefaults");
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->isEnabled());

    // Coming back after the setting changed runs the step again.
    f.window->showOptions();
    // Changed while another page is in front, so the button can become enabled only through the
    // step that runs when the Default page comes back. The same button pointer is used because the
    // page is kept, not rebuilt.
    writeSetting(f.store, "backup", "1");
    f.window->showDefaultSkins();
    EXPECT_TRUE(reset->isEnabled());
}

}  // namespace
}  // namespace zephlin
