/*
 * Keeps the bindings of a 104-key keyboard and a mouse, and replays the game's bind lines onto
 * them. The constructor lays out the keyboard cells and then the mouse cells in one list, and an
 * index into that list stands for a key from then on. A line passes through parseGameBindCommand
 * to run, which uses cellName to find the cell's own spelling before mark or unmark changes
 * anything; mark and find compare names exactly. Scripts are a second pass: attachScripts looks at
 * the commands already stored, so it belongs after the last bind.
 */
#include "binds/key_map.h"

#include <array>

#include "base/console_line.h"
#include "util/letter_case.h"

namespace zephlin {
namespace {

// One entry of the tables below. A null name leaves the cell at KeyKind::NotBindable. A named cell
// can be reserved too: `~` is bindable and still belongs to the console.
struct CellSpec {
    const char* caption;
    const char* name;  // nullptr: not bindable
    KeyReserve reserve = KeyReserve::None;
};

constexpr KeyReserve kNoName = KeyReserve::NoKeyName;

// Row by row as the drawing places them: a 104-key keyboard. The names are the game engine's
// own key names; the right-hand Shift, Ctrl and Alt are the same keys to the game as the left.
const std::array<std::vector<CellSpec>, 6> kRows = {{
    {{"Esc", nullptr, KeyReserve::GameMenu},
     {"F1", "F1"},
     {"F2", "F2"},
     {"F3", "F3"},
     {"F4", "F4"},
     {"F5", "F5"},
     {"F6", "F6"},
     {"F7", "F7"},
     {"F8", "F8"},
     {"F9", "F9"},
     {"F10", "F10"},
     {"F11", "F11"},
     {"F12", "F12"},
     {"PrtSc", nullptr, kNoName},
     {"ScrLk", nullptr, kNoName},
     {"Pause", "PAUSE"}},
    {{"~", "~", KeyReserve::Console},
     {"1", "1"},
     {"2", "2"},
     {"3", "3"},
     {"4", "4"},
     {"5", "5"},
     {"6", "6"},
     {"7", "7"},
     {"8", "8"},
     {"9", "9"},
     {"0", "0"},
     {"-", "-"},
     {"=", "="},
     {"Backspace", "BACKSPACE"},
     {"Ins", "INS"},
     {"Home", "HOME"},
     {"PgUp", "PGUP"},
     {"Num", nullptr, kNoName},
     {"/", "KP_SLASH"},
     {"*", "*"},
     {"-", "KP_MINUS"}},
    {{"Tab", "TAB"},  {"Q", "q"},       {"W", "w"},       {"E", "e"},          {"R", "r"},
     {"T", "t"},      {"Y", "y"},       {"U", "u"},       {"I", "i"},          {"O", "o"},
     {"P", "p"},      {"[", "["},       {"]", "]"},       {"\\", "\\"},        {"Del", "DEL"},
     {"End", "END"},  {"PgDn", "PGDN"}, {"7", "KP_HOME"}, {"8", "KP_UPARROW"}, {"9", "KP_PGUP"},
     {"+", "KP_PLUS"}},
    {{"Caps Lock", "CAPSLOCK"},
     {"A", "a"},
     {"S", "s"},
     {"D", "d"},
     {"F", "f"},
     {"G", "g"},
     {"H", "h"},
     {"J", "j"},
     {"K", "k"},
     {"L", "l"},
     {";", ";"},
     {"'", "'"},
     {"Enter", "ENTER"},
     {"4", "KP_LEFTARROW"},
     {"5", "KP_5"},
     {"6", "KP_RIGHTARROW"}},
    {{"Shift", "SHIFT"},
     {"Z", "z"},
     {"X", "x"},
     {"C", "c"},
     {"V", "v"},
     {"B", "b"},
     {"N", "n"},
     {"M", "m"},
     {",", ","},
     {".", "."},
     {"/", "/"},
     {"Shift", "SHIFT"},
     {"\u2191", "UPARROW"},
     {"1", "KP_END"},
     {"2", "KP_DOWNARROW"},
     {"3", "KP_PGDN"},
     {"Enter", "KP_ENTER"}},
    {{"Ctrl", "CTRL"},
     {"Win", nullptr, kNoName},
     {"Alt", "ALT"},
     {"Space", "SPACE"},
     {"Alt", "ALT"},
     {"Win", nullptr, kNoName},
     {"Menu", nullptr, kNoName},
     {"Ctrl", "CTRL"},
     {"\u2190", "LEFTARROW"},
     {"\u2193", "DOWNARROW"},
     {"\u2192", "RIGHTARROW"},
     {"0", "KP_INS"},
     {".", "KP_DEL"}},
}};

// The buttons a mouse has, then its wheel: the drawing's order since the first five cells, so
// that MOUSE4 and MOUSE5 come last.
const std::array<CellSpec, 7> kMouse = {{{"Left Button", "MOUSE1"},
                                         {"Right Button", "MOUSE2"},
                                         {"Middle Button", "MOUSE3"},
                                         {"Wheel up", "MWHEELUP"},
                                         {"Wheel down", "MWHEELDOWN"},
                                         {"Button 4", "MOUSE4"},
                                         {"Button 5", "MOUSE5"}}};

}  // namespace

// Cells go in table order, so an index follows from the row lengths 16, 21, 21, 16, 17 and 13: the
// keyboard takes 0 to 103 and MOUSE1 is 104. The keyboard drawing pairs its places with these
// cells by counting, so a key added here needs a place there as well.
KeyMap::KeyMap() {
    for (size_t row = 0; row < kRows.size(); ++row) {
        for (const CellSpec& spec : kRows[row]) {
            KeyCell cell;
            cell.caption = spec.caption;
            cell.row = static_cast<int>(row);
            if (spec.name != nullptr) {
                cell.name = spec.name;
                cell.kind = KeyKind::Keyboard;
            }
            cell.reserve = spec.reserve;
            m_cells.push_back(std::move(cell));
        }
    }
    for (const CellSpec& spec : kMouse) {
        KeyCell cell;
        cell.caption = spec.caption;
        // No entry of kMouse has a null name, which a std::string must not be given; the keyboard
        // rows need the test above.
        cell.name = spec.name;
        cell.kind = KeyKind::Mouse;
        cell.row = 6;
        m_cells.push_back(std::move(cell));
    }
}

// Letter case counts: `SPACE` is found, `space` is not. For SHIFT the result is the left key,
// which comes first in its row.
int KeyMap::find(const std::string& name) const {
    // An empty name would otherwise match Esc, cell 0, which has no name.
    if (name.empty())
        return -1;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// What a key is (caption, name, kind, row, reserve) stays; what is bound to it goes.
void KeyMap::reset() {
    for (KeyCell& cell : m_cells) {
        cell.command.clear();
        cell.script.clear();
        cell.marked = false;
        cell.origin = {};
    }
}

bool KeyMap::isMouseName(const std::string& name) {
    for (const CellSpec& spec : kMouse) {
        if (name == spec.name)
            return true;
    }
    return false;
}

// A later mark overwrites an earlier one, so the last bind line wins. The script is left as it
// was, so attachScripts has to run again once commands have changed. With an empty command the
// cell is marked, yet isBound() is false.
void KeyMap::mark(const std::string& name, const std::string& command, const LineOrigin& origin) {
    if (name.empty())
        return;
    // Needs the exact spelling: `mouse1` would pass for a keyboard name and match no cell.
    const KeyKind kind = isMouseName(name) ? KeyKind::Mouse : KeyKind::Keyboard;
    for (KeyCell& cell : m_cells) {
        if (cell.kind == kind && cell.name == name) {
            cell.marked = true;
            cell.command = command;
            cell.origin = origin;
        }
    }
}

// Keys that share a name need a call for each cell, as run does. An index out of range throws from
// vector::at.
void KeyMap::unmark(int index) {
    KeyCell& c = cell(index);
    c.marked = false;
    c.command.clear();
    c.script.clear();
    c.origin = {};
}

// The whole command is looked up as an alias name, in exact letter case: with an alias `b1`, a key
// bound to `b1` gets its script and one bound to `b1; b2` gets none. Every cell is written, so a
// script from an earlier call goes when it no longer fits. Aliases named inside a script are not
// followed.
void KeyMap::attachScripts(const std::map<std::string, std::string>& aliases) {
    for (KeyCell& cell : m_cells) {
        const auto found = aliases.find(cell.command);
        cell.script =
            cell.command.empty() || found == aliases.end() ? std::string() : found->second;
    }
}

std::string KeyMap::cellName(const std::string& name) const {
    // The engine names `;` SEMICOLON when it writes its binds, as a bare `;` ends a command.
    if (equalsIgnoringCase(name, "SEMICOLON"))
        return ";";
    // The first match is enough, as cells of the same key share one spelling. An empty result is
    // how callers recognise an unknown key.
    for (const KeyCell& cell : m_cells) {
        if (!cell.name.empty() && equalsIgnoringCase(cell.name, name))
            return cell.name;
    }
    return {};
}

void KeyMap::run(const GameBindCommand& command, const LineOrigin& origin) {
    if (command.kind == GameBindCommand::Kind::UnbindAll) {
        reset();
        return;
    }
    // The cell's own spelling of the name: `bind space +jump` binds SPACE.
    const std::string name = cellName(command.key);
    if (name.empty())
        return;  // the game refuses a key it has no name for
    if (command.kind == GameBindCommand::Kind::Bind) {
        mark(name, command.command, origin);
        return;
    }
    // find would give the first cell alone; the loop frees both Shift, Ctrl or Alt keys.
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i].name == name)
            unmark(static_cast<int>(i));
    }
}

