/*
 * Checks that one game folder is held by one Zephlin at a time, and that cleaning up after killed
 * installs is left to the holder. Each guard claims the folder through a shared "locks" folder,
 * and the fixture's start-up reaches its guard through the claimGameFolder hook. A refused claim
 * ends the start, shows a message and asks the holder to raise its window. Several guards in one
 * process stand in for several running programs.
 */
#include "app/qt_game_folder_guard.h"

#include <QTest>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/qt_window_fixture.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;

// The left-over folder carries the id of a process that has already ended, so a start that did
// hold the game folder would be free to remove it.
TEST(GameFolderGuard, ASecondStartOnTheFolderIsRefusedBringsTheFirstForwardAndCleansNothing) {
    test::WindowFixture f;
    const std::string locks = f.dir.file("locks");
    // The staging folder of an install whose Zephlin was killed.
    const std::string leftOver =
        std::string(kStagingFolder) + "/" + std::to_string(test::endedProcessId()) + "-1/f1";
    f.dir.write("game/cstrike/" + leftOver, "half a model");
    int raised = 0;
    QtGameFolderGuard first([&raised] { ++raised; });
    test::ScriptedDialogs firstDialogs;
    // The first guard must claim before the window starts and stay in scope to the end; otherwise
    // the start would find the folder free.
    ASSERT_EQ(first.claim(f.gameDir(), locks, firstDialogs), GameFolderClaim::Held);
    QtGameFolderGuard second([] { FAIL() << "the refused start has no window to raise"; });
    f.claimGameFolder = [&](const std::string& gameDir) {
        return second.claim(gameDir, locks, f.dialogs);
    };

    EXPECT_FALSE(f.start());

    EXPECT_EQ(
        f.dialogs.texts("message"),
        std::vector<std::string>{"Zephlin is already open on the game folder \"" + f.gameDir() +
                                 "\". Its window has been brought to the front."});
    // The request reaches the first guard through the event loop, so the test keeps processing
    // events, for up to 10 seconds, until the counter moves.
    EXPECT_TRUE(QTest::qWaitFor([&raised] { return raised > 0; }, 10000))
        << "the first Zephlin's window was not asked to come to the front";
    EXPECT_TRUE(fs::exists(toPath(f.dir.file("game/cstrike/" + leftOver))))
        << "only the Zephlin holding the folder cleans it";
    EXPECT_TRUE(firstDialogs.shown.empty());
}

TEST(GameFolderGuard, TheStartThatHoldsTheFolderCleansUpWhatEndedRunsLeft) {
    test::WindowFixture f;
    const std::string locks = f.dir.file("locks");
    const std::string leftOver =
        std::string(kStagingFolder) + "/" + std::to_string(test::endedProcessId()) + "-1/f1";
    f.dir.write("game/cstrike/" + leftOver, "half a model");
    QtGameFolderGuard guard([] {});
    f.claimGameFolder = [&](const std::string& gameDir) {
        return guard.claim(gameDir, locks, f.dialogs);
    };

    ASSERT_TRUE(f.start());

    // The whole staging folder must go, not just the subfolder of the ended process.
    EXPECT_FALSE(fs::exists(toPath(f.dir.file("game/cstrike/" + std::string(kStagingFolder)))));
    // A second window of this same program on the folder is refused too.
    QtGameFolderGuard other([] {});
    EXPECT_EQ(other.claim(f.gameDir(), locks, f.dialogs), GameFolderClaim::Refused);
}

}  // namespace
}  // namespace zephlin
