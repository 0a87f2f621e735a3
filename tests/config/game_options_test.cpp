// Options of a game folder: read from the files the game runs at start, in its order, and written
// where they last (userconfig.cfg for today's games, autoexec.cfg for what the classic game does
// not keep in config.cfg), in the game's forms.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "config/user_config_route.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {

void PrintTo(const ValueOrigin& origin, std::ostream* out) {
    *out << (origin.gameDefault() ? std::string("game default")
                                  : origin.file + ":" + std::to_string(origin.line));
}

namespace {

// What the game writes at its exit: header, bindings, archived cvars, setinfo keys, then the
// user's own file.
const std::string kGameConfig =
    "// This file is overwritten whenever you change your user settings in the game.\n"
    "// Add custom configurations to the file \"userconfig.cfg\".\n"
    "\n"
    "unbindall\n"
    "bind \"w\" \"+forward\"\n"
    "bind \"MOUSE1\" \"+attack\"\n"
    "cl_righthand \"1\"\n"
    "con_color \"255 180 30\"\n"
    "hud_centerid \"1\"\n"
    "name \"Player\"\n"
    "net_graph \"0\"\n"
    "rate \"25000\"\n"
    "setinfo \"_vgui_menus\" \"1\"\n"
    "setinfo \"_ah\" \"1\"\n"
    "+mlook\n"
    "+jlook\n"
    "exec userconfig.cfg\n";

struct Folder {
    test::TempDir dir;
    GamePaths paths{"", dir.dirText(), "config.cfg"};
    ConfigBuffer buffer{paths};
    test::ScriptedDialogs dialogs;
    OptionModel model;

