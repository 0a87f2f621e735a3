/*
 * Drives the main window from start to close while the fixture records or scripts its dialogs,
 * settings, launches and opened addresses. A test writes settings and queues dialog answers, calls
 * start(), works the window through its methods or through actions and buttons found by object
 * name, and then compares the session, the files on disk and what was recorded. Answers must be
 * queued before the call that asks for them, since dialogs are answered inside it. The tests cover
 * startup, moving between the console and skin views, commands and files changed from outside; one
 * test uses no window and checks the settings file itself.
 */
#include "app/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/help_window.h"
#include "app/qt_game_launch.h"
#include "base/nav_bar_widget.h"
#include "base/page_widget.h"
#include "base/qt_settings_store.h"
#include "config/options_page.h"
#include "support/qt_window_fixture.h"
#include "support/test_profile.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

using test::WindowFixture;

TEST(StartUp, ValidStoredPathsLoadTheConfig) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    // No dialog at all means the stored paths were accepted as they are, without a message or a
    // question.
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(f.session.paths.gameDir, f.gameDir());
    EXPECT_EQ(f.session.buffer.readValue("name"), "Player");
    // The program directory is seeded with the shipped files.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(f.dir.file("program/Help.html"))));
    EXPECT_EQ(f.window->objectName(), QStringLiteral("MainForm"));
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("Zephlin 1.0"));
}

TEST(StartUp, InvalidPathShowsMessageThenRunsOpen) {
    WindowFixture f;
    writeSetting(f.store, "file", "missing.cfg");
    // Has to be queued before start(), because the Open dialog runs inside it. With nothing queued
    // the dialog counts as cancelled, which the second half of this test relies on.
    f.dialogs.openFiles.push_back(f.gameFile("config.cfg"));
    ASSERT_TRUE(f.start());
    // ASSERT stops the test here if either dialog is absent, since the lines below index the first
    // two entries.
    ASSERT_GE(f.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.dialogs.shown[0].kind, "error");
    EXPECT_EQ(f.dialogs.shown[0].text,
              "Could not read \"" + f.gameDir() + "missing.cfg\": No such file or directory.");
    EXPECT_EQ(f.dialogs.shown[1].kind, "openFile");
    EXPECT_EQ(f.dialogs.shown[1].text, "Open config (CFG) file");
    EXPECT_EQ(f.dialogs.lastFilter, "config files (*.cfg)|*.cfg");
    EXPECT_EQ(f.dialogs.lastDefaultExtension, "cfg");
    // Choosing a file in the dialog also repairs the stored setting, so the next start does not
    // meet the missing name again.
    EXPECT_EQ(readSetting(f.store, "file"), "config.cfg");
    EXPECT_EQ(f.session.buffer.readValue("name"), "Player");

    // Cancelled, the window still starts, having said it once.
    WindowFixture cancelled;
    writeSetting(cancelled.store, "file", "missing.cfg");
    ASSERT_TRUE(cancelled.start());
    EXPECT_EQ(cancelled.dialogs.texts("error").size(), 1u);
    EXPECT_EQ(cancelled.dialogs.texts("openFile").size(), 1u);
}

TEST(StartUp, NoGameFoundShowsTheWelcomeAndClosingItAsksToQuit) {
    WindowFixture f;
    writeSetting(f.store, "dir", "default");
    // Closing the welcome window asks for confirmation. The first answer, false, brings the window
    // back; the second, true, ends start() with false. That gives two WelcomeForm entries and two
    // questions, and the stored folder stays as it was.
    f.dialogs.confirms = {false, true};  // stay once, then quit
    EXPECT_FALSE(f.start());
    EXPECT_EQ(f.modalDialogs,
              (std::vector<QString>{QStringLiteral("WelcomeForm"), QStringLiteral("WelcomeForm")}));
    EXPECT_EQ(f.dialogs.texts("confirm").size(), 2u);
    EXPECT_EQ(readSetting(f.store, "dir"), "default");
}

