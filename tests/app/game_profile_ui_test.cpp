/*
 * Starts a main window on a game folder and checks that the folder decides which of two profiles
 * is active, that menu actions switch it, and that the choice reaches the session, the status bar,
 * the settings store and the option pages. The helpers find actions and radio buttons by object
 * name. Each test builds its own fixture and calls start() before it touches the window, and the
 * last one adds a pretend game process to see how saving behaves.
 */
#include <QAction>
#include <QMenu>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "base/game_profile.h"
#include "config/option_catalogue.h"
#include "config/options_page.h"
#include "support/qt_window_fixture.h"

namespace zephlin {
namespace {

using test::WindowFixture;

QAction* item(const WindowFixture& f, const char* name) {
    auto* action = f.window->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

TEST(GameProfileWindow, TheStatusBarShowsTheFoldersGameAndTheMenuSwitchesIt) {
    {
        WindowFixture classic;
        ASSERT_TRUE(classic.start());
        EXPECT_EQ(classic.window->gameStatusText(),
                  QStringLiteral("Game: Counter-Strike 1.x (classic)"));
        EXPECT_TRUE(item(classic, "GameClassic1")->isChecked());
    }

    WindowFixture f("cs16/cstrike");
    ASSERT_TRUE(f.start());
    EXPECT_EQ(f.session.profile, GameProfile::Steam);
    EXPECT_EQ(f.window->gameStatusText(), QStringLiteral("Game: Counter-Strike 1.6 (Steam)"));
    EXPECT_TRUE(item(f, "GameSteam1")->isChecked());

    item(f, "GameClassic1")->trigger();
    EXPECT_EQ(f.session.profile, GameProfile::Classic);
    EXPECT_EQ(f.window->gameStatusText(), QStringLiteral("Game: Counter-Strike 1.x (classic)"));
    // The setting's name is computed from the game folder, which ties the choice to that folder
    // and not to the whole program.
    EXPECT_EQ(readSetting(f.store, profileSettingName(f.gameDir())), "classic");

    // Remembered for this folder at the next start; the text follows the language.
    f.window.reset();
    // The first start took Steam from the folder, so Classic after this one shows that the menu
    // choice outlasted the window.
    ASSERT_TRUE(f.start());
    EXPECT_EQ(f.session.profile, GameProfile::Classic);
    item(f, "GameSteam1")->trigger();
    f.window->chooseLanguage("French");
    // French puts a space before the colon.
    EXPECT_EQ(f.window->gameStatusText(), QStringLiteral("Jeu\u00a0: Counter-Strike 1.6 (Steam)"));
    f.window->chooseLanguage("English");
}

bool checked(const WindowFixture& f, const char* name) {
    auto* button = f.window->findChild<QRadioButton*>(QLatin1String(name));
    EXPECT_NE(button, nullptr) << name;
    // EXPECT_NE only records a missing button and goes on, so the null test here keeps the lookup
    // from crashing.
    return button && button->isChecked();
}

TEST(GameProfileWindow, OptionPagesShowWhatTheGameEndsWithAndItsKindsOfNetGraph) {
    // The sample's config.cfg hides the graph; its userconfig.cfg, run later, shows the figures.
    WindowFixture f("cs16/cstrike");
    ASSERT_TRUE(f.start());
    // Option pages are built on demand, so the NetGraph page has to be built before its widgets
    // can be found by name.
    for (size_t i = 0; i < optionTree().size(); ++i) {
        if (optionTree()[i].caption == "NetGraph")
            f.window->optionsPage()->ensurePageBuilt(int(i));
    }
    auto* kinds = f.window->findChild<QWidget*>(QStringLiteral("Frame_net_graph"));
    ASSERT_NE(kinds, nullptr);
    // isHidden() looks at the widget's own hide flag, so the result does not depend on which page
    // is in front.
    EXPECT_FALSE(kinds->isHidden());
    EXPECT_TRUE(checked(f, "p12_t3"));
    EXPECT_TRUE(checked(f, "p12_01"));

    item(f, "GameClassic1")->trigger();
    EXPECT_TRUE(kinds->isHidden());
    EXPECT_TRUE(checked(f, "p12_0"));  // config.cfg alone
}

TEST(GameProfileWindow, SavingWhileTheGameRunsWarnsOnceAndStillSaves) {
    WindowFixture f;
    int pid = 0;
    // The finder holds pid by reference: changing the local variable later makes the pretend game
    // start. Zero means no process.
    f.session.gameRunning.setFinder([&pid]() -> std::optional<GameProcess> {
        if (pid == 0)
            return std::nullopt;
        return GameProcess{pid, "hl_linux"};
    });
    ASSERT_TRUE(f.start());
    ASSERT_TRUE(f.window->saveConfig());
    EXPECT_TRUE(f.dialogs.texts("message").empty());

    pid = 31337;
    f.dir.write("game/cstrike/config.cfg", "name \"Player\"\r\n");
    f.window->optionsPage()->document().model().setText("money", "900");
    ASSERT_TRUE(f.window->saveConfig());
    // A server variable of the classic game: it lasts in autoexec.cfg.
    EXPECT_NE(f.readGameFile("autoexec.cfg").find("mp_startmoney \"900\""), std::string::npos);
    ASSERT_TRUE(f.window->saveConfig());
    // Comparing the whole list makes a second warning fail the test, although two saves ran with
    // the game up.
    EXPECT_EQ(f.dialogs.texts("message"),
              std::vector<std::string>{Texts()(GameRunningWarning::message())});
}

}  // namespace
}  // namespace zephlin
