/*
 * Checks the page that lists downloaded skins, previews them, installs them into the game folder
 * and deletes them. A skin is a pair of files with one base name, a .zep ZIP archive and a .jpg
 * picture, which the tests build in the program's download folder. Showing the page reads that
 * folder and chooses the first archive; the chosen entry then decides which picture appears and
 * what Install and Delete act on. Files must therefore be in place before open(). Answers to
 * dialogs are queued before the click that raises them, and results are read from the game folder,
 * the list and the recorded dialogs.
 */
#include "skins/downloaded_page.h"

#include <filesystem>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "app/help_window.h"
#include "app/main_window.h"
#include "support/qt_find.h"
#include "support/qt_window_fixture.h"
#include "support/session_fixture.h"
#include "support/zip_builder.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class DownloadedPageTest : public ::testing::Test, protected test::SessionFixture {
  protected:
    // The program folder sits inside the temporary game folder here. The page already exists when
    // this body runs, so it has to read the path when it lists, not when it is constructed.
    DownloadedPageTest() {
        session.paths.programDir = dir.file("program");
        fs::create_directories(dir.path() / "program/data/downloaded");
        page.resize(600, 470);
    }

    // Gives the full path, which the error messages are expected to quote.
    std::string downloaded(const std::string& file) const {
        return dir.file("program/data/downloaded/" + file);
    }
    // A real JPEG of that size, one colour.
    void putPreview(const std::string& name, QSize size, Qt::GlobalColor colour = Qt::red) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        // ASSERT returns from this helper only, so the calling test goes on after a failure. It
        // also requires the helper to return void.
        ASSERT_TRUE(picture.save(QString::fromStdString(downloaded(name + ".jpg")), "JPG"));
    }
    void putArchive(const std::string& name, const test::ZipBuilder& zip) {
        zip.write(downloaded(name + ".zep"));
    }
    void open() {
        page.show();  // becoming visible runs the listing
    }

    QListWidget* list() { return test::findControl<QListWidget>(&page, "DownloadedSkins"); }
    QLabel* viewer() { return test::findControl<QLabel>(&page, "ViewerImage"); }
    QStringList listed() {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) out << list()->item(i)->text();
        return out;
    }
    // Reads the selection and not the current item, because a Qt list can have a current row with
    // nothing selected. The delete test relies on that difference.
    QString chosen() {
        auto selected = list()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }
    QSize viewerPicture() { return viewer()->pixmap().size(); }
    void click(const char* button) { test::findControl<QPushButton>(&page, button)->click(); }
    // Sends a real mouse click, so the window must be exposed first for the row to have its place
    // on screen. visualItemRect is in viewport coordinates, which is why the viewport gets the
    // click and not the list.
    void clickEntry(int row) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        const QRect rect = list()->visualItemRect(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    DownloadedPage page{session, nullptr};
};

TEST_F(DownloadedPageTest, ShowsTheControlsWithTheirTexts) {
    EXPECT_EQ(page.objectName(), QStringLiteral("InstallSheet"));
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"InstallSheetHeading", "Downloaded skins"},
        {"InstallSheetText",
         "Here are all downloaded skins, you can install some of them. All downloaded skins can "
         "be installed anytime. And don't forget to backup your skins."},
        {"DownloadedSkinsCaption", "Downloaded skins:"},
        {"ViewerCaption", "Viewer"},
        {"SkinTroublesHeading", "If you have ingame skin troubles:"},
        {"SkinTroublesHint",
         "If you have ingame skin troubles like no skin displayed, or Counter-Strike cannot open "
         "skin, and give you an error message like 'Server if enforcing for..', please press F1 "
         "(Help) and open FAQ section. There you can find a fix for this problem."},
    };
    for (const auto& [name, text] : labels) {
        SCOPED_TRACE(name);
        auto* label = test::findControl<QLabel>(&page, name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    }
    EXPECT_TRUE(test::findControl<QLabel>(&page, "InstallSheetHeading")->font().bold());
    EXPECT_TRUE(test::findControl<QLabel>(&page, "SkinTroublesHeading")->font().bold());
    EXPECT_EQ(test::findControl<QPushButton>(&page, "Button3")->text(), QStringLiteral("Install"));
    EXPECT_EQ(test::findControl<QPushButton>(&page, "Button5")->text(), QStringLiteral("Delete"));
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::SingleSelection);
    // The next test uses a 300 by 150 picture because it is larger than this viewer in both
    // directions.
    EXPECT_EQ(viewer()->size(), QSize(258, 104));
}

