/*
 * Drives the real main window's skin pages with simulated clicks, chooser activations and
 * accessibility actions, then compares the grid, the selection, the download list and the recorded
 * dialogs. Each test owns a fixture whose open() must succeed before view and grid may be used.
 * Marks are set through the grid and read back from the grid, from the selection by slot, or from
 * the download list. The download tests write skin_server before open(), press the download
 * button, and look at the local server's request list, the downloaded folder and the report once
 * the click has returned.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/nav_bar_widget.h"
#include "skins/qt_http_downloader.h"
#include "skins/qt_skin_view.h"
#include "skins/skin_browser_widget.h"
#include "support/qt_find.h"
#include "support/qt_http_server.h"
#include "support/qt_window_fixture.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

using test::findControl;
using test::QtHttpServer;
using test::WindowFixture;

// The main window in its skin view, on the shipped sample catalogue.
struct SkinViewFixture : WindowFixture {
    // Both pointers stay null until open() has succeeded. They are borrowed from the window, so
    // they must not be used after it is gone.
    QtSkinView* view = nullptr;
    SkinBrowserWidget* grid = nullptr;

    // A false result means the window did not start and both pointers are still null, which is why
    // the tests wrap this call in ASSERT_TRUE.
    bool open() {
        if (!start())
            return false;
        window->showSkinBrowser();
        view = window->skinView();
        grid = view->browser();
        return true;
    }
    // The text must match the chooser's entry exactly, including the three leading spaces of the
    // player entries. For an unknown text findText gives -1 and the chooser ends up with no
    // current entry.
    void choose(QtSkinView::Page page, const QString& text) {
        QComboBox* combo = view->chooser(page);
        combo->setCurrentIndex(combo->findText(text));
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to stand for that choice.
        emit combo->activated(combo->currentIndex());
    }
    // Cells count from 1, so click(1) hits the first skin. The event goes to the viewport because
    // that is the widget which receives the mouse in a scrolling view, and cellRect is used in its
    // coordinates.
    void click(int k, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(grid->viewport(), button, {}, grid->cellRect(k).center());
    }
    QStringList downloadList() {
        QStringList lines;
        auto* list = findControl<QListWidget>(window.get(), "DloadList");
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }
    // The folder is a path below program/data without its ending: "weapons/aug" writes
    // program/data/weapons/aug.txt. The write may also come after open(), as a category's file is
    // read when the category is chosen.
    void writeCategory(const std::string& folder, const std::string& text) {
        dir.write("program/data/" + folder + ".txt", text);
    }
};

TEST(SkinView, OpensOnTheFirstWeaponWithItsPreviewsAndGrid) {
    SkinViewFixture f;
    ASSERT_TRUE(f.open());
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(f.window->skinPages()->currentIndex(), 0);
    EXPECT_TRUE(f.grid->isVisible());
    EXPECT_EQ(f.grid->objectName(), QStringLiteral("SkinBrowser"));
    EXPECT_EQ(f.view->chooser(QtSkinView::PrimaryPage)->currentText(),
              QStringLiteral("M3 Combat Shotgun"));
    EXPECT_EQ(f.view->chooser(QtSkinView::PlayersPage)->currentText(),
              QStringLiteral("   Seal Team 6 (DEVGRU)"));
    // The category file of weapons\m3super gives the grid's shape and the skin count.
    const std::string file = f.dir.read("program/data/weapons/m3super.txt");
    // stoi stops at the first character that is no digit, so it reads just the count on the file's
    // first line.
    EXPECT_EQ(f.grid->skinCount(), std::stoi(file));
    EXPECT_GT(f.grid->skinCount(), 0);
    // The button beside the chooser takes the room its caption needs.
    auto* button = findControl<QPushButton>(f.window.get(), "BitBtn2");
    ASSERT_NE(button, nullptr);
    EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_GE(button->height(), 22);
}

TEST(SkinView, ClicksToggleMarksThatSurviveSwitchingCategories) {
    SkinViewFixture f;
    ASSERT_TRUE(f.open());
    f.choose(QtSkinView::PrimaryPage, QStringLiteral("XM 1014 Auto Shotgun"));
    ASSERT_GE(f.grid->skinCount(), 2);
    f.click(2);
    EXPECT_TRUE(f.grid->isMarked(2));
    f.click(1, Qt::RightButton);  // only the left button counts
    EXPECT_FALSE(f.grid->isMarked(1));
    f.click(1);
    f.click(1);  // twice: unmarked again
    EXPECT_FALSE(f.grid->isMarked(1));

    // Marks belong to a category, not to a cell number: cell 2 is marked for one weapon and has to
    // be unmarked for the next, then marked again on the way back.
    f.choose(QtSkinView::PrimaryPage, QStringLiteral("AUG Rifle"));
    EXPECT_FALSE(f.grid->isMarked(2));
    f.choose(QtSkinView::PrimaryPage, QStringLiteral("XM 1014 Auto Shotgun"));
    EXPECT_TRUE(f.grid->isMarked(2));

    // A heading of the Players chooser loads nothing: the grid keeps the weapon.
    f.choose(QtSkinView::PlayersPage, QStringLiteral("Terrorists:"));
    EXPECT_TRUE(f.grid->isMarked(2));
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(SkinView, BlankCellsAfterTheLastSkinTakeNoMark) {
    SkinViewFixture f;
    // The first line gives 2 skins and the third gives 3 columns, so the only row has one blank
    // cell, number 3. The file ends with one line for each skin.
    f.writeCategory("weapons/aug", "2\r\n11\r\n3\r\n1\r\n60\r\n40\r\nAug\r\n100\r\n200\r\n");
    ASSERT_TRUE(f.open());
    f.choose(QtSkinView::PrimaryPage, QStringLiteral("AUG Rifle"));
    EXPECT_EQ(f.grid->columns(), 3);
    EXPECT_EQ(f.grid->rowHeight(), 65);
    EXPECT_EQ(f.grid->skinCount(), 2);
    f.click(3);
    // The blank cell still becomes the current one; only the mark is refused.
    EXPECT_EQ(f.grid->currentSkin(), 3);
    EXPECT_FALSE(f.grid->isMarked(3));
    // Entries count from 0 while cells count from 1, so entries[2] belongs to cell 3. Checking it
    // as well shows that the selection behind the grid took no mark either.
    EXPECT_FALSE(f.window->skinView()->selection().slot(11).entries[2].Selected);
}

TEST(SkinView, AnUnreadableCategoryIsReportedAndShowsNoSkins) {
    const struct {
        // The last field is only a part of the expected message, enough to tell the three failures
        // apart. The third file is well formed, with a count of 5 and five closing lines, so its
        // failure comes from the pictures and not from the list.
        const char* name;
        const char* file;  // nullptr: the file is missing
        const char* says;
    } cases[] = {
        {"missing file", nullptr, "Could not read the skin list"},
        {"not a number", "x\r\n", "cannot be used"},
        {"missing preview", "5\r\n11\r\n5\r\n1\r\n70\r\n70\r\nAug\r\n1\r\n1\r\n1\r\n1\r\n1\r\n",
         "Could not read the preview picture"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkinViewFixture f;
        ASSERT_TRUE(f.open());
        // The grid must hold skins first; otherwise the count of 0 at the end would not prove that
        // the failed choice cleared it.
        ASSERT_GT(f.grid->skinCount(), 0);
        if (c.file)
            f.writeCategory("weapons/aug", c.file);
        else
            std::filesystem::remove(toPath(f.dir.file("program/data/weapons/aug.txt")));
        f.choose(QtSkinView::PrimaryPage, QStringLiteral("AUG Rifle"));
        // One failed choice gives one error dialog, not one for each skin of the category.
        ASSERT_EQ(f.dialogs.texts("error").size(), 1u);
        EXPECT_NE(f.dialogs.texts("error")[0].find(c.says), std::string::npos)
            << f.dialogs.texts("error")[0];
        EXPECT_EQ(f.grid->skinCount(), 0);
    }
}

TEST(SkinView, PanelButtonsOpenTheirPagesAndDownloadPageListsMarksInSlotOrder) {
    SkinViewFixture f;
    ASSERT_TRUE(f.open());
    NavBarWidget* panel = findControl<NavBarWidget>(f.window.get(), "skin_panel");
    // The page numbers do not simply follow the buttons: button 3 opens page 4 and button 4 opens
    // page 3.
    const int pages[] = {0, 1, 2, 4, 3};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        panel->button(0, i)->click();
        EXPECT_EQ(f.window->skinPages()->currentIndex(), pages[i]);
        EXPECT_TRUE(f.grid->isVisible());
    }
    // Marks in a higher slot first, then a lower one: the list follows slot order.
    f.choose(QtSkinView::PlayersPage, QStringLiteral("   UK SAS"));
    f.click(1);
    f.choose(QtSkinView::PrimaryPage, QStringLiteral("XM 1014 Auto Shotgun"));
    // Skin 2 is marked before skin 1, so the list must also sort by skin number within a slot and
    // not by the order of the clicks.
    f.click(2);
    f.click(1);
    // The sizes the shipped catalogue files give (data/data/weapons/xm1014.txt, players/sas.txt).
    const int xm1 = 477, xm2 = 2046, sas = 1193;
    findControl<QPushButton>(f.window.get(), "BitBtn2")->click();
    EXPECT_EQ(f.window->skinPages()->currentIndex(), QtSkinView::DownloadPage);
    // The grid is visible on the five pages above but hidden on this one.
    EXPECT_FALSE(f.grid->isVisible());
    const QStringList lines = f.downloadList();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("XM 1014 Auto Shotgun [%1kb]").arg(xm1));
    EXPECT_EQ(lines[1], QStringLiteral("XM 1014 Auto Shotgun [%1kb]").arg(xm2));
    EXPECT_EQ(lines[2], QStringLiteral("   UK SAS [%1kb]").arg(sas));
    // The total adds the marked skins of both slots: 477 + 2046 + 1193 gives "Total : 3716kb".
    EXPECT_EQ(findControl<QLabel>(f.window.get(), "TotalLabel")->text(),
              QStringLiteral("Total : %1kb").arg(xm1 + xm2 + sas));
}

TEST(SkinView, CellsAreCheckBoxesForAssistiveTools) {
    SkinViewFixture f;
    ASSERT_TRUE(f.open());
    // Qt keeps ownership of the interfaces it returns, so the test deletes none of them.
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(f.grid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->childCount(), f.grid->skinCount());
    // Accessible children count from 0, so child(0) is the cell that isMarked and click call 1.
    QAccessibleInterface* cell = grid->child(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::CheckBox);
    EXPECT_TRUE(
        cell->text(QAccessible::Name).startsWith(QStringLiteral("M3 Combat Shotgun skin 1")));
    EXPECT_FALSE(cell->state().checked);
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(cell->state().checked);
    EXPECT_TRUE(f.grid->isMarked(1));
    // The keyboard does the same: Space on the current cell.
    f.grid->setFocus();
    // Keys go to the grid itself, which has the focus, and not to the viewport as mouse clicks do.
    // The toggle lands on cell 1 and takes back the mark set through the accessible action.
    QTest::keyClick(f.grid, Qt::Key_Space);
    EXPECT_FALSE(f.grid->isMarked(1));
}

TEST(SkinDownload, NothingMarkedGoesStraightToTheDownloadedPage) {
    SkinViewFixture f;
    ASSERT_TRUE(f.open());
    // No server is set here either, yet no dialog appears, unlike in the next test. The empty
    // selection therefore has to be noticed before the missing server is reported.
    f.view->downloadMarkedSkins();
    EXPECT_FALSE(f.window->inSkinView());
    EXPECT_EQ(f.window->consolePages()->currentIndex(), MainWindow::DownloadedIndex);
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(SkinDownload, NoServerSetSaysSoDownloadsNothingAndShowsTheDownloadedPage) {
    SkinViewFixture f;
    ASSERT_TRUE(f.open());
    f.click(1);
    f.view->downloadMarkedSkins();
    ASSERT_EQ(f.dialogs.texts("message").size(), 1u);
    // Looking for the setting's name alone leaves the rest of the wording free to change.
    EXPECT_NE(f.dialogs.texts("message")[0].find("skin_server"), std::string::npos);
    EXPECT_FALSE(f.window->inSkinView());
    EXPECT_EQ(f.window->consolePages()->currentIndex(), MainWindow::DownloadedIndex);
    // Not even the empty folder may be created when there is nowhere to download from.
    EXPECT_FALSE(std::filesystem::exists(toPath(f.dir.file("program/data/downloaded"))));
}

TEST(SkinDownload, AFailedSkinLeavesNoPreviewBehind) {
    SkinViewFixture f;
    QtHttpServer server;  // serves nothing: every skin fails
    writeSetting(f.store, "skin_server", server.baseUrl().toStdString());
    ASSERT_TRUE(f.open());
    f.choose(QtSkinView::PrimaryPage, QStringLiteral("XM 1014 Auto Shotgun"));
    f.click(1);
    findControl<QPushButton>(f.window.get(), "BitBtn1")->click();
    EXPECT_EQ(f.dialogs.texts("report").size(), 1u);
    // The preview may only be copied once its archive has arrived; a picture without an archive
    // would show a skin the user does not have.
    EXPECT_FALSE(
        std::filesystem::exists(toPath(f.dir.file("program/data/downloaded/xm1014_1.jpg"))));
}

// A captive portal answers with its page and success: the skin downloaded before stays, and the
// report says in the user's language what came instead.
TEST(SkinDownload, AWebPageInPlaceOfTheArchiveKeepsTheEarlierOneAndSaysWhatCame) {
    SkinViewFixture f;
    QtHttpServer server;
    QtHttpServer::Response portal;
    portal.body = "<html><body><form>Accept the terms to go online</form></body></html>";
    portal.contentType = "text/html";
    server.serve("/weapons/xm1014/xm1014_1.zep", portal);
    writeSetting(f.store, "skin_server", server.baseUrl().toStdString());
    ASSERT_TRUE(f.open());
    // The language changes before the download, so the report's reason has to come out in French.
    findControl<QAction>(f.window.get(), "French")->trigger();
    f.window->showSkinBrowser();
    f.choose(QtSkinView::PrimaryPage, QStringLiteral("XM 1014 Auto Shotgun"));
    f.click(1);
    // These four bytes open a ZIP file, so the earlier download looks like a real archive, which
    // the portal's page does not.
    const std::string earlier = std::string("PK\x03\x04", 4) + "an archive fetched last week";
    f.dir.write("program/data/downloaded/xm1014_1.zep", earlier);

    findControl<QPushButton>(f.window.get(), "BitBtn1")->click();

    // Exactly one request: a page in place of the archive is not asked for again.
    EXPECT_EQ(server.requestedPaths(), QList<QByteArray>{"/weapons/xm1014/xm1014_1.zep"});
    EXPECT_EQ(f.dir.read("program/data/downloaded/xm1014_1.zep"), earlier);
    std::vector<std::string> lines;
    for (const auto& shown : f.dialogs.shown)
        if (shown.kind == "report")
            lines.insert(lines.end(), shown.lines.begin(), shown.lines.end());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("le serveur a envoyé une page web, pas une archive de skin"),
              std::string::npos)
        << lines[0];
}

TEST(SkinDownload, FetchesMarkedSkinsCopiesPreviewsReportsFailuresAndShowsDownloaded) {
    SkinViewFixture f;
    QtHttpServer server;
    server.serveFile("/weapons/xm1014/xm1014_2.zep", "PK\x03\x04 xm1014 two");
    // xm1014_1 is not on the server.
    writeSetting(f.store, "skin_server", server.baseUrl().toStdString());
    ASSERT_TRUE(f.open());
    f.choose(QtSkinView::PrimaryPage, QStringLiteral("XM 1014 Auto Shotgun"));
    f.click(1);
    f.click(2);
    // Skin 1 will fail with 404, and this earlier copy has to survive that.
    f.dir.write("program/data/downloaded/xm1014_1.zep", "earlier");

    // The window shows another language: the button gets its caption back in that language.
    auto* download = findControl<QPushButton>(f.window.get(), "BitBtn1");
    download->setText(QStringLiteral("Downloaden"));
    bool hiddenDuringRun = false;
    QString captionDuringRun;
    // The lambda writes to locals by reference. That works because click() returns only after the
    // run, so the locals are alive whenever the signal fires. It fires for each item, so the
    // values checked are those of the last one.
    QObject::connect(&f.view->downloader(), &QtHttpDownloader::itemStarted, f.window.get(), [&] {
        hiddenDuringRun = f.window->isHidden();
        captionDuringRun = download->text();
    });
    download->click();

    EXPECT_TRUE(hiddenDuringRun);
    EXPECT_TRUE(f.window->isVisible());
    // Both skins are requested in number order, so the first one's failure does not stop the
    // second.
    EXPECT_EQ(server.requestedPaths(),
              (QList<QByteArray>{"/weapons/xm1014/xm1014_1.zep", "/weapons/xm1014/xm1014_2.zep"}));
    EXPECT_EQ(f.dir.read("program/data/downloaded/xm1014_2.zep"), "PK\x03\x04 xm1014 two");
    EXPECT_EQ(f.dir.read("program/data/downloaded/xm1014_1.zep"), "earlier");
    // The catalogue's 2.jpg is stored under the archive's name, as xm1014_2.jpg beside
    // xm1014_2.zep.
    EXPECT_EQ(f.dir.read("program/data/downloaded/xm1014_2.jpg"),
              f.dir.read("program/data/weapons/xm1014/2.jpg"));
    ASSERT_EQ(f.dialogs.texts("report").size(), 1u);
    const std::vector<std::string> lines = f.dialogs.shown.back().lines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("xm1014_1.zep"), std::string::npos);
    EXPECT_NE(lines[0].find("404"), std::string::npos);
    // Marks stay; the window is on the Downloaded page.
    EXPECT_TRUE(f.window->skinView()->selection().slot(2).entries[0].Selected);
    EXPECT_FALSE(f.window->inSkinView());
    EXPECT_EQ(f.window->consolePages()->currentIndex(), MainWindow::DownloadedIndex);
    EXPECT_EQ(captionDuringRun, QStringLiteral("Downloading.."));
    EXPECT_EQ(download->text(), QStringLiteral("Downloaden"));
}

}  // namespace
}  // namespace zephlin
