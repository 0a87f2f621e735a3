/*
 * Writes small game config files into a test folder, lets a Binder read them, and checks which
 * command ends up on a key, which file and line it came from, and what the files hold afterwards.
 * The binder, its session and the scripted dialogs share one fixture object per test or table
 * case. Files and the game profile must be in place before refresh(), which fills the key cells
 * from disk, and a dialog answer must be set before the call that asks for it. Two larger tables
 * replay start-up order and key deletion for the Steam, Xash and Classic profiles.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <map>

#include "base/config_buffer.h"
#include "binds/bind_items.h"
#include "binds/bind_options.h"
#include "binds/binder.h"
#include "support/session_fixture.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;

// config.cfg as the 1.6 game writes it at its exit: header, unbindall, the live binds, the
// archived settings, the setinfo keys, and last the call of userconfig.cfg.
std::string gameWritten(const std::string& binds) {
    return "// This file is overwritten whenever you change your user settings in the game.\n"
           "// Add custom configurations to the file \"userconfig.cfg\".\n\n"
           "unbindall\n"
           "bind \"w\" \"+forward\"\n"
           "bind \"SPACE\" \"+jump\"\n" +
           binds +
           "fps_max \"100.0\"\n"
           "name \"Player\"\n"
           "setinfo \"_vgui_menus\" \"1\"\n"
           "+mlook\n"
           "exec userconfig.cfg\n";
}

// SPACE is bound here to something other than in gameWritten(), so with both files present the two
// disagree about the key. That conflict is what the precedence and deletion tests need.
const char* const kUserLines =
    "alias \"+jumpduck\" \"+jump;+duck\"\nbind \"SPACE\" \"+jumpduck\"\n";

// The binder is built from the session before the constructor body sets the profile, and some
// tests change the profile again later. They rely on the binder looking at the session when it
// works, not on a value taken at construction.
struct SteamBinder : test::SessionFixture {
    Binder binder{session};
    BindOptions options;

    // Only config.cfg exists at first, and it is written after the binder is built. The cells
    // therefore say nothing about it until refresh() runs, either called by the test or through a
    // successful apply().
    SteamBinder() {
        session.profile = GameProfile::Steam;
        dir.write("config.cfg", gameWritten(""));
    }
    std::string file(const char* name) const { return dir.read(name); }
    // The result of find() is used as an index without a check, so the name has to be one the key
    // table knows, spelled as the table spells it.
    const KeyCell& cell(const std::string& name) const {
        return binder.keys().cell(binder.keys().find(name));
    }
    // Binds the key to the same fixed choice on each call, which the tests expect to become the
    // script "m4a1;coverme;slot10;". The cells are read again from disk only on success, so checks
    // after a true result see what was really written, not just what the binder holds in memory.
    bool apply(const std::string& key) {
        options.setProfile(session.profile);
        options.selectKey(key);
        options.choosePrimary(row(primaryCaptions(), "Colt M4A1 Carbine Rifle"));
        options.chooseRadio(17);  // "Cover me"
        const bool ok = binder.applyBinding(options);
        if (ok)
            binder.refresh();
        return ok;
    }
    // A caption that is not in the list gives the list's size, one past the last row, instead of
    // an error. A changed caption would thus show up as a wrong choice in the tests that use
    // apply().
    static int row(const std::vector<std::string>& list, const std::string& caption) {
        return static_cast<int>(std::find(list.begin(), list.end(), caption) - list.begin());
    }
};

TEST(SteamBindings, ABindingLivesInUserconfigAndSurvivesTheGamesRewrite) {
    SteamBinder f;
    f.dir.write("userconfig.cfg", kUserLines);
    // Taken before apply() so the two texts can be compared byte for byte. The game overwrites
    // config.cfg at its exit, so a binding written there would not be sure to last.
    const std::string config = f.file("config.cfg");

    ASSERT_TRUE(f.apply("k"));
    EXPECT_EQ(f.file("config.cfg"), config);
    EXPECT_FALSE(fs::exists(f.dir.path() / "autoexec.cfg"));
    // The user's two lines keep their place and the new pair follows them, the alias first and
    // then the bind that names it.
    EXPECT_EQ(splitConsoleLines(f.file("userconfig.cfg")),
              (std::vector<std::string>{
                  "alias \"+jumpduck\" \"+jump;+duck\"", "bind \"SPACE\" \"+jumpduck\"",
                  "alias \"Zephlin_k\" \"m4a1;coverme;slot10;\"", "bind \"k\" \"Zephlin_k\""}));
    EXPECT_EQ(f.cell("k").command, "Zephlin_k");
    // userconfig.cfg runs after config.cfg: its binding of a key wins, as in the game.
    EXPECT_EQ(f.cell("SPACE").command, "+jumpduck");
    EXPECT_EQ(f.cell("w").command, "+forward");

    // The game exits: config.cfg is written anew with the live binds, the key still bound.
    f.dir.write("config.cfg", gameWritten("bind \"k\" \"Zephlin_k\"\n"));
    // Now both files bind k to the same alias, and only userconfig.cfg defines that alias. Reading
    // this state must neither lose the key nor change config.cfg, which the last check compares in
    // full.
    f.binder.refresh();
    EXPECT_EQ(f.cell("k").command, "Zephlin_k");
    EXPECT_EQ(f.file("config.cfg"), gameWritten("bind \"k\" \"Zephlin_k\"\n"));
}

// Covers binds and aliases spread over three files, two of which a Steam apply() does not write.
// The expected result is that lines made by the binder go and the user's lines stay, whichever
// file holds them.
TEST(SteamBindings, ClearAllRemovesZephlinsLinesFromEveryFileAndNothingElse) {
    SteamBinder f;
    f.dir.write("userconfig.cfg", kUserLines);
    ASSERT_TRUE(f.apply("k"));
    ASSERT_TRUE(f.apply("MOUSE3"));
    // The game copied the live binds; an earlier classic run left an alias in autoexec.cfg.
    f.dir.write("config.cfg",
                gameWritten("bind \"k\" \"Zephlin_k\"\nbind \"MOUSE3\" \"Zephlin_MOUSE3\"\n"
                            "bind \"z\" \"say Zephlin_k\"\n"));
    // This file has CRLF line ends and no line end after its last line, so the check further down
    // also shows what a rewrite does to both.
    f.dir.write("autoexec.cfg", "unbindall\r\nalias \"Zephlin_F1\" \"slot10;\"\r\nexec my.cfg");
    f.binder.refresh();

    // The answer is set first because clearAllBindings() asks while it runs. It returns true after
    // a yes and false after a no, as the end of this test shows.
    f.dialogs.confirms = {true};
    ASSERT_TRUE(f.binder.clearAllBindings());
    f.binder.refresh();
    // The trace names the file in a failure message, since the same check runs on three of them.
    for (const char* name : {"config.cfg", "userconfig.cfg", "autoexec.cfg"}) {
        SCOPED_TRACE(name);
        for (const std::string& line : splitConsoleLines(f.file(name)))
            EXPECT_FALSE(Binder::isZephlinLine(line)) << line;
    }
    EXPECT_EQ(splitConsoleLines(f.file("userconfig.cfg")),
              (std::vector<std::string>{"alias \"+jumpduck\" \"+jump;+duck\"",
                                        "bind \"SPACE\" \"+jumpduck\""}));
    // The alias line is gone, the remaining lines keep CRLF, and the last line, which had no line
    // end before, now has one.
    EXPECT_EQ(f.file("autoexec.cfg"), "unbindall\r\nexec my.cfg\r\n");
    // This command contains the text Zephlin_k but only says it in chat. Recognising the binder's
    // lines by a plain search for the prefix would delete it by mistake.
    EXPECT_EQ(f.cell("z").command, "say Zephlin_k");  // the user's own line
    EXPECT_FALSE(f.cell("k").marked);
    EXPECT_FALSE(f.cell("MOUSE3").marked);

    // Declined: nothing changes.
    ASSERT_TRUE(f.apply("k"));
    // A binding is made again first, so that there is something to lose. On an already cleared
    // file an unchanged text would prove nothing about the refusal.
    const std::string user = f.file("userconfig.cfg");
    f.dialogs.confirms = {false};
    EXPECT_FALSE(f.binder.clearAllBindings());
    EXPECT_EQ(f.file("userconfig.cfg"), user);
}

// SPACE is bound to "+jump" in config.cfg and to "+jumpduck" in userconfig.cfg. Removing only the
// winning line would bring "+jump" back at the next start, so both have to go.
TEST(SteamBindings, DeletingAKeyDropsItsBindFromBothFiles) {
    SteamBinder f;
    f.dir.write("userconfig.cfg", kUserLines);
    f.binder.refresh();
    ASSERT_EQ(f.cell("SPACE").command, "+jumpduck");

    f.dialogs.confirms = {true};
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("SPACE")), Binder::ClickResult::Deleted);
    // Checked before refresh(), so pressKey() itself must clear the cell. The same check after the
    // refresh below shows that the files agree with it.
    EXPECT_FALSE(f.cell("SPACE").marked);
    // The alias stays although nothing binds it now: it is the user's line and does not bind the
    // key.
    EXPECT_EQ(f.file("userconfig.cfg"), "alias \"+jumpduck\" \"+jump;+duck\"\n");
    EXPECT_EQ(f.file("config.cfg").find("bind \"SPACE\""), std::string::npos);
    // The buffer holds the config file again, as after a deletion in the classic game.
    EXPECT_EQ(f.session.paths.configFile, "config.cfg");
    f.binder.refresh();
    EXPECT_FALSE(f.cell("SPACE").marked);

    // A key bound only in config.cfg leaves userconfig.cfg as it is.
    const std::string user = f.file("userconfig.cfg");
    // Set again because this is a second question, asked for another key.
    f.dialogs.confirms = {true};
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("w")), Binder::ClickResult::Deleted);
    EXPECT_EQ(f.file("userconfig.cfg"), user);
}

// The finder makes the session believe that the game is running. Two bindings follow, and the list
// of messages must still hold a single entry, while the second key is written and read back like
// the first.
TEST(SteamBindings, ApplyWhileTheGameRunsWarnsOnceAndStillWrites) {
    SteamBinder f;
    f.session.gameRunning.setFinder([] { return GameProcess{7, "hl.exe"}; });
    ASSERT_TRUE(f.apply("k"));
    ASSERT_TRUE(f.apply("j"));
    EXPECT_EQ(f.dialogs.texts("message"),
              std::vector<std::string>{Texts()(GameRunningWarning::message())});
    EXPECT_EQ(f.cell("j").command, "Zephlin_j");
}

// userconfig.cfg runs after config.cfg, so its unbindall also frees w, which the fixture's
// config.cfg binds. The bind of e comes after the unbindall in the same file and therefore holds.
TEST(SteamBindings, UnbindallInUserconfigFreesTheGamesBinds) {
    SteamBinder f;
    f.dir.write("userconfig.cfg", "unbindall\nbind \"e\" \"+use\"\n");
    f.binder.refresh();
    EXPECT_FALSE(f.cell("w").marked);
    EXPECT_EQ(f.cell("e").command, "+use");
}

TEST(SteamBindings, KeysShowThePlayersOwnSpellingsAsTheGameRunsThem) {
    SteamBinder f;
    f.dir.write("userconfig.cfg",
                "bind space +jumpduck\n"  // bare words, the key in another letter case
                "BIND e \"+use\"\n"
                "unbind w\n"
                "bind mouse1\n"  // only asks what the key does
                "bind f \"impulse 100\" // flashlight\n");
    f.binder.refresh();
    // The file says "space" while the cell is called SPACE, so key names are matched without
    // regard to letter case and the cell keeps its own spelling.
    EXPECT_EQ(f.cell("SPACE").command, "+jumpduck");
    EXPECT_EQ(f.cell("e").command, "+use");
    EXPECT_FALSE(f.cell("w").marked);
    EXPECT_EQ(f.cell("f").command, "impulse 100");

    // Deleting such a key takes the player's line too, or it would bind the key again at start.
    f.dialogs.confirms = {true};
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("SPACE")), Binder::ClickResult::Deleted);
    // Looks for the player's lower-case spelling, as that is how the line was written. A search
    // for "SPACE" would pass even if the line were still there.
    EXPECT_EQ(f.file("userconfig.cfg").find("space"), std::string::npos);
    f.binder.refresh();
    EXPECT_FALSE(f.cell("SPACE").marked);
}

// What a key ends up bound to once the game has run autoexec.cfg, config.cfg and userconfig.cfg
// in that order, for bind lines in the shapes real players' files have them.
struct RunCase {
    const char* what;
    // The first three texts are listed in the order the game runs them. For Xash, keyboard.cfg
    // comes between config.cfg and userconfig.cfg.
    std::string autoexec, config, userconfig;
    std::string key;      // the cell's name
    std::string command;  // what the key runs in the game; empty: free
    std::string file;     // the file whose line binds it
    int line = 0;
    // The cases are filled in by position, so one that names another profile must also give this
    // field, as "" when there is no such file.
    std::string keyboard = {};  // Xash3D FWGS's keyboard.cfg, run by config.cfg; empty: none
    GameProfile profile = GameProfile::Steam;
};

TEST(GameBindings, KeysEndAsTheGameRunsEveryFile) {
    const std::string header = "// written by the game\nunbindall\n";
    const std::string xashConfig = "// config.cfg - archive of cvars\nname \"P\"\n";
    const std::string xashKeyboard =
        "unbindall\nbind TAB \"+showscores\"\nbind SEMICOLON \"+voicerecord\"\n"
        "bind KP_END \"buy m4a1\"\nbind MOUSE4 \"+duck\"\n";
    const std::vector<RunCase> cases = {
        {"quoted", "", header + "bind \"w\" \"+forward\"\n", "", "w", "+forward", "config.cfg", 3},
        {"bare words", "", header, "bind kp_end \"buy m4a1\"\n", "KP_END", "buy m4a1",
         "userconfig.cfg", 1},
        {"upper-case letter", "", header, "bind \"E\" \"+use\"\n", "e", "+use", "userconfig.cfg",
         1},
        {"command word in capitals", "", header, "BIND mouse4 +voicerecord\n", "MOUSE4",
         "+voicerecord", "userconfig.cfg", 1},
        {"mouse 5", "", header, "bind \"MOUSE5\" \"+duck\"\n", "MOUSE5", "+duck", "userconfig.cfg",
         1},
        {"DEL", "", header + "bind \"DEL\" \"drop\"\n", "", "DEL", "drop", "config.cfg", 3},
        {"keypad buy block", "", header,
         "bind \"KP_HOME\" \"m4a1\"\nbind \"KP_UPARROW\" \"ak47\"\nbind \"KP_PGUP\" \"awp\"\n",
         "KP_PGUP", "awp", "userconfig.cfg", 3},
        {"keypad 5", "", header, "bind KP_5 \"defuser\"\n", "KP_5", "defuser", "userconfig.cfg", 1},
        {"the engine's name for the semicolon", "", header + "bind SEMICOLON \"+reload\"\n", "",
         ";", "+reload", "config.cfg", 3},
        {"unbind after bind", "", header, "bind \"F12\" \"\"\nunbind \"F12\"\n", "F12", "", "", 0},
        {"unbind in another letter case", "", header + "bind \"F12\" \"snapshot\"\n",
         "UNBIND f12\n", "F12", "", "", 0},
        {"a later file wins", "", header + "bind \"q\" \"lastinv\"\n", "bind q \"+jumpduck\"\n",
         "q", "+jumpduck", "userconfig.cfg", 1},
        {"autoexec.cfg runs first, then config.cfg's unbindall", "bind \"n\" \"nightvision\"\n",
         header, "", "n", "", "", 0},
        {"unbindall in autoexec.cfg frees nothing config.cfg binds later",
         "unbindall\nbind \"r\" \"+reload\"\n", "bind \"t\" \"impulse 201\"\n", "", "t",
         "impulse 201", "config.cfg", 1},
        {"autoexec.cfg binds stay when config.cfg has no unbindall", "bind \"r\" \"+reload\"\n",
         "name \"P\"\n", "", "r", "+reload", "autoexec.cfg", 1},
        {"bind with no command only asks", "", header + "bind \"g\" \"drop\"\n", "bind g\n", "g",
         "drop", "config.cfg", 3},
        {"a key the game has no name for", "", header, "bind NUMLOCK \"x\"\nbind ESCAPE \"x\"\n",
         "w", "", "", 0},
        {"comment after the command", "", header, "bind \"MWHEELUP\" \"+jump\" // bunny hop\n",
         "MWHEELUP", "+jump", "userconfig.cfg", 1},
        {"both Shift keys are one to the game", "", header, "bind shift \"+speed\"\n", "SHIFT",
         "+speed", "userconfig.cfg", 1},
        {"Xash3D: keyboard.cfg as the engine writes it", "", xashConfig, "", ";", "+voicerecord",
         "keyboard.cfg", 3, xashKeyboard, GameProfile::Xash},
        {"Xash3D: keypad in keyboard.cfg", "", xashConfig, "", "KP_END", "buy m4a1", "keyboard.cfg",
         4, xashKeyboard, GameProfile::Xash},
        {"Xash3D: userconfig.cfg runs after keyboard.cfg", "", xashConfig, "unbind MOUSE4\n",
         "MOUSE4", "", "", 0, xashKeyboard, GameProfile::Xash},
        {"Xash3D: keyboard.cfg's unbindall frees config.cfg's binds", "",
         xashConfig + "bind \"t\" \"impulse 201\"\n", "", "t", "", "", 0, xashKeyboard,
         GameProfile::Xash},
        {"1.6 runs no keyboard.cfg", "", header, "", "KP_END", "", "", 0, xashKeyboard},
        {"classic: the config file runs after autoexec.cfg", "bind \"r\" \"+reload\"\n",
         "bind r \"Zephlin_r\"\n", "", "r", "Zephlin_r", "config.cfg", 1, "", GameProfile::Classic},
        {"classic: autoexec.cfg's keypad bind lasts when the config file leaves the key",
         "unbindall\nbind \"KP_END\" \"buy m4a1\"\n", "name \"P\"\n", "", "KP_END", "buy m4a1",
         "autoexec.cfg", 2, "", GameProfile::Classic},
        {"classic: the config file's unbindall frees autoexec.cfg's binds",
         "bind \"KP_END\" \"buy m4a1\"\n", header, "", "KP_END", "", "", 0, "",
         GameProfile::Classic},
        {"classic: key and command word in any letter case, bare words", "",
         header + "BIND Mouse4 +duck\n", "", "MOUSE4", "+duck", "config.cfg", 3, "",
         GameProfile::Classic},
        {"classic: DEL", "", header + "bind \"DEL\" \"drop\"\n", "", "DEL", "drop", "config.cfg", 3,
         "", GameProfile::Classic},
        {"classic: unbind after bind", "", header + "bind \"F12\" \"\"\nunbind \"F12\"\n", "",
         "F12", "", "", 0, "", GameProfile::Classic},
        {"classic: single quotes bind no key", "", "bind 'MOUSE5' '+duck'\n", "", "MOUSE5", "", "",
         0, "", GameProfile::Classic},
        {"classic: the game runs no userconfig.cfg", "", header, "bind \"k\" \"x\"\n", "k", "", "",
         0, "", GameProfile::Classic},
        {"classic: the game runs no keyboard.cfg", "", header, "", "KP_END", "", "", 0,
         xashKeyboard, GameProfile::Classic},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        SteamBinder f;
        // Replaces the Steam profile set by the constructor. It must happen before refresh(),
        // since the profile decides which files count: the same userconfig.cfg or keyboard.cfg
        // text binds a key in one game and is ignored in another.
        f.session.profile = c.profile;
        // An empty text means that the file is absent, not that it exists with no content.
        if (!c.keyboard.empty())
            f.dir.write("keyboard.cfg", c.keyboard);
        if (!c.autoexec.empty())
            f.dir.write("autoexec.cfg", c.autoexec);
        // Written without a condition, because the fixture has already put its own config.cfg
        // there. Left in place, its binds of w and SPACE would mix into the case.
        f.dir.write("config.cfg", c.config);
        if (!c.userconfig.empty())
            f.dir.write("userconfig.cfg", c.userconfig);
        f.binder.refresh();
        // Walks the cells by index instead of using find(), which yields one index: if several
        // cells share a name, as the case about the two Shift keys suggests, they must agree. The
        // key in a case has to match cell.name exactly, or nothing is compared.
        for (int i = 0; i < f.binder.keys().size(); ++i) {
            const KeyCell& cell = f.binder.keys().cell(i);
            if (cell.name != c.key)
                continue;
            EXPECT_EQ(cell.command, c.command) << cell.caption;
            // A cell is marked exactly when the key runs something, so bind with an empty command
            // must leave it unmarked.
            EXPECT_EQ(cell.marked, !c.command.empty()) << cell.caption;
            EXPECT_EQ(cell.origin.file, c.file);
            EXPECT_EQ(cell.origin.line, c.line);
        }
    }
}

TEST(GameBindings, ABindingLastsOverLaterLinesOfItsKeyAndSaysWhichWent) {
    SteamBinder f;
    f.dir.write("userconfig.cfg",
                "bind \"F12\" \"\"\r\n"
                "bind \"F11\" \"snapshot\"\r\n"
                "\r\n"
                "unbind \"F12\"\r\n"
                "unbind \"F11\"\r\n"
                "bind f12 \"say later\"\r\n");
    f.binder.refresh();
    // As in the game: bound, unbound at once, then bound again by the last line.
    ASSERT_EQ(f.cell("F12").command, "say later");
    ASSERT_EQ(f.cell("F12").origin.line, 6);
    ASSERT_FALSE(f.cell("F11").marked);

    ASSERT_TRUE(f.apply("F12"));
    EXPECT_EQ(splitConsoleLines(f.file("userconfig.cfg")),
              (std::vector<std::string>{"bind \"F12\" \"Zephlin_F12\"", "bind \"F11\" \"snapshot\"",
                                        "unbind \"F11\"",
                                        "alias \"Zephlin_F12\" \"m4a1;coverme;slot10;\""}));
    EXPECT_EQ(f.cell("F12").command, "Zephlin_F12");
    EXPECT_EQ(f.cell("F12").origin.line, 1);
    EXPECT_FALSE(f.cell("F11").marked);  // another key's lines stay as they were
    // The numbers are those of the file before the change, and the lines are quoted as the player
    // wrote them, "f12" included.
    EXPECT_EQ(
        f.dialogs.texts("message"),
        std::vector<std::string>{"Also removed, as the game would run them after your choice:\n"
                                 "userconfig.cfg line 4: unbind \"F12\"\n"
                                 "userconfig.cfg line 6: bind f12 \"say later\""});
    ASSERT_EQ(f.binder.removedByLastBinding().size(), 2u);

    // Nothing later to remove: no message.
    ASSERT_TRUE(f.apply("F12"));
    // The list of messages keeps earlier entries, so a size of 1 means that the second apply()
    // added none.
    EXPECT_EQ(f.dialogs.texts("message").size(), 1u);
    // The list describes the latest binding only: two lines after the first apply(), none after
    // the second, which found nothing left to remove.
    EXPECT_TRUE(f.binder.removedByLastBinding().empty());
}

// Deleting a key's binding in each game: the files as they are, the key, the question asked and
// the files afterwards (nullptr: as they were). The key always ends free in the game.
struct DeleteCase {
    const char* what;
    GameProfile profile;
    std::map<std::string, std::string> files;
    std::string key;
    std::string question;
    // A file missing from this map is not compared at all, which is different from nullptr, where
    // its old bytes are expected.
    std::map<std::string, const char*> after;
};

TEST(GameBindings, DeletingLeavesTheKeyFreeAndTheQuestionNamesEveryOtherLineThatGoes) {
    const std::string written = gameWritten("bind \"k\" \"Zephlin_k\"\n");
    // The files are LF files and stay so.
    const std::vector<DeleteCase> cases = {
        {"classic: autoexec.cfg would bind the key again without the config file's line",
         GameProfile::Classic,
         {{"autoexec.cfg", "bind \"r\" \"+reload\"\nalias \"x\" \"y\"\n"},
          {"config.cfg", "name \"P\"\nbind r \"+reload\"\n"}},
         "r",
         "\"r\" is binded to \"+reload\".\nThese lines of the key go too, or the game would "
         "bind it again:\nautoexec.cfg line 1: bind \"r\" \"+reload\"\n\nDelete bind?",
         {{"autoexec.cfg", "alias \"x\" \"y\"\n"}, {"config.cfg", "name \"P\"\n"}}},
        {"classic: the config file's unbindall already frees autoexec.cfg's line",
         GameProfile::Classic,
         {{"autoexec.cfg", "bind \"r\" \"+reload\"\n"},
          {"config.cfg", "unbindall\nbind \"r\" \"x\"\n"}},
         "r",
         "\"r\" is binded to \"x\".\nDelete bind?",
         {{"autoexec.cfg", nullptr}, {"config.cfg", "unbindall\n"}}},
        {"classic: every spelling of the key in the config file",
         GameProfile::Classic,
         {{"config.cfg", "bind \"k\" \"a\"\nbind \"j\" \"b\"\nBIND K b\n"}},
         "k",
         "\"k\" is binded to \"b\".\nThese lines of the key go too, or the game would bind it "
         "again:\nconfig.cfg line 1: bind \"k\" \"a\"\n\nDelete bind?",
         {{"config.cfg", "bind \"j\" \"b\"\n"}}},
        {"1.6: the game's copy in config.cfg",
         GameProfile::Steam,
         {{"config.cfg", written},
          {"userconfig.cfg", "alias \"Zephlin_k\" \"m4a1;\"\nbind \"k\" \"Zephlin_k\"\n"}},
         "k",
         "\"k\" is binded to \"Zephlin_k\", which runs:\nm4a1;\n\nThese lines of the key go "
         "too, or the game would bind it again:\nconfig.cfg line 7: bind \"k\" \"Zephlin_k\"\n"
         "\nDelete bind?",
         {{"userconfig.cfg", "alias \"Zephlin_k\" \"m4a1;\"\n"}}},
        {"1.6: autoexec.cfg before the game's unbindall stays",
         GameProfile::Steam,
         {{"autoexec.cfg", "bind \"SPACE\" \"+jump\"\n"}, {"config.cfg", gameWritten("")}},
         "SPACE",
         "\"SPACE\" is binded to \"+jump\".\nDelete bind?",
         {{"autoexec.cfg", nullptr}}},
        {"Xash3D: keyboard.cfg's line under userconfig.cfg's",
         GameProfile::Xash,
         {{"config.cfg", "name \"P\"\n"},
          {"keyboard.cfg", "unbindall\nbind MOUSE4 \"+duck\"\n"},
          {"userconfig.cfg", "bind \"MOUSE4\" \"+jump\"\n"}},
         "MOUSE4",
         "\"MOUSE4\" is binded to \"+jump\".\nThese lines of the key go too, or the game would "
         "bind it again:\nkeyboard.cfg line 2: bind MOUSE4 \"+duck\"\n\nDelete bind?",
         {{"keyboard.cfg", "unbindall\n"}, {"userconfig.cfg", ""}}},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.what);
        SteamBinder f;
        f.session.profile = c.profile;
        // The listed files include config.cfg in each case, so the one from the fixture's
        // constructor is overwritten and adds no binds.
        for (const auto& [name, bytes] : c.files) f.dir.write(name, bytes);
        f.binder.refresh();
        // Makes sure that the key is bound before it is pressed. On a free key the answers and
        // questions below would have no meaning.
        ASSERT_TRUE(f.cell(c.key).isBound());

        // Declined: nothing changes.
        f.dialogs.confirms = {false};
        EXPECT_EQ(f.binder.pressKey(f.binder.keys().find(c.key)), Binder::ClickResult::Kept);
        // Compared after the first press, while the list can hold only one question. The second
        // press asks again and would add another.
        EXPECT_EQ(f.dialogs.texts("confirm"), std::vector<std::string>{c.question});
        for (const auto& [name, bytes] : c.files) EXPECT_EQ(f.file(name.c_str()), bytes) << name;

        f.dialogs.confirms = {true};
        EXPECT_EQ(f.binder.pressKey(f.binder.keys().find(c.key)), Binder::ClickResult::Deleted);
        for (const auto& [name, bytes] : c.files) {
            const auto expected = c.after.find(name);
            if (expected == c.after.end())
                continue;
            // The pointer is tested before it becomes a string, because building a std::string
            // from a null pointer is undefined behaviour.
            EXPECT_EQ(f.file(name.c_str()), expected->second ? expected->second : bytes) << name;
        }
        EXPECT_EQ(f.session.paths.configFile, "config.cfg");
        // Up to here the result came from the binder's own state and the file texts. Reading the
        // folder again shows that the key is free by the game's order of files too.
        f.binder.refresh();
        EXPECT_FALSE(f.cell(c.key).marked);
    }
}

// The console splits commands at a semicolon, so an alias name containing one could not be run
// from a bind. The name uses the word SEMICOLON instead, while names such as KP_END pass
// unchanged.
TEST(GameBindings, TheSemicolonKeyGetsAnAliasNameTheConsoleCanRun) {
    EXPECT_EQ(Binder::aliasOf(";"), "Zephlin_SEMICOLON");
    EXPECT_EQ(Binder::aliasOf("KP_END"), "Zephlin_KP_END");
    SteamBinder f;
    ASSERT_TRUE(f.apply(";"));
    const std::string user = f.file("userconfig.cfg");
    EXPECT_NE(user.find("alias \"Zephlin_SEMICOLON\" \"m4a1;coverme;slot10;\""), std::string::npos);
    // The bind line still names the key by its character. The quotes keep the console from taking
    // it as the end of the command.
    EXPECT_NE(user.find("bind \";\" \"Zephlin_SEMICOLON\""), std::string::npos);
    // The command of the cell is only the alias name. The script is what that alias stands for,
    // read from the alias line.
    EXPECT_EQ(f.cell(";").script, "m4a1;coverme;slot10;");
    // The game writes the key back under its own name at its exit.
    f.dir.write("config.cfg", gameWritten("bind SEMICOLON \"Zephlin_SEMICOLON\"\n"));
    // The key now appears as SEMICOLON in config.cfg and as ";" in userconfig.cfg. Deleting has to
    // see both as one key, or the line in the other spelling would bind it again.
    f.dialogs.confirms = {true};
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find(";")), Binder::ClickResult::Deleted);
    f.binder.refresh();
    EXPECT_FALSE(f.cell(";").marked);
}

TEST(GameBindings, Xash3DBindingsLastInUserconfigAndDeletingReachesKeyboardCfg) {
    SteamBinder f;
    f.session.profile = GameProfile::Xash;
    f.dir.write("config.cfg", "name \"P\"\nexec keyboard.cfg\nexec userconfig.cfg\n");
    const std::string keyboard =
        "unbindall\nbind KP_END \"buy m4a1\"\nbind MOUSE4 \"+duck\"\nbind w \"+forward\"\n";
    f.dir.write("keyboard.cfg", keyboard);
    f.binder.refresh();
    EXPECT_EQ(f.cell("KP_END").command, "buy m4a1");

    // Written where it lasts: userconfig.cfg, which the engine runs after keyboard.cfg.
    ASSERT_TRUE(f.apply("KP_END"));
    // The file that the engine writes stays as it was, although it also binds KP_END. The new
    // binding wins only because userconfig.cfg runs later.
    EXPECT_EQ(f.file("keyboard.cfg"), keyboard);
    EXPECT_NE(f.file("userconfig.cfg").find("bind \"KP_END\" \"Zephlin_KP_END\""),
              std::string::npos);
    EXPECT_EQ(f.cell("KP_END").command, "Zephlin_KP_END");
    EXPECT_EQ(f.cell("KP_END").origin.file, "userconfig.cfg");
    EXPECT_EQ(f.cell("KP_END").script, "m4a1;coverme;slot10;");

    // Deleting takes the engine's line too, or keyboard.cfg would bind the key at the next start.
    f.dialogs.confirms = {true};
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("MOUSE4")), Binder::ClickResult::Deleted);
    // Only the MOUSE4 line is missing. The neighbouring lines, their order and the LF line ends
    // are kept.
    EXPECT_EQ(f.file("keyboard.cfg"), "unbindall\nbind KP_END \"buy m4a1\"\nbind w \"+forward\"\n");
    f.binder.refresh();
    EXPECT_FALSE(f.cell("MOUSE4").marked);
    EXPECT_EQ(f.cell("w").command, "+forward");

    // Clear all leaves the engine's own lines.
    f.dialogs.confirms = {true};
    ASSERT_TRUE(f.binder.clearAllBindings());
    f.binder.refresh();
    // Clearing is not the same as deleting a key: the binder's lines in userconfig.cfg go, and
    // with them gone the bind in keyboard.cfg is in force again. KP_END therefore returns to "buy
    // m4a1" and does not end free.
    EXPECT_EQ(f.cell("KP_END").command, "buy m4a1");
}

}  // namespace
}  // namespace zephlin