// Nothing is reset first, so earlier bindings stay until a line changes them. With `bind q a` in
// one file and `unbind q` in the next, q ends up free. Lines that are no binding command are
// passed over but still count in the line number.
void KeyMap::runFiles(const std::vector<GameFile>& files) {
    for (const GameFile& file : files) {
        for (size_t i = 0; i < file.lines.size(); ++i) {
            if (const auto command = parseGameBindCommand(file.lines[i]))
                run(*command, {file.name, static_cast<int>(i) + 1});
        }
    }
}

// key is compared exactly while the line's name is respelled first: for the key `;`, a line that
// binds `semicolon` counts.
bool bindsOrUnbinds(const KeyMap& keys, const std::string& line, const std::string& key) {
    if (key.empty())
        return false;  // cellName gives "" for every name the game does not know
    const auto command = parseGameBindCommand(line);
    return command && command->kind != GameBindCommand::Kind::UnbindAll &&
           keys.cellName(command->key) == key;
}

std::optional<GameBindCommand> parseGameBindCommand(const std::string& line) {
    const std::vector<std::string> tokens = consoleTokens(line);
    if (tokens.empty())
        return std::nullopt;
    if (equalsIgnoringCase(tokens[0], "unbindall"))
        return GameBindCommand{GameBindCommand::Kind::UnbindAll, "", ""};
    // `bind KEY` alone only prints the binding.
    if (equalsIgnoringCase(tokens[0], "bind") && tokens.size() >= 3)
        return GameBindCommand{GameBindCommand::Kind::Bind, tokens[1], tokens[2]};
    // A command word with too few tokens after it, such as `unbind` alone, falls through to
    // nullopt.
    if (equalsIgnoringCase(tokens[0], "unbind") && tokens.size() >= 2)
        return GameBindCommand{GameBindCommand::Kind::Unbind, tokens[1], ""};
    return std::nullopt;
}