// Each choice of the welcome window, clicked in order until one gives a config file.
TEST(StartUp, WelcomeChoicesFindChooseOrTryTheSample) {
    const struct {
        const char* what;
        std::vector<const char*> clicks;
        bool chooses;             // the Open dialog answers with the fixture's game
        size_t notFoundMessages;  // "looked again and found no Counter-Strike"
        bool sample;              // the game folder is the program folder's sample copy
    } cases[] = {
        {"find finds nothing, then the sample",
         {"FindGameButton", "TrySampleButton"},
         false,
         1,
         true},
        {"the sample at once", {"TrySampleButton"}, false, 0, true},
        {"Open cancelled, then a config chosen",
         {"ChooseConfigButton", "ChooseConfigButton"},
         true,
         0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture f;
        writeSetting(f.store, "dir", "default");
        if (c.chooses) {
            // The nullopt is a cancelled Open dialog: the first ChooseConfigButton click uses it
            // up and the welcome window stays in play, then the second click receives the config
            // path.
            f.dialogs.openFiles.push_back(std::nullopt);
            f.dialogs.openFiles.push_back(f.gameFile("config.cfg"));
        }
        size_t click = 0;
        // Presses one button per call and moves on, because click is captured by reference. For
        // the first case it goes from 0 to 1 with FindGameButton, which finds nothing, then to 2
        // with TrySampleButton. Once the list is used up it presses nothing, and the check after
        // start() shows that every listed button was needed.
        f.answerModal = [&](QDialog& d) {
            if (d.objectName() == QStringLiteral("WelcomeForm") && click < c.clicks.size())
                d.findChild<QAbstractButton*>(QLatin1String(c.clicks[click++]))->click();
        };
        ASSERT_TRUE(f.start());
        EXPECT_EQ(click, c.clicks.size());
        EXPECT_EQ(f.dialogs.texts("message").size(), c.notFoundMessages);
        EXPECT_TRUE(f.dialogs.texts("confirm").empty());
        // Both expected folders end in a separator, and the session and the store must hold the
        // same text. The sample case expects the copy under the program folder.
        const std::string expectedDir =
            c.sample ? f.dir.file("program/sample/cstrike") + separator() : f.gameDir();
        EXPECT_EQ(f.session.paths.gameDir, expectedDir);
        EXPECT_EQ(readSetting(f.store, "dir"), expectedDir);
        EXPECT_EQ(f.session.buffer.readValue("name"), "Player");
    }
}

TEST(OpenCommand, CancelChangesNothingAndChoiceMovesEveryPath) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    // Nothing is queued for the Open dialog, so this call is the cancelled case and must leave the
    // paths alone.
    EXPECT_FALSE(f.window->openConfig());
    EXPECT_EQ(f.session.paths.gameDir, f.gameDir());

    f.dir.write("other/myconfig.cfg", "name \"Other\"\r\n");
    f.dialogs.openFiles.push_back(f.dir.file("other/myconfig.cfg"));
    auto* open = f.window->findChild<QAction*>(QStringLiteral("Openconfig1"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    open->trigger();
    EXPECT_EQ(f.session.paths.configFile, "myconfig.cfg");
    // The folder part of the chosen path goes into the store with its trailing separator, and the
    // file name is kept apart from it in configFile.
    EXPECT_EQ(readSetting(f.store, "dir"), f.dir.file("other") + separator());
    EXPECT_EQ(f.session.buffer.readValue("name"), "Other");
}

// Counts how often each console page becomes visible, in order.
struct ShowLog {
    std::vector<QString> order;
    // Records only showings that happen after construction. The slots keep a pointer to this
    // object and are tied to the pages, so the log must not be copied or moved, and must stay
    // alive while pages can still be shown.
    explicit ShowLog(MainWindow& w) {
        for (int i = 0; i < w.consolePages()->count(); ++i) {
            auto* page = w.page(MainWindow::ConsolePage(i));
            QObject::connect(page, &PageWidget::shown, page,
                             [this, page] { order.push_back(page->objectName()); });
        }
    }
};

TEST(Navigation, ComingBackFromSkinViewShowsOldPageFirst) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    f.window->showBindings();     // Bindings
    f.window->showSkinBrowser();  // Skin browser
    EXPECT_TRUE(f.window->inSkinView());
    EXPECT_TRUE(f.window->skinPages()->isVisible());
    EXPECT_EQ(f.window->skinPages()->currentIndex(), 0);
    EXPECT_FALSE(f.window->consolePages()->isVisible());

    // Created only now, so the showings that led into the skin view are not in the list.
    ShowLog log(*f.window);
    f.window->bar()->button(1, 1)->click();  // Downloaded skins
    EXPECT_FALSE(f.window->inSkinView());
    EXPECT_FALSE(f.window->skinPages()->isVisible());
    EXPECT_EQ(f.window->consolePages()->currentWidget()->objectName(),
              QStringLiteral("InstallSheet"));
    // TabSheet2 is the bindings page that was in front before the skin view opened. It becomes
    // visible first when the console view returns, and only then does InstallSheet replace it.
    EXPECT_EQ(log.order,
              (std::vector<QString>{QStringLiteral("TabSheet2"), QStringLiteral("InstallSheet")}));

    // Every time a page becomes visible its step runs again.
    f.window->showDefaultSkins();
    f.window->showDownloadedSkins();
    EXPECT_EQ(log.order.back(), QStringLiteral("InstallSheet"));
    // Two entries from the click above, plus one for each of the two calls since, make four.
    EXPECT_EQ(log.order.size(), 4u);
}

TEST(Navigation, HeadersOpenPanelsAndMenuKeepsIt) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    ShowLog log(*f.window);
    f.window->findChild<QAction*>(QStringLiteral("N31"))->trigger();  // Skin browser from the menu
    EXPECT_TRUE(f.window->inSkinView());
    // Opening the skin browser from the menu changes the view but leaves panel 0 open, so the open
    // panel does not tell which view is in front. inSkinView() does.
    EXPECT_EQ(f.window->bar()->openPanel(), 0);

    // The Skins header saves first what the user changed (Save CFG brings the Options page to
    // the front); with nothing changed it goes straight to the skins.
    f.window->bar()->header(1)->click();
    // TabSheet1 becoming visible is the trace that a save leaves. A count of 0 here means the
    // click skipped saving; after the edit below the same click raises it to 1.
    EXPECT_EQ(std::count(log.order.begin(), log.order.end(), QStringLiteral("TabSheet1")), 0);
    f.window->optionsPage()->document().model().setText("name", "Changed");
    f.window->bar()->header(1)->click();
    EXPECT_EQ(f.window->bar()->openPanel(), 1);
    EXPECT_TRUE(f.window->inSkinView());
    EXPECT_EQ(std::count(log.order.begin(), log.order.end(), QStringLiteral("TabSheet1")), 1);
    // The edit has reached the session's buffer, so the save really took place before the view
    // changed.
    EXPECT_EQ(f.session.buffer.readValue("name"), "Changed");

    f.window->bar()->header(0)->click();
    EXPECT_EQ(f.window->bar()->openPanel(), 0);
    EXPECT_FALSE(f.window->inSkinView());
    EXPECT_EQ(f.window->consolePages()->currentIndex(), int(MainWindow::OptionsIndex));
}

