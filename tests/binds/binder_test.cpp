/*
 * Runs a Binder against real files and compares their whole text, line ends included, after each
 * operation. A test writes config.cfg and perhaps autoexec.cfg, drives the binder by a refresh, an
 * apply, a key press or a clear-all, then checks the files, the key cells and the scripted
 * dialogs. Both files pass through one session buffer and one current file name, so several tests
 * make a step fail halfway and check that the next one works on the right file. A file edited by
 * hand shows in the cells after a refresh.
 */
#include "binds/binder.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "base/session.h"
#include "binds/bind_items.h"
#include "binds/bind_options.h"
#include "support/scripted_dialogs.h"
#include "support/session_fixture.h"
#include "support/temp_dir.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;

// The session comes from the base struct, so it exists before the binder that is built on it. The
// handlers set in the constructor hold this, so a fixture has to stay where it was made.
struct BinderFixture : test::SessionFixture {
    Binder binder{session};
    BindOptions options;
    // Failures are kept as text; an empty list means that no load, or no save, was reported.
    std::vector<std::string> loadFailures, saveFailures;

    BinderFixture() {
        session.buffer.setLoadFailureHandler(
            [this](const Message& m) { loadFailures.push_back(Texts()(m)); });
        session.buffer.setSaveFailureHandler(
            [this](const Message& m) { saveFailures.push_back(Texts()(m)); });
    }
    std::string config() const { return dir.read("config.cfg"); }
    std::string autoexec() const { return dir.read("autoexec.cfg"); }
    bool hasAutoexec() const { return fs::exists(dir.path() / "autoexec.cfg"); }
    // The reference points into the binder's own map, not into a copy. The tests pass the cell's
    // own spelling, such as w or MOUSE1.
    const KeyCell& cell(const std::string& name) const {
        return binder.keys().cell(binder.keys().find(name));
    }
    // What the page does: apply, then refresh when the binding was written.
    bool apply(const std::string& key) {
        options.selectKey(key);
        const bool ok = binder.applyBinding(options);
        // A failed apply is not followed by a refresh, which would load the config file again and
        // hide what the failure left in the buffer.
        if (ok)
            binder.refresh();
        return ok;
    }
};

// The blank second line and the empty-key third line go; the other five stay in order with their
// text unchanged.
TEST(Binder, RefreshRewritesTheConfigOnlyToDropEmptyKeysAndMarks) {
    BinderFixture f;
    f.dir.write("config.cfg",
                "bind \"w\" \"+forward\"\n\nbind \"\" \"+jump\"\nbind \"a\" \"+moveleft\"\n"
                "name \"P\"\nbind \"a\" \"Zephlin_a\"\nbind 'MOUSE1' '+attack'\n");
    f.binder.refresh();
    // Its own line ends (LF) stay.
    EXPECT_EQ(f.config(),
              "bind \"w\" \"+forward\"\nbind \"a\" \"+moveleft\"\nname \"P\"\n"
              "bind \"a\" \"Zephlin_a\"\nbind 'MOUSE1' '+attack'\n");
    EXPECT_FALSE(f.hasAutoexec());  // made by the first binding, not by a visit
    EXPECT_EQ(f.cell("w").command, "+forward");
    // Both lines for a stay in the file, and the later one decides the cell.
    EXPECT_EQ(f.cell("a").command, "Zephlin_a");
    // The line was the sixth when written; two lines above it were dropped, so it is now the
    // fourth.
    EXPECT_EQ(f.cell("a").origin.line, 4);  // numbered as the file now stands
    // Single quotes are no quotes to the game: it binds no MOUSE1 from that line.
    EXPECT_FALSE(f.cell("MOUSE1").marked);
    EXPECT_FALSE(f.cell("s").marked);

    // An existing autoexec.cfg is left alone; a vanished binding frees its cell.
    f.dir.write("autoexec.cfg", "exec my.cfg\n\n");
    f.dir.write("config.cfg", "");
    f.binder.refresh();
    // The blank line at its end would have gone had refresh cleaned this file as it cleans the
    // config.
    EXPECT_EQ(f.autoexec(), "exec my.cfg\n\n");
    EXPECT_EQ(f.config(), "");
    EXPECT_FALSE(f.cell("w").marked);
    EXPECT_FALSE(f.cell("MOUSE1").marked);
}

