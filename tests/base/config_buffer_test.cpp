/*
 * Runs a ConfigBuffer against real files in a temporary folder and compares what it holds, or what
 * it writes, byte for byte. Most tests follow one path: write a file, load it, edit through change
 * and dropLines, save, then read the disk, look up values or load the same file into a second
 * buffer. The buffer follows the fixture's paths, so pointing them at another name or folder
 * redirects the next load or save. A save is refused unless the buffer holds the very file it
 * would write, so a successful load has to come first. The last tests let another writer touch the
 * file between load and save and check how both sides' lines are merged.
 */
#include "base/config_buffer.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include <csignal>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

// The member order matters: the folder must exist before the paths can name it, and the paths
// before the buffer that is built on them. Tests change paths.configFile and paths.gameDir later
// and expect the buffer to notice, so paths must live as long as the buffer.
struct BufferFixture {
    test::TempDir dir;
    GamePaths paths{"", dir.dirText(), "config.cfg"};
    ConfigBuffer buffer{paths};
    std::vector<std::string> loadFailures, saveFailures;

    // Both handlers hold this fixture's address, so a fixture must stay where it was made. Each
    // message is turned into text at once, which lets tests compare the wording.
    BufferFixture() {
        buffer.setLoadFailureHandler(
            [this](const Message& m) { loadFailures.push_back(Texts()(m)); });
        buffer.setSaveFailureHandler(
            [this](const Message& m) { saveFailures.push_back(Texts()(m)); });
    }
    // Reads config.cfg whatever paths.configFile names at the moment, so a test that has switched
    // files still sees whether the first one was touched.
    std::string onDisk() const { return dir.read("config.cfg"); }
};

// An empty edit means load and save with nothing in between. The tables that compare against a
// fresh load leave expected empty, and their loops do not look at it.
struct SaveCase {
    const char* name;
    std::string input;
    std::function<void(ConfigBuffer&)> edit;
    std::string expected;
};