TEST(Navigation, ClosingWithoutChangesWritesNothingInEitherView) {
    // Differs from the config the window loads at start. If closing wrote the window's own
    // content, the comparison after close() would fail.
    const std::string outside = "exec userconfig.cfg\r\n";
    {
        WindowFixture f;
        ASSERT_TRUE(f.start());
        f.window->showMapRotation();  // the map list is filled: a save would write it
        f.window->bar()->header(1)->click();
        // The files are replaced as the last step before closing, so that earlier clicks cannot
        // have touched them and a difference can only come from close().
        f.dir.write("game/cstrike/config.cfg", outside);
        f.dir.write("game/cstrike/mapcycle.txt", "de_dust2");
        f.window->close();
        EXPECT_EQ(f.readGameFile("config.cfg"), outside);
        EXPECT_EQ(f.readGameFile("mapcycle.txt"), "de_dust2");
    }
    {
        WindowFixture f;  // Skin browser from the menu keeps the Console panel open
        ASSERT_TRUE(f.start());
        f.window->findChild<QAction*>(QStringLiteral("N31"))->trigger();
        f.dir.write("game/cstrike/config.cfg", outside);
        f.window->close();
        EXPECT_EQ(f.readGameFile("config.cfg"), outside);
    }
}

TEST(Navigation, FailedSaveKeepsSkinsHeaderFromOpeningTheBrowser) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    f.window->optionsPage()->document().model().setText("name", "Changed");
    // A folder in the file's place makes the write fail whatever rights the test runs with; a
    // read-only flag would not stop root.
    std::filesystem::remove(toPath(f.gameFile("config.cfg")));
    std::filesystem::create_directory(toPath(f.gameFile("config.cfg")));  // cannot be written
    f.window->bar()->header(1)->click();
    // The header click saves first and gives up on a failure, so the user stays in the console
    // view with the unsaved change and an error message.
    EXPECT_FALSE(f.window->inSkinView());
    EXPECT_FALSE(f.dialogs.texts("error").empty());
}

