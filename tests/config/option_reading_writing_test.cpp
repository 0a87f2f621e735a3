/*
 * Puts the option reader and writer through real config files and checks the model after a load
 * and the file after a save. A load goes from file to ConfigBuffer to OptionModel; a save goes
 * from the model into the buffer and then to disk. Where a file's value has no exact counterpart
 * in a control, the model marks the option as kept, and a save then leaves its lines alone until
 * the user changes that option or a new load decides again. Editor joins these parts for the
 * tests, and the fixtures supply whole configs.
 */
#include "config/option_reader.h"
#include "config/option_writer.h"

#include <algorithm>

#include "config/whole_number.h"

#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

// EXPECT is used because gtest's ASSERT macros need a function that returns void. A missing
// fixture therefore fails the test, yet the caller goes on with whatever bytes holds.
std::string fixture(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(readFileBytes(std::string(ZEPHLIN_FIXTURES) + "/options/" + name, bytes)) << name;
    return bytes;
}

std::vector<std::string> linesOf(const std::string& bytes) {
    // The lines come back without their line breaks, so tests that care about those compare file()
    // instead.
    return splitConsoleLines(bytes);
}

// One test's config file with what is needed to load and save it. Members are built in the order
// of declaration, and that order matters: paths takes its folder from dir, and buffer is built on
// paths. Tests later change paths.configFile and expect the buffer to follow. The failure handler
// captures this, so an Editor must stay at the address where it was built.
struct Editor {
    test::TempDir dir;
    GamePaths paths{"", dir.dirText(), "config.cfg"};
    ConfigBuffer buffer{paths};
    test::ScriptedDialogs dialogs;
    OptionModel model;
    std::vector<std::string> saveFailures;

    explicit Editor(const std::string& config = "") {
        dir.write("config.cfg", config);
        buffer.setSaveFailureHandler(
            [this](const Message& m) { saveFailures.push_back(Texts()(m)); });
    }
    bool load() { return loadOptionsFromConfig(model, buffer, dialogs); }
    bool save() { return saveOptions(model, buffer); }
    std::string file() const { return dir.read("config.cfg"); }
    std::vector<std::string> lines() const { return linesOf(file()); }
    // Reads the file anew before looking up the command, so the answer is what reached the disk. A
    // test about unsaved buffer changes must call buffer.readValue itself.
    std::string value(const std::string& command) {
        buffer.load();
        return buffer.readValue(command);
    }
};

// No line exists to be replaced, so each written option is appended, and the order of the lines
// shows the order of the writers' changes.
TEST(SaveOptions, StartingStateOnEmptyFileWritesTheListedLinesInOrder) {
    Editor e;
    ASSERT_TRUE(e.save());
    std::string expected;
    for (const std::string& line : linesOf(fixture("starting_state.cfg"))) {
        if (!expected.empty())
            expected += "\r\n";
        expected += line;
    }
    // The last line was appended by the last change, so no line break follows it.
    EXPECT_EQ(e.file(), expected);
}

// One save without a load before it. The model therefore knows nothing of config: it holds its
// starting state plus edit, and config only shows which old lines are replaced, dropped or left. A
// null edit saves the starting state.
struct SaveCase {
    const char* name;
    std::string config;
    std::function<void(OptionModel&)> edit;
    std::vector<std::string> present;  // lines the file must hold
    std::vector<std::string> absent;   // substrings no line may hold
};