TEST(Binder, RefreshMarksNothingWhenTheConfigCannotBeSaved) {
    BinderFixture f;
    // An empty-key bind must be dropped from the file, so the refresh has to save.
    f.dir.write("config.cfg", "bind \"\" \"+jump\"\nbind \"w\" \"+forward\"\n");
    // Owner-read lets the load succeed and the save fail. An account that bypasses file modes,
    // such as root on Linux, may not get the failure the test waits for.
    fs::permissions(f.dir.path() / "config.cfg", fs::perms::owner_read);
    // A mark from before, so that the check below shows old marks being cleared and not just new
    // ones withheld.
    f.binder.keys().mark("w", "old");
    f.binder.refresh();
    // The file does bind w, yet the cell stays free: no mark is taken from lines that could not be
    // saved.
    EXPECT_FALSE(f.cell("w").marked);
    EXPECT_EQ(f.saveFailures.size(), 1u);
    EXPECT_FALSE(f.hasAutoexec());
}

// The danger is a buffer left over from another file: saved under the config's name, it would
// bring config.cfg back with the text of autoexec.cfg.
TEST(Binder, RefreshAfterAFailedLoadNeverWritesAnotherFileIntoTheConfig) {
    BinderFixture f;
    f.dir.write("config.cfg", "bind \"w\" \"+forward\"\r\n");
    f.dir.write("autoexec.cfg", "unbindall\r\nalias \"Zephlin_q\" \"x\"");
    // Readable but not writable, so the apply loads this file into the buffer and then fails to
    // save it.
    fs::permissions(f.dir.path() / "autoexec.cfg", fs::perms::owner_read);
    f.options.selectKey("q");
    EXPECT_FALSE(f.binder.applyBinding(f.options));  // the buffer now holds autoexec.cfg

    // The config file vanishes and the user cancels the Open that follows the failed load.
    fs::remove(f.dir.path() / "config.cfg");
    f.binder.refresh();
    // One report for the one failed load; the cancelled Open does not add a second.
    EXPECT_EQ(f.loadFailures.size(), 1u);
    EXPECT_FALSE(fs::exists(f.dir.path() / "config.cfg"));
    EXPECT_FALSE(f.cell("w").marked);
}

// One row of the apply table: the files to start from, the steps, and the full text of both files
// afterwards. The steps carry their own checks for what the files cannot show, such as cells and
// dialogs.
struct ApplyCase {
    const char* what;
    std::string config;
    const char* autoexec;  // nullptr: missing
    std::function<void(BinderFixture&)> act;
    std::string expectedConfig;
    std::string expectedAutoexec;
};

