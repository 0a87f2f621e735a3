#include "base/program_dir.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zephlin {
namespace {

TEST(ProgramDir, SeedingNeverReplacesUserFiles) {
    test::TempDir shipped, program;
    shipped.write("default.cfg", "shipped");
    shipped.write("Languages/French.lng", "fr");
    program.write("default.cfg", "mine");
    EXPECT_EQ(seedProgramDir(shipped.path().string(), program.path().string()), 1);
    EXPECT_EQ(program.read("default.cfg"), "mine");
    EXPECT_EQ(program.read("Languages/French.lng"), "fr");
    EXPECT_EQ(seedProgramDir(program.file("missing"), program.path().string()), 0);
    // A folder left out is left out whole; seeding it on its own fills it.
    shipped.write("data/weapons/ak47.txt", "ak");
    shipped.write("database.txt", "db");
    EXPECT_EQ(seedProgramDir(shipped.path().string(), program.path().string(), {"data"}), 1);
    EXPECT_FALSE(std::filesystem::exists(program.path() / "data"));
    EXPECT_EQ(program.read("database.txt"), "db");
    EXPECT_EQ(seedProgramDir((shipped.path() / "data").string(), program.file("data")), 1);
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
        ASSERT_EQ(seedProgramDir(shipped.path().string(), program.path().string()), 1);
        if (c.recordLost)
            fs::remove(program.path() / ".zephlin-seeded");
        if (c.mine) {
            program.write("Help.html", c.mine);
            fs::last_write_time(program.path() / "Help.html",
                                fs::file_time_type::clock::now() - std::chrono::hours(24));
        }
        if (c.recordLost)  // the first start of the version that keeps one
            seedProgramDir(shipped.path().string(), program.path().string());
        ship(shipped, "Help.html", "help 2", 1);  // the newer version
        EXPECT_EQ(seedProgramDir(shipped.path().string(), program.path().string()), 0);
        EXPECT_EQ(program.read("Help.html"), c.after);
        // Changed later, the user's file stays theirs at every later start.
        program.write("Help.html", "edited by me");
        ship(shipped, "Help.html", "help 3", 0);
        seedProgramDir(shipped.path().string(), program.path().string());
        EXPECT_EQ(program.read("Help.html"), "edited by me");
    }
}

TEST(ProgramDir, CleaningRemovesOnlyOurStaleTemporaryFiles) {
    namespace fs = std::filesystem;
    test::TempDir program, game;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto put = [&old](test::TempDir& dir, const std::string& rel, bool stale) {
        const std::string path = dir.write(rel, "x");
        if (stale)
            fs::last_write_time(path, old);
        return rel;
    };
    // Left by a crashed earlier run: these go.
    const std::vector<std::pair<test::TempDir*, std::string>> gone = {
        {&game, put(game, "config.cfg.zeptmp12345-1", true)},
        {&game, put(game, "models/v_ak47.mdl.zeptmp7-23", true)},
        {&game, put(game, "models/player/gsg9/gsg9.mdl.zeptmp0-4", true)},
        {&game, put(game, "models/.zeptmp99-2", true)},
        {&program, put(program, "zephlin.ini.zeptmp5-1", true)},
        {&program, put(program, "backup/v_m3.mdl.zeptmp5-2", true)},
        {&program, put(program, "data/downloaded/ak47_2.zep.zeptmp5-3", true)},
    };
    // Not ours, not stale, or not where we write: these stay.
    const std::vector<std::pair<test::TempDir*, std::string>> kept = {
        {&game, put(game, "config.cfg.zeptmp12345-1.bak", true)},
        {&game, put(game, "config.cfg.zeptmp", true)},
        {&game, put(game, "config.cfg.zeptmp123456-1", true)},
        {&game, put(game, "config.cfg.zeptmpab-1", true)},
        {&game, put(game, "config.cfg.zeptmp1-", true)},
        {&game, put(game, "config.zeptmp.cfg", true)},
        {&game, put(game, "autoexec.cfg.zeptmp1-1", false)},  // a writer of this run
        {&game, put(game, "maps/de_dust.bsp.zeptmp1-1", true)},
        {&program, put(program, "Languages/French.lng.zeptmp1-1", true)},
    };
    fs::create_directories(game.path() / "models" / "x.mdl.zeptmp1-9");  // a folder, not a file
    // A link is never ours, whatever its name (where this system can make one).
    const bool linked =
        test::makeLink(test::LinkKind::Symbolic, game.path() / "config.cfg.zeptmp12345-1.bak",
                       game.path() / "models" / "link.zeptmp1-8");

    EXPECT_EQ(cleanStaleTempFiles(program.path().string(), game.dirText()), int(gone.size()));

    for (const auto& [dir, rel] : gone) EXPECT_FALSE(fs::exists(dir->file(rel))) << rel;
    for (const auto& [dir, rel] : kept) EXPECT_TRUE(fs::exists(dir->file(rel))) << rel;
    EXPECT_TRUE(fs::is_directory(game.path() / "models" / "x.mdl.zeptmp1-9"));
    EXPECT_EQ(fs::is_symlink(game.path() / "models" / "link.zeptmp1-8"), linked);
}

}  // namespace
}  // namespace zephlin