TEST(SaveOptions, ControlsReachTheFile) {
    // In the first case p12_01 needs two commands: net_graphpos goes from 2 to 1 on its existing
    // line, and net_graph "1" is added because the file has none. Cases that expect an old value,
    // such as name "Old", show that some controls write nothing when they are empty or hold no
    // usable value. The hostage box differs: emptied, it writes a single blank.
    const std::vector<SaveCase> cases = {
        {"netgraph right replaces the position line in place",
         "net_graphpos \"2\"\nx\n",
         [](OptionModel& m) { m.choose("p12_01"); },
         {"net_graphpos \"1\"", "net_graph \"1\""},
         {}},
        {"hidden radar drops every drawradar line, bindings too",
         "drawradar \" \"\nbind \"r\" \"drawradar\"\n",
         [](OptionModel& m) { m.choose("p9_1"); },
         {"hideradar \" \""},
         {"drawradar"}},
        {"shells box gives both commands",
         "",
         [](OptionModel& m) { m.setText("c1edit", "120"); },
         {"max_shells \"120\"", "max_smokepuffs \"120\""},
         {}},
        {"typed hostage penalty",
         "",
         [](OptionModel& m) { m.setText("hostag", "3"); },
         {"mp_hostagepenalty \"3\""},
         {}},
        {"emptied hostage penalty is a blank",
         "",
         [](OptionModel& m) { m.setText("hostag", ""); },
         {"mp_hostagepenalty \" \""},
         {}},
        {"disable wins over the box",
         "",
         [](OptionModel& m) {
             // The box is filled first and Disable chosen after it, so the typed 3 must not reach
             // the file.
             m.setText("hostag", "3");
             m.choose("hdisable");
         },
         {"mp_hostagepenalty \"0\""},
         {"mp_hostagepenalty \"3\""}},
        {"reset time",
         "",
         [](OptionModel& m) { m.setText("fresh", "20"); },
         {"sv_restartround \"20\""},
         {}},
        {"swatch sets the colour",
         "",
         [](OptionModel& m) { m.pressSwatch("s4"); },
         {"con_color \"0 255 0\""},
         {}},
        {"number box text is written as typed",
         "",
         [](OptionModel& m) { m.setText("freeze", "1.5"); },
         {"mp_freezetime \"1.5\""},
         {}},
        {"message box that is no number writes 0",
         "",
         [](OptionModel& m) { m.setText("msg_chat", "abc"); },
         {"hud_saytext_time \"0\""},
         {}},
        {"empty name is not written",
         "name \"Old\"\n",
         [](OptionModel& m) { m.setText("name", ""); },
         {"name \"Old\""},
         {}},
        {"shells box reading none is not written",
         "max_shells \"7\"\n",
         [](OptionModel& m) { m.setText("c1edit", "none"); },
         {"max_shells \"7\""},
         {}},
        {"rotation in minutes",
         "",
         [](OptionModel& m) { m.setText("rotate", "20"); },
         {"mp_timelimit \"20\"", "mp_maxrounds \"0\""},
         {}},
        {"rotation in rounds",
         "",
         [](OptionModel& m) { m.setText("rounds", "12"); },
         {"mp_maxrounds \"12\"", "mp_timelimit \"0\""},
         {}},
        {"decals go under the game's name; an old r_decal line stays",
         "r_decal \"300\"\n",
         [](OptionModel& m) { m.setSlider("dec_t", 200); },
         {"r_decals \"200\"", "r_decal \"300\""},
         {}},
        {"a choice pair with neither chosen is not written",
         "mp_autokick \"1\"\n",
         nullptr,
         {"mp_autokick \"1\""},
         {}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e(c.config);
        if (c.edit)
            c.edit(e.model);
        ASSERT_TRUE(e.save());
        const auto lines = e.lines();
        for (const std::string& want : c.present) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want;
        }
        // A wanted line has to match in full, but a banned text may not occur anywhere in a line.
        // This is what catches bind "r" "drawradar", where the command is only the bound action.
        for (const std::string& banned : c.absent) {
            for (const std::string& line : lines)
                EXPECT_EQ(line.find(banned), std::string::npos) << line;
        }
    }
}

// 25000 matches no entry of the rate list, so the index is -1 and the save must not turn it into a
// listed rate. Picking entry 5 ends this, and its 9999 is written.
TEST(SaveOptions, UnknownRateFromTheFileIsKeptUntilTheUserPicks) {
    Editor e("rate \"25000\"\n");
    e.load();
    EXPECT_EQ(e.model.rateIndex(), -1);
    ASSERT_TRUE(e.save());
    EXPECT_EQ(e.value("rate"), "25000");
    e.model.setRateIndex(5);
    ASSERT_TRUE(e.save());
    EXPECT_EQ(e.value("rate"), "9999");
}