TEST(Binder, ApplyWritesTheBindAndAliasLines) {
    // Console text for the choice that choosePrimary(8) makes; the alias script puts it in front
    // of the closing slot10;.
    const std::string ak = "buy;wait;menuselect 4;wait;menuselect 1;wait;";
    // A quoted bind line at the start of a line is rewritten where it stands; without one, the new
    // line goes to the end. An appended last line has no line end, while a line replaced in place
    // ends in CR LF, and the expected texts differ accordingly.
    const std::vector<ApplyCase> cases = {
        {"bind line replaced where it stands", "bind \"w\" \"+forward\"\r\nname \"P\"\r\n", nullptr,
         [](BinderFixture& f) { EXPECT_TRUE(f.apply("w")); },
         "bind \"w\" \"Zephlin_w\"\r\nname \"P\"\r\n",
         "unbindall\r\nalias \"Zephlin_w\" \"slot10;\""},
        {"bind line added at the end", "name \"P\"\r\n", "unbindall",
         [](BinderFixture& f) { EXPECT_TRUE(f.apply("F1")); },
         "name \"P\"\r\nbind \"F1\" \"Zephlin_F1\"",
         "unbindall\r\nalias \"Zephlin_F1\" \"slot10;\""},
        {"applying again replaces the alias in place", "", nullptr,
         [&](BinderFixture& f) {
             // The first apply leaves a last line without an end, the second closes it and appends
             // b, and the third rewrites a where it stands, so a keeps its place before b in both
             // files.
             EXPECT_TRUE(f.apply("a"));
             EXPECT_TRUE(f.apply("b"));
             f.options.choosePrimary(8);  // Automat Kalashnikov
             EXPECT_TRUE(f.apply("a"));
         },
         "bind \"a\" \"Zephlin_a\"\r\nbind \"b\" \"Zephlin_b\"\r\n",
         "unbindall\r\nalias \"Zephlin_a\" \"" + ak +
             "slot10;\"\r\nalias \"Zephlin_b\" \"slot10;\"\r\n"},
        {"two lines of the key both replaced", "bind \"w\" \"+forward\"\r\nx\r\nbind \"w\" \"y\"",
         "unbindall", [](BinderFixture& f) { EXPECT_TRUE(f.apply("w")); },
         "bind \"w\" \"Zephlin_w\"\r\nx\r\nbind \"w\" \"Zephlin_w\"\r\n",
         "unbindall\r\nalias \"Zephlin_w\" \"slot10;\""},
        {"indented line left alone", "  bind \"w\" \"+forward\"\r\n", "unbindall",
         [](BinderFixture& f) { EXPECT_TRUE(f.apply("w")); },
         "  bind \"w\" \"+forward\"\r\nbind \"w\" \"Zephlin_w\"",
         "unbindall\r\nalias \"Zephlin_w\" \"slot10;\""},
        {"F10 untouched by F1", "bind \"F10\" \"x\"\r\n", "unbindall",
         [](BinderFixture& f) {
             // F1 is the beginning of F10, so the key has to be matched as a whole.
             EXPECT_TRUE(f.apply("F1"));
             EXPECT_EQ(f.cell("F10").command, "x");
             EXPECT_EQ(f.cell("F1").command, "Zephlin_F1");
         },
         "bind \"F10\" \"x\"\r\nbind \"F1\" \"Zephlin_F1\"",
         "unbindall\r\nalias \"Zephlin_F1\" \"slot10;\""},
        {"no key selected: radio unused, empty bind dropped", "name \"P\"\r\n", "unbindall",
         [](BinderFixture& f) {
             // The radio choice is set but must not reach the script: the alias holds slot10;
             // alone. Its name is the bare prefix, as the key is empty.
             f.options.chooseRadio(0);
             EXPECT_TRUE(f.apply(""));
         },
         "name \"P\"\r\n", "unbindall\r\nalias \"Zephlin_\" \"slot10;\""},
        {"later lines of the key go, and the user hears which",
         "bind \"F12\" \"snapshot\"\r\nbind \"F11\" \"x\"\r\nunbind f12\r\n"
         "unbind \"F11\"\r\nBIND F12 \"say later\"\r\n",
         "unbindall",
         [](BinderFixture& f) {
             EXPECT_TRUE(f.apply("F12"));
             EXPECT_EQ(f.cell("F12").command, "Zephlin_F12");
             EXPECT_EQ(f.cell("F12").origin.line, 1);
             EXPECT_FALSE(f.cell("F11").marked);  // another key's lines stay as they were
             // The message counts lines as they stood before the removal, hence 3 and 5 although
             // three lines are left.
             EXPECT_EQ(f.dialogs.texts("message"),
                       std::vector<std::string>{
                           "Also removed, as the game would run them after your choice:\n"
                           "config.cfg line 3: unbind f12\n"
                           "config.cfg line 5: BIND F12 \"say later\""});
         },
         "bind \"F12\" \"Zephlin_F12\"\r\nbind \"F11\" \"x\"\r\nunbind \"F11\"\r\n",
         "unbindall\r\nalias \"Zephlin_F12\" \"slot10;\""},
        {"radio with a key", "", "unbindall",
         [](BinderFixture& f) {
             // The radio command ends with a slot10; of its own and the script adds its closing
             // one, hence two in the expected alias.
             f.options.chooseRadio(7);  // Roger that
             EXPECT_TRUE(f.apply("MOUSE3"));
             EXPECT_TRUE(f.options.radioCommand().empty());  // pending commands emptied
         },
         "bind \"MOUSE3\" \"Zephlin_MOUSE3\"",
         "unbindall\r\nalias \"Zephlin_MOUSE3\" \"radio3; menuselect 1; wait; wait; "
         "slot10;slot10;\""},
    };
    // A fresh fixture for each row keeps the files, choices and dialogs of one case out of the
    // next.
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        BinderFixture f;
        f.dir.write("config.cfg", c.config);
        // With nullptr the file is not written, so the apply has to make it, starting with
        // unbindall.
        if (c.autoexec != nullptr)
            f.dir.write("autoexec.cfg", c.autoexec);
        c.act(f);
        EXPECT_EQ(f.config(), c.expectedConfig);
        EXPECT_EQ(f.autoexec(), c.expectedAutoexec);
        // Applying goes through autoexec.cfg too, so the current file name must be back on the
        // config file afterwards.
        EXPECT_EQ(f.session.paths.configFile, "config.cfg");
        EXPECT_TRUE(f.loadFailures.empty());
        EXPECT_TRUE(f.saveFailures.empty());
    }
}