// The buffer is a list of slots: empty slots are not written, and a line gets a break only when
// another slot follows it. Loaded text ends with one empty slot, so "a\nb\nc" is saved with a
// break after c, while a line appended by change sits in the last slot and has none. The first
// break in the file sets the style for all: "a\r\nb\nc\r\nd" comes out with four CR LF.
TEST(ConfigBuffer, LoadEditSaveWritesExpectedBytes) {
    const std::vector<SaveCase> cases = {
        {"empty file saves empty", "", nullptr, ""},
        {"three lines keep CR LF each", "a\r\nb\r\nc\r\n", nullptr, "a\r\nb\r\nc\r\n"},
        {"bare LF stays LF", "a\nb\nc", nullptr, "a\nb\nc\n"},
        {"lone CR dropped", "a\rb\nc\n", nullptr, "ab\nc\n"},
        {"blank lines vanish, order kept", "a\n\n\nb\n", nullptr, "a\nb\n"},
        {"ctrl-z at line start ends the text", "a\n\x1a junk\nb\n", nullptr, "a\n"},
        {"ctrl-z inside a line is kept", "a\x1a\nb\n", nullptr, "a\x1a\nb\n"},
        {"empty-key binds emptied at load",
         "bind \"\" \"+jump\"\nbind '' \"x\"\nx bind \"\"y\nbind \"a\" \"+attack\"\n", nullptr,
         "bind \"a\" \"+attack\"\n"},
        {"change replaces only lines of the command", "net_graph \"0\"\nnet_graphpos \"1\"\n",
         [](ConfigBuffer& b) { b.change("net_graph", "1"); },
         "net_graph \"1\"\nnet_graphpos \"1\"\n"},
        {"change replaces every line of the command", "rate \"1\"\nx\nrate \"2\"\n",
         [](ConfigBuffer& b) { b.change("rate", "9999"); }, "rate \"9999\"\nx\nrate \"9999\"\n"},
        {"name alone is a line of the command", "hideradar\n",
         [](ConfigBuffer& b) { b.change("hideradar", "1"); }, "hideradar \"1\"\n"},
        {"empty value becomes a blank", "", [](ConfigBuffer& b) { b.change("name", ""); },
         "name \" \""},
        {"appended line has no break after it", "a\nb\n",
         [](ConfigBuffer& b) { b.change("name", "Player"); }, "a\nb\nname \"Player\""},
        {"append then replace ends with CR LF", "a\nrate \"1\"\n",
         [](ConfigBuffer& b) {
             // The load gives the slots a, rate and an empty one. The first change appends name as
             // the fourth slot, with no break after it. The second replaces rate in place but
             // still adds an empty fifth slot, so name now gets a break, the file's own LF.
             b.change("name", "P");
             b.change("rate", "2");
         },
         "a\nrate \"2\"\nname \"P\"\n"},
        {"case-sensitive command match", "Rate \"1\"\n",
         [](ConfigBuffer& b) { b.change("rate", "2"); }, "Rate \"1\"\nrate \"2\""},
        {"dropLines matches substrings", "hideradar \"1\"\nbind \"h\" \"hideradar\"\nx\n",
         [](ConfigBuffer& b) { b.dropLines("hideradar"); }, "x\n"},
        {"dropLines of empty text matches nothing", "x\n", [](ConfigBuffer& b) { b.dropLines(""); },
         "x\n"},
        {"dropLines finds a line set by change", "a\n",
         [](ConfigBuffer& b) {
             // The new line exists only in memory at this point; emptying it leaves the slots a,
             // empty, empty, which are written as "a\n".
             b.change("hideradar", "1");
             b.dropLines("hideradar");
         },
         "a\n"},
        {"dropLines finds a line whose CR went at load", "hide\rradar\nx\n",
         [](ConfigBuffer& b) { b.dropLines("hideradar"); }, "x\n"},
        {"mixed line ends follow the first", "a\r\nb\nc\r\nd", nullptr, "a\r\nb\r\nc\r\nd\r\n"},
        {"a CR LF file stays CR LF", "a\r\nrate \"1\"\r\n",
         [](ConfigBuffer& b) {
             // Replacing first and appending second leaves name in the last slot, so here it ends
             // without a break, unlike the case above that appends first.
             b.change("rate", "2");
             b.change("name", "P");
         },
         "a\r\nrate \"2\"\r\nname \"P\""},
        {"a file without a line break gets CR LF", "",
         [](ConfigBuffer& b) {
             // With no break in the file to copy, the one between the two lines falls back to CR
             // LF.
             b.change("rate", "2");
             b.change("name", "P");
         },
         "rate \"2\"\r\nname \"P\""},
        {"an unterminated quote in an LF file stays byte for byte", "r_traceglow \"0\nrate \"1\"\n",
         [](ConfigBuffer& b) { b.change("rate", "2"); }, "r_traceglow \"0\nrate \"2\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BufferFixture f;
        f.dir.write("config.cfg", c.input);
        ASSERT_TRUE(f.buffer.load());
        // Calling an empty std::function throws, so cases without an edit must skip the call.
        if (c.edit)
            c.edit(f.buffer);
        ASSERT_TRUE(f.buffer.save());
        EXPECT_EQ(f.onDisk(), c.expected);
        EXPECT_TRUE(f.loadFailures.empty());
    }
}

// A save keeps the buffer instead of reading the file back; it must hold exactly what that read
// would give, also when a line written splits, ends the text or is an empty-key binding.
TEST(ConfigBuffer, SaveLeavesWhatAFreshLoadWouldGive) {
    // The awkward cases turn on how written text reads back. The value "1\r\n2\r3" contains a
    // break, so one changed line becomes two when read, the second without its lone CR. A line
    // starting with ctrl-z ends the text there, and a binding with an empty key is emptied by a
    // load; the saved buffer has to show the same.
    const std::vector<SaveCase> cases = {
        {"plain edits", "a\n\nrate \"1\"\nb", [](ConfigBuffer& b) { b.change("rate", "2"); }, ""},
        {"appended line", "a\r\n", [](ConfigBuffer& b) { b.change("name", "P"); }, ""},
        {"dropped lines", "x\nhideradar\ny\n", [](ConfigBuffer& b) { b.dropLines("hide"); }, ""},
        {"value with line breaks", "a\n", [](ConfigBuffer& b) { b.change("say", "1\r\n2\r3"); },
         ""},
        {"change writes an empty-key binding", "a\n",
         [](ConfigBuffer& b) { b.change("bind \"\"", "oops"); }, ""},
        {"line that starts with ctrl-z once its CR is gone", "a\n\r\x1a b\nc\n", nullptr, ""},
        {"name starting with ctrl-z", "a\n", [](ConfigBuffer& b) { b.change("\x1a", "z"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BufferFixture f;
        f.dir.write("config.cfg", c.input);
        f.buffer.load();
        if (c.edit)
            c.edit(f.buffer);
        ASSERT_TRUE(f.buffer.save());
        ConfigBuffer fresh(f.paths);  // a load of its own: this buffer would keep its lines
        ASSERT_TRUE(fresh.load());
        // Compares slots, empty ones included. In the first case the disk holds a, rate and b, so
        // a fresh load has four slots, and the saved buffer must have closed the gap of the blank
        // line and the slot its change added.
        EXPECT_EQ(f.buffer.lines(), fresh.lines());
    }
}

// A load of the file the buffer already holds may keep the lines instead of reading them again;
// it must read them whenever anything else has written the file, however soon, or the buffer has
// been edited since.
TEST(ConfigBuffer, LoadReadsAgainWhatChangedSinceTheLastLoadOrSave) {
    namespace fs = std::filesystem;
    // The step in between gets the whole fixture, not just the buffer, because some cases act on
    // the disk and others on unsaved lines.
    struct Case {
        const char* name;
        std::function<void(BufferFixture&)> meanwhile;
        std::string expected;
    };
    // The save leaves 18 bytes, and the second case writes 18 other bytes straight away, so
    // neither the size nor a coarse file time is enough to notice it. The first case expects a CR
    // LF at the end that the disk does not have: the load adds the empty last slot, which gives
    // name its break.
    const std::vector<Case> cases = {
        {"nothing changed", nullptr, "rate \"2\"\r\nname \"A\"\r\n"},
        {"rewritten in place, same size, at once",
         [](BufferFixture& f) { f.dir.write("config.cfg", "rate \"3\"\r\nname \"B\""); },
         "rate \"3\"\r\nname \"B\"\r\n"},
        {"replaced by another file",
         [](BufferFixture& f) {
             // A rename puts a different file under the same name without writing into the old
             // one.
             f.dir.write("other.cfg", "x\n");
             fs::rename(f.dir.path() / "other.cfg", f.dir.path() / "config.cfg");
         },
         "x\n"},
        {"buffer edited, not saved", [](BufferFixture& f) { f.buffer.change("rate", "9"); },
         "rate \"2\"\r\nname \"A\"\r\n"},
        {"line dropped, not saved", [](BufferFixture& f) { f.buffer.dropLines("name"); },
         "rate \"2\"\r\nname \"A\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BufferFixture f;
        f.dir.write("config.cfg", "rate \"1\"\r\n");
        ASSERT_TRUE(f.buffer.load());
        f.buffer.change("rate", "2");
        f.buffer.change("name", "A");
        ASSERT_TRUE(f.buffer.save());
        if (c.meanwhile)
            c.meanwhile(f);
        ASSERT_TRUE(f.buffer.load());
        EXPECT_EQ(f.buffer.serialized(), c.expected);
        // A second look with nothing changed in between gives the same.
        ASSERT_TRUE(f.buffer.load());
        EXPECT_EQ(f.buffer.serialized(), c.expected);
    }
}

// A save keeps the index too, whether its lines stayed in their slots (only the slots that
// changes took at the end were empty) or moved up over emptied ones.
TEST(ConfigBuffer, LookUpsAfterASaveFindEveryLineWhereverItWent) {
    // A load of three lines gives slots 0 to 3, the last one empty. Dropping the middle line
    // empties slot 1, so the save moves c from slot 2 to slot 1, and an index still pointing at
    // slot 2 would miss it.
    const std::vector<SaveCase> cases = {
        {"replaced in place", "a 1\nb 2\nc 3\n",
         [](ConfigBuffer& b) {
             b.change("b", "5");
             b.change("a", "6");
         },
         ""},
        {"appended after a replaced one", "a 1\nb 2\nc 3\n",
         [](ConfigBuffer& b) {
             // Replacing b adds the empty slot 4 and appending d takes slot 5. The save closes up
             // the empty slots, so d moves from 5 to 3 and the index has to follow.
             b.change("b", "5");
             b.change("d", "4");
         },
         ""},
        {"last line dropped", "a 1\nb 2\nc 3\n", [](ConfigBuffer& b) { b.dropLines("c 3"); }, ""},
        {"middle line dropped", "a 1\nb 2\nc 3\n", [](ConfigBuffer& b) { b.dropLines("b 2"); }, ""},
        {"blank line in the file", "a 1\n\nb 2\n", [](ConfigBuffer& b) { b.change("b", "5"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BufferFixture f;
        f.dir.write("config.cfg", c.input);
        f.buffer.load();
        f.buffer.readValue("a");  // the index is built before the edits
        c.edit(f.buffer);
        ASSERT_TRUE(f.buffer.save());
        for (int round = 0; round < 2; ++round) {
            ConfigBuffer fresh(f.paths);
            fresh.load();
            // Names that the case does not contain are asked for too: both buffers must answer
            // with an empty value, so a stale index entry for a dropped line shows up here.
            for (const char* name : {"a", "b", "c", "d"})
                EXPECT_EQ(f.buffer.readValue(name), fresh.readValue(name)) << name << round;
            EXPECT_EQ(f.buffer.extent(), fresh.extent());
            // A second round of changes starts from the saved state.
            f.buffer.change("c", "9");
            f.buffer.change("e", "8");
            ASSERT_TRUE(f.buffer.save());
        }
        const std::vector<std::string> kept = f.buffer.lines();
        f.buffer.load();
        EXPECT_EQ(kept, f.buffer.lines());
    }
}

// Look-ups go through an index by first word; they must still find exactly the command's lines
// among many lines that share that word, and keep finding them as changes add lines.
TEST(ConfigBuffer, LookUpsAmongLinesSharingAFirstWord) {
    BufferFixture f;
    std::string input;
    // Makes 1000 lines with only two first words, so finding the first word alone still leaves 500
    // candidates to tell apart.
    for (int i = 0; i < 500; ++i)
        input += "bind \"k" + std::to_string(i) + "\" \"+attack\"\nsetinfo s" + std::to_string(i) +
                 " \"" + std::to_string(i) + "\"\n";
    input += "bind \"k7\" \"second\"\nsetinfo\nsetinfo lefthand\n";
    f.dir.write("config.cfg", input);
    f.buffer.load();
    EXPECT_EQ(f.buffer.readValue("bind \"k7\""), "+attack");  // the first of two
    EXPECT_EQ(f.buffer.readValue("setinfo s499"), "499");
    // s49 is the beginning of s490 to s499, so the whole name has to match, not just its start.
    EXPECT_EQ(f.buffer.readValue("setinfo s49"), "49");
    EXPECT_EQ(f.buffer.readValue("bind \"k1000\""), "");
    f.buffer.change("bind \"k7\"", "x");  // both lines
    f.buffer.change("setinfo lefthand", "1");
    for (int i = 0; i < 300; ++i) f.buffer.change("new" + std::to_string(i), "v");  // grows
    f.buffer.change("new5", "w");
    // The closing quote limits the match to the key k3; without it k30 to k39 and k300 to k399
    // would be dropped as well.
    f.buffer.dropLines("k3\"");
    f.buffer.change("bind \"k3\"", "back");
    EXPECT_EQ(f.buffer.readValue("new5"), "w");
    EXPECT_EQ(f.buffer.readValue("new299"), "v");
    EXPECT_EQ(f.buffer.readValue("bind \"k3\""), "back");
    ASSERT_TRUE(f.buffer.save());
    const std::vector<std::string> lines = splitConsoleLines(f.onDisk());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "bind \"k7\" \"x\""), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "setinfo lefthand \"1\""), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "setinfo"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "new5 \"w\""), 1);
    EXPECT_EQ(lines.back(), "bind \"k3\" \"back\"");
    // The input has 1003 lines. Dropping k3 leaves 1002, the new names add 300, and setting k3
    // again appends one: 1303. The other changes replace lines in place, so they add nothing.
    EXPECT_EQ(lines.size(), 1000u + 2 + 300 + 1);
}

// The extent counts slots, not filled lines: three loaded lines give four, and each change here
// adds one whether it replaces or appends.
TEST(ConfigBuffer, ExtentFollowsLoadsAndChanges) {
    BufferFixture f;
    EXPECT_EQ(f.buffer.extent(), 0);
    f.dir.write("config.cfg", "a\r\nb\r\nc\r\n");
    f.buffer.load();
    EXPECT_EQ(f.buffer.extent(), 4);
    EXPECT_EQ(f.buffer.lines()[3], "");
    f.buffer.change("b", "x");  // replaces a line, still takes a slot
    EXPECT_EQ(f.buffer.extent(), 5);
    f.buffer.change("name", "P");  // appends into the slot it just added
    EXPECT_EQ(f.buffer.extent(), 6);
    EXPECT_EQ(f.buffer.lines()[5], "name \"P\"");
    EXPECT_EQ(f.buffer.lines()[4], "");

    // A load starts the count afresh: from six slots down to the single empty one of an empty
    // file.
    f.dir.write("config.cfg", "");
    f.buffer.load();
    EXPECT_EQ(f.buffer.extent(), 1);
}

TEST(ConfigBuffer, ReadValueReadsTheValueAsTheGameDoes) {
    BufferFixture f;
    f.dir.write("config.cfg",
                "con_color \"255 160 0\"\ndrawradar \" \"\nshort x\nbare\nrate \"1\"\nrate \"2\"\n"
                "name Player\nmax_shells 120\nfps_max  100 // frames\nsensitivity \"2.4\";echo hi\n"
                "hud_fastswitch 1;echo\nopen \"no closing quote\nempty \"\"\nquiet //\n");
    f.buffer.load();
    // A quoted value runs to its closing quote, or to the end of the line if there is none; an
    // unquoted one stops at a blank or a semicolon, and a comment is no value. The first of two
    // rate lines wins. A bare name, an empty value and an absent command all read as "", so a
    // caller cannot tell them apart.
    const std::pair<const char*, const char*> cases[] = {
        {"con_color", "255 160 0"},
        {"drawradar", " "},
        {"short", "x"},
        {"bare", ""},
        {"rate", "1"},
        {"absent", ""},
        {"con", ""},
        {"name", "Player"},
        {"max_shells", "120"},
        {"fps_max", "100"},
        {"sensitivity", "2.4"},
        {"hud_fastswitch", "1"},
        {"open", "no closing quote"},
        {"empty", ""},
        {"quiet", ""},
    };
    for (const auto& [command, value] : cases) {
        SCOPED_TRACE(command);
        EXPECT_EQ(f.buffer.readValue(command), value);
    }
}

TEST(ConfigBuffer, FailedLoadReportsKeepsBufferAndStillDropsEmptyBinds) {
    BufferFixture f;
    f.dir.write("config.cfg", "name \"Me\"\n");
    f.buffer.load();
    f.paths.configFile = "missing.cfg";
    EXPECT_FALSE(f.buffer.load());
    ASSERT_EQ(f.loadFailures.size(), 1u);
    // The message names the file that failed and why.
    EXPECT_EQ(f.loadFailures[0],
              "Could not read \"" + f.dir.dirText() + "missing.cfg\": No such file or directory.");
    EXPECT_EQ(f.buffer.readValue("name"), "Me");
    EXPECT_EQ(f.buffer.extent(), 2);

    // The failure handler (the Open command) may itself load a file; empty binds go either way.
    f.buffer.setLoadFailureHandler([&](const Message&) {
        f.paths.configFile = "other.cfg";
        f.dir.write("other.cfg", "x\n");
        f.buffer.load();
        // Added after the inner load has finished its own clearing, so only the outer load, once
        // this handler returns, can empty it. If it did not, the binding would show up in the text
        // compared below.
        f.buffer.change("bind \"\"", "oops");
    });
    f.paths.configFile = "missing.cfg";
    f.buffer.load();
    EXPECT_EQ(f.buffer.serialized(), "x\n");
}

// On Linux, opening a folder for reading can succeed and only the read fails, so an open that
// worked does not prove there is a file.
TEST(ConfigBuffer, SomethingElseThanAFileIsAFailedLoad) {
    const struct {
        const char* what;
        std::function<bool(const std::filesystem::path&)> make;  // false: could not be made
    } cases[] = {
        {"folder", [](const auto& path) { return std::filesystem::create_directory(path); }},
#ifndef _WIN32
        // Opened as a file, a pipe would wait for a writer for ever. (Windows keeps its pipes
        // outside the folders.)
        {"pipe", [](const auto& path) { return mkfifo(path.c_str(), 0600) == 0; }},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BufferFixture f;
        ASSERT_TRUE(c.make(f.dir.path() / "config.cfg"));
        EXPECT_FALSE(f.buffer.load());
        EXPECT_EQ(f.loadFailures.size(), 1u);
    }
}

TEST(ConfigBuffer, FailedSaveLeavesOldFileAndDoesNotReload) {
    BufferFixture f;
    f.dir.write("config.cfg", "name \"Old\"\r\n");
    f.buffer.load();
    f.buffer.change("name", "New");
    // Without a further option this call replaces the permissions, so no write bit is left.
    std::filesystem::permissions(
        f.dir.path() / "config.cfg",
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_FALSE(f.buffer.save());
    ASSERT_EQ(f.saveFailures.size(), 1u);
    EXPECT_NE(f.saveFailures[0].find("config.cfg"), std::string::npos);
    EXPECT_EQ(f.onDisk(), "name \"Old\"\r\n");
    EXPECT_EQ(f.buffer.readValue("name"), "New");  // no reload after a failed save

    // A vanished game folder fails the same way and leaves nothing behind.
    f.paths.gameDir =
        f.dir.dirText() + "gone" + std::string(1, std::filesystem::path::preferred_separator);
    EXPECT_FALSE(f.buffer.save());
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "gone"));
}

// Writing a new file and renaming it over config.cfg would replace the link with a plain file and
// leave the real one old; the two checks at the end catch both.
TEST(ConfigBuffer, SaveWritesThroughALinkedConfig) {
    BufferFixture f;
    f.dir.write("real/config.cfg", "name \"Old\"\r\n");
    if (!test::makeLink(test::LinkKind::Symbolic, f.dir.path() / "real" / "config.cfg",
                        f.dir.path() / "config.cfg"))
        GTEST_SKIP() << test::kNoLink;
    f.buffer.load();
    f.buffer.change("name", "New");
    ASSERT_TRUE(f.buffer.save());
    EXPECT_TRUE(std::filesystem::is_symlink(f.dir.path() / "config.cfg"));
    EXPECT_EQ(f.dir.read("real/config.cfg"), "name \"New\"\r\n");
}

TEST(ConfigBuffer, AFileThatDidNotLoadIsNeverWritten) {
    BufferFixture f;
    f.dir.write("config.cfg", "name \"Mine\"\n");
    // Before any load, and after a failed load of that very file.
    EXPECT_FALSE(f.buffer.save());
    f.dir.write("other.cfg", "name \"Other\"\n");
    f.paths.configFile = "other.cfg";
    ASSERT_TRUE(f.buffer.load());
    // Changing the path loads nothing: the buffer still holds the lines of other.cfg, and saving
    // them here would overwrite the user's own file.
    f.paths.configFile = "config.cfg";
    EXPECT_FALSE(f.buffer.save());  // holds another file's lines
    // A load that fails (the file is away for a moment) leaves the buffer holding nothing of it.
    std::filesystem::rename(f.dir.path() / "config.cfg", f.dir.path() / "away.cfg");
    EXPECT_FALSE(f.buffer.load());
    std::filesystem::rename(f.dir.path() / "away.cfg", f.dir.path() / "config.cfg");
    EXPECT_FALSE(f.buffer.save());
    EXPECT_EQ(f.onDisk(), "name \"Mine\"\n");
    ASSERT_EQ(f.saveFailures.size(), 3u);
    EXPECT_NE(f.saveFailures[0].find("could not read it"), std::string::npos);
}

TEST(ConfigBuffer, AWriteTheDiskRefusesIsReportedWithItsReason) {
    BufferFixture f;
    f.dir.write("config.cfg", "name \"Old\"\r\n");
    f.buffer.load();
    // One mebibyte of text, 1,048,576 bytes, against the limit of 65,536 set below, so the write
    // is bound to hit it. The signal must be ignored because by default it ends the process;
    // ignored, the write fails with an error instead.
    f.buffer.change("say", std::string(1 << 20, 'x'));
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file size limit to stand in for a full disk";
#else
    // A file size limit stands in for a full disk: the write itself fails.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit goes down. The hard limit stays, so the process may raise the soft one
    // back without special rights.
    small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = f.buffer.save();
    // The limit is restored before anything is checked, because a failing ASSERT returns at once
    // and would leave the later tests with it.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    ASSERT_EQ(f.saveFailures.size(), 1u);
    EXPECT_NE(f.saveFailures[0].find("File too large"), std::string::npos) << f.saveFailures[0];
    EXPECT_EQ(f.onDisk(), "name \"Old\"\r\n");
#endif
}

TEST(ConfigBuffer, OnlyALoadThatEmptiedALineCountsAsDropped) {
    BufferFixture f;
    f.dir.write("config.cfg", "bind \"a\" \"+jump\"\n");
    f.buffer.load();
    EXPECT_FALSE(f.buffer.droppedOnLoad());
    f.dir.write("config.cfg", "bind \"\" \"+jump\"\nbind \"a\" \"+jump\"\n");
    f.buffer.load();
    EXPECT_TRUE(f.buffer.droppedOnLoad());
}

TEST(ConfigBuffer, LongConfigKeepsEveryLine) {
    BufferFixture f;
    std::string input, expected;
    for (int i = 0; i < 1000; ++i) {
        const std::string line =
            "alias \"cmd" + std::to_string(i) + "\" \"say " + std::to_string(i) + "\"";
        input += line + "\n";
        expected += line + "\n";
    }
    f.dir.write("config.cfg", input);
    f.buffer.load();
    for (int i = 0; i < 27; ++i) f.buffer.change("opt" + std::to_string(i), std::to_string(i));
    ASSERT_TRUE(f.buffer.save());
    const std::string disk = f.onDisk();
    EXPECT_EQ(disk.substr(0, expected.size()), expected);
    EXPECT_NE(disk.find("opt26 \"26\""), std::string::npos);
    // The load gives 1001 slots and 27 appended lines make 1028. The save closes the empty slot
    // between old and new lines and ends with an empty one again, so the count stays the same.
    EXPECT_EQ(f.buffer.extent(), 1000 + 27 + 1);
}

TEST(ConfigBuffer, BytesRoundTripUnchanged) {
    BufferFixture f;
    // The byte f6 is a Latin-1 letter and not valid UTF-8, while e2 82 ac is one UTF-8 character.
    // Decoding the file as either encoding could damage the other line, so text has to pass
    // through as plain bytes.
    const std::string latin1 = "name \"J\xf6rg\"\r\nsay \"\xe2\x82\xac\"\r\n";
    f.dir.write("config.cfg", latin1);
    f.buffer.load();
    ASSERT_TRUE(f.buffer.save());
    EXPECT_EQ(f.onDisk(), latin1);
}

// Someone else writes the file between a load and a save (the game at its exit, another window, a
// text editor): the save keeps their lines and lays this buffer's changes on them.
TEST(ConfigBufferOnDisk, ASaveAfterSomeoneElseWroteMergesTheirLinesWithTheChangesMadeHere) {
    struct Case {
        const char* name;
        std::string theirs;  // what the other writer leaves; "" removes the file
        int keepMine;        // the answer to the conflict question; -1: none is expected
        std::string saved;
    };
    // Here: name changed to "Me", the line x dropped.
    const Case cases[] = {
        {"their new line and their change of another line stay", "a2\nname \"Old\"\nx\ny\n", -1,
         "a2\nname \"Me\"\ny\n"},
        {"the same change on both sides is no conflict", "a\nname \"Me\"\nx\n", -1,
         "a\nname \"Me\"\n"},
        {"a line dropped here that they changed stays theirs", "a\nname \"Old\"\nx changed\n", -1,
         "a\nname \"Me\"\nx changed\n"},
        {"both changed the name: keep mine", "a\nname \"Them\"\nx\n", 1, "a\nname \"Me\"\n"},
        {"both changed the name: reload", "a\nname \"Them\"\nx\n", 0, "a\nname \"Them\"\n"},
        {"they removed the file: the changes go into a new one", "", -1, "name \"Me\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BufferFixture f;
        f.dir.write("config.cfg", "a\nname \"Old\"\nx\n");
        std::vector<std::string> asked;
        f.buffer.setConflictHandler([&](const std::string& path) {
            asked.push_back(path);
            // The answer settles only the line both sides changed. With 0 their name "Them" stays,
            // yet x is still dropped, since they had left that line alone.
            return c.keepMine == 1;
        });
        ASSERT_TRUE(f.buffer.load());
        f.buffer.change("name", "Me");
        f.buffer.dropLines("x");
        // Unsaved edits made here do not count as a change on disk.
        EXPECT_FALSE(f.buffer.changedOnDisk());
        if (c.theirs.empty())
            std::filesystem::remove(toPath(f.dir.file("config.cfg")));
        else
            f.dir.write("config.cfg", c.theirs);
        EXPECT_TRUE(f.buffer.changedOnDisk());
        // The save lays the changes on the file as it is now, not on the one loaded. When the file
        // is gone, only name "Me" is written: the line a was loaded but not changed here, so it
        // does not come back.
        ASSERT_TRUE(f.buffer.save());
        EXPECT_EQ(f.onDisk(), c.saved);
        EXPECT_EQ(asked.size(), c.keepMine < 0 ? 0u : 1u);
        if (!asked.empty()) {
            EXPECT_EQ(asked[0], f.dir.file("config.cfg"));
        }
        EXPECT_TRUE(f.saveFailures.empty());
        // The buffer holds what it wrote; the next save starts from there.
        EXPECT_FALSE(f.buffer.changedOnDisk());
        // Compared line by line, because an appended last line has no break on disk while the
        // buffer's text may end with one.
        EXPECT_EQ(splitConsoleLines(f.buffer.serialized()), splitConsoleLines(c.saved));
    }
}

TEST(ConfigBufferOnDisk, AFileRewrittenWithTheSameBytesIsNoChange) {
    BufferFixture f;
    f.dir.write("config.cfg", "name \"Old\"\n");
    ASSERT_TRUE(f.buffer.load());
    f.buffer.change("name", "Me");
    f.dir.write("config.cfg", "name \"Old\"\n");  // a new time, the same bytes
    EXPECT_FALSE(f.buffer.changedOnDisk());
    bool asked = false;
    // This is an assignment, not a comparison: it records that the question was asked and answers
    // that the changes made here win.
    f.buffer.setConflictHandler([&](const std::string&) { return asked = true; });
    ASSERT_TRUE(f.buffer.save());
    EXPECT_FALSE(asked);
    EXPECT_EQ(f.onDisk(), "name \"Me\"\n");
}

}  // namespace
}  // namespace zephlin
