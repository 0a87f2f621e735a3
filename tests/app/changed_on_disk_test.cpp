// The documents of a game folder when someone else writes its files between a load and a save:
// another Zephlin window, the game rewriting config.cfg at its exit, a text editor.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_documents.h"
#include "config/option_table.h"
#include "support/session_fixture.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

const std::string& nameBox() {
    return optionSpec(kPlayerName).boxes.front().name;
}
const std::string& startMoneyBox() {
    return optionSpec(kStartMoney).boxes.front().name;
}

// A second window's session on the same game folder.
struct OtherWindow {
    MemorySettingsStore store;
    test::ScriptedDialogs dialogs;
    Session session{store, dialogs};
    GameDocuments docs{session};

    explicit OtherWindow(const Session& first) {
        session.paths = first.paths;
        session.profile = first.profile;
        store.write("file", "config.cfg");
        session.gameRunning.setFinder([] { return std::nullopt; });
    }
};

TEST(ChangedOnDisk, TwoWindowsOnOneFolderKeepEachOthersSavedOptions) {
    for (const GameProfile profile : {GameProfile::Classic, GameProfile::Steam}) {
        SCOPED_TRACE(profile == GameProfile::Classic ? "classic" : "steam");
        test::SessionFixture f;
        f.session.profile = profile;
        f.dir.write("config.cfg", "name \"Player\"\r\nbind \"w\" \"+forward\"\r\n");
        GameDocuments a(f.session);
        OtherWindow b(f.session);
        ASSERT_TRUE(a.options().load());
        ASSERT_TRUE(b.docs.options().load());

        // A saves a new name; B, opened before, saves the start money and a name of its own.
        a.options().model().setText(nameBox(), "Alice");
        ASSERT_TRUE(a.saveAll());
        EXPECT_TRUE(b.docs.options().changedOnDisk());
        b.docs.options().model().setText(startMoneyBox(), "16000");
        ASSERT_TRUE(b.docs.saveAll());
        EXPECT_TRUE(b.dialogs.shown.empty());  // nothing both changed: no question

        // A's name survived B's save, and B's page shows it now.
        GameDocuments check(f.session);
        ASSERT_TRUE(check.options().load());
        EXPECT_EQ(check.options().model().text(nameBox()), "Alice");
        EXPECT_EQ(check.options().model().text(startMoneyBox()), "16000");
        EXPECT_EQ(b.docs.options().model().text(nameBox()), "Alice");
        EXPECT_FALSE(b.docs.options().changedOnDisk());
    }
}

// The game writes every variable as `name "value"` (numbers with six decimals) and its bindings
// as `bind "key" "command"` when it exits, over whatever config.cfg held.
TEST(ChangedOnDisk, TheGamesRewriteOfConfigCfgIsMergedAndAConflictIsAskedBothWays) {
    const std::string loaded =
        "unbindall\r\nbind \"w\" \"+forward\"\r\nhud_centerid \"1\"\r\nname \"Player\"\r\n";
    struct Case {
        const char* name;
        std::string rewrite;
        std::optional<bool> reload;  // the answer to the question; none expected when unset
        std::string nameAfter;
    };
    const Case cases[] = {
        {"their new binding and number form stay, the name is the user's",
         "unbindall\r\nbind \"w\" \"+forward\"\r\nbind \"F5\" \"snapshot\"\r\n"
         "hud_centerid \"1.000000\"\r\nname \"Player\"\r\n",
         std::nullopt, "Me"},
        {"the game changed the name too: keep mine",
         "unbindall\r\nbind \"w\" \"+forward\"\r\nbind \"F5\" \"snapshot\"\r\n"
         "hud_centerid \"1.000000\"\r\nname \"Gordon\"\r\n",
         false, "Me"},
        {"the game changed the name too: reload",
         "unbindall\r\nbind \"w\" \"+forward\"\r\nbind \"F5\" \"snapshot\"\r\n"
         "hud_centerid \"1.000000\"\r\nname \"Gordon\"\r\n",
         true, "Gordon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SessionFixture f;
        f.dir.write("config.cfg", loaded);
        GameDocuments docs(f.session);
        ASSERT_TRUE(docs.options().load());
        docs.options().model().setText(nameBox(), "Me");
        f.dir.write("config.cfg", c.rewrite);
        if (c.reload)
            f.dialogs.choices.push_back(*c.reload);
        ASSERT_TRUE(docs.saveAll());

        const std::vector<std::string> lines = splitConsoleLines(f.dir.read("config.cfg"));
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "unbindall", "bind \"w\" \"+forward\"", "bind \"F5\" \"snapshot\"",
                             "hud_centerid \"1.000000\"", "name \"" + c.nameAfter + "\""}));
        if (c.reload) {
            ASSERT_EQ(f.dialogs.shown.size(), 1u);
            EXPECT_EQ(f.dialogs.shown[0].kind, "choice");
            EXPECT_EQ(f.dialogs.shown[0].text, "config.cfg changed on disk since you opened it.");
            EXPECT_EQ(f.dialogs.shown[0].lines, (std::vector<std::string>{"Reload", "Keep mine"}));
        } else {
            EXPECT_TRUE(f.dialogs.shown.empty());
        }
        // The page shows the merged file, nothing left unsaved.
        EXPECT_EQ(docs.options().model().text(nameBox()), c.nameAfter);
        EXPECT_FALSE(docs.hasUnsavedChanges());
    }
}