namespace {

// The next word of line from pos: a quoted text without its quotes, else up to the next blank.
std::string consoleWord(const std::string& line, size_t& pos, bool restOfLine) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    // Blanks inside the quotes belong to the word. For `"say hi" x` read from 0, the closing quote
    // is at 7, the word is the 6 characters from 1, and pos becomes 8.
    if (pos < line.size() && line[pos] == '"') {
        const size_t close = line.find('"', pos + 1);
        // Without a closing quote the text runs to the end of the line.
        const size_t end = close == std::string::npos ? line.size() : close;
        std::string word = line.substr(pos + 1, end - pos - 1);
        // Steps over the closing quote if there is one. pos must not pass size(), as the next
        // substr would throw.
        pos = end == line.size() ? end : end + 1;
        return word;
    }
    size_t end = restOfLine ? line.size() : line.find_first_of(" \t", pos);
    if (end == std::string::npos)
        end = line.size();
    std::string word = line.substr(pos, end - pos);
    pos = end;
    if (restOfLine) {
        while (!word.empty() && (word.back() == ' ' || word.back() == '\t')) word.pop_back();
    }
    return word;
}

}  // namespace

std::optional<AliasLine> parseAliasLine(const std::string& line) {
    size_t pos = line.find_first_not_of(" \t");
    // Console commands ignore letter case.
    if (pos == std::string::npos || !equalsIgnoringCase(line.substr(pos, 5), "alias"))
        return std::nullopt;
    pos += 5;
    // A blank has to follow the five letters, so `aliases x y` and a bare `alias` are turned away.
    if (pos >= line.size() || (line[pos] != ' ' && line[pos] != '\t'))
        return std::nullopt;
    AliasLine out;
    out.name = consoleWord(line, pos, false);
    // Reached by `alias` with nothing but blanks after it and by `alias "" x`.
    if (out.name.empty())
        return std::nullopt;
    // The script may be empty, as in `alias a`. Unquoted, `alias a b; c` gives `b; c`, semicolon
    // included.
    out.script = consoleWord(line, pos, true);
    return out;
}

}  // namespace zephlin