    Folder(const std::string& config, const std::string& user) {
        dir.write("config.cfg", config);
        if (!user.empty())
            dir.write("userconfig.cfg", user);
    }
    bool load(GameProfile profile = GameProfile::Steam) {
        model.reset();
        return loadGameOptions(model, buffer, dialogs, profile, paths);
    }
    bool save(GameProfile profile = GameProfile::Steam) {
        return saveGameOptions(model, buffer, dialogs, profile, paths);
    }
    bool hasUserConfig() const {
        return std::filesystem::exists(toPath(dir.file("userconfig.cfg")));
    }
    std::vector<std::string> userLines() const {
        return splitConsoleLines(dir.read("userconfig.cfg"));
    }
    bool userHas(const std::string& line) const {
        const auto lines = userLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST(GameOptions, ChangesLastThroughTheGameRewritingConfig) {
    const std::string user = "bind \"f\" \"impulse 100\"\nalias \"q\" \"say hi\"\nrate \"30000\"\n";
    Folder f(kGameConfig, user);
    ASSERT_TRUE(f.load());
    ASSERT_EQ(f.model.setText("money", "16000"), std::nullopt);  // a server option
    f.model.choose("p8_0");                                      // a client option
    ASSERT_TRUE(f.save());

    EXPECT_EQ(f.dir.read("config.cfg"), kGameConfig);
    EXPECT_TRUE(f.userHas("mp_startmoney \"16000\""));
    EXPECT_TRUE(f.userHas("hud_centerid \"0\""));
    // The user's own lines stay; the rate the page cannot show is left as it is.
    EXPECT_TRUE(f.userHas("bind \"f\" \"impulse 100\""));
    EXPECT_TRUE(f.userHas("alias \"q\" \"say hi\""));
    EXPECT_TRUE(f.userHas("rate \"30000\""));
    // Options nobody touched are not pinned there.
    for (const char* command : {"mp_c4timer", "con_color", "name", "net_graph", "cl_righthand",
                                "setinfo", "drawradar", "mp_roundtime"}) {
        for (const std::string& line : f.userLines())
            EXPECT_FALSE(ConfigBuffer::isLineOf(line, command)) << line;
    }

    // The game exits and writes its config again, its own values for the same commands included.
    f.dir.write("config.cfg", kGameConfig + "mp_startmoney \"800\"\n");
    ASSERT_TRUE(f.load());
    EXPECT_EQ(f.model.text("money"), "16000");
    EXPECT_TRUE(f.model.isChosen("p8_0"));
    EXPECT_TRUE(f.model.isKept(optionOfControl("data")));
    EXPECT_EQ(f.model.keptValue(optionOfControl("data")), "30000");

    // A second save writes what userconfig.cfg already holds, and nothing new.
    const auto before = f.userLines();
    ASSERT_TRUE(f.save());
    EXPECT_EQ(f.userLines(), before);
}

TEST(GameOptions, ReadsTodaysFormsAndTheOldOnesLaterLineWinning) {
    struct Case {
        const char* name;
        std::string config, user;
        std::vector<const char*> chosen;
        std::vector<std::string> keptControls;
    };
    const std::vector<Case> cases = {
        {"right hand from cl_righthand 1", kGameConfig, "", {"p1_0", "p3_1", "p5_1", "p12_0"}, {}},
        {"left hand and no auto-help in userconfig.cfg",
         kGameConfig,
         "cl_righthand \"0\"\nsetinfo _ah 0\n",
         {"p1_1", "p3_0"},
         {}},
        {"the old forms where the new are missing",
         "setinfo lefthand 1\nsetinfo vgui_menus 0\n",
         "",
         {"p1_1", "p5_0"},
         {}},
        {"the new form wins over the old in one file",
         "setinfo lefthand 1\ncl_righthand 1\n",
         "",
         {"p1_0"},
         {}},
        {"text menus set later", kGameConfig, "setinfo \"_vgui_menus\" \"0\"\n", {"p5_0"}, {}},
        {"net_graph kinds of today's game",
         "net_graph \"3\"\nnet_graphpos \"0\"\n",
         "",
         {"p12_t3", "p12_00"},
         {}},
        {"a position set later keeps the kind set earlier",
         "net_graph \"2\"\n",
         "net_graphpos \"2\"\n",
         {"p12_t2", "p12_02"},
         {}},
        {"a radar hidden later", "drawradar\n", "hideradar\n", {"p9_1"}, {}},
        {"a hand the page cannot show", "cl_righthand \"2\"\n", "", {"p1_0"}, {"p1_0"}},
        {"two values in userconfig.cfg",
         "",
         "hud_centerid 1\nhud_centerid 0\n",
         {"p8_1"},
         {"p8_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f(c.config, c.user);
        EXPECT_TRUE(f.load());
        for (const char* choice : c.chosen) EXPECT_TRUE(f.model.isChosen(choice)) << choice;
        for (const std::string& control : c.keptControls)
            EXPECT_TRUE(f.model.isKept(optionOfControl(control))) << control;
        if (c.keptControls.empty()) {
            for (int option = 1; option <= 42; ++option) {
                if (option != optionOfControl("data")) {  // the game's rate 25000 is no entry
                    EXPECT_FALSE(f.model.isKept(option)) << option;
                }
            }
        }
    }
}

TEST(GameOptions, WritesTodaysForms) {
    Folder f(kGameConfig, "setinfo lefthand 0\n");
    ASSERT_TRUE(f.load());
    f.model.choose("p1_1");    // left hand
    f.model.choose("p3_0");    // no auto-help
    f.model.choose("p5_0");    // text menus
    f.model.choose("p12_01");  // graph on the right...
    f.model.choose("p12_t3");  // ...figures only
    ASSERT_TRUE(f.save());
    EXPECT_EQ(f.userLines(),
              (std::vector<std::string>{"setinfo lefthand 0", "cl_righthand \"0\"",
                                        "setinfo \"_ah\" \"0\"", "setinfo \"_vgui_menus\" \"0\"",
                                        "net_graph \"3\"", "net_graphpos \"1\""}));
    EXPECT_EQ(f.dir.read("config.cfg"), kGameConfig);
}

TEST(GameOptions, UserConfigCreatedOnlyForAChangeAndRewrittenOnlyForOne) {
    {
        // The player's file, as they wrote it: LF line ends, blank lines, an option at its value.
        const std::string mine = "// mine\n\nbind \"f\" \"impulse 100\"\nhud_centerid \"1\"\n";
        Folder f(kGameConfig, mine);
        ASSERT_TRUE(f.load());
        ASSERT_TRUE(f.save());
        EXPECT_EQ(f.dir.read("userconfig.cfg"), mine);
        f.model.choose("p8_1");  // chosen again, the value it has
        ASSERT_TRUE(f.save());
        EXPECT_EQ(f.dir.read("userconfig.cfg"), mine);
    }
    Folder f(kGameConfig, "");
    ASSERT_TRUE(f.load());
    ASSERT_TRUE(f.save());
    EXPECT_FALSE(f.hasUserConfig());
    f.model.setSlider("TrackBar3", 30);
    ASSERT_TRUE(f.save());
    EXPECT_EQ(f.userLines(), std::vector<std::string>{"mp_c4timer \"30\""});
}

TEST(GameOptions, ClassicGameKeepsArchivedOptionsInConfigAndOthersInAutoexec) {
    Folder f("gl_monolights \"0\"\nsetinfo lefthand \"0\"\n", "");
    ASSERT_TRUE(f.load(GameProfile::Classic));
    f.model.choose("p1_1");   // a setinfo key: the game does not write it back
    f.model.choose("p13_1");  // gl_monolights: archived
    ASSERT_TRUE(f.save(GameProfile::Classic));
    EXPECT_FALSE(f.hasUserConfig());
    EXPECT_EQ(f.dir.read("config.cfg"), "gl_monolights \"1\"\n");
    EXPECT_EQ(f.dir.read("autoexec.cfg"), "setinfo lefthand \"1\"\r\n");
}

TEST(GameOptions, AServersOwnFileInATodaysFolderIsEditedInPlace) {
    Folder f("", "hud_centerid 0\n");
    f.dir.write("server.cfg", "mp_c4timer 45\n");
    f.paths.configFile = "server.cfg";
    ASSERT_TRUE(f.load());
    EXPECT_TRUE(f.model.isChosen("p8_1"));  // userconfig.cfg is not read for it
    f.model.setSlider("TrackBar3", 30);
    ASSERT_TRUE(f.save());
    EXPECT_EQ(f.dir.read("server.cfg"), "mp_c4timer \"30\"\n");
    EXPECT_EQ(f.dir.read("userconfig.cfg"), "hud_centerid 0\n");
    EXPECT_FALSE(std::filesystem::exists(toPath(f.dir.file("autoexec.cfg"))));
}

// Shapes found in players' folders: what the page shows, where it says the value comes from, and
// the bytes of every file after one change and a save.
TEST(GameOptions, RealWorldShapesShowTheGamesValueItsOriginAndSaveOneChange) {
    struct Case {
        const char* name;
        GameProfile profile;
        std::map<std::string, std::string> files;
        std::function<void(const OptionModel&)> shows;
        int option;
        ValueOrigin origin;
        std::function<void(OptionModel&)> change;
        std::map<std::string, std::string> after;  // files written; the others stay as they were
        std::vector<std::string> listed = {};      // lines in the note after the load
    };
    const std::vector<Case> cases = {
        {"a rate in autoexec.cfg only",
         GameProfile::Classic,
         {{"config.cfg", "name \"Player\"\r\n"}, {"autoexec.cfg", "exec binds.cfg\nrate 100000\n"}},
         [](const OptionModel& m) {
             EXPECT_EQ(m.rateIndex(), -1);
             EXPECT_EQ(m.keptValue(kDataRate), "100000");
         },
         kDataRate,
         {"autoexec.cfg", 2},
         [](OptionModel& m) { m.setRateIndex(5); },
         // rate is archived: it goes into config.cfg, which the game runs after autoexec.cfg.
         {{"config.cfg", "name \"Player\"\r\nrate \"9999\"\r\n"}}},
        {"config.cfg and userconfig.cfg, the later wins",
         GameProfile::Steam,
         {{"config.cfg", "unbindall\nname \"P\"\nhud_centerid \"1\"\nexec userconfig.cfg\n"},
          {"userconfig.cfg", "// mine\r\nhud_centerid \"0\"\r\n"}},
         [](const OptionModel& m) { EXPECT_TRUE(m.isChosen("p8_0")); },
         kTextPlacement,
         {"userconfig.cfg", 2},
         [](OptionModel& m) { m.choose("p8_1"); },
         {{"userconfig.cfg", "// mine\r\nhud_centerid \"1\"\r\n"}}},
        {"r_decals wins over r_decal, which stays",
         GameProfile::Classic,
         {{"config.cfg", "r_decal \"300\"\nr_decals \"200\"\n"}},
         [](const OptionModel& m) { EXPECT_EQ(m.slider("dec_t"), 200); },
         kDecals,
         {"config.cfg", 2},
         [](OptionModel& m) { m.setSlider("dec_t", 250); },
         {{"config.cfg", "r_decal \"300\"\n"}, {"autoexec.cfg", "r_decals \"250\"\r\n"}}},
        {"a colour written with plus signs",
         GameProfile::Classic,
         {{"config.cfg", "con_color \"255+255+255\"\r\nname \"P\"\r\n"}},
         [](const OptionModel& m) {
             EXPECT_TRUE(m.isKept(kConsoleColour));
             EXPECT_EQ(m.keptValue(kConsoleColour), "255+255+255");
         },
         kConsoleColour,
         {"config.cfg", 1},
         [](OptionModel& m) { m.pressSwatch("s4"); },
         {{"config.cfg", "name \"P\"\r\n"}, {"autoexec.cfg", "con_color \"0 255 0\"\r\n"}},
         {"con_color \"255+255+255\""}},
        {"an LF file with an unterminated quote",
         GameProfile::Steam,
         {{"config.cfg", "exec userconfig.cfg\n"},
          {"userconfig.cfg", "r_traceglow \"0\nmp_c4timer \"35\"\n"}},
         [](const OptionModel& m) { EXPECT_EQ(m.slider("TrackBar3"), 35); },
         kC4Timer,
         {"userconfig.cfg", 2},
         [](OptionModel& m) { m.setSlider("TrackBar3", 40); },
         {{"userconfig.cfg", "r_traceglow \"0\nmp_c4timer \"40\"\n"}}},
        {"nothing sets the option: the game's default",
         GameProfile::Classic,
         {{"config.cfg", "name \"P\"\n"}},
         [](const OptionModel& m) {
             EXPECT_EQ(m.sample(), (Rgb{255, 180, 30}));
             EXPECT_FALSE(m.isKept(kShells));
             EXPECT_EQ(m.text("c1edit"), "120");
             EXPECT_EQ(m.slider("dec_t"), 500);
             EXPECT_FALSE(m.isKept(kDecals));  // 4096 is the game's, in no file
         },
         kConsoleColour,
         {"", 0},
         [](OptionModel& m) { m.setSlider("TrackBar4", 3); },
         {{"autoexec.cfg", "mp_roundtime \"3\""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f("", "");
        for (const auto& [name, bytes] : c.files) f.dir.write(name, bytes);
        EXPECT_EQ(f.load(c.profile), c.listed.empty());
        c.shows(f.model);
        EXPECT_EQ(f.model.origin(c.option), c.origin);
        const auto reports = f.dialogs.texts("report");
        ASSERT_EQ(reports.size(), c.listed.empty() ? 0u : 1u);
        if (!c.listed.empty()) {
            EXPECT_EQ(f.dialogs.shown.back().lines, c.listed);
        }
        EXPECT_TRUE(f.dialogs.texts("error").empty());
        c.change(f.model);
        ASSERT_TRUE(f.save(c.profile));
        for (const char* name : {"config.cfg", "autoexec.cfg", "userconfig.cfg"}) {
            SCOPED_TRACE(name);
            const auto written = c.after.find(name);
            const auto before = c.files.find(name);
            if (written != c.after.end()) {
                EXPECT_EQ(f.dir.read(name), written->second);
            } else if (before != c.files.end()) {
                EXPECT_EQ(f.dir.read(name), before->second);
            } else {
                EXPECT_FALSE(std::filesystem::exists(toPath(f.dir.file(name))));
            }
        }
    }
}

// Counter-Strike 1.5 rewrites config.cfg at exit with the variables it archives, in its own
// style, and runs no userconfig.cfg. A server option changed and saved lasts through that.
TEST(GameOptions, AClassicServerOptionSurvivesTheGameRewritingConfig) {
    const std::string gameWritten =
        "unbindall\r\n"
        "bind \"w\" \"+forward\"\r\n"
        "gl_monolights \"0.000000\"\r\n"
        "gl_wateramp \"0.000000\"\r\n"
        "hud_centerid \"1.000000\"\r\n"
        "max_shells \"120.000000\"\r\n"
        "name \"Player\"\r\n"
        "rate \"9999.000000\"\r\n"
        "+mlook\r\n";
    // An earlier save of the classic page left every option in config.cfg.
    Folder f(gameWritten + "mp_friendlyfire \"0\"\r\nmp_c4timer \"45\"\r\n", "");
    ASSERT_TRUE(f.load(GameProfile::Classic));
    // Untouched, a save writes nothing.
    const std::string before = f.dir.read("config.cfg");
    ASSERT_TRUE(f.save(GameProfile::Classic));
    EXPECT_EQ(f.dir.read("config.cfg"), before);
    EXPECT_FALSE(std::filesystem::exists(toPath(f.dir.file("autoexec.cfg"))));

    f.model.choose("s4_1");  // friendly fire on
    ASSERT_TRUE(f.save(GameProfile::Classic));
    EXPECT_EQ(f.dir.read("autoexec.cfg"), "mp_friendlyfire \"1\"");
    EXPECT_EQ(f.dir.read("config.cfg"), gameWritten + "mp_c4timer \"45\"\r\n");

    // The game exits: config.cfg again, with its archived variables only.
    f.dir.write("config.cfg", gameWritten);
    ASSERT_TRUE(f.load(GameProfile::Classic));
    EXPECT_TRUE(f.model.isChosen("s4_1"));
    EXPECT_EQ(f.model.origin(kFriendlyFire), (ValueOrigin{"autoexec.cfg", 1}));
    EXPECT_EQ(f.model.origin(kC4Timer), (ValueOrigin{"", 0}));
    EXPECT_EQ(f.model.origin(kTextPlacement), (ValueOrigin{"config.cfg", 5}));
}

TEST(GameOptions, UnreadableUserConfigIsReportedAndNothingWritten) {
    Folder f(kGameConfig, "");
    std::filesystem::create_directory(
        toPath(f.dir.file("userconfig.cfg")));  // cannot be read as a file
    EXPECT_FALSE(f.load());
    EXPECT_EQ(f.dialogs.texts("error").size(), 1u);
    EXPECT_TRUE(f.model.isChosen("p1_0"));  // config.cfg was still read
    f.model.setSlider("TrackBar3", 30);
    EXPECT_FALSE(f.save());
    EXPECT_EQ(f.dialogs.texts("error").size(), 2u);
    EXPECT_EQ(f.dir.read("config.cfg"), kGameConfig);
}

}  // namespace
}  // namespace zephlin