TEST(Binder, ApplyRestoresTheConfigNameFromTheStore) {
    BinderFixture f;
    f.dir.write("mine.cfg", "");
    // Store and session agree on a name other than the usual one, so a fall back to config.cfg
    // would show in the checks at the end.
    f.store.write("file", "mine.cfg");
    f.session.paths.configFile = "mine.cfg";
    EXPECT_TRUE(f.apply("x"));
    EXPECT_EQ(f.session.paths.configFile, "mine.cfg");
    EXPECT_EQ(f.dir.read("mine.cfg"), "bind \"x\" \"Zephlin_x\"");
}

TEST(Binder, FailedAliasSaveKeepsChoicesAndRestoresTheName) {
    BinderFixture f;
    f.dir.write("config.cfg", "");
    f.dir.write("autoexec.cfg", "unbindall");
    fs::permissions(f.dir.path() / "autoexec.cfg", fs::perms::owner_read);
    f.options.selectKey("g");
    f.options.choosePrimary(1);
    // The alias file loads but cannot be saved, and that alone makes the whole apply count as
    // failed.
    EXPECT_FALSE(f.binder.applyBinding(f.options));
    EXPECT_EQ(f.session.paths.configFile, "config.cfg");
    EXPECT_EQ(f.saveFailures.size(), 1u);
    EXPECT_EQ(f.autoexec(), "unbindall");
    // The choices outlive the failure, so the user can apply again without choosing anew; a
    // successful apply empties the pending commands.
    EXPECT_FALSE(f.options.weaponCommand().empty());
    EXPECT_EQ(f.options.primary(), 1);
}

TEST(Binder, AutoexecGoneBeforeApplyIsCreatedNotFilledWithTheConfig) {
    BinderFixture f;
    f.dir.write("config.cfg", "name \"P\"\r\nrate \"9999\"\r\n");
    // Fills the buffer with the config's lines, the text that must not end up in the new
    // autoexec.cfg.
    f.binder.refresh();
    // Refresh makes no autoexec.cfg, so there may be nothing to remove; fs::remove then returns
    // false without throwing.
    fs::remove(f.dir.path() / "autoexec.cfg");
    EXPECT_TRUE(f.apply("c"));
    EXPECT_EQ(f.autoexec(), "unbindall\r\nalias \"Zephlin_c\" \"slot10;\"");

    // A folder in the way is named before anything is written, the config file included, and
    // the name comes back.
    fs::remove(f.dir.path() / "autoexec.cfg");
    fs::create_directory(f.dir.path() / "autoexec.cfg");
    // Taken after c was bound, so an unchanged text means that no line for d was added.
    const std::string config = f.config();
    f.options.selectKey("d");
    EXPECT_FALSE(f.binder.applyBinding(f.options));
    EXPECT_EQ(f.dialogs.texts("error"),
              std::vector<std::string>{"\"" + f.dir.file("autoexec.cfg") +
                                       "\": it is a folder, not a file, so nothing was saved."});
    EXPECT_EQ(f.config(), config);
    EXPECT_EQ(f.session.paths.configFile, "config.cfg");
    EXPECT_TRUE(fs::is_directory(f.dir.path() / "autoexec.cfg"));
}

