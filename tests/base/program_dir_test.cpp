#include "base/program_dir.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

TEST(ProgramDir, SeedingNeverReplacesUserFiles) {
    test::TempDir shipped, program;
    shipped.write("default.cfg", "shipped");
    shipped.write("Languages/French.lng", "fr");
    program.write("default.cfg", "mine");
    EXPECT_EQ(seedProgramDir(fromPath(shipped.path()), fromPath(program.path())), 1);
    EXPECT_EQ(program.read("default.cfg"), "mine");
    EXPECT_EQ(program.read("Languages/French.lng"), "fr");
    EXPECT_EQ(seedProgramDir(program.file("missing"), fromPath(program.path())), 0);
    // A folder left out is left out whole; seeding it on its own fills it.
    shipped.write("data/weapons/ak47.txt", "ak");
    shipped.write("database.txt", "db");
    EXPECT_EQ(seedProgramDir(fromPath(shipped.path()), fromPath(program.path()), {"data"}), 1);
    EXPECT_FALSE(std::filesystem::exists(program.path() / "data"));
    EXPECT_EQ(program.read("database.txt"), "db");
    EXPECT_EQ(seedProgramDir(fromPath(shipped.path() / "data"), program.file("data")), 1);
    EXPECT_EQ(program.read("data/weapons/ak47.txt"), "ak");

    EXPECT_EQ(chooseProgramDir("", "/home/me/.local/share/Zephlin"),
              "/home/me/.local/share/Zephlin");
    EXPECT_EQ(chooseProgramDir("C:\\Zephlin\\", "/x"), "C:\\Zephlin");
}

