/*
 * Drives InstallRecord through the life of an installation on real files: begin() before the files
 * are written, finish() after, then planRemoval() and remove(), or recover() after a crash. A Game
 * is a temporary game folder with two default models and, beside it, the record's own folder with
 * record.txt and the kept copies. begin() must run while the old files are still in place, since
 * their bytes are kept then for giving back later. A second InstallRecord over the same folders
 * plays the next run of the program, which knows only what is on disk.
 */
#include "skins/install_record.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "skins/install_texts.h"
#include "support/temp_dir.h"
#include "util/file_io.h"
#include "util/sha256.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // place -> bytes

struct Game {
    test::TempDir dir;
    std::string game = fromPath(dir.path() / "cstrike");
    std::string records = fromPath(dir.path() / "installs");

    Game() {
        write({{"models/v_ak47.mdl", "default v_ak47"}, {"models/p_ak47.mdl", "default p_ak47"}});
    }
    void write(const Files& files) const {
        for (const auto& [place, bytes] : files) dir.write("cstrike/" + place, bytes);
    }
    // A file that cannot be read gives "<missing>", so absence can be compared like any content
    // and is not mistaken for an empty file.
    std::string read(const std::string& place) const {
        std::string bytes;
        return readFileBytes(fromPath(toPath(game) / toPath(place)), bytes) ? bytes : "<missing>";
    }
    // The error_code forms do not throw: if the objects folder cannot be opened, the iterator
    // equals end at once and the count is 0.
    size_t keptCopies() const {
        std::error_code ec;
        size_t n = 0;
        for (fs::directory_iterator it(toPath(records) / "objects", ec), end; !ec && it != end;
             it.increment(ec))
            ++n;
        return n;
    }
};

// begin() gets digests of the bytes that are about to be written, not the bytes themselves. Files
// is a map, so the pairs come sorted by place.
std::vector<std::pair<std::string, std::string>> digests(const Files& files) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [place, bytes] : files) out.emplace_back(place, sha256Hex(bytes));
    return out;
}

// An installation as the installer runs it: recorded, files published, marked done.
std::uint64_t install(InstallRecord& record, const Game& game, const std::string& skin,
                      const Files& files) {
    // The id is the handle for everything later: finish() here, and planRemoval() in the tests.
    const auto id = record.begin(skin, 1766000000, digests(files));
    EXPECT_TRUE(id.has_value());
    game.write(files);
    EXPECT_TRUE(record.finish(*id));
    return *id;
}

TEST(InstallRecord, TakingOutALowerSkinKeepsTheLaterOnesFilesAndThenTheDefaultsComeBack) {
    Game game;
    InstallRecord record(game.records, game.game);
    ASSERT_TRUE(record.load());
    const auto first = install(record, game, "ak47_1",
                               {{"models/v_ak47.mdl", "ak47_1 v"},
                                {"models/p_ak47.mdl", "ak47_1 p"},
                                {"sound/weapons/ak47-1.wav", "ak47_1 sound"}});
    const auto second = install(record, game, "ak47_3", {{"models/v_ak47.mdl", "ak47_3 v"}});
    // The two defaults, and ak47_1's v_ak47 that ak47_3 replaced.
    EXPECT_EQ(game.keptCopies(), 3u);

    EXPECT_EQ(record.ownerOf("models/v_ak47.mdl").install->skin, "ak47_3");
    EXPECT_EQ(record.ownerOf("models/p_ak47.mdl").install->skin, "ak47_1");
    EXPECT_EQ(record.ownerOf("models/w_ak47.mdl").state, InstallRecord::FileState::Untracked);

    const InstallRecord::RemovalPlan plan = record.planRemoval(first);
    // For v_ak47.mdl the order from the bottom was default, ak47_1, ak47_3. Taking ak47_1 from the
    // middle must not touch the game's file; it only leaves ak47_3 standing on the default.
    ASSERT_EQ(plan.coveredByLater.size(), 1u);
    EXPECT_EQ(plan.coveredByLater[0].first, "models/v_ak47.mdl");
    EXPECT_EQ(plan.coveredByLater[0].second, second);
    EXPECT_TRUE(plan.changedOutside.empty());
    ASSERT_TRUE(record.remove(plan, false));
    EXPECT_EQ(game.read("models/v_ak47.mdl"), "ak47_3 v");
    EXPECT_EQ(game.read("models/p_ak47.mdl"), "default p_ak47");
    EXPECT_EQ(game.read("sound/weapons/ak47-1.wav"), "<missing>");
    // Down from 3: the default p_ak47 went back into the game, and ak47_1's v_ak47 no longer lies
    // under anything.
    EXPECT_EQ(game.keptCopies(), 1u);  // the default v_ak47, which ak47_3 now stands on

    // The record on disk says the same to a new run, and the later skin gives back the default.
    InstallRecord reread(game.records, game.game);
    ASSERT_TRUE(reread.load());
    ASSERT_EQ(reread.installs().size(), 1u);
    ASSERT_TRUE(reread.remove(reread.planRemoval(second), false));
    EXPECT_EQ(game.read("models/v_ak47.mdl"), "default v_ak47");
    EXPECT_TRUE(reread.installs().empty());
    EXPECT_EQ(game.keptCopies(), 0u);
}