TEST(Commands, LaunchStartsTheGameAndCloses) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    // An empty file is enough, because the fixture records the launch and runs nothing. The
    // program is expected one level above the game folder, and the game folder's own name becomes
    // the value of -game.
    f.dir.write("game/hl.exe", "");
    f.window->findChild<QToolButton*>(QStringLiteral("ToolButton5"))->click();
    ASSERT_EQ(f.launches.size(), 1u);
    EXPECT_EQ(f.launches[0].program, f.dir.file("game/hl.exe"));
    EXPECT_EQ(f.launches[0].arguments, (std::vector<std::string>{"-game", "cstrike", "-console"}));
    EXPECT_FALSE(f.window->isVisible());
}

// The real launcher on a machine without the game or a steam command: the Steam address goes to a
// stand-in xdg-open, and only its success may close the window.
TEST(Commands, LaunchThroughSteamAddressClosesOnlyWhenTheHandlerSucceeds) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows opens the address through its shell, which a test cannot stand in for";
#endif
    const struct {
        const char* what;
        int handlerExit;
        bool closes;
    } cases[] = {
        {"no handler for steam://", 4, false},
        {"Steam took the address", 0, true},
    };
    // Read once before the loop, since each round replaces the whole variable for the length of a
    // click.
    const QByteArray oldPath = qgetenv("PATH");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture f;
        ASSERT_TRUE(f.start());
        f.window->setLaunchStarter(startLaunchPlan);
        const std::string opener =
            f.dir.write("bin/xdg-open", "#!/bin/sh\necho \"$1\" > \"${0%/*}/opened\"\nexit " +
                                            std::to_string(c.handlerExit) + "\n");
        std::filesystem::permissions(toPath(opener), std::filesystem::perms::owner_all);
        // PATH becomes the bin folder alone, so a steam command or an xdg-open installed on the
        // machine cannot be picked up. It is put back straight after the click, before any check
        // can leave the test.
        qputenv("PATH", QByteArray::fromStdString(f.dir.file("bin")));
        f.window->findChild<QToolButton*>(QStringLiteral("ToolButton5"))->click();
        qputenv("PATH", oldPath);
        // Reading the file right after the click works because the handler has finished by then;
        // its exit status is what decides whether the window closes.
        EXPECT_EQ(f.dir.read("bin/opened"), "steam://run/10//-console/\n");
        EXPECT_EQ(f.window->isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_TRUE(f.dialogs.shown.empty());
        } else {
            ASSERT_EQ(f.dialogs.texts("error").size(), 1u);
            EXPECT_NE(f.dialogs.texts("error")[0].find("to open steam://run/10"), std::string::npos)
                << f.dialogs.texts("error")[0];
        }
    }
}

