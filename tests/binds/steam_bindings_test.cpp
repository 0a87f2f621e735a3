#include <filesystem>
#include <gtest/gtest.h>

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

const char* const kUserLines = "alias \"+jumpduck\" \"+jump;+duck\"\nbind \"SPACE\" \"+jumpduck\"\n";

struct SteamBinder : test::SessionFixture {
    Binder binder{session};
    BindOptions options;

    SteamBinder() {
        session.profile = GameProfile::Steam;
        dir.write("config.cfg", gameWritten(""));
    }
    std::string file(const char* name) const { return dir.read(name); }
    const KeyCell& cell(const std::string& name) const {
        return binder.keys().cell(binder.keys().find(name));
    }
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
    static int row(const std::vector<std::string>& list, const std::string& caption) {
        return static_cast<int>(std::find(list.begin(), list.end(), caption) - list.begin());
    }
};

TEST(SteamBindings, ABindingLivesInUserconfigAndSurvivesTheGamesRewrite) {
    SteamBinder f;
    f.dir.write("userconfig.cfg", kUserLines);
    const std::string config = f.file("config.cfg");

    ASSERT_TRUE(f.apply("k"));
    EXPECT_EQ(f.file("config.cfg"), config);
    EXPECT_FALSE(fs::exists(f.dir.path() / "autoexec.cfg"));
    EXPECT_EQ(splitConsoleLines(f.file("userconfig.cfg")),
              (std::vector<std::string>{"alias \"+jumpduck\" \"+jump;+duck\"",
                                        "bind \"SPACE\" \"+jumpduck\"",
                                        "alias \"Zephlin_k\" \"m4a1;coverme;slot10;\"",
                                        "bind \"k\" \"Zephlin_k\""}));
    EXPECT_EQ(f.cell("k").command, "Zephlin_k");
    // userconfig.cfg runs after config.cfg: its binding of a key wins, as in the game.
    EXPECT_EQ(f.cell("SPACE").command, "+jumpduck");
    EXPECT_EQ(f.cell("w").command, "+forward");

    // The game exits: config.cfg is written anew with the live binds, the key still bound.
    f.dir.write("config.cfg", gameWritten("bind \"k\" \"Zephlin_k\"\n"));
    f.binder.refresh();
    EXPECT_EQ(f.cell("k").command, "Zephlin_k");
    EXPECT_EQ(f.file("config.cfg"), gameWritten("bind \"k\" \"Zephlin_k\"\n"));
}

TEST(SteamBindings, ClearAllRemovesZephlinsLinesFromEveryFileAndNothingElse) {
    SteamBinder f;
    f.dir.write("userconfig.cfg", kUserLines);
    ASSERT_TRUE(f.apply("k"));
    ASSERT_TRUE(f.apply("MOUSE3"));
    // The game copied the live binds; an earlier classic run left an alias in autoexec.cfg.
    f.dir.write("config.cfg", gameWritten("bind \"k\" \"Zephlin_k\"\nbind \"MOUSE3\" \"Zephlin_MOUSE3\"\n"
                                          "bind \"z\" \"say Zephlin_k\"\n"));
    f.dir.write("autoexec.cfg", "unbindall\r\nalias \"Zephlin_F1\" \"slot10;\"\r\nexec my.cfg");
    f.binder.refresh();

    f.dialogs.confirms = {true};
    ASSERT_TRUE(f.binder.clearAllBindings());
    f.binder.refresh();
    for (const char* name : {"config.cfg", "userconfig.cfg", "autoexec.cfg"}) {
        SCOPED_TRACE(name);
        for (const std::string& line : splitConsoleLines(f.file(name)))
            EXPECT_FALSE(Binder::isZephlinLine(line)) << line;
    }
    EXPECT_EQ(splitConsoleLines(f.file("userconfig.cfg")),
              (std::vector<std::string>{"alias \"+jumpduck\" \"+jump;+duck\"",
                                        "bind \"SPACE\" \"+jumpduck\""}));
    EXPECT_EQ(f.file("autoexec.cfg"), "unbindall\r\nexec my.cfg\r\n");
    EXPECT_EQ(f.cell("z").command, "say Zephlin_k");  // the user's own line
    EXPECT_FALSE(f.cell("k").marked);
    EXPECT_FALSE(f.cell("MOUSE3").marked);

    // Declined: nothing changes.
    ASSERT_TRUE(f.apply("k"));
    const std::string user = f.file("userconfig.cfg");
    f.dialogs.confirms = {false};
    EXPECT_FALSE(f.binder.clearAllBindings());
    EXPECT_EQ(f.file("userconfig.cfg"), user);
}

TEST(SteamBindings, DeletingAKeyDropsItsBindFromBothFiles) {
    SteamBinder f;
    f.dir.write("userconfig.cfg", kUserLines);
    f.binder.refresh();
    ASSERT_EQ(f.cell("SPACE").command, "+jumpduck");

    f.dialogs.confirms = {true};
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("SPACE")), Binder::ClickResult::Deleted);
    EXPECT_FALSE(f.cell("SPACE").marked);
    EXPECT_EQ(f.file("userconfig.cfg"), "alias \"+jumpduck\" \"+jump;+duck\"\r\n");
    EXPECT_EQ(f.file("config.cfg").find("bind \"SPACE\""), std::string::npos);
    // The buffer holds the config file again, as after a deletion in the classic game.
    EXPECT_EQ(f.session.paths.configFile, "config.cfg");
    f.binder.refresh();
    EXPECT_FALSE(f.cell("SPACE").marked);

    // A key bound only in config.cfg leaves userconfig.cfg as it is.
    const std::string user = f.file("userconfig.cfg");
    f.dialogs.confirms = {true};
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("w")), Binder::ClickResult::Deleted);
    EXPECT_EQ(f.file("userconfig.cfg"), user);
}

TEST(SteamBindings, ApplyWhileTheGameRunsWarnsOnceAndStillWrites) {
    SteamBinder f;
    f.session.gameRunning.setFinder([] { return GameProcess{7, "hl.exe"}; });
    ASSERT_TRUE(f.apply("k"));
    ASSERT_TRUE(f.apply("j"));
    EXPECT_EQ(f.dialogs.texts("message"),
              std::vector<std::string>{Texts()(GameRunningWarning::message())});
    EXPECT_EQ(f.cell("j").command, "Zephlin_j");
}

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
                "bind space +jumpduck\n"   // bare words, the key in another letter case
                "BIND e \"+use\"\n"
                "unbind w\n"
                "bind mouse1\n"            // only asks what the key does
                "bind f \"impulse 100\" // flashlight\n");
    f.binder.refresh();
    EXPECT_EQ(f.cell("SPACE").command, "+jumpduck");
    EXPECT_EQ(f.cell("e").command, "+use");
    EXPECT_FALSE(f.cell("w").marked);
    EXPECT_EQ(f.cell("f").command, "impulse 100");

    // Deleting such a key takes the player's line too, or it would bind the key again at start.
    f.dialogs.confirms = {true};
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("SPACE")), Binder::ClickResult::Deleted);
    EXPECT_EQ(f.file("userconfig.cfg").find("space"), std::string::npos);
    f.binder.refresh();
    EXPECT_FALSE(f.cell("SPACE").marked);
}

}  // namespace
}  // namespace zephlin
