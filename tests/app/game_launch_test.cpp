/*
 * Checks how the program to start is chosen from the game folder, and what the user reads when
 * starting it fails. planGameLaunch asks a caller-supplied function whether a file exists, so the
 * tests describe an installation as a list of paths and need no disk. The resulting LaunchPlan is
 * then passed to launchFailureMessage, which names what was tried.
 */
#include "app/game_launch.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zephlin {
namespace {

TEST(GameLaunch, PicksProgramAndArguments) {
    // "cstrike\" is 8 characters long, and cutting that many gives the parent folder.
    // "C:\Games\mycfgs\" has 16 characters, so "C:\Games" remains with no separator and the
    // program becomes "C:\Gameshl.exe". "short\" has only 6, so nothing is cut.
    const struct {
        std::string gameDir;
        std::vector<std::string> present;
        std::string program;
        std::vector<std::string> arguments;
    } cases[] = {
        {"C:\\Sierra\\Half-Life\\cstrike\\",
         {"C:\\Sierra\\Half-Life\\hl.exe"},
         "C:\\Sierra\\Half-Life\\hl.exe",
         {"-game", "cstrike", "-console"}},
        {"C:\\Sierra\\Half-Life\\cstrike\\",
         {"C:\\Sierra\\Half-Life\\cs.exe"},
         "C:\\Sierra\\Half-Life\\cs.exe",
         {"-console"}},
        {"C:\\Games\\mycfgs\\",
         {"C:\\Gameshl.exe"},
         "C:\\Gameshl.exe",
         {"-game", "cstrike", "-console"}},  // the last 8 characters go whatever they are
        {"short\\", {"short\\hl.exe"}, "short\\hl.exe", {"-game", "cstrike", "-console"}},
#ifndef _WIN32
        {"/games/hl/cstrike/", {}, "steam", {"-applaunch", "10", "-console"}},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameDir);
        // Stands in for the disk: a file exists exactly when the row lists it.
        const LaunchPlan plan = planGameLaunch(c.gameDir, [&](const std::string& f) {
            return std::find(c.present.begin(), c.present.end(), f) != c.present.end();
        });
        EXPECT_EQ(plan.program, c.program);
        EXPECT_EQ(plan.arguments, c.arguments);
    }
    EXPECT_EQ(updatePageAddress("https://zephlin.example"),
              "https://zephlin.example/update.php?name=Zephlin&version=10");
}

TEST(GameLaunch, FailureMessageSaysWhatWasTried) {
    const std::string gameDir = "/games/hl/cstrike/";
    // No file exists for this plan, so neither hl.exe nor cs.exe can be picked.
    const LaunchPlan viaSteam = planGameLaunch(gameDir, [](const std::string&) { return false; });
    const std::string steam = Texts()(launchFailureMessage(gameDir, viaSteam));
    EXPECT_NE(steam.find("hl.exe or cs.exe in \"/games/hl/\""), std::string::npos) << steam;
    // The plan may name no program at all when there is nothing to fall back on, and then there is
    // no command line to quote.
    if (!viaSteam.program.empty()) {
        EXPECT_NE(steam.find("steam -applaunch 10 -console"), std::string::npos) << steam;
    }
    EXPECT_NE(steam.find("steam://run/10//-console/"), std::string::npos) << steam;

    const LaunchPlan direct =
        planGameLaunch(gameDir, [](const std::string& f) { return f == "/games/hl/hl.exe"; });
    const std::string game = Texts()(launchFailureMessage(gameDir, direct));
    EXPECT_NE(game.find("to start /games/hl/hl.exe -game cstrike -console"), std::string::npos)
        << game;
    // A plan that found hl.exe must not claim that the game's programs are absent.
    EXPECT_EQ(game.find("neither"), std::string::npos) << game;
}

}  // namespace
}  // namespace zephlin