TEST(Binder, BoundKeysKnowWhatTheirAliasRunsAndTheDeleteQuestionSaysIt) {
    BinderFixture f;
    f.dir.write("config.cfg",
                "bind \"F1\" \"Zephlin_F1\"\r\nbind \"F2\" \"Zephlin_F2\"\r\n"
                "bind \"w\" \"+forward\"\r\nalias \"Zephlin_F2\" \"say old\"\r\n");
    // The game runs autoexec.cfg first and the config file after it: the config file's
    // definition of Zephlin_F2 wins.
    f.dir.write("autoexec.cfg",
                "unbindall\r\nalias \"Zephlin_F1\" \"buy;menuselect 4;slot10;\"\r\n"
                "alias \"Zephlin_F2\" \"say new\"\r\n");
    f.binder.refresh();
    // F1 is defined in autoexec.cfg alone and F2 in both files; w runs a command that is no alias,
    // so its script stays empty.
    EXPECT_EQ(f.cell("F1").script, "buy;menuselect 4;slot10;");
    EXPECT_EQ(f.cell("F2").script, "say old");
    EXPECT_EQ(f.cell("w").script, "");

    f.dialogs.confirms = {false};
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("F1")), Binder::ClickResult::Kept);
    // The script lacks the waits that the bind dialog puts between menu steps, so the question
    // quotes it as it is instead of putting it in words.
    EXPECT_EQ(f.dialogs.texts("confirm").back(),
              "\"F1\" is binded to \"Zephlin_F1\", which runs:\nbuy;menuselect 4;slot10;\n"
              "\nDelete bind?");

    // A script the bind dialog composed is said in words; its console text is the detail.
    const std::string composed =
        "buy;wait;menuselect 4;wait;menuselect 1;wait;buyequip;wait;"
        "menuselect 2;wait;radio2; menuselect 1; wait; wait; slot10;slot10;";
    // Three parts can be read from it: buy with 4 and 1 is the rifle, buyequip with 2 the vest and
    // helmet, radio2 with 1 the message. The last slot10; adds nothing to the words.
    f.dir.write("autoexec.cfg", "alias \"Zephlin_F1\" \"" + composed + "\"\r\n");
    f.binder.refresh();
    f.dialogs.confirms = {false};
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("F1")), Binder::ClickResult::Kept);
    EXPECT_EQ(f.dialogs.texts("confirm").back(),
              "\"F1\" is binded to \"Zephlin_F1\", which runs:\nbuys Automat Kalashnikov and "
              "Kevlar Vest&Helmet and sends the radio message \"Go,go,go!\"\n\nDelete bind?");
    EXPECT_EQ(f.dialogs.shown.back().lines, std::vector<std::string>{composed});

    // A refresh after autoexec.cfg lost the alias forgets the script.
    f.dir.write("autoexec.cfg", "unbindall\r\n");
    // The config file still binds F1 to the alias name; just the definition has gone.
    f.binder.refresh();
    EXPECT_EQ(f.cell("F1").script, "");
}

TEST(Binder, DeletingABindingAsksAndDropsEveryLineOfTheKey) {
    BinderFixture f;
    f.dir.write("config.cfg",
                "bind \"F1\" \"Zephlin_F1\"\r\nbind \"F10\" \"x\"\r\necho bind \"F1\" here\r\n"
                "bind 'q' \"y\"\r\n");
    f.binder.refresh();
    // The index stands for a place on the map, not for a binding, so it stays good after the key's
    // lines are deleted.
    const int f1 = f.binder.keys().find("F1");

    f.dialogs.confirms = {false};
    EXPECT_EQ(f.binder.pressKey(f1), Binder::ClickResult::Kept);
    // The question names what goes besides the line that binds the key.
    EXPECT_EQ(f.dialogs.texts("confirm").back(),
              "\"F1\" is binded to \"Zephlin_F1\".\nThese lines of the key go too, or the game "
              "would bind it again:\nconfig.cfg line 3: echo bind \"F1\" here\n\nDelete bind?");
    EXPECT_TRUE(f.cell("F1").marked);

    f.dialogs.confirms = {true};
    EXPECT_EQ(f.binder.pressKey(f1), Binder::ClickResult::Deleted);
    EXPECT_EQ(f.config(), "bind \"F10\" \"x\"\r\nbind 'q' \"y\"\r\n");
    EXPECT_FALSE(f.cell("F1").marked);
    EXPECT_TRUE(f.cell("F1").command.empty());

    // Free cells ask for the dialog; the tilde and the keys that cannot be bound do nothing.
    EXPECT_EQ(f.binder.pressKey(f1), Binder::ClickResult::OpenDialog);
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("~")), Binder::ClickResult::Ignored);
    // Cell 0 is Esc, which takes no binding.
    EXPECT_EQ(f.binder.pressKey(0), Binder::ClickResult::Ignored);
    // Marked, but with an empty command there is nothing to delete, so the click leads to the
    // dialog as on a free cell.
    f.binder.keys().mark("a", "");
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("a")), Binder::ClickResult::OpenDialog);
}

