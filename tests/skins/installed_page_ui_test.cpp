/*
 * Tests the page of installed skins through its real widgets: skins are installed first, then the
 * page is shown and its rows, pictures and buttons are read or clicked. Each version of v_ak47.mdl
 * has its own flat colour, grey for the default, red for ak47_1 and blue for ak47_3, so one pixel
 * of a row's icon tells which file the game has. Answers to dialogs are queued before the step
 * that asks.
 */
#include "skins/installed_page.h"

#include <filesystem>

#include <QAccessible>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "skins/installed_skins.h"
#include "support/install_fixture.h"
#include "support/qt_find.h"
#include "support/studio_model_writer.h"
#include "support/zip_builder.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;

// A view model whose one picture is all one colour.
std::string viewModel(std::array<std::uint8_t, 3> colour) {
    return test::studioModelWithTextures({{"skin", 8, 8, colour, colour}});
}

class InstalledPageTest : public ::testing::Test, protected test::InstallFixture {
  protected:
    InstalledPageTest() {
        dir.write("models/v_ak47.mdl", viewModel({128, 128, 128}));
        fs::create_directories(toPath(archive("ak47_1")).parent_path());
        test::ZipBuilder()
            .file("models/v_ak47.mdl", viewModel({200, 0, 0}))
            .file("models/p_ak47.mdl", "player model")
            .write(archive("ak47_1"));
        test::ZipBuilder()
            .file("models/v_ak47.mdl", viewModel({0, 0, 200}))
            .write(archive("ak47_3"));
        page.resize(600, 470);
    }
    void install(const std::string& name) {
        // Queued before the call, because the scripted dialog answers while
        // installDownloadedSkin() is still running.
        dialogs.listChoices.push_back(0);
        ASSERT_TRUE(installDownloadedSkin(session, name, steps));
    }
    // The caption shown goes on after the model's name, as in "AK-47 (4.1)", hence the match on
    // its start. Exactly one row may match. The tests look a row up again after each change
    // instead of holding on to the item.
    QTreeWidgetItem* row(const QString& caption) {
        const auto found = page.list()->findItems(caption, Qt::MatchStartsWith, 0);
        EXPECT_EQ(found.size(), 1);
        return found.value(0);
    }
    // The middle pixel keeps clear of any margin that scaling leaves around the picture.
    QRgb pictureColour(QTreeWidgetItem* item) {
        return item->icon(0).pixmap(32, 32).toImage().pixel(16, 16);
    }
    QPushButton* button(const char* name) { return test::findControl<QPushButton>(&page, name); }

    // Built before the constructor's body writes the models and archives, and before any install,
    // so the page cannot rely on what it finds when constructed.
    InstalledPage page{session, nullptr};
};

TEST_F(InstalledPageTest, ShowsEveryModelWithThePictureAndTheOriginOfWhatTheGameHas) {
    install("ak47_1");
    install("ak47_3");
    page.show();
    EXPECT_EQ(page.list()->topLevelItemCount(), 38);
    QTreeWidgetItem* ak47 = row("AK-47");
    const QString today = QString::fromStdString(localDate(secondsNow()));
    // The skin installed last comes first. arg() fills both places marked %1 with the same date.
    EXPECT_EQ(ak47->text(1),
              QStringLiteral("ak47_3 (installed %1), ak47_1 (installed %1)").arg(today));
    EXPECT_EQ(pictureColour(ak47), qRgb(0, 0, 200)) << "the picture is the model's own texture";
    // A screen reader hears the row's model and what the game has for it.
    const QString spoken = QStringLiteral("AK-47 (4.1): ") + ak47->text(1);
    page.list()->doItemsLayout();  // the view lays its rows out lazily
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(page.list());
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->tableInterface(), nullptr);
    const int at = page.list()->indexOfTopLevelItem(ak47);
    // Both columns give the whole sentence, so it is heard whichever cell has the focus.
    for (int column : {0, 1})
        EXPECT_EQ(tree->tableInterface()->cellAt(at, column)->text(QAccessible::Name), spoken);
    EXPECT_EQ(row("AWM")->text(1), QStringLiteral("Default"));
    EXPECT_EQ(qAlpha(pictureColour(row("AWM"))), 0) << "no file of it is there to draw";

    // Nothing chosen: only the undo can run.
    EXPECT_FALSE(button("UninstallButton")->isEnabled());
    EXPECT_TRUE(button("UndoInstallButton")->isEnabled());
    page.list()->setCurrentItem(row("AWM"));
    EXPECT_FALSE(button("UninstallButton")->isEnabled()) << "a default has nothing to take out";
    page.list()->setCurrentItem(row("AK-47"));
    EXPECT_TRUE(button("UninstallButton")->isEnabled());
}

TEST_F(InstalledPageTest, UninstallTakesOutTheChosenRowsSkinAndUndoTheLastOne) {
    install("ak47_1");
    install("ak47_3");
    page.show();
    page.list()->setCurrentItem(row("AK-47"));
    // The row has files of both: the user picks which to take out.
    dialogs.reset();
    // The dialogs of the two installs were cleared just above, so the check on the list texts sees
    // this question alone. Choice 0 is ak47_3, the newest.
    dialogs.listChoices = {0};
    button("UninstallButton")->click();
    EXPECT_EQ(
        dialogs.texts("list"),
        std::vector<std::string>{
            "AK-47 (4.1) has files of more than one skin. Which one do you want to take out?"});
    EXPECT_EQ(dialogs.lastChoices, (std::vector<std::string>{"ak47_3", "ak47_1", "Cancel"}));
    // With ak47_3 out, the red model it had covered is back in the game.
    EXPECT_EQ(pictureColour(row("AK-47")), qRgb(200, 0, 0));
    EXPECT_TRUE(row("AK-47")->isSelected()) << "the chosen row stays chosen";

    button("UndoInstallButton")->click();  // ak47_1
    EXPECT_EQ(row("AK-47")->text(1), QStringLiteral("Default"));
    EXPECT_EQ(pictureColour(row("AK-47")), qRgb(128, 128, 128));
    // The fixture has no default player model, so taking out ak47_1 deletes the file instead of
    // putting one back.
    EXPECT_FALSE(fs::exists(toPath(dir.file("models/p_ak47.mdl"))));
    EXPECT_FALSE(button("UndoInstallButton")->isEnabled());
    // The AK-47 row is a default again, so there is nothing on it to take out.
    EXPECT_FALSE(button("UninstallButton")->isEnabled());
}

}  // namespace
}  // namespace zephlin