// A crash can stop an installation after any file; the next start takes back what it wrote.
TEST(InstallRecord, AStartAfterACrashAtAnyStepLeavesTheFilesAsBefore) {
    // The map sorts by place, so the files are published as gfx/ak47.tga, models/p_ak47.mdl,
    // models/v_ak47.mdl. With published at 1, just the new picture has been written, which
    // replaced nothing.
    const Files skin = {{"models/v_ak47.mdl", "new v"},
                        {"models/p_ak47.mdl", "new p"},
                        {"gfx/ak47.tga", "new picture"}};
    // Both ends count: 0 is a crash right after begin(), and 3 is one with all files written but
    // finish() not yet called. Even the latter is taken back, as the installation was never marked
    // done.
    for (size_t published = 0; published <= skin.size(); ++published) {
        SCOPED_TRACE("files published before the crash: " + std::to_string(published));
        Game game;
        {
            InstallRecord record(game.records, game.game);
            ASSERT_TRUE(record.load());
            ASSERT_TRUE(record.begin("ak47_2", 1766000000, digests(skin)));
            auto it = skin.begin();
            for (size_t i = 0; i < published; ++i, ++it) game.write({*it});
        }  // the process dies here
        InstallRecord next(game.records, game.game);
        ASSERT_TRUE(next.load());
        ASSERT_TRUE(next.recover());
        EXPECT_TRUE(next.installs().empty());
        EXPECT_EQ(game.read("models/v_ak47.mdl"), "default v_ak47");
        EXPECT_EQ(game.read("models/p_ak47.mdl"), "default p_ak47");
        // Nothing was there before, so putting things back means deleting the file.
        EXPECT_EQ(game.read("gfx/ak47.tga"), "<missing>");
        EXPECT_EQ(game.keptCopies(), 0u);
    }
}

TEST(InstallRecord, ARemovalCutShortIsFinishedAtTheNextStart) {
    Game game;
    {
        InstallRecord record(game.records, game.game);
        ASSERT_TRUE(record.load());
        const auto id =
            install(record, game, "ak47_1",
                    {{"models/v_ak47.mdl", "ak47_1 v"}, {"models/p_ak47.mdl", "ak47_1 p"}});
        // Marked as being removed, one file put back, then the process dies.
        std::string record_text;
        ASSERT_TRUE(readFileBytes(game.records + "/record.txt", record_text));
        // The tabs on both sides tie the match to the whole state field, so a name containing the
        // word is not hit. They are part of the 11 characters replaced: 9 letters and 2 tabs.
        const auto at = record_text.find("\tinstalled\t");
        ASSERT_NE(at, std::string::npos);
        record_text.replace(at, 11, "\tremoving\t");
        game.dir.write("installs/record.txt", record_text);
        // Leaves the removal half done: v_ak47.mdl already has its default again while p_ak47.mdl
        // still has the skin's bytes. recover() has to accept the first as finished and put back
        // the second.
        game.write({{"models/v_ak47.mdl", "default v_ak47"}});
        (void)id;
    }
    InstallRecord next(game.records, game.game);
    ASSERT_TRUE(next.load());
    ASSERT_TRUE(next.recover());
    EXPECT_TRUE(next.installs().empty());
    EXPECT_EQ(game.read("models/v_ak47.mdl"), "default v_ak47");
    EXPECT_EQ(game.read("models/p_ak47.mdl"), "default p_ak47");
}