TEST(Binder, DeletingWorksOnTheConfigEvenAfterAFailedApply) {
    BinderFixture f;
    f.dir.write("config.cfg", "bind \"w\" \"+forward\"\r\nname \"P\"\r\n");
    // Marks w, so that the later press finds a bound cell and asks.
    f.binder.refresh();
    f.dir.write("autoexec.cfg", "unbindall\r\nalias \"Zephlin_q\" \"x\"");
    fs::permissions(f.dir.path() / "autoexec.cfg", fs::perms::owner_read);
    f.options.selectKey("q");
    EXPECT_FALSE(f.binder.applyBinding(f.options));  // the buffer now holds autoexec.cfg

    f.dialogs.confirms = {true};
    EXPECT_EQ(f.binder.pressKey(f.binder.keys().find("w")), Binder::ClickResult::Deleted);
    // The line for q is there because the failed apply had saved the config before it came to
    // autoexec.cfg. A delete on the leftover buffer would not have found the line of w at all.
    EXPECT_EQ(f.config(), "name \"P\"\r\nbind \"q\" \"Zephlin_q\"\r\n");
}

TEST(Binder, ClearAllRemovesExactlyZephlinsBindAndAliasLines) {
    BinderFixture f;
    // Near misses stand among the lines to remove: a similar player name, a plain bind and a say
    // line, none of which runs a Zephlin_ alias.
    const std::string config =
        "bind \"a\" \"Zephlin_a\"\r\nname \"Zeppelin\"\r\nbind \"w\" \"+forward\"\r\n"
        "bind \"MOUSE2\" \"Zephlin_MOUSE2\"\r\nsay zep\r\n";
    const std::string autoexec = "unbindall\r\nalias \"Zephlin_a\" \"slot10;\"\r\nexec x.cfg";
    f.dir.write("config.cfg", config);
    f.dir.write("autoexec.cfg", autoexec);
    f.binder.refresh();

    f.dialogs.confirms = {false};
    EXPECT_FALSE(f.binder.clearAllBindings());
    EXPECT_EQ(f.dialogs.texts("confirm").back(),
              "Remove the key bindings made with Zephlin (their Zephlin_ aliases and the bind "
              "lines that run them) from config.cfg and autoexec.cfg?\nYour own bindings and "
              "every other line stay as they are.");
    // After a no, both files keep their exact text, even the missing line end of autoexec.cfg.
    EXPECT_EQ(f.config(), config);
    EXPECT_EQ(f.autoexec(), autoexec);

    f.dialogs.confirms = {true};
    EXPECT_TRUE(f.binder.clearAllBindings());
    f.binder.refresh();
    // Saving closes the last line, so exec x.cfg gains a CR LF here.
    EXPECT_EQ(f.autoexec(), "unbindall\r\nexec x.cfg\r\n");
    EXPECT_EQ(f.config(), "name \"Zeppelin\"\r\nbind \"w\" \"+forward\"\r\nsay zep\r\n");

    // With nothing of Zephlin's left, a second run writes neither file.
    f.dir.write("autoexec.cfg", "exec x.cfg");
    f.dialogs.confirms = {true};
    // Having nothing to remove still counts as done, so the result is true.
    EXPECT_TRUE(f.binder.clearAllBindings());
    // The text was written without a line end and a save would have added one, so its absence
    // shows that the file was left alone.
    EXPECT_EQ(f.autoexec(), "exec x.cfg");
    EXPECT_FALSE(f.cell("a").marked);
    EXPECT_FALSE(f.cell("MOUSE2").marked);
    EXPECT_TRUE(f.cell("w").marked);
}

}  // namespace
}  // namespace zephlin