// A newer version's shipped files (its help, its language files) reach a program folder seeded
// by an earlier one, except where the user changed their copy.
TEST(ProgramDir, ANewerVersionReplacesOnlyCopiesTheUserLeftAsTheyWere) {
    namespace fs = std::filesystem;
    const auto ship = [](test::TempDir& dir, const char* name, const std::string& bytes, int age) {
        dir.write(name, bytes);
        fs::last_write_time(dir.path() / name,
                            fs::file_time_type::clock::now() - std::chrono::hours(age));
    };
    struct Case {
        const char* name;
        bool recordLost;   // seeded by a version that kept no record
        const char* mine;  // what the user made of the copy, or nullptr
        const char* after;
    };
    const Case cases[] = {
        {"untouched copy", false, nullptr, "help 2"},
        {"copy the user changed", false, "my help", "my help"},
        {"no record, copy as shipped then", true, nullptr, "help 2"},
        {"no record, copy differs", true, "my help", "my help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir shipped, program;
        ship(shipped, "Help.html", "help 1", 48);
        ASSERT_EQ(seedProgramDir(fromPath(shipped.path()), fromPath(program.path())), 1);
        if (c.recordLost)
            fs::remove(program.path() / ".zephlin-seeded");
        if (c.mine) {
            program.write("Help.html", c.mine);
            fs::last_write_time(program.path() / "Help.html",
                                fs::file_time_type::clock::now() - std::chrono::hours(24));
        }
        if (c.recordLost)  // the first start of the version that keeps one
            seedProgramDir(fromPath(shipped.path()), fromPath(program.path()));
        ship(shipped, "Help.html", "help 2", 1);  // the newer version
        EXPECT_EQ(seedProgramDir(fromPath(shipped.path()), fromPath(program.path())), 0);
        EXPECT_EQ(program.read("Help.html"), c.after);
        // Changed later, the user's file stays theirs at every later start.
        program.write("Help.html", "edited by me");
        ship(shipped, "Help.html", "help 3", 0);
        seedProgramDir(fromPath(shipped.path()), fromPath(program.path()));
        EXPECT_EQ(program.read("Help.html"), "edited by me");
    }
}

TEST(ProgramDir, CleaningRemovesOnlyOurTemporaryFilesWhoseWriterHasEnded) {
    namespace fs = std::filesystem;
    test::TempDir program, game;
    const std::string ended = std::to_string(test::endedProcessId());
    const std::string self = std::to_string(currentProcessId());
    const auto put = [](test::TempDir& dir, const std::string& rel) {
        dir.write(rel, "x");
        return rel;
    };
    // Left by a run that is gone: these go, however old or new they are.
    const std::vector<std::pair<test::TempDir*, std::string>> gone = {
        {&game, put(game, "config.cfg.zeptmp" + ended + "-1")},
        {&game, put(game, "models/v_ak47.mdl.zeptmp" + ended + "-23")},
        {&game, put(game, "models/player/gsg9/gsg9.mdl.zeptmp0-4")},
        {&game, put(game, "models/.zeptmp" + ended + "-2")},
        {&program, put(program, "zephlin.ini.zeptmp" + ended + "-1")},
        {&program, put(program, "backup/v_m3.mdl.zeptmp" + ended + "-2")},
        {&program, put(program, "data/downloaded/ak47_2.zep.zeptmp" + ended + "-3")},
    };
    // Not ours, of a writer still at work, or not where we write: these stay.
    std::vector<std::pair<test::TempDir*, std::string>> kept = {
        {&game, put(game, "config.cfg.zeptmp" + ended + "-1.bak")},
        {&game, put(game, "config.cfg.zeptmp")},
        {&game, put(game, "config.cfg.zeptmp12345678901-1")},
        {&game, put(game, "config.cfg.zeptmpab-1")},
        {&game, put(game, "config.cfg.zeptmp1-")},
        {&game, put(game, "config.zeptmp.cfg")},
        {&game, put(game, "autoexec.cfg.zeptmp" + self + "-1")},  // a writer of this run
        {&game, put(game, "maps/de_dust.bsp.zeptmp" + ended + "-1")},
        {&program, put(program, "Languages/French.lng.zeptmp" + ended + "-1")},
    };
#ifndef _WIN32
    // A writer in another Zephlin that is still running (its id is a running process's).
    const std::string other = std::to_string(::getppid());
    kept.push_back({&game, put(game, "models/v_m4a1.mdl.zeptmp" + other + "-7")});
#endif
    fs::create_directories(game.path() / "models" / ("x.mdl.zeptmp" + ended + "-9"));  // a folder
    // A link is never ours, whatever its name (where this system can make one).
    const bool linked = test::makeLink(test::LinkKind::Symbolic,
                                       game.path() / ("config.cfg.zeptmp" + ended + "-1.bak"),
                                       game.path() / "models" / ("link.zeptmp" + ended + "-8"));

    EXPECT_EQ(cleanStaleTempFiles(fromPath(program.path()), game.dirText()), int(gone.size()));

    for (const auto& [dir, rel] : gone) EXPECT_FALSE(fs::exists(toPath(dir->file(rel)))) << rel;
    for (const auto& [dir, rel] : kept) EXPECT_TRUE(fs::exists(toPath(dir->file(rel)))) << rel;
    EXPECT_TRUE(fs::is_directory(game.path() / "models" / ("x.mdl.zeptmp" + ended + "-9")));
    EXPECT_EQ(fs::is_symlink(game.path() / "models" / ("link.zeptmp" + ended + "-8")), linked);
}

TEST(ProgramDir, CleaningRemovesTheStagingFoldersOfEndedRunsWithWhatTheyMadeElsewhere) {
    namespace fs = std::filesystem;
    test::TempDir program, game, elsewhere;
    const std::string ended = std::to_string(test::endedProcessId());
    const std::string self = std::to_string(currentProcessId());
    const std::string staging = kStagingFolder;
    // A killed install: its staging folder, and the one it made behind a folder link.
    game.write(staging + "/" + ended + "-3/f1", "half a model");
    game.write(staging + "/" + ended + "-3/f2", "another");
    const std::string remote = fromPath(elsewhere.path() / staging / (ended + "-3"));
    game.write(staging + "/" + ended + "-3/elsewhere", remote + "\n");
    elsewhere.write(staging + "/" + ended + "-3/f3", "behind the link");
    // A killed backup in the program folder.
    program.write(staging + "/" + ended + "-1/f1", "copy");
    // An install of this run, still at work: stays.
    game.write(staging + "/" + self + "-5/f1", "being written");
    // Not a staging folder's name, and a list that names what is no staging folder: stay.
    game.write(staging + "/notes/f1", "not ours");
    const std::string victim = elsewhere.write("precious/file", "keep");
    game.write(staging + "/" + ended + "-4/elsewhere",
               fromPath(elsewhere.path() / "precious") + "\n");

    EXPECT_EQ(cleanStaleTempFiles(fromPath(program.path()), game.dirText()), 3);

    EXPECT_FALSE(fs::exists(game.path() / staging / (ended + "-3")));
    EXPECT_FALSE(fs::exists(game.path() / staging / (ended + "-4")));
    EXPECT_FALSE(fs::exists(toPath(remote)));
    EXPECT_FALSE(fs::exists(elsewhere.path() / staging)) << "an emptied staging folder goes";
    EXPECT_FALSE(fs::exists(program.path() / staging));
    EXPECT_EQ(game.read(staging + "/" + self + "-5/f1"), "being written");
    EXPECT_EQ(game.read(staging + "/notes/f1"), "not ours");
    EXPECT_EQ(elsewhere.read("precious/file"), "keep");
}

}  // namespace
}  // namespace zephlin
