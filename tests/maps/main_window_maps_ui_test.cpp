#include <filesystem>
#include <functional>

#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "maps/map_rotations_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

// Notes, for every message, whether the map rotation page was on screen when it came up.
struct WatchingDialogs : test::ScriptedDialogs {
    std::function<bool()> pageShowing;
    std::vector<bool> showingAtMessage;
    void showMessage(const std::string& text) override {
        if (pageShowing)
            showingAtMessage.push_back(pageShowing());
        ScriptedDialogs::showMessage(text);
    }
};

// The map rotation page inside the main window: loaded by the Map rotations command, written
// by Save CFG.
class MainWindowMapsTest : public ::testing::Test {
  protected:
    MainWindowMapsTest() {
        session.paths.gameDir = dir.dirText();
        session.paths.configFile = "config.cfg";
        dir.write("config.cfg", "name \"Player\"\r\n");
        // Nothing real is ever started, opened or run modally from a test.
        window.setLaunchStarter([](const LaunchPlan&) { return true; });
        window.setUrlOpener([](const QString&) {});
        window.setModalRunner([](QDialog&) {});
        window.show();
    }

    MapRotationsPage* mapsPage() {
        return qobject_cast<MapRotationsPage*>(window.page(MainWindow::MapsIndex));
    }
    QListWidget* maps() { return mapsPage()->findChild<QListWidget*>(QStringLiteral("Maps")); }

    test::TempDir dir;
    MemorySettingsStore store;
    WatchingDialogs dialogs;
    Session session{store, dialogs};
    MainWindow window{session};
};

TEST_F(MainWindowMapsTest, MapRotationsCommandShowsThePageThenLoadsTheFile) {
    ASSERT_NE(mapsPage(), nullptr);
    EXPECT_EQ(mapsPage()->objectName(), QStringLiteral("MapRotations"));

    dir.write("mapcycle.txt", "de_dust2\r\ncs_office\r\n");
    window.showMapRotation();
    EXPECT_EQ(window.consolePages()->currentWidget(), mapsPage());
    EXPECT_TRUE(mapsPage()->isVisible());
    EXPECT_EQ(maps()->count(), 2);

    // Unsaved edits are dropped by the next run of the command.
    maps()->item(0)->setSelected(true);
    QTest::keyClick(maps(), Qt::Key_Delete);
    EXPECT_EQ(maps()->count(), 1);
    window.showOptions();
    window.showMapRotation();
    EXPECT_EQ(maps()->count(), 2);

    // The message about a missing file comes up over the map page, not over the page before it.
    std::filesystem::remove(toPath(dir.file("mapcycle.txt")));
    window.showOptions();
    dialogs.pageShowing = [this] { return mapsPage()->isVisible(); };
    window.showMapRotation();
    EXPECT_EQ(dialogs.showingAtMessage, std::vector<bool>{true});
    EXPECT_EQ(dialogs.texts("message"),
              std::vector<std::string>{"Counter-Strike map cycling file is not found. Please "
                                       "create it (cstrike/mapcycle.txt)."});
    EXPECT_TRUE(mapsPage()->isVisible());
}

TEST_F(MainWindowMapsTest, SaveCfgLeavesMapCycleAloneWhenThePageWasNeverOpened) {
    const std::string existing = "de_dust2\ncs_office\n";
    dir.write("mapcycle.txt", existing);
    EXPECT_TRUE(window.saveConfig());
    EXPECT_EQ(dir.read("mapcycle.txt"), existing);

    window.showMapRotation();
    maps()->item(1)->setSelected(true);
    QTest::keyClick(maps(), Qt::Key_Delete);
    EXPECT_TRUE(window.saveConfig());
    EXPECT_EQ(dir.read("mapcycle.txt"), "de_dust2\r\n");
}

TEST_F(MainWindowMapsTest, SaveCfgFailsWhenTheMapListCannotBeWritten) {
    dir.write("mapcycle.txt", "de_dust2\r\n");
    window.showMapRotation();
    std::filesystem::remove(toPath(dir.file("mapcycle.txt")));
    std::filesystem::create_directory(toPath(dir.file("mapcycle.txt")));
    EXPECT_FALSE(window.saveConfig());
    EXPECT_EQ(dialogs.texts("error").size(), 1u);
}

}  // namespace
}  // namespace zephlin