TEST(SaveOptions, FailedClientSaveStopsBeforeServerOptions) {
    Editor e("x\n");
    // A folder in place of the temporary file's target makes the write fail.
    e.paths.configFile = "sub";
    std::filesystem::create_directory(e.dir.path() / "sub");
    // The failure is both returned and told once through the handler; a second message would mean
    // that saving went on after the first failed write.
    EXPECT_FALSE(e.save());
    EXPECT_EQ(e.saveFailures.size(), 1u);
}

// Save CFG writes the file once; what it writes must be what the client writer's save followed by
// the server writer's load, changes and save would leave, byte for byte.
TEST(SaveOptions, OneWriteGivesTheBytesOfTwoSaves) {
    // The configs differ in what is hard about splitting and joining lines: empty lines, LF alone,
    // a CR inside a word, a control character after a CR, and a missing last line break. The blank
    // after \x1a also ends the escape, which would otherwise take in further hex digits.
    const std::pair<const char*, std::string> configs[] = {
        {"empty", ""},
        {"game written", fixture("game_written.cfg")},
        {"blank lines and LF only", "rate \"1\"\n\n\nname \"A\"\nbind \"x\" \"drawradar\"\n"},
        {"empty-key binds and a lone CR",
         "bind \"\" \"+jump\"\nbi\rnd '' \"x\"\nhideradar \" \"\n"},
        {"ctrl-z after a CR", "name \"B\"\n\r\x1a tail\nrate \"2\"\n"},
        {"no final line break", "mp_autokick \"1\"\r\nsetinfo dm \"1\""},
    };
    for (const auto& [label, config] : configs) {
        SCOPED_TRACE(label);
        Editor once(config), twice(config);
        // Both editors get the same edits, so a difference can only come from the way of saving.
        for (Editor* e : {&once, &twice}) {
            e->model.choose("p9_1");  // hide the radar: drops lines between the two writers
            e->model.setText("name", "Gordon");
        }
        ASSERT_TRUE(once.save());
        ASSERT_TRUE(writeClientOptions(twice.model, twice.buffer));
        ASSERT_TRUE(writeServerOptions(twice.model, twice.buffer));
        EXPECT_EQ(once.file(), twice.file());
        // The buffers must agree too, not just the files; a difference left in memory would not
        // show on disk yet.
        EXPECT_EQ(once.buffer.lines(), twice.buffer.lines());
    }
}

// before sets up the model ahead of the load, null for the starting state; check looks at it
// afterwards. noNumbers has a default, so only cases that expect a note need to give it.
struct LoadCase {
    const char* name;
    std::string config;
    std::function<void(OptionModel&)> before;
    std::function<void(const OptionModel&)> check;
    // The lines the note after the load lists: values that are no number where one is needed.
    std::vector<std::string> noNumbers = {};
};