TEST(Commands, WebPagesNeedTheWebSiteSetting) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    // No web_site setting exists yet, so nothing may be opened, and the message has to name the
    // setting the user must fill in.
    f.window->openUpdatePage();
    EXPECT_TRUE(f.openedUrls.empty());
    ASSERT_EQ(f.dialogs.texts("message").size(), 1u);
    EXPECT_NE(f.dialogs.texts("message")[0].find("web_site"), std::string::npos);

    // Written while the window is open: both commands pick the address up when used, without a
    // restart. The tool button adds the update page and its query to it, and the menu item opens
    // it unchanged.
    writeSetting(f.store, "web_site", "https://zephlin.example");
    f.window->findChild<QToolButton*>(QStringLiteral("ToolButton1"))->click();
    f.window->findChild<QAction*>(QStringLiteral("ZephlinontheWeb1"))->trigger();
    EXPECT_EQ(f.openedUrls,
              (std::vector<QString>{
                  QStringLiteral("https://zephlin.example/update.php?name=Zephlin&version=10"),
                  QStringLiteral("https://zephlin.example")}));
}

TEST(Commands, HelpOpensAtTopicAndAboutIsModal) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    f.window->findChild<QAction*>(QStringLiteral("Help2"))->trigger();
    EXPECT_TRUE(f.window->helpWindow()->isVisible());
    EXPECT_TRUE(f.window->helpWindow()->browser()->source().toLocalFile().endsWith(
        QStringLiteral("Help.html")));
    EXPECT_TRUE(f.window->helpWindow()->browser()->toPlainText().contains(
        QStringLiteral("Server is enforcing consistency")));
    // Opened at the top, heading and all; the contents line is filled in from the sections.
    QTextBrowser* browser = f.window->helpWindow()->browser();
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(browser->toPlainText().contains(
        QStringLiteral("Contents: Two games \u00b7 Files and commands \u00b7 Game options")))
        << browser->toPlainText().left(1200).toStdString();

    f.window->findChild<QAction*>(QStringLiteral("AboutZephlin1"))->trigger();
    // Only AboutForm is in the list, which also shows that the help window opened earlier was not
    // modal.
    EXPECT_EQ(f.modalDialogs, (std::vector<QString>{QStringLiteral("AboutForm")}));
}

TEST(MainFrame, MenuAndToolBarCarryTheirNames) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    // Other tests find actions by these object names, so renaming one breaks more than this test.
    const char* actions[] = {"N11",
                             "Openconfig1",
                             "Save1",
                             "N12",
                             "Editbindings1",
                             "EditMaprotations1",
                             "N31",
                             "Installdownloaded1",
                             "Resetbackupskins1",
                             "English",
                             "French",
                             "Russian",
                             "Portuguese",
                             "Swedish",
                             "Dutch",
                             "Help2",
                             "AboutZephlin1",
                             "ZephlinontheWeb1",
                             "Mailusaboutany1"};
    for (const char* name : actions) {
        SCOPED_TRACE(name);
        EXPECT_NE(f.window->findChild<QAction*>(QLatin1String(name)), nullptr);
    }
    // With no language chosen by the test, English is the one that is marked.
    EXPECT_TRUE(f.window->findChild<QAction*>(QStringLiteral("English"))->isChecked());
    for (const char* name : {"ToolButton3", "OpenBar", "SaveBar", "ToolButton5", "ToolButton1"}) {
        EXPECT_NE(f.window->findChild<QToolButton*>(QLatin1String(name)), nullptr) << name;
    }
    f.window->skinView();  // the skin view is built the first time it is needed
    for (const char* name : {"ToolBar1", "ToolBar2", "Bar", "PageControl1", "skin_arrow",
                             "skin_panel", "PageControl2", "SkinBrowser", "StatusBar1"}) {
        EXPECT_NE(f.window->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    }
    EXPECT_EQ(f.window->size(), QSize(739, 561));
}

