// What the window writes, and when: only what the user changed, never over a file it could not
// read.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "base/nav_bar_widget.h"
#include "binds/bind_dialog.h"
#include "binds/binder_page.h"
#include "config/number_box_widget.h"
#include "config/options_page.h"
#include "support/qt_find.h"
#include "support/qt_window_fixture.h"
#include "util/file_io.h"

namespace fs = std::filesystem;

namespace zephlin {
namespace {

using test::WindowFixture;

// Every file below a folder with its bytes, and the folders themselves.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_fifo()) {
            files[name] = "<pipe>";
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            files[name] = "<folder>";
        }
    }
    return files;
}

std::vector<fs::path> everyConfig() {
    std::vector<fs::path> configs;
    for (const fs::path& dir :
         {fs::path(ZEPHLIN_SOURCE_DIR) / "examples", fs::path(ZEPHLIN_FIXTURES)}) {
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.path().extension() == ".cfg")
                configs.push_back(entry.path());
        }
    }
    return configs;
}

void typeName(WindowFixture& f, const QString& text) {
    // Option pages are built the first time they are shown: build the one with the name box.
    for (int i = 0; i < f.window->optionsPage()->pages()->count(); ++i)
        f.window->optionsPage()->ensurePageBuilt(i);
    auto* name = test::findControl<QLineEdit>(f.window.get(), "name");
    name->selectAll();
    QTest::keyClicks(name, text);
}

TEST(UntouchedFiles, StartingAndClosingLeavesEveryFileOfTheGameFolderAsItWas) {
    const auto configs = everyConfig();
    ASSERT_GE(configs.size(), 6u);
    for (const fs::path& config : configs) {
        SCOPED_TRACE(config.string());
        WindowFixture f;
        // Removed first: MinGW's copy_file takes two files of one drive for the same file when
        // asked to overwrite (Windows gives no inode number).
        fs::remove(toPath(f.gameFile("config.cfg")));
        fs::copy_file(config, toPath(f.gameFile("config.cfg")));
        const auto before = snapshot(f.dir.path() / "game");
        ASSERT_TRUE(f.start());
        f.window->close();
        EXPECT_FALSE(f.window->isVisible());
        EXPECT_EQ(snapshot(f.dir.path() / "game"), before);
        EXPECT_TRUE(f.dialogs.texts("error").empty());
    }
}

TEST(UntouchedFiles, AKeptValueIsNamedOnItsPageAndSurvivesSaves) {
    WindowFixture f;
    f.dir.write("game/cstrike/config.cfg", "mp_roundtime \"2.5\"\r\nname \"P\"\r\n");
    ASSERT_TRUE(f.start());
    // Option pages are built the first time they are shown; this one has not been yet.
    for (int i = 0; i < f.window->optionsPage()->pages()->count(); ++i)
        f.window->optionsPage()->ensurePageBuilt(i);
    auto* note = test::findControl<QLabel>(f.window.get(), "Kept42");
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(),
              QStringLiteral("Your file has 2.5; Zephlin keeps it until you change this setting."));
    f.window->chooseLanguage("Swedish");
    EXPECT_EQ(note->text(), QStringLiteral("Din fil har 2.5; Zephlin behåller det tills du ändrar "
                                           "den här inställningen."));
    f.window->chooseLanguage("English");
    EXPECT_TRUE(f.window->saveConfig());
    EXPECT_TRUE(f.window->saveConfig());
    EXPECT_EQ(splitConsoleLines(f.readGameFile("config.cfg")).front(), "mp_roundtime \"2.5\"");

    // Moving the slider is the user's choice: the note goes and the choice is written.
    test::findControl<QSlider>(f.window.get(), "TrackBar4")->setValue(4);
    EXPECT_TRUE(note->isHidden());
    EXPECT_TRUE(f.window->saveConfig());
    // A server variable of the classic game: it lasts in autoexec.cfg and leaves config.cfg.
    EXPECT_EQ(splitConsoleLines(f.readGameFile("autoexec.cfg")).back(), "mp_roundtime \"4\"");
    EXPECT_NE(splitConsoleLines(f.readGameFile("config.cfg")).front(), "mp_roundtime \"2.5\"");
}