// A missing rate, colour or setinfo line leaves its control as it was, while a missing name
// empties its box. Where the control cannot show the file's value exactly, the cases check both
// what is shown instead and that the option is kept.
TEST(loadOptionsFromConfig, SetsControlsFromTheFile) {
    const std::vector<LoadCase> cases = {
        {"lefthand 1 chooses Left", "setinfo lefthand \"1\"\n", nullptr,
         [](const OptionModel& m) { EXPECT_TRUE(m.isChosen("p1_1")); }},
        {"lefthand 0 chooses Right", "setinfo lefthand \"0\"\n",
         [](OptionModel& m) { m.choose("p1_1"); },
         [](const OptionModel& m) { EXPECT_TRUE(m.isChosen("p1_0")); }},
        {"other choice values are kept", "setinfo dm \"2\"\nsetinfo ah \"yes\"\n", nullptr,
         [](const OptionModel& m) {
             EXPECT_TRUE(m.isChosen("p2_1"));  // a number other than 0 is on
             // Text that is no number chooses neither side. For a choice pair it is kept without a
             // note, which is why this case expects no entry in noNumbers.
             EXPECT_EQ(m.chosen("setinfo ah"), "");
             EXPECT_TRUE(m.keeps("setinfo dm"));
             EXPECT_TRUE(m.keeps("setinfo ah"));
         }},
        {"no setinfo lines leave the pairs", "name \"a\"\n",
         [](OptionModel& m) {
             m.choose("p1_1");
             m.choose("p3_0");
             m.choose("p4_1");
         },
         [](const OptionModel& m) {
             EXPECT_TRUE(m.isChosen("p1_1"));
             EXPECT_TRUE(m.isChosen("p3_0"));
             EXPECT_TRUE(m.isChosen("p4_1"));
             EXPECT_TRUE(m.isChosen("p2_0"));
         }},
        {"game notation chooses too", "r_drawviewmodel \"0.000000\"\n", nullptr,
         [](const OptionModel& m) { EXPECT_TRUE(m.isChosen("p11_0")); }},
        {"netgraph 0 is hidden whatever the position", "net_graph \"0\"\nnet_graphpos \"1\"\n",
         [](OptionModel& m) { m.choose("p12_01"); },
         [](const OptionModel& m) { EXPECT_TRUE(m.isChosen("p12_0")); }},
        {"netgraph 1 with position 2 is center", "net_graph \"1\"\nnet_graphpos \"2\"\n", nullptr,
         [](const OptionModel& m) { EXPECT_TRUE(m.isChosen("p12_02")); }},
        {"netgraph 3 with position 0 is left", "net_graph \"3\"\nnet_graphpos \"0\"\n", nullptr,
         [](const OptionModel& m) { EXPECT_TRUE(m.isChosen("p12_00")); }},
        {"netgraph odd position is kept and shows the game's own right side",
         "net_graph \"1\"\nnet_graphpos \"5\"\n", nullptr,
         [](const OptionModel& m) {
             // Position 5 matches no choice. The right side is shown, and keeping the option means
             // that a save does not turn the 5 into a 1.
             EXPECT_TRUE(m.isChosen("p12_01"));
             EXPECT_TRUE(m.keeps("netgraph"));
         }},
        {"known rate", "rate \"9999\"\n", nullptr,
         [](const OptionModel& m) { EXPECT_EQ(m.rateIndex(), 5); }},
        {"rate in game notation", "rate \"3500.000000\"\n", nullptr,
         [](const OptionModel& m) { EXPECT_EQ(m.rateIndex(), 2); }},
        {"unknown rate shows no entry", "rate \"7500\"\n", nullptr,
         [](const OptionModel& m) { EXPECT_EQ(m.rateIndex(), -1); }},
        {"no rate leaves the list", "x\n", [](OptionModel& m) { m.setRateIndex(1); },
         [](const OptionModel& m) { EXPECT_EQ(m.rateIndex(), 1); }},
        {"colour of three parts", "con_color \"255 160 0\"\n", nullptr,
         [](const OptionModel& m) {
             EXPECT_EQ(m.sample(), (Rgb{255, 160, 0}));
             EXPECT_EQ(m.slider("red"), 255);
         }},
        {"colour with one blank repeats green", "con_color \"255 160\"\n", nullptr,
         [](const OptionModel& m) {
             EXPECT_EQ(m.sample(), (Rgb{255, 160, 160}));
         }},
        {"colour without blanks repeats the number", "con_color \"200\"\n", nullptr,
         [](const OptionModel& m) {
             EXPECT_EQ(m.sample(), (Rgb{200, 200, 200}));
         }},
        {"no colour leaves sliders and sample", "x\n", nullptr,
         [](const OptionModel& m) {
             EXPECT_EQ(m.sample(), kSampleStart);
             EXPECT_EQ(m.slider("red"), 1);
         }},
        {"smoke reads the first character", "fastsprites \"20\"\n", nullptr,
         [](const OptionModel& m) { EXPECT_EQ(m.slider("TrackBar2"), 2); }},
        {"puffs win over shells and clamp", "max_shells \"120\"\nmax_smokepuffs \"400\"\n", nullptr,
         [](const OptionModel& m) {
             // Two commands feed one slider: max_smokepuffs gives 400, which overrides the 120 of
             // max_shells and is cut to the upper end 300.
             EXPECT_EQ(m.slider("TrackBar1"), 300);
             EXPECT_EQ(m.text("c1edit"), "300");
         }},
        {"game notation shells keep their text", "max_shells \"120.000000\"\n", nullptr,
         [](const OptionModel& m) {
             // Slider and box part here: the slider takes the whole number 120, while the box
             // keeps the file's text. The message time boxes differ, as $10 becomes 16 there.
             EXPECT_EQ(m.text("c1edit"), "120.000000");
             EXPECT_EQ(m.slider("TrackBar1"), 120);
         }},
        {"decals clamp both controls", "r_decal \"900\"\n", nullptr,
         [](const OptionModel& m) {
             EXPECT_EQ(m.slider("dec_t"), 500);
             EXPECT_EQ(m.text("dec_e"), "500");
         }},
        {"the game's r_decals wins over the old r_decal", "r_decal \"100\"\nr_decals \"300\"\n",
         nullptr,
         [](const OptionModel& m) {
             // r_decal is read when it stands alone, as in the case above, but its 100 gives way
             // once r_decals is present.
             EXPECT_EQ(m.slider("dec_t"), 300);
             EXPECT_EQ(m.text("dec_e"), "300");
         }},
        {"hostage penalty of the file clears Disable", "mp_hostagepenalty \"3\"\n", nullptr,
         [](const OptionModel& m) {
             EXPECT_FALSE(m.isChosen("hdisable"));
             EXPECT_EQ(m.text("hostag"), "3");
         }},
        {"hostage penalty 0 chooses Disable", "mp_hostagepenalty \"0\"\n",
         [](OptionModel& m) { m.setText("hostag", "4"); },
         [](const OptionModel& m) { EXPECT_TRUE(m.isChosen("hdisable")); }},
        {"message times become plain numbers", "hud_deathnotice_time \"$10\"\n", nullptr,
         [](const OptionModel& m) { EXPECT_EQ(m.text("msg_death"), "16"); }},
        {"absent name empties the box", "x\n", [](OptionModel& m) { m.setText("name", "Old"); },
         [](const OptionModel& m) { EXPECT_EQ(m.text("name"), ""); }},
        {"C4 timer moves slider and box", "mp_c4timer \"35\"\n", nullptr,
         [](const OptionModel& m) {
             EXPECT_EQ(m.slider("TrackBar3"), 35);
             EXPECT_EQ(m.text("SpinEdit1"), "35");
         }},
        {"time limit fills minutes", "mp_timelimit \"25\"\nmp_maxrounds \"0\"\n",
         [](OptionModel& m) { m.setText("rounds", "9"); },
         [](const OptionModel& m) {
             EXPECT_EQ(m.text("rotate"), "25");
             // The 9 typed before the load goes, because only one of the two periods can be
             // filled.
             EXPECT_EQ(m.text("rounds"), "");
             EXPECT_FALSE(m.isChosen("periodtext"));
         }},
        {"max rounds fills rounds", "mp_timelimit \"0\"\nmp_maxrounds \"10\"\n", nullptr,
         [](const OptionModel& m) {
             EXPECT_EQ(m.text("rounds"), "10");
             EXPECT_FALSE(m.isChosen("periodtext"));
         }},
        {"both periods 0 leave Disable", "mp_timelimit \"0\"\nmp_maxrounds \"0\"\n", nullptr,
         [](const OptionModel& m) { EXPECT_TRUE(m.isChosen("periodtext")); }},
        {"spraypaint frequency is read back", "decalfrequency \"60.000000\"\n", nullptr,
         [](const OptionModel& m) { EXPECT_EQ(m.text("decal_f"), "60"); }},
        {"a fraction is kept and shown as the nearest whole number, without a message",
         "mp_c4timer \"35\"\nmp_roundtime \"2.5\"\nhud_deathnotice_time \"8\"\nname \"P\"\n",
         nullptr,
         [](const OptionModel& m) {
             EXPECT_EQ(m.slider("TrackBar3"), 35);
             // 2.5 is shown as 3 and kept; the whole 35 next to it is exact and needs no keeping.
             // The fraction is still a number, so load() returns true.
             EXPECT_EQ(m.slider("TrackBar4"), 3);
             EXPECT_TRUE(m.keeps("TrackBar4"));
             EXPECT_FALSE(m.keeps("TrackBar3"));
             EXPECT_EQ(m.text("msg_death"), "8");
             EXPECT_EQ(m.text("name"), "P");
         }},
        {"a value that is no number is listed, kept, and loading goes on",
         "mp_roundtime \"long\"\nmp_c4timer \"35\"\n",
         nullptr,
         [](const OptionModel& m) {
             // The 3 cannot come from the text "long". What counts is that the loader passes over
             // the value, marks it as kept and still reads mp_c4timer after it.
             EXPECT_EQ(m.slider("TrackBar4"), 3);
             EXPECT_TRUE(m.keeps("TrackBar4"));
             EXPECT_EQ(m.slider("TrackBar3"), 35);
         },
         {"mp_roundtime \"long\""}},
        {"a colour with a failing part is listed once",
         "con_color \"255 x 0\"\n",
         nullptr,
         [](const OptionModel& m) {
             // The failing middle part shows as 0 while its neighbours are read. The option is
             // kept as a whole, not part by part.
             EXPECT_EQ(m.sample(), (Rgb{255, 0, 0}));
             EXPECT_TRUE(m.keeps("red"));
         },
         {"con_color \"255 x 0\""}},
        {"a colour whose every part fails is listed once, not once a part",
         "con_color \"255+255+255\"\nrate \"x\"\n",
         nullptr,
         [](const OptionModel& m) {
             // Without a blank the whole text serves as red, green and blue and fails for each of
             // them, yet the note has it once. The rate's x is kept as well, but does not appear
             // in the note.
             EXPECT_TRUE(m.keeps("red"));
             EXPECT_EQ(m.keptValue(optionOfControl("red")), "255+255+255");
             EXPECT_TRUE(m.keeps("data"));
         },
         {"con_color \"255+255+255\""}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e(c.config);
        if (c.before)
            c.before(e.model);
        // In these cases load() returns false just when there are lines to list, and the other
        // values are read all the same.
        EXPECT_EQ(e.load(), c.noNumbers.empty());
        c.check(e.model);
        EXPECT_TRUE(e.dialogs.texts("error").empty());
        const auto reports = e.dialogs.texts("report");
        // Values that are no number come as one report, not as an error. The count is asserted
        // because back() below needs a dialog to look at.
        ASSERT_EQ(reports.size(), c.noNumbers.empty() ? 0u : 1u);
        if (!c.noNumbers.empty()) {
            EXPECT_EQ(e.dialogs.shown.back().lines, c.noNumbers);
        }
    }
}

// The file has no mp_hostagepenalty and Disable is chosen at the start, so the load puts 0 into
// the buffer. value() would reload the file first and miss it, hence the direct read.
TEST(loadOptionsFromConfig, HostageDisablePutsZeroIntoTheBufferOnly) {
    Editor e("x\n");
    e.load();
    EXPECT_EQ(e.buffer.readValue("mp_hostagepenalty"), "0");
    EXPECT_EQ(e.file(), "x\n");
}

// The model is not reset between loads. The second file has no setinfo lefthand line, so the
// choice from the first remains, while its name replaces A.
TEST(loadOptionsFromConfig, SecondFileKeepsWhatItLacks) {
    Editor e("setinfo lefthand \"1\"\nname \"A\"\n");
    e.load();
    e.dir.write("other.cfg", "name \"B\"\n");
    e.paths.configFile = "other.cfg";
    e.load();
    EXPECT_TRUE(e.model.isChosen("p1_1"));
    EXPECT_EQ(e.model.text("name"), "B");
}

// The command of an option line, or "" for other lines.
std::string optionCommandOf(const std::string& line) {
    // The list is written out here and not taken from the option table, so a new option's commands
    // must be added or their lines count as foreign. r_decal is not in it: that old line counts as
    // foreign and has to survive a save. Being static, the list is built once although the
    // function runs for many lines.
    static const std::vector<std::string> commands = {"setinfo lefthand",
                                                      "setinfo dm",
                                                      "setinfo ah",
                                                      "setinfo ghosts",
                                                      "setinfo vgui_menus",
                                                      "cl_observercrosshair",
                                                      "hud_centerid",
                                                      "drawradar",
                                                      "hideradar",
                                                      "gl_spriteblend",
                                                      "r_drawviewmodel",
                                                      "net_graph",
                                                      "net_graphpos",
                                                      "gl_monolights",
                                                      "gl_wateramp",
                                                      "fastsprites",
                                                      "max_shells",
                                                      "r_decals",
                                                      "name",
                                                      "hud_deathnotice_time",
                                                      "hud_drawhistory_time",
                                                      "hud_saytext_time",
                                                      "max_smokepuffs",
                                                      "precache",
                                                      "gl_lightholes",
                                                      "rate",
                                                      "con_color",
                                                      "decalfrequency",
                                                      "mp_flashlight",
                                                      "mp_fadetoblack",
                                                      "mp_autokick",
                                                      "mp_autoteambalance",
                                                      "mp_friendlyfire",
                                                      "mp_footsteps",
                                                      "mp_forcechasecam",
                                                      "mp_logmessages",
                                                      "mp_hostagepenalty",
                                                      "sv_airmove",
                                                      "mp_c4timer",
                                                      "mp_roundtime",
                                                      "mp_buytime",
                                                      "mp_startmoney",
                                                      "mp_freezetime",
                                                      "mp_winlimit",
                                                      "mp_limitteams",
                                                      "sv_restartround",
                                                      "mp_timelimit",
                                                      "mp_maxrounds"};
    for (const std::string& c : commands) {
        if (ConfigBuffer::isLineOf(line, c))
            return c;
    }
    return {};
}

// The lines of one command, in order.
std::vector<std::string> linesOfCommand(const std::vector<std::string>& lines,
                                        const std::string& command) {
    // Repeats stay in the result, so comparing two results also shows a line that was lost or
    // doubled.
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (ConfigBuffer::isLineOf(line, command))
            out.push_back(line);
    }
    return out;
}