TEST(ChangedOnDisk, AMapListChangedOnDiskIsReloadedUnlessTheUserKeepsTheirEdit) {
    struct Case {
        const char* name;
        bool edited;
        std::optional<bool> reload;
        std::string after;
    };
    const Case cases[] = {
        {"not edited here: theirs stays, nothing asked", false, std::nullopt, "de_aztec\r\n"},
        {"edited here, reload", true, true, "de_aztec\r\n"},
        {"edited here, keep mine", true, false, "de_dust\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SessionFixture f;
        f.dir.write("mapcycle.txt", "cs_office\r\nde_dust\r\n");
        GameDocuments docs(f.session);
        MapList& maps = docs.mapCycle();
        maps.load();
        if (c.edited) {
            maps.setSelection({true, false});
            maps.removeSelected();
        }
        f.dir.write("mapcycle.txt", "de_aztec\r\n");
        EXPECT_TRUE(maps.changedOnDisk());
        if (c.reload)
            f.dialogs.choices.push_back(*c.reload);
        ASSERT_TRUE(maps.save());
        EXPECT_EQ(f.dir.read("mapcycle.txt"), c.after);
        EXPECT_EQ(f.dialogs.texts("choice").size(), c.reload ? 1u : 0u);
        EXPECT_EQ(maps.entries(), parseMapCycle(c.after));
    }
}

// Save CFG with the config file gone: one question that names it as missing and offers to make it.
TEST(ChangedOnDisk, SaveWithTheConfigFileMissingOffersToCreateIt) {
    for (const bool create : {false, true}) {
        SCOPED_TRACE(create ? "yes" : "no");
        test::SessionFixture f;
        f.dir.write("config.cfg", "name \"Player\"\r\n");
        GameDocuments docs(f.session);
        ASSERT_TRUE(docs.options().load());
        docs.options().model().setText(nameBox(), "Me");
        std::filesystem::remove(toPath(f.dir.file("config.cfg")));
        f.dialogs.confirms.push_back(create);
        EXPECT_EQ(docs.saveAll(), create);
        ASSERT_EQ(f.dialogs.shown.size(), 1u);  // nothing more, either way
        EXPECT_EQ(f.dialogs.shown[0].kind, "confirm");
        std::string folder = f.dir.dirText();
        folder.pop_back();  // named without its trailing separator
        EXPECT_EQ(f.dialogs.shown[0].text, "config.cfg does not exist in " + folder +
                                               ".\nCreate it with the options as shown?");
        EXPECT_EQ(std::filesystem::exists(toPath(f.dir.file("config.cfg"))), create);
        if (create) {
            EXPECT_EQ(f.dir.read("config.cfg"), "name \"Me\"\r\n");
            EXPECT_FALSE(docs.hasUnsavedChanges());
        } else {
            EXPECT_TRUE(docs.hasUnsavedChanges());
        }
    }
}

}  // namespace
}  // namespace zephlin