TEST(Closing, WritesOnlyWhatTheUserChangedInEitherView) {
    {
        SCOPED_TRACE("an option changed before the Skins panel was opened");
        WindowFixture f;
        ASSERT_TRUE(f.start());
        f.window->bar()->header(1)->click();  // opens the Skins panel, saving first
        const std::string saved = f.readGameFile("config.cfg");
        f.window->findChild<QAction*>(QStringLiteral("N12"))->trigger();  // back to the options
        typeName(f, QStringLiteral("Changed"));
        f.window->close();
        EXPECT_FALSE(f.window->isVisible());
        EXPECT_NE(f.readGameFile("config.cfg"), saved);
        EXPECT_EQ(f.session.buffer.readValue("name"), "Changed");
    }
    {
        SCOPED_TRACE("a map list edit");
        WindowFixture f;
        ASSERT_TRUE(f.start());
        const std::string config = f.readGameFile("config.cfg");
        f.window->showMapRotation();
        f.window->findChild<QPushButton*>(QStringLiteral("ListAllMaps"))->click();
        f.window->close();
        EXPECT_NE(f.readGameFile("mapcycle.txt").find("de_dust2\r\n"), std::string::npos);
        // Save CFG writes no option the user did not change.
        EXPECT_EQ(f.readGameFile("config.cfg"), config);
    }
    {
        SCOPED_TRACE("a save at closing that fails keeps the window open once");
        WindowFixture f;
        ASSERT_TRUE(f.start());
        const std::string config = f.readGameFile("config.cfg");
        typeName(f, QStringLiteral("Changed"));
        fs::permissions(toPath(f.gameFile("config.cfg")), fs::perms::owner_read);
        f.window->close();
        EXPECT_TRUE(f.window->isVisible());
        ASSERT_EQ(f.dialogs.texts("error").size(), 1u);
        EXPECT_NE(f.dialogs.texts("error")[0].find("read-only"), std::string::npos);
        f.window->close();
        EXPECT_FALSE(f.window->isVisible());
        EXPECT_EQ(f.dialogs.texts("error").size(), 1u);
        EXPECT_EQ(f.readGameFile("config.cfg"), config);
    }
}

TEST(BindingsPage, WritesTheConfigOnlyWhenLoadingEmptiedALine) {
    WindowFixture f;
    const std::string config = "bind \"w\" \"+forward\"\n\nname \"P\"\r\n";
    f.dir.write("game/cstrike/config.cfg", config);
    ASSERT_TRUE(f.start());
    f.window->showBindings();
    EXPECT_EQ(f.readGameFile("config.cfg"), config);

    f.dir.write("game/cstrike/config.cfg", "bind \"\" \"+jump\"\nname \"P\"\n");
    f.window->showOptions();
    f.window->showBindings();
    EXPECT_EQ(f.readGameFile("config.cfg"), "name \"P\"\n");  // its own line ends
}

TEST(OpenCommand, StartsTheNewFileFromTheStartingStateOfEveryControl) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    // Option pages are built the first time they are shown; this one has not been yet.
    for (int i = 0; i < f.window->optionsPage()->pages()->count(); ++i)
        f.window->optionsPage()->ensurePageBuilt(i);
    auto* rotate = test::findControl<NumberBoxWidget>(f.window.get(), "rotate");
    rotate->clear();
    QTest::keyClicks(rotate, QStringLiteral("45"));
    EXPECT_TRUE(f.window->optionsPage()->document().model().changed());
    f.dir.write("game/cstrike/other.cfg", "name \"Other\"\r\n");
    f.dialogs.openFiles.push_back(f.gameFile("other.cfg"));
    ASSERT_TRUE(f.window->openConfig());
    EXPECT_EQ(rotate->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.window->optionsPage()->document().model().changed());
    // Nothing of the first file's edits reaches the new one: a save writes nothing.
    ASSERT_TRUE(f.window->saveConfig());
    EXPECT_EQ(f.readGameFile("other.cfg"), "name \"Other\"\r\n");
}

struct BinderInWindow {
    WindowFixture f;
    BinderPage* page = nullptr;

    BinderInWindow() {
        f.dir.write("game/cstrike/config.cfg",
                    "bind \"a\" \"Zephlin_a\"\r\nname \"Zeppelin\"\r\nbind \"w\" \"+forward\"\r\n");
        f.dir.write("game/cstrike/autoexec.cfg",
                    "unbindall\r\nalias \"Zephlin_a\" \"slot10;\"\r\nalias \"mine\" \"say Zep\"\r\n"
                    "exec x.cfg");
        EXPECT_TRUE(f.start());
        f.window->showBindings();
        page = qobject_cast<BinderPage*>(f.window->page(MainWindow::BinderIndex));
    }
};