TEST(InstallRecord, AFileChangedByHandIsReportedAndLeftAloneUnlessTheUserAgrees) {
    for (bool overwrite : {false, true}) {
        Game game;
        InstallRecord record(game.records, game.game);
        ASSERT_TRUE(record.load());
        const auto id =
            install(record, game, "ak47_1",
                    {{"models/v_ak47.mdl", "ak47_1 v"}, {"models/p_ak47.mdl", "ak47_1 p"}});
        game.write({{"models/v_ak47.mdl", "edited by hand"}});
        EXPECT_EQ(record.ownerOf("models/v_ak47.mdl").state,
                  InstallRecord::FileState::ChangedOutside);

        const InstallRecord::RemovalPlan plan = record.planRemoval(id);
        EXPECT_EQ(plan.changedOutside, std::vector<std::string>{"models/v_ak47.mdl"});
        // The plan names the changed file in both runs; the second argument alone decides whether
        // it is overwritten. p_ak47.mdl was not edited, so it goes back either way.
        ASSERT_TRUE(record.remove(plan, overwrite));
        EXPECT_EQ(game.read("models/v_ak47.mdl"), overwrite ? "default v_ak47" : "edited by hand");
        EXPECT_EQ(game.read("models/p_ak47.mdl"), "default p_ak47");
    }
}

TEST(InstallRecord, AMissingRecordIsEmptyAndADamagedOneIsRefusedWithItsLine) {
    Game game;
    InstallRecord record(game.records, game.game);
    EXPECT_TRUE(record.load());
    EXPECT_TRUE(record.installs().empty());

    const std::string digest = sha256Hex("x");
    // line is the number the message must name, counted from 1, or 0 for a file without any line.
    // A heading alone is a valid empty record, as the load after the loop shows, but a file of no
    // bytes is not. The last case uses id 1 twice, so its third line is the bad one.
    const struct {
        std::string text;
        int line;
    } cases[] = {
        {"", 0},
        {"something else\n", 1},
        {"zephlin-installs 1\nfile\tmodels/a.mdl\t" + digest + "\t\n", 2},  // no install yet
        {"zephlin-installs 1\ninstall\t1\tinstalled\t5\tak\nfile\ta\tnot-a-digest\t\n", 3},
        {"zephlin-installs 1\ninstall\t1\tsomehow\t5\tak\n", 2},
        {"zephlin-installs 1\ninstall\t1\tinstalled\t5\tak\ninstall\t1\tinstalled\t6\tb\n", 3},
    };
    for (const auto& c : cases) {
        game.dir.write("installs/record.txt", c.text);
        Message error;
        EXPECT_FALSE(record.load(&error)) << c.text;
        EXPECT_TRUE(error.is(texts::kRecordDamaged)) << c.text;
        // Stops the test here if the count is wrong, since the next line reads args()[1].
        ASSERT_EQ(error.args().size(), 2u);
        EXPECT_EQ(error.args()[1].value(), std::to_string(c.line)) << c.text;
    }
    // Names with tabs and line breaks survive a round trip.
    game.dir.write("installs/record.txt", "zephlin-installs 1\n");
    // The same object that refused the damaged texts loads a good one, so a failed load does not
    // spoil it.
    ASSERT_TRUE(record.load());
    // Tabs part the fields of the record and line breaks end its entries, so neither may reach the
    // file as it is inside a name. The name also ends in a single backslash, at the very end of
    // its field.
    install(record, game, "odd\tname\nhere\\", {{"models/odd\tfile.mdl", "x"}});
    InstallRecord reread(game.records, game.game);
    ASSERT_TRUE(reread.load());
    ASSERT_EQ(reread.installs().size(), 1u);
    EXPECT_EQ(reread.installs()[0].skin, "odd\tname\nhere\\");
    EXPECT_EQ(reread.installs()[0].files[0].place, "models/odd\tfile.mdl");
}

}  // namespace
}  // namespace zephlin