TEST_F(DownloadedPageTest, ListingChoosesTheFirstArchiveAndShowsItsPictureAtItsOwnSize) {
    putArchive("ak47_2", test::ZipBuilder().file("models/v_ak47.mdl", "x"));
    putPreview("ak47_2", QSize(300, 150));
    // Neither this file nor the .jpg may appear as an entry; only the .zep archive is listed,
    // without its extension.
    dir.write("program/data/downloaded/readme.txt", "not a skin");

    open();

    EXPECT_EQ(listed(), QStringList{QStringLiteral("ak47_2")});
    EXPECT_EQ(chosen(), QStringLiteral("ak47_2"));
    EXPECT_EQ(viewerPicture(), QSize(300, 150)) << "drawn unscaled, clipped by the viewer";
    EXPECT_TRUE(dialogs.shown.empty());

    // Every showing lists the folder again.
    page.hide();
    // Added while the page is hidden, so it can appear only if the next showing reads the folder
    // again.
    putArchive("m3_1", test::ZipBuilder().file("models/v_m3.mdl", "x"));
    putPreview("m3_1", QSize(40, 20));
    open();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("ak47_2"), QStringLiteral("m3_1")}));
    clickEntry(1);
    EXPECT_EQ(chosen(), QStringLiteral("m3_1"));
    // A picture smaller than the viewer keeps its size too; it is not enlarged.
    EXPECT_EQ(viewerPicture(), QSize(40, 20));
}

TEST_F(DownloadedPageTest, AnEmptyFolderListsNothingAndKeepsTheViewer) {
    // A picture of a known size is put in first, so the check after opening can tell a viewer left
    // alone from one that was cleared or redrawn.
    viewer()->setPixmap(QPixmap(10, 10));
    open();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(chosen().isEmpty());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(viewerPicture(), QSize(10, 10));

    // With nothing chosen, Install and Delete do nothing.
    click("Button3");
    click("Button5");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DownloadedPageTest, AMissingOrBrokenPictureIsReportedAndInstallStillWorks) {
    // Sorted by name, row 0 has a good picture, row 1 has none and row 2 has a file that is not a
    // JPEG.
    putArchive("ak47_2", test::ZipBuilder().file("models/v_ak47.mdl", "x"));
    putPreview("ak47_2", QSize(30, 30));
    putArchive("m3_1", test::ZipBuilder().file("models/v_m3.mdl", "new m3"));
    putArchive("p90_1", test::ZipBuilder().file("models/v_p90.mdl", "x"));
    dir.write("program/data/downloaded/p90_1.jpg", "not a jpeg");

    open();
    EXPECT_EQ(viewerPicture(), QSize(30, 30));

    clickEntry(1);
    EXPECT_EQ(dialogs.texts("error"),
              Texts{"Could not open the picture \"" + downloaded("m3_1.jpg") +
                    "\": No such file or directory."});
    EXPECT_EQ(viewerPicture(), QSize(30, 30)) << "the viewer keeps its picture";

    // The entry was chosen even though its picture failed, so Install acts on m3_1 and not on the
    // skin still seen in the viewer.
    click("Button3");
    EXPECT_EQ(dir.read("models/v_m3.mdl"), "new m3");

    // Clears the recorded dialogs so that the next comparison sees only the error for the damaged
    // picture.
    dialogs.reset();
    clickEntry(2);
    EXPECT_EQ(dialogs.texts("error"), Texts{"The picture \"" + downloaded("p90_1.jpg") +
                                            "\" cannot be shown: it is damaged or not a picture."});
    EXPECT_EQ(viewerPicture(), QSize(30, 30));
}

TEST_F(DownloadedPageTest, InstallListsTheFilesItReplacesAndCanAskForEachOne) {
    dir.write("models/v_ak47.mdl", "old view");
    dir.write("models/w_ak47.mdl", "old world");
    // One entry uses a forward slash and the other a backslash. Both must match the existing game
    // files, and both are listed with forward slashes.
    putArchive("ak47_2", test::ZipBuilder()
                             .file("models/v_ak47.mdl", "new view")
                             .file("models\\w_ak47.mdl", "new world"));
    putPreview("ak47_2", QSize(30, 30));
    open();
    // The value is an index into the offered choices: 0 is Replace all, 1 is Choose per file and 2
    // is Cancel. The two refusals queued next answer one question per file.
    dialogs.listChoices = {1};  // Choose per file
    dialogs.confirms = {false, false};

    click("Button3");

    EXPECT_EQ(dialogs.texts("list"), Texts{"Installing ak47_2 replaces these files:"});
    EXPECT_EQ(dialogs.shown.at(0).lines, (Texts{"models/v_ak47.mdl", "models/w_ak47.mdl"}));
    EXPECT_EQ(dialogs.lastChoices, (Texts{"Replace all", "Choose per file", "Cancel"}));
    EXPECT_EQ(dialogs.texts("confirm"),
              (Texts{"Replace existing file v_ak47.mdl?", "Replace existing file w_ak47.mdl?"}));
    EXPECT_EQ(dialogs.lastConfirmTitle, "File Exists Alert");
    EXPECT_EQ(dir.read("models/v_ak47.mdl"), "old view");
    EXPECT_EQ(dir.read("models/w_ak47.mdl"), "old world");
    EXPECT_TRUE(dialogs.texts("report").empty()) << "nothing is reported at the end";
    // Refusing every file still counts as a finished install, so the notice appears with a count
    // of 0 and the old contents stay.
    EXPECT_EQ(dialogs.texts("notice"), Texts{"Installed ak47_2 (files written: 0)"});
    EXPECT_EQ(listed(), QStringList{QStringLiteral("ak47_2")});
    EXPECT_EQ(chosen(), QStringLiteral("ak47_2"));
    EXPECT_EQ(viewerPicture(), QSize(30, 30));
    // Installing leaves the archive in the download folder, so the skin can be installed again.
    EXPECT_TRUE(fs::exists(toPath(downloaded("ak47_2.zep"))));
}