TEST(BindDialog, EnterOnClearOrCancelNeverWrites) {
    BinderInWindow b;
    const std::string config = b.f.readGameFile("config.cfg");
    const std::string autoexec = b.f.readGameFile("autoexec.cfg");
    BindDialog& form = *b.page->bindDialog();
    for (QPushButton* button :
         {form.clearButton(), form.findChild<QPushButton*>(QStringLiteral("BitBtn1"))}) {
        SCOPED_TRACE(button->objectName().toStdString());
        form.prepare("q");
        form.options().choosePrimary(1);
        form.show();
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(b.f.readGameFile("config.cfg"), config);
        EXPECT_EQ(b.f.readGameFile("autoexec.cfg"), autoexec);
    }
    EXPECT_FALSE(form.isVisible());  // Cancel closed it

    // From any other control Enter applies.
    form.prepare("q");
    form.options().choosePrimary(1);
    form.show();
    form.primary()->setFocus();
    QTest::keyClick(form.primary(), Qt::Key_Return);
    EXPECT_NE(b.f.readGameFile("config.cfg").find("bind \"q\" \"Zephlin_q\""), std::string::npos);
}

TEST(ClearAll, RemovesExactlyZephlinsLinesAndNothingWhenTheConfigDoesNotLoad) {
    {
        BinderInWindow b;
        std::filesystem::remove(toPath(b.f.gameFile("config.cfg")));
        b.f.dialogs.confirms = {true};
        b.page->findChild<QPushButton*>(QStringLiteral("BitBtn4"))->click();
        EXPECT_EQ(b.f.readGameFile("autoexec.cfg"),
                  "unbindall\r\nalias \"Zephlin_a\" \"slot10;\"\r\nalias \"mine\" \"say Zep\"\r\n"
                  "exec x.cfg");
        EXPECT_FALSE(fs::exists(toPath(b.f.gameFile("config.cfg"))));
        // The message names the file it needed; no Open dialog for a file the user did not pick.
        EXPECT_TRUE(b.f.dialogs.texts("openFile").empty());
        ASSERT_EQ(b.f.dialogs.texts("error").size(), 1u);
        EXPECT_NE(b.f.dialogs.texts("error")[0].find(b.f.gameFile("config.cfg")),
                  std::string::npos);
    }
    {
        BinderInWindow b;
        b.f.dialogs.confirms = {true};
        b.page->findChild<QPushButton*>(QStringLiteral("BitBtn4"))->click();
        EXPECT_EQ(b.f.readGameFile("config.cfg"),
                  "name \"Zeppelin\"\r\nbind \"w\" \"+forward\"\r\n");
        EXPECT_EQ(b.f.readGameFile("autoexec.cfg"),
                  "unbindall\r\nalias \"mine\" \"say Zep\"\r\nexec x.cfg\r\n");
    }
}

TEST(UnreadConfig, IsNeverWrittenAndAPipeDoesNotFreezeTheStart) {
#ifndef _WIN32  // Windows has no named pipes in the file system
    {
        SCOPED_TRACE("a pipe in place of config.cfg");
        WindowFixture f;
        fs::remove(toPath(f.gameFile("config.cfg")));
        ASSERT_EQ(mkfifo(f.gameFile("config.cfg").c_str(), 0600), 0);
        ASSERT_TRUE(f.start());  // would block forever on reading the pipe
        // Named with why it could not be read.
        ASSERT_FALSE(f.dialogs.texts("error").empty());
        EXPECT_EQ(f.dialogs.texts("error").front(), "Could not read \"" + f.gameFile("config.cfg") +
                                                        "\": it is a named pipe, not a file.");
        typeName(f, QStringLiteral("Changed"));
        f.window->close();
        EXPECT_TRUE(f.window->isVisible());
        EXPECT_EQ(f.dialogs.texts("error").back(),
                  "\"" + f.gameFile("config.cfg") +
                      "\": it is a named pipe, not a file, so nothing was saved.");
        // What the window staying means, and what closing again does.
        EXPECT_NE(f.dialogs.texts("message").back().find("Zephlin stays open"), std::string::npos);
        EXPECT_NE(f.dialogs.texts("message").back().find("Closing it again closes without saving"),
                  std::string::npos);
        f.window->close();
        EXPECT_FALSE(f.window->isVisible());
        EXPECT_TRUE(fs::is_fifo(toPath(f.gameFile("config.cfg"))));
    }
#endif
    {
        SCOPED_TRACE("a missing config.cfg and Open cancelled");
        WindowFixture f;
        fs::remove(toPath(f.gameFile("config.cfg")));
        ASSERT_TRUE(f.start());
        f.window->close();
        EXPECT_FALSE(fs::exists(toPath(f.gameFile("config.cfg"))));
    }
}

}  // namespace
}  // namespace zephlin