TEST(SettingsStore, IniFileUnderConfigHomeCreatedOnFirstRead) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps the settings in the registry";
#endif
    test::TestProfile profile;
    // Qt reads XDG_CONFIG_HOME once per process; point it at this test's profile.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(profile.configHome()));
    const QString file = QtSettingsStore::location();
    EXPECT_EQ(file, QString::fromStdString(profile.configHome()) +
                        QStringLiteral("/Zephlin/Zephlin.ini"));
    // Asking for the location must not create the file, otherwise the check after the first read
    // would prove nothing.
    ASSERT_FALSE(QFileInfo::exists(file));
    QtSettingsStore store;
    // A setting that was never written reads as an empty string. This read comes before any write,
    // so it alone must account for the file that exists afterwards.
    EXPECT_EQ(readSetting(store, "dir"), "");
    EXPECT_TRUE(QFileInfo::exists(file));
    writeSetting(store, "dir", "/games/cs/cstrike/");
    EXPECT_EQ(readSetting(store, "dir"), "/games/cs/cstrike/");
    // Reads the file directly, since a value returned by the store would not prove that it reached
    // the disk, nor in which form.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains("[General]\ndir=/games/cs/cstrike/"));
}

// The game rewrites config.cfg at its exit while the window is open: the window looks when it
// becomes active again (and every few seconds).
TEST(FilesOnDisk, TheWindowReloadsAChangedFileOrAsksWhenTheUserHasUnsavedChanges) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    // The same reference is used through every reload below, so a reload has to update this model
    // in place and not put another in its stead.
    OptionModel& model = f.window->optionsPage()->document().model();
    const std::string config = f.readGameFile("config.cfg");
    // Builds each version from the original bytes, so the files differ in the name line alone. The
    // 13 is the length of name "Player" with its blank and both quotes. A failed ASSERT in here
    // leaves the lambda but not the test.
    const auto rename = [&](const std::string& name) {
        std::string bytes = config;
        bytes.replace(bytes.find("name \"Player\""), 13, "name \"" + name + "\"");
        ASSERT_TRUE(writeFileAtomic(f.gameFile("config.cfg"), bytes));
    };

    // Nothing unsaved: the page simply shows the file as it is now.
    rename("Gordon");
    f.window->checkFilesOnDisk();
    EXPECT_EQ(model.text("name"), "Gordon");
    EXPECT_TRUE(f.dialogs.shown.empty());

    // Unsaved changes: asked; Keep mine keeps them and is not asked again for that change.
    model.setText("name", "Mine");
    rename("Barney");
    // Called twice for one change on disk: the first call asks, the second must stay silent. No
    // choice is queued, which the fixture answers as Keep mine.
    f.window->checkFilesOnDisk();
    f.window->checkFilesOnDisk();
    ASSERT_EQ(f.dialogs.texts("choice"),
              std::vector<std::string>{"config.cfg changed on disk since you opened it."});
    EXPECT_EQ(model.text("name"), "Mine");
    // The save keeps the user's name without asking again, and the rest of their file.
    ASSERT_TRUE(f.window->optionsPage()->document().save());
    EXPECT_EQ(f.dialogs.texts("choice").size(), 1u);
    // The expected file is the original with only the name replaced, so Barney, written to disk in
    // between, gives way to the user's value.
    std::string saved = config;
    saved.replace(saved.find("name \"Player\""), 13, "name \"Mine\"");
    EXPECT_EQ(f.readGameFile("config.cfg"), saved);

    // A newer change asks again; Reload takes the file's value and drops the user's.
    model.setText("name", "Again");
    rename("Alyx");
    // True selects Reload. It is queued first because the question is asked and answered inside
    // checkFilesOnDisk().
    f.dialogs.choices.push_back(true);
    f.window->checkFilesOnDisk();
    EXPECT_EQ(f.dialogs.texts("choice").size(), 2u);
    EXPECT_EQ(f.readGameFile("config.cfg").find("Again"), std::string::npos);
    EXPECT_EQ(model.text("name"), "Alyx");
    // After a reload the model and the file agree again, so no change is left for a later save to
    // write.
    EXPECT_FALSE(f.window->optionsPage()->document().hasUnsavedChanges());
}

}  // namespace
}  // namespace zephlin