// Lines that belong to no option, blank lines left out.
std::vector<std::string> foreignLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // A save may change blank lines without failing the comparison; the other foreign lines
        // must keep their text, number and order.
        if (!line.empty() && optionCommandOf(line).empty())
            out.push_back(line);
    }
    return out;
}

// Options that are not kept may be rewritten by the save, so only two groups are compared: foreign
// lines and the lines of kept options. The fixtures include values that a control can show only
// roughly, such as 2.5 on a slider of whole numbers.
TEST(SaveOptions, ASaveWithoutChangesKeepsForeignAndKeptLinesByteForByte) {
    struct Case {
        const char* fixture;
        std::vector<std::string> kept;          // a control of every kept option
        std::vector<std::string> keptCommands;  // their commands
        std::function<void(const OptionModel&)> shows;
    };
    const std::vector<Case> cases = {
        {"game_written.cfg",
         {"netgraph", "data"},
         {"net_graph", "net_graphpos", "rate"},
         [](const OptionModel& m) {
             EXPECT_TRUE(m.isChosen("p12_01"));
             EXPECT_EQ(m.text("name"), "Gordon [NL]");
         }},
        {"decimals.cfg",
         {"TrackBar1", "msg_death", "data", "decal_f", "TrackBar3", "TrackBar4", "rotate",
          "freeze"},
         {"max_shells", "max_smokepuffs", "hud_deathnotice_time", "rate", "decalfrequency",
          "mp_c4timer", "mp_roundtime", "mp_timelimit", "mp_maxrounds", "mp_freezetime"},
         [](const OptionModel& m) {
             // Halves go up: 2.5 shows as 3, and the fixture's 35.5 for mp_c4timer shows as 36.
             EXPECT_EQ(m.slider("TrackBar4"), 3);
             EXPECT_EQ(m.slider("TrackBar3"), 36);
             EXPECT_EQ(m.text("msg_death"), "8");
             EXPECT_EQ(m.text("decal_f"), "256");
             // An option with one command gives its bare value. TrackBar1 has two commands, so
             // each line starts with the command's name to tell them apart.
             EXPECT_EQ(m.keptValue(optionOfControl("TrackBar4")), "2.5");
             EXPECT_EQ(m.keptValue(optionOfControl("TrackBar1")),
                       "max_shells 120.000000\nmax_smokepuffs 0.5");
         }},
        {"bare_values.cfg",
         {"TrackBar4", "netgraph"},
         {"mp_roundtime", "net_graph"},
         [](const OptionModel& m) {
             EXPECT_EQ(m.text("name"), "Player");
             EXPECT_EQ(m.text("c1edit"), "120");
             EXPECT_TRUE(m.isChosen("p8_1"));
             EXPECT_EQ(m.rateIndex(), 5);
         }},
        {"mismatched.cfg",
         {"netgraph", "TrackBar1", "radar", "red", "setinfo dm", "name"},
         {"net_graph", "net_graphpos", "max_shells", "max_smokepuffs", "drawradar", "hideradar",
          "con_color", "setinfo dm", "name"},
         [](const OptionModel& m) {
             EXPECT_EQ(m.sample(), (Rgb{255, 180, 180}));
             EXPECT_TRUE(m.isChosen("p9_1"));
             EXPECT_EQ(m.keptValue(optionOfControl("radar")), "drawradar\nhideradar");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string original = fixture(c.fixture);
        Editor e(original);
        EXPECT_TRUE(e.load());
        EXPECT_TRUE(e.dialogs.shown.empty());
        int kept = 0;
        for (int option = 1; option <= 42; ++option) kept += e.model.isKept(option);
        // The count rules out options that are kept but not listed. It also means that kept must
        // have one control per option; naming two controls of the same option would make the
        // numbers differ.
        EXPECT_EQ(kept, int(c.kept.size()));
        for (const std::string& control : c.kept) EXPECT_TRUE(e.model.keeps(control)) << control;
        c.shows(e.model);
        // Any number of saves.
        ASSERT_TRUE(e.save());
        // The second save catches a kept mark that was lost by the first, which a single save
        // would not show.
        ASSERT_TRUE(e.save());
        const auto before = linesOf(original);
        const auto after = e.lines();
        EXPECT_EQ(foreignLines(after), foreignLines(before));
        for (const std::string& command : c.keptCommands) {
            SCOPED_TRACE(command);
            // Two empty lists would compare as equal, so the command has to be in the fixture for
            // the next check to mean something.
            EXPECT_FALSE(linesOfCommand(before, command).empty());
            EXPECT_EQ(linesOfCommand(after, command), linesOfCommand(before, command));
        }
    }
}

// Keeping is decided per option. mp_roundtime starts as 2.5 and becomes 3 once its slider is set,
// while mp_c4timer in the same file stays as it was through the same save.
TEST(SaveOptions, AKeptValueIsWrittenOnceTheUserChangesItsOption) {
    Editor e(fixture("decimals.cfg"));
    e.load();
    const int roundTime = optionOfControl("TrackBar4");
    EXPECT_TRUE(e.model.isKept(roundTime));
    e.model.setSlider("TrackBar4", 3);  // the position it already shows: still the user's choice
    EXPECT_FALSE(e.model.isKept(roundTime));
    EXPECT_TRUE(e.model.userChanged(roundTime));
    ASSERT_TRUE(e.save());
    EXPECT_EQ(e.value("mp_roundtime"), "3");
    EXPECT_EQ(e.value("mp_c4timer"), "35.5");  // still kept
    // A new load decides anew and forgets what the user changed.
    e.load();
    // The file now has the whole number 3, which the slider shows exactly, so there is nothing
    // left to keep.
    EXPECT_FALSE(e.model.isKept(roundTime));
    EXPECT_FALSE(e.model.changed());
}

}  // namespace
}  // namespace zephlin

namespace zephlin {
namespace {

// default.cfg is also the name of the template that newConfigCommand copies, so a config made from
// it should load without a dialog of any kind. Entry 5 of the rate list is 9999.
TEST(loadOptionsFromConfig, ShippedDefaultConfigLoadsCleanly) {
    std::string bytes;
    ASSERT_TRUE(readFileBytes(std::string(ZEPHLIN_SOURCE_DIR) + "/data/default.cfg", bytes));
    Editor e(bytes);
    EXPECT_TRUE(e.load());
    EXPECT_TRUE(e.dialogs.shown.empty());
    EXPECT_EQ(e.model.rateIndex(), 5);
}

}  // namespace
}  // namespace zephlin
