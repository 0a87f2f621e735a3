/*
 * Drives the Bindings page of a started main window over copies of sample game folders, from the
 * mouse click to the lines on disk. A click on a free cell runs a function that picks a rifle in
 * the bind dialog's form and applies it; a click on a bound cell asks through the scripted dialogs
 * whether to delete. The samples differ in which files hold the bindings and in how the game buys,
 * so the checks look at cells, tooltips and files together. One key map serves both the keyboard
 * and the mouse widget.
 */
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "base/config_buffer.h"
#include "base/game_profile.h"
#include "binds/bind_dialog.h"
#include "binds/bind_items.h"
#include "binds/binder_page.h"
#include "binds/key_map_widget.h"
#include "support/qt_window_fixture.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

using test::WindowFixture;

// The Bindings page of a copy of a sample folder; before lets a test change the copy first.
struct BindingsOfFolder {
    WindowFixture f;
    // Belongs to the window inside f, so it is good as long as f lives.
    BinderPage* page = nullptr;

    explicit BindingsOfFolder(const char* sample = "cs16/cstrike",
                              const std::function<void(WindowFixture&)>& before = {})
        : f(sample) {
        // Has to run before start, so that the window meets the changed folder. The test for an
        // empty function matters, as calling one throws.
        if (before)
            before(f);
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(f.start());
        f.window->showBindings();
        page = qobject_cast<BinderPage*>(f.window->page(MainWindow::BinderIndex));
        // The dialog as the user fills it: a rifle, then Apply.
        page->setDialogRunner([](BindDialog& form) {
            // Found by caption, so the index follows the list if its order changes. A caption that
            // is not in the list would give an index one past its end.
            const auto& list = primaryCaptions();
            form.options().choosePrimary(static_cast<int>(
                std::find(list.begin(), list.end(), "Colt M4A1 Carbine Rifle") - list.begin()));
            form.applyButton()->click();
        });
    }
    int index(const std::string& name) const { return page->binder().keys().find(name); }
    const KeyCell& cell(const std::string& name) const {
        return page->binder().keys().cell(index(name));
    }
    // Both widgets take an index into the whole map, so the widget that draws the cell has to be
    // picked first.
    void click(const std::string& name) {
        KeyMapWidget* w = KeyMap::isMouseName(name) ? page->mouse() : page->keyboard();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->cellRect(index(name)).center());
    }
    std::vector<std::string> userconfig() const {
        return splitConsoleLines(f.readGameFile("userconfig.cfg"));
    }
};

// Whole lines are compared letter for letter, so a line in another spelling is not found.
bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(EveryKeyWindow, BindsKeypadMouseAndDeleteKeysInA16FolderAndDeletesOne) {
    BindingsOfFolder b;
    ASSERT_NE(b.page, nullptr);
    const std::string config = b.f.readGameFile("config.cfg");
    const std::vector<std::string> before = b.userconfig();

    for (const char* key : {"KP_END", "MOUSE4", "DEL"}) {
        SCOPED_TRACE(key);
        // A cell that was already bound would bring up the delete question instead of the dialog.
        ASSERT_FALSE(b.cell(key).marked);
        b.click(key);
        EXPECT_EQ(b.cell(key).command, Binder::aliasOf(key));
        // A 1.6 folder buys by the weapon's command, so the script has m4a1 where the classic one
        // walks through the menus.
        EXPECT_EQ(b.cell(key).script, "m4a1;slot10;");
        EXPECT_EQ(b.cell(key).origin.file, "userconfig.cfg");
        const std::vector<std::string> user = b.userconfig();
        EXPECT_TRUE(holds(user, "bind \"" + std::string(key) + "\" \"Zephlin_" + key + "\""));
        EXPECT_TRUE(holds(user, "alias \"Zephlin_" + std::string(key) + "\" \"m4a1;slot10;\""));
    }
    // The player's own lines stay, and config.cfg, which the game rewrites, is left to it.
    for (const std::string& line : before) {
        // Blank lines are left out, so a save may drop them without failing the check.
        if (!line.empty()) {
            EXPECT_TRUE(holds(b.userconfig(), line)) << line;
        }
    }
    EXPECT_EQ(b.f.readGameFile("config.cfg"), config);
    // Bound by the sample folder itself; the new bindings have not displaced it.
    EXPECT_TRUE(b.cell("SPACE").marked);

    // A click on a bound cell asks, then deletes that key's binding alone.
    b.f.dialogs.confirms = {true};
    b.click("MOUSE4");
    EXPECT_FALSE(b.cell("MOUSE4").marked);
    const std::vector<std::string> user = b.userconfig();
    EXPECT_FALSE(holds(user, "bind \"MOUSE4\" \"Zephlin_MOUSE4\""));
    EXPECT_TRUE(holds(user, "bind \"KP_END\" \"Zephlin_KP_END\""));
    EXPECT_TRUE(holds(user, "bind \"DEL\" \"Zephlin_DEL\""));
    // Reads the files again, so the marks below rest on what was saved and not on what the clicks
    // left in memory.
    b.page->refreshBindings();
    EXPECT_TRUE(b.cell("KP_END").marked);
    EXPECT_TRUE(b.cell("DEL").marked);
    EXPECT_FALSE(b.cell("MOUSE4").marked);
    // The tooltip names the line that binds the key.
    const int line =
        static_cast<int>(std::find(user.begin(), user.end(), "bind \"DEL\" \"Zephlin_DEL\"") -
                         user.begin()) +
        1;
    // The position in the vector counts from 0 and file lines from 1, hence the added 1.
    EXPECT_EQ(b.page->keyboard()->toolTipText(b.index("DEL")).split('\n').last().toStdString(),
              "set in userconfig.cfg, line " + std::to_string(line));
}

