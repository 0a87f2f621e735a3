/*
 * Checks that one game folder has at most one holder at a time, within a process and between
 * processes. The first tests cover how a folder maps to its lock file, where lock files go and
 * what happens when none can be made. The others, not built on Windows, fork the roles out to
 * child processes: one child takes the lock and reports through a pipe, and only then does another
 * try to claim the same folder.
 */
#include "base/instance_lock.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;

TEST(GameFolderLock, EverySpellingOfAFolderSharesOneLockAndOtherFoldersDoNot) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "game" / "cstrike");
    fs::create_directories(dir.path() / "other" / "cstrike");
    const std::string game = fromPath(dir.path() / "game" / "cstrike");
    const std::string name = GameFolderLock::fileNameFor(game);

    EXPECT_EQ(GameFolderLock::fileNameFor(game + separator()), name);
    EXPECT_EQ(GameFolderLock::fileNameFor(fromPath(dir.path() / "game" / "." / "cstrike")), name);
    EXPECT_NE(GameFolderLock::fileNameFor(fromPath(dir.path() / "other" / "cstrike")), name);
    // Where the system refuses to make a link, this spelling is skipped and the test goes on.
    if (test::makeLink(test::LinkKind::Symbolic, dir.path() / "game", dir.path() / "link")) {
        EXPECT_EQ(GameFolderLock::fileNameFor(fromPath(dir.path() / "link" / "cstrike")), name);
    }

    // Two locks of one process are two holders too: the second is refused until the first goes.
    GameFolderLock first, second;
    // Neither run nor Zephlin exists yet, so acquire has to create the whole path before it can
    // hold anything.
    const std::string locks = fromPath(dir.path() / "run" / "Zephlin");
    EXPECT_EQ(first.acquire(game, locks), GameFolderClaim::Held);
    EXPECT_EQ(second.acquire(game + separator(), locks), GameFolderClaim::Refused);
    EXPECT_EQ(second.acquire(fromPath(dir.path() / "other" / "cstrike"), locks),
              GameFolderClaim::Held);
    first.release();
    // The second lock still holds the other folder here; acquire must also work on a lock already
    // in use.
    EXPECT_EQ(second.acquire(game, locks), GameFolderClaim::Held);
}

TEST(GameFolderLock, AFolderThatCannotHoldLockFilesLeavesTheFolderUnlockedWithAReason) {
    test::TempDir dir;
    const std::string inTheWay = dir.write("run", "a file where the lock folder should be");
    GameFolderLock lock;
    Message reason;

    // A plain file stands where the lock folder should be. That is reported as Unlocked, not
    // Refused, since no other holder is involved.
    EXPECT_EQ(lock.acquire(dir.dirText(), inTheWay, &reason), GameFolderClaim::Unlocked);
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(lock.held());
}

TEST(GameFolderLock, TheLockFolderIsTheRuntimeFolderElseTheProgramFolder) {
    EXPECT_EQ(lockFolderFor("/run/user/1000", "/home/u/.local/share/Zephlin"),
              fromPath(toPath("/run/user/1000") / "Zephlin"));
    EXPECT_EQ(lockFolderFor("", "/home/u/.local/share/Zephlin"), "/home/u/.local/share/Zephlin");
}

#ifndef _WIN32
// What a second Zephlin started on the folder gets, from a process of its own.
GameFolderClaim claimInAnotherProcess(const std::string& game, const std::string& locks) {
    // The claim travels back as the child's exit code, so the values of GameFolderClaim must fit
    // into one. The lock ends with the child, so a Held answer leaves the folder free again.
    test::ChildProcess child([&](test::ChildProcess&) {
        GameFolderLock lock;
        return int(lock.acquire(game, locks));
    });
    return GameFolderClaim(child.wait());
}

TEST(GameFolderLock, ASecondProcessIsRefusedWhileTheFirstHoldsTheFolder) {
    test::TempDir dir;
    const std::string game = dir.dirText(), locks = fromPath(dir.path() / "locks");
    GameFolderLock lock;
    ASSERT_EQ(lock.acquire(game, locks), GameFolderClaim::Held);

    EXPECT_EQ(claimInAnotherProcess(game, locks), GameFolderClaim::Refused);
    lock.release();
    EXPECT_EQ(claimInAnotherProcess(game, locks), GameFolderClaim::Held);
}

TEST(GameFolderLock, TheFolderIsFreeAgainOnceTheHolderEndsHoweverItEnds) {
    enum class End { Exits, Killed };
    for (const End end : {End::Exits, End::Killed}) {
        SCOPED_TRACE(end == End::Exits ? "the first Zephlin exits" : "the first one is killed");
        test::TempDir dir;
        const std::string game = dir.dirText(), locks = fromPath(dir.path() / "locks");
        test::ChildProcess first([&](test::ChildProcess& self) {
            GameFolderLock lock;
            if (lock.acquire(game, locks) != GameFolderClaim::Held)
                return 1;
            self.tell();
            self.waitUntilLet();  // a kill comes first
            return 0;
        });
        // Waiting for the child's report makes sure the lock is taken before the next claim;
        // otherwise the two would race. A child that failed to get the lock returns without
        // reporting.
        ASSERT_EQ(first.waitUntilTold(), '1');
        EXPECT_EQ(claimInAnotherProcess(game, locks), GameFolderClaim::Refused);

        if (end == End::Exits) {
            first.let();
            EXPECT_EQ(first.wait(), 0);
        } else {
            // A killed child runs no destructor, so here the system itself has to free the lock.
            first.kill();
        }

        EXPECT_EQ(claimInAnotherProcess(game, locks), GameFolderClaim::Held);
    }
}

TEST(GameFolderLock, AProgramStartedByTheHolderDoesNotKeepTheFolderLocked) {
    // As the game started from Zephlin: were the lock inherited, the folder would stay locked
    // for as long as the game runs after Zephlin has ended.
    test::TempDir dir;
    const std::string game = dir.dirText(), locks = fromPath(dir.path() / "locks");
    test::ChildProcess first([&](test::ChildProcess& self) {
        GameFolderLock lock;
        if (lock.acquire(game, locks) != GameFolderClaim::Held)
            return 1;
        // The started program says it runs through the same pipe.
        if (::dup2(self.tellDescriptor(), 3) != 3)
            return 2;
        // A successful execl does not return and runs no destructors, so the lock object never
        // releases anything itself. The 2 arrives only once the new program runs, and exec sleep
        // keeps that same process alive during the claim below. The exit codes 1 to 3 tell which
        // step failed.
        execl("/bin/sh", "sh", "-c", "printf 2 >&3; exec sleep 60", static_cast<char*>(nullptr));
        return 3;
    });
    ASSERT_EQ(first.waitUntilTold(), '2');

    EXPECT_EQ(claimInAnotherProcess(game, locks), GameFolderClaim::Held);
}
#endif

}  // namespace
}  // namespace zephlin
