/*
 * Checks the key map by itself, with no session, window or files on disk. The layout tests walk
 * its cells and compare names, kinds and order with the list the bind dialog offers and with the
 * engine's key names. The reading tests hand console lines straight to the alias parser or to the
 * map, which marks the cells they bind. Cells are reached by index: a lookup by name gives the
 * index, and the next index is the next cell in row order.
 */
#include "binds/key_map.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "binds/bind_items.h"

namespace zephlin {
namespace {

TEST(KeyMap, HoldsAWholeKeyboardAndMouseInRowOrder) {
    const KeyMap map;
    int keyboard = 0, notBindable = 0, mouse = 0;
    // Holds the distinct names of the bindable cells, first to find duplicates and then to compare
    // with the dialog's list.
    std::set<std::string> names;
    for (const KeyCell& cell : map.cells()) {
        if (cell.kind == KeyKind::Keyboard)
            ++keyboard;
        // Such a cell has a caption but no name, so its reserve value has to carry the reason why
        // it cannot be bound.
        if (cell.kind == KeyKind::NotBindable) {
            ++notBindable;
            EXPECT_TRUE(cell.name.empty()) << cell.caption;
            EXPECT_NE(cell.reserve, KeyReserve::None) << cell.caption << " says why";
        }
        if (cell.kind == KeyKind::Mouse)
            ++mouse;
        // The game has one Shift, Ctrl and Alt: both keys of each carry its name.
        const bool modifier = cell.name == "SHIFT" || cell.name == "CTRL" || cell.name == "ALT";
        // Asking bindable first keeps the empty names of the other cells out of the set. insert
        // gives false in second for a name it already holds, which is how the second Shift key is
        // noticed after the first.
        if (cell.bindable() && !names.insert(cell.name).second) {
            EXPECT_TRUE(modifier) << "duplicate " << cell.name;
        }
    }
    // A full-size keyboard has 104 keys: 97 keyboard cells and the 7 counted on the next line.
    EXPECT_EQ(keyboard + notBindable, 104);
    EXPECT_EQ(notBindable, 7);  // Esc, Print Screen, Scroll Lock, Num Lock, two Windows keys, Menu
    EXPECT_EQ(mouse, 7);

    // Every key the map can show is one the dialog can bind.
    const auto& offered = bindKeyNames();
    // The check goes one way: the list may offer a name that no cell shows, but not the reverse.
    for (const std::string& name : names) {
        EXPECT_NE(std::find(offered.begin(), offered.end(), name), offered.end()) << name;
    }

    // Rows run top to bottom, and spot checks of the order within rows.
    for (int i = 1; i < map.size(); ++i) EXPECT_LE(map.cell(i - 1).row, map.cell(i).row);
    EXPECT_EQ(map.cell(0).kind, KeyKind::NotBindable);  // Esc
    EXPECT_EQ(map.cell(0).reserve, KeyReserve::GameMenu);
    EXPECT_EQ(map.cell(map.find("~")).reserve, KeyReserve::Console);
    EXPECT_EQ(map.cell(1).name, "F1");
    // Neighbours are checked by index, so a cell inserted between two of them breaks the pair.
    EXPECT_EQ(map.cell(map.find("q") + 1).name, "w");
    EXPECT_EQ(map.cell(map.find("KP_SLASH") + 1).name, "*");
    EXPECT_EQ(map.cell(map.find("KP_HOME") + 1).name, "KP_UPARROW");
    EXPECT_EQ(map.cell(map.find("DEL") + 1).name, "END");
    EXPECT_EQ(map.cell(map.find("~")).row, 1);
    // The first five mouse cells keep their places; the thumb buttons follow them.
    EXPECT_EQ(map.cell(map.size() - 7).name, "MOUSE1");
    // With seven mouse cells at the end of the map, size - 7 is the first, size - 3 the fifth and
    // size - 1 the seventh.
    EXPECT_EQ(map.cell(map.size() - 3).name, "MWHEELDOWN");
    EXPECT_EQ(map.cell(map.size() - 1).name, "MOUSE5");
}

// The names are written out here and not taken from bindKeyNames, so a key lost from that list
// cannot drop out of this check with it.
TEST(KeyMap, EveryKeyTheEngineNamesIsABindableCell) {
    // The key-name table of the GoldSrc engine family (keyboard and mouse; joystick and gamepad
    // names left out), and the printable keys that bind by their own character.
    const std::vector<std::string> engineNames = {"TAB",
                                                  "ENTER",
                                                  "SPACE",
                                                  "BACKSPACE",
                                                  "UPARROW",
                                                  "DOWNARROW",
                                                  "LEFTARROW",
                                                  "RIGHTARROW",
                                                  "ALT",
                                                  "CTRL",
                                                  "SHIFT",
                                                  "CAPSLOCK",
                                                  "F1",
                                                  "F2",
                                                  "F3",
                                                  "F4",
                                                  "F5",
                                                  "F6",
                                                  "F7",
                                                  "F8",
                                                  "F9",
                                                  "F10",
                                                  "F11",
                                                  "F12",
                                                  "INS",
                                                  "DEL",
                                                  "PGDN",
                                                  "PGUP",
                                                  "HOME",
                                                  "END",
                                                  "MOUSE1",
                                                  "MOUSE2",
                                                  "MOUSE3",
                                                  "MOUSE4",
                                                  "MOUSE5",
                                                  "MWHEELUP",
                                                  "MWHEELDOWN",
                                                  "KP_HOME",
                                                  "KP_UPARROW",
                                                  "KP_PGUP",
                                                  "KP_LEFTARROW",
                                                  "KP_5",
                                                  "KP_RIGHTARROW",
                                                  "KP_END",
                                                  "KP_DOWNARROW",
                                                  "KP_PGDN",
                                                  "KP_ENTER",
                                                  "KP_INS",
                                                  "KP_DEL",
                                                  "KP_SLASH",
                                                  "KP_MINUS",
                                                  "KP_PLUS",
                                                  "PAUSE",
                                                  "SEMICOLON",
                                                  "1",
                                                  "0",
                                                  "-",
                                                  "=",
                                                  "[",
                                                  "]",
                                                  "\\",
                                                  "'",
                                                  ",",
                                                  ".",
                                                  "/",
                                                  "*",
                                                  "a",
                                                  "z"};
    const KeyMap map;
    for (const std::string& name : engineNames) {
        SCOPED_TRACE(name);
        // Turns the engine's spelling into the cell's own, such as SEMICOLON into a plain
        // semicolon. The result is empty when no cell takes the key.
        const std::string cellName = map.cellName(name);
        // Fatal, because the lookup that follows needs a real name. It ends the whole test, so the
        // names after a missing one are not tried in that run.
        ASSERT_FALSE(cellName.empty());
        const KeyCell& cell = map.cell(map.find(cellName));
        EXPECT_TRUE(cell.takesClicks());
        // The kind has to agree with the name: mouse buttons and the wheel count as mouse,
        // everything else in the list as keyboard, the keypad included.
        EXPECT_EQ(cell.kind, KeyMap::isMouseName(cellName) ? KeyKind::Mouse : KeyKind::Keyboard);
    }
    // Small letters find the cell too, and the long name leads to the cell named by the character.
    EXPECT_EQ(map.cellName("semicolon"), ";");
    EXPECT_EQ(map.cellName("kp_end"), "KP_END");
    EXPECT_EQ(map.cellName("ESCAPE"), "");  // the game's menu key takes no binding here
    // Num Lock has a cell on the map, but one without a name, so there is nothing to return.
    EXPECT_EQ(map.cellName("NUMLOCK"), "");
}

TEST(KeyMap, OffersTheKeyListInItsOrder) {
    const auto& names = bindKeyNames();
    // Fatal, because the checks below index as far as 50. These are 104 distinct names, not the
    // 104 key cells of the first test, where both Shift keys are counted.
    ASSERT_EQ(names.size(), 104u);
    EXPECT_EQ(names.front(), "'");
    // Fixed points along the list: an entry inserted or removed ahead of one of them shifts it and
    // shows up here.
    EXPECT_EQ(names[9], "`");
    EXPECT_EQ(names[13], "0");
    EXPECT_EQ(names[49], "[");
    EXPECT_EQ(names[50], "ALT");
    EXPECT_EQ(names.back(), "UPARROW");
    // A set drops repeats, so an equal size proves that no name is offered twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 104u);
}

TEST(KeyMap, ParsesAliasLines) {
    // Leading blanks and capitals are accepted, quotes are optional, an unfinished quote runs to
    // the end of the line, and blanks after an unquoted script are cut. A name without a script is
    // still an alias, with an empty script, but the bare word is not. The first word has to be
    // alias in full, so aliases x y and echo alias x y give nothing.
    const struct {
        std::string line;
        bool isAlias;
        std::string name, script;
    } cases[] = {
        {"alias \"Zephlin_F1\" \"buy;menuselect 4;slot10;\"", true, "Zephlin_F1",
         "buy;menuselect 4;slot10;"},
        {"  ALIAS zoom \"+attack2;wait;-attack2\"", true, "zoom", "+attack2;wait;-attack2"},
        {"alias jump +jump   ", true, "jump", "+jump"},
        {"alias \"open\" \"say unfinished", true, "open", "say unfinished"},
        {"alias \"empty\"", true, "empty", ""},
        {"alias", false, "", ""},
        {"aliases x y", false, "", ""},
        {"echo alias x y", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = parseAliasLine(c.line);
        // Fatal on a mismatch, so the dereferences below cannot touch an empty optional.
        ASSERT_EQ(parsed.has_value(), c.isAlias);
        // A rejected line has no name or script to compare.
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->name, c.name);
        EXPECT_EQ(parsed->script, c.script);
    }
}

// One small config file, the cell to look at afterwards and what it should show.
struct MarkCase {
    const char* what;
    std::vector<std::string> lines;
    std::string cell;
    bool marked;
    std::string command;
};

TEST(KeyMap, MarksCellsFromBindLinesAsTheGameReadsThem) {
    // Names match whatever their case, so A marks the cell a, but they match as a whole, so F10
    // leaves F1 free. Single quotes do not delimit a name, so bind 'x' does not reach x. An empty
    // command still marks the cell, although the key then runs nothing.
    const std::vector<MarkCase> cases = {
        {"plain key", {"bind \"w\" \"+forward\""}, "w", true, "+forward"},
        {"upper-case letter", {"bind \"A\" \"+moveleft\""}, "a", true, "+moveleft"},
        {"indented line", {"  bind \"a\" \"x\""}, "a", true, "x"},
        {"single quotes are no quotes to the game", {"bind 'x' \"+jump\""}, "x", false, ""},
        {"later line wins",
         {"bind \"a\" \"+moveleft\"", "bind \"a\" \"Zephlin_a\""},
         "a",
         true,
         "Zephlin_a"},
        {"empty command still fills red", {"bind \"a\" \"\""}, "a", true, ""},
        {"mouse button", {"bind \"MOUSE1\" \"+attack\""}, "MOUSE1", true, "+attack"},
        {"mouse button in single quotes", {"bind 'MOUSE1' '+attack'"}, "MOUSE1", false, ""},
        {"wheel half", {"bind \"MWHEELDOWN\" \"invnext\""}, "MWHEELDOWN", true, "invnext"},
        {"tilde shows its state", {"bind \"~\" \"toggleconsole\""}, "~", true, "toggleconsole"},
        {"F1 is not F10", {"bind \"F10\" \"x\""}, "F1", false, ""},
        {"keypad star", {"bind \"*\" \"x\""}, "*", true, "x"},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new map for each row, so that no mark is carried over from the row before.
        KeyMap map;
        map.runFiles({{"config.cfg", c.lines}});
        const KeyCell& cell = map.cell(map.find(c.cell));
        EXPECT_EQ(cell.marked, c.marked);
        EXPECT_EQ(cell.command, c.command);
        EXPECT_EQ(cell.origin.line, c.marked ? static_cast<int>(c.lines.size()) : 0);
    }
}

TEST(KeyMap, UnknownNamesMarkNothingAndClicksFollowTheCell) {
    KeyMap map;
    // No cell answers to these names. The empty one is the trap, since the cells that cannot be
    // bound have an empty name too and must not be marked by it.
    map.runFiles(
        {{"config.cfg", {"bind \"NUMLOCK\" \"x\"", "bind \"ESC\" \"x\"", "bind \"\" \"x\""}}});
    for (const KeyCell& cell : map.cells()) EXPECT_FALSE(cell.marked) << cell.caption;

    // A bind line can mark the tilde, as a row of the test above shows, yet a click on it is
    // refused because the key is kept for the console.
    EXPECT_FALSE(map.cell(map.find("~")).takesClicks());
    EXPECT_FALSE(map.cell(0).takesClicks());  // Esc
    EXPECT_TRUE(map.cell(map.find("MOUSE3")).takesClicks());

    // A cell given an empty command does not count as bound, which lets a click offer the dialog
    // instead of a deletion.
    map.mark("a", "");
    EXPECT_FALSE(map.cell(map.find("a")).isBound());
    map.mark("b", "+x");
    // b was given a real command just before, so a reset that left marks behind would be noticed.
    map.reset();
    EXPECT_FALSE(map.cell(map.find("b")).marked);
}

}  // namespace
}  // namespace zephlin