TEST_F(DownloadedPageTest, InstallTellsAboutSkippedEntriesAndDamagedArchives) {
    // The first two entries must be skipped and the third still written, so a refused entry does
    // not stop the rest of the archive.
    putArchive("evil_1", test::ZipBuilder()
                             .file("../outside.cfg", "bad")
                             .symlink("models/link", "/etc")
                             .file("models/v_m3.mdl", "good"));
    putPreview("evil_1", QSize(30, 30));
    // The zz_ prefix sorts this file last, so evil_1 is the one chosen on opening and the broken
    // archive is row 1.
    dir.write("program/data/downloaded/zz_broken.zep", "this is no archive");
    putPreview("zz_broken", QSize(30, 30));
    open();

    click("Button3");
    EXPECT_EQ(dir.read("models/v_m3.mdl"), "good");
    // The parent of the game folder is where ../outside.cfg would land if the entry were followed.
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "outside.cfg"));
    // Both skipped entries come in a single report, one line each, in archive order.
    ASSERT_EQ(dialogs.texts("report").size(), 1u);
    EXPECT_EQ(dialogs.shown[0].lines,
              (std::vector<std::string>{"Outside the game folder or a link: ../outside.cfg",
                                        "Outside the game folder or a link: models/link"}));

    dialogs.reset();
    clickEntry(1);
    click("Button3");
    EXPECT_EQ(dialogs.texts("error"),
              Texts{"Could not install \"" + downloaded("zz_broken.zep") +
                    "\": it is not a ZIP archive.\nNothing was installed."});
}

TEST_F(DownloadedPageTest, DeleteRemovesBothFilesAndTheEntryAndEmptiesTheViewer) {
    for (const char* name : {"ak47_2", "m3_1"}) {
        putArchive(name, test::ZipBuilder().file("x", "x"));
        putPreview(name, QSize(30, 30));
    }
    open();

    // Opening chose row 0, so this deletes ak47_2. Its archive and picture both go, while the
    // other skin's archive stays.
    click("Button5");

    EXPECT_FALSE(fs::exists(toPath(downloaded("ak47_2.zep"))));
    EXPECT_FALSE(fs::exists(toPath(downloaded("ak47_2.jpg"))));
    EXPECT_TRUE(fs::exists(toPath(downloaded("m3_1.zep"))));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("m3_1")});
    // Choosing the next entry by itself would let a second click on Delete remove another skin.
    // With nothing chosen, the viewer is empty too.
    EXPECT_TRUE(chosen().isEmpty()) << "the next entry is not chosen";
    EXPECT_TRUE(viewer()->pixmap().isNull());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(DownloadedSkinsInWindow, CommandListsTheFolderAndTheLinkOpensTheFaq) {
    test::WindowFixture f;
    ASSERT_TRUE(f.start());
    const fs::path folder = f.dir.path() / "program/data/downloaded";
    // The folder is filled after the window has started; the listing still finds the skin because
    // it runs when the page is shown.
    fs::create_directories(folder);
    test::ZipBuilder().file("models/v_aug.mdl", "x").write(fromPath(folder / "aug_4.zep"));
    QImage(20, 20, QImage::Format_RGB32)
        .save(QString::fromStdString(fromPath(folder / "aug_4.jpg")));

    // Goes through the window's own action, so this covers the path from the command to the page
    // being in front and listed.
    f.window->findChild<QAction*>(QStringLiteral("Installdownloaded1"))->trigger();

    auto* page = f.window->downloadedPage();
    ASSERT_EQ(f.window->consolePages()->currentWidget(), page);
    auto* list = test::findControl<QListWidget>(page, "DownloadedSkins");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("aug_4"));
    EXPECT_TRUE(f.dialogs.shown.empty());

    auto* link = test::findControl<QLabel>(page, "FaqLink");
    // Emitting the signal stands in for a click on the link text, whose position in the label
    // would depend on fonts and layout.
    emit link->linkActivated(QStringLiteral("#faq_enforcing"));
    QTextBrowser* help = f.window->helpWindow()->browser();
    EXPECT_TRUE(f.window->helpWindow()->isVisible());
    // A value above 0 means the browser scrolled down to the anchor; without it the help would
    // stay at the top.
    EXPECT_GT(help->verticalScrollBar()->value(), 0) << "opened at the FAQ item, not the top";
}

}  // namespace
}  // namespace zephlin