TEST(EveryKeyWindow, AClassicFolderShowsItsFilesAsTheGameRunsThemAndBindingsLast) {
    // The player's own lines at the end of the classic sample's config.cfg (138 lines): DEL bound,
    // then unbound in another spelling, and MOUSE4 in capitals; MOUSE5 bound in autoexec.cfg,
    // which the game runs before the config file and its unbindall.
    BindingsOfFolder b("cstrike", [](WindowFixture& f) {
        std::ofstream(toPath(f.gameFile("config.cfg")), std::ios::app)
            << "bind \"DEL\" \"drop\"\r\nunbind del\r\nBIND Mouse4 +duck\r\n";
        // The leading line break keeps the bind off the sample's last line, should that one have
        // no line end.
        std::ofstream(toPath(f.gameFile("autoexec.cfg")), std::ios::app)
            << "\r\nbind mouse5 +jump\r\n";
    });
    ASSERT_NE(b.page, nullptr);
    EXPECT_EQ(b.f.session.profile, GameProfile::Classic);
    // Holds b by reference, so each call gives the tooltip as it stands at that moment.
    const auto tip = [&b](const std::string& key) {
        KeyMapWidget* w = KeyMap::isMouseName(key) ? b.page->mouse() : b.page->keyboard();
        return w->toolTipText(b.index(key)).split('\n').last().toStdString();
    };
    EXPECT_EQ(tip("w"), "set in config.cfg, line 32");
    EXPECT_EQ(tip("MOUSE4"), "set in config.cfg, line 141");
    EXPECT_FALSE(b.cell("DEL").marked);
    EXPECT_FALSE(b.cell("MOUSE5").marked);

    // Binding DEL writes its line where the player's stood and drops the unbind after it.
    b.click("DEL");
    const std::vector<std::string> config = splitConsoleLines(b.f.readGameFile("config.cfg"));
    EXPECT_TRUE(holds(config, "bind \"DEL\" \"Zephlin_DEL\""));
    EXPECT_FALSE(holds(config, "unbind del"));
    // The classic game buys through its menus.
    const std::string script = "buy;wait;menuselect 4;wait;menuselect 3;wait;slot10;";
    EXPECT_TRUE(holds(splitConsoleLines(b.f.readGameFile("autoexec.cfg")),
                      "alias \"Zephlin_DEL\" \"" + script + "\""));
    EXPECT_EQ(b.cell("DEL").command, "Zephlin_DEL");
    EXPECT_EQ(b.cell("DEL").script, script);
    EXPECT_EQ(tip("DEL"), "set in config.cfg, line 139");
    ASSERT_EQ(b.f.dialogs.texts("message").size(), 1u);
    // The number is the one the line had before its removal; the MOUSE4 line has moved up to 140
    // since.
    EXPECT_NE(b.f.dialogs.texts("message")[0].find("config.cfg line 140: unbind del"),
              std::string::npos);

    // Deleting MOUSE4 takes the player's line in its own spelling.
    b.f.dialogs.confirms = {true};
    b.click("MOUSE4");
    // A plain command on a single line, so the question has neither a script nor further lines to
    // name.
    EXPECT_EQ(b.f.dialogs.texts("confirm").back(),
              "\"MOUSE4\" is binded to \"+duck\".\nDelete bind?");
    EXPECT_FALSE(b.cell("MOUSE4").marked);
    EXPECT_FALSE(holds(splitConsoleLines(b.f.readGameFile("config.cfg")), "BIND Mouse4 +duck"));
    b.page->refreshBindings();
    EXPECT_FALSE(b.cell("MOUSE4").marked);
    EXPECT_TRUE(b.cell("DEL").marked);
}

TEST(EveryKeyWindow, AXash3DFolderIsKnownAndItsKeyboardCfgShows) {
    // Nothing is clicked here, so the bare fixture will do without a dialog runner.
    WindowFixture f("xash/cstrike");
    ASSERT_TRUE(f.start());
    EXPECT_EQ(f.session.profile, GameProfile::Xash);
    EXPECT_EQ(f.window->gameStatusText(), QStringLiteral("Game: Counter-Strike (Xash3D FWGS)"));
    f.window->showBindings();
    auto* page = qobject_cast<BinderPage*>(f.window->page(MainWindow::BinderIndex));
    ASSERT_NE(page, nullptr);
    const KeyMap& keys = page->binder().keys();
    // The file is part of each row because the bindings come from two files, and one command,
    // +voicerecord, sits on two keys.
    const struct {
        const char* key;
        const char* command;
        const char* file;
    } shown[] = {{"KP_END", "m4a1", "keyboard.cfg"},
                 {";", "+voicerecord", "keyboard.cfg"},
                 {"DEL", "+lookdown", "keyboard.cfg"},
                 {"MOUSE4", "+voicerecord", "keyboard.cfg"},
                 {"MOUSE5", "+jumpduck", "userconfig.cfg"}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.key);
        const KeyCell& cell = keys.cell(keys.find(s.key));
        EXPECT_EQ(cell.command, s.command);
        EXPECT_EQ(cell.origin.file, s.file);
    }
    // The command is an alias, so the cell carries what it runs as well as its name.
    EXPECT_EQ(keys.cell(keys.find("MOUSE5")).script, "+jump;+duck");
}

}  // namespace
}  // namespace zephlin
