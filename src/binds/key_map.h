#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zephlin {

enum class KeyKind { Keyboard, Mouse, NotBindable };

// Why a cell takes no bindings: the game keeps Escape for its menu and the console key for its
// console whatever a file binds, and has no name at all for some keys (Print Screen, the Windows
// keys).
enum class KeyReserve { None, GameMenu, Console, NoKeyName };

// Where a binding comes from: a file the game runs and the line in it (counted from 1).
struct LineOrigin {
    std::string file;
    int line = 0;

    bool known() const { return !file.empty(); }
};

// One cell of the keyboard or mouse drawing. The key name is the console name that bind lines use;
// cells that cannot be bound have none.
struct KeyCell {
    std::string caption;  // what the drawing shows on the key
    std::string name;     // console key name; empty when not bindable
    KeyKind kind = KeyKind::NotBindable;
    int row = 0;          // keyboard row from the top (0..5); mouse cells are row 6
    std::string command;  // bound command; empty when free
    bool marked = false;  // drawn as bound (red fill, or the mouse highlight)
    std::string script;   // what the bound alias runs, when an alias line defines it
    KeyReserve reserve = KeyReserve::None;
    LineOrigin origin;  // the line that binds the key, when the game's run of the files is known

    bool bindable() const { return kind != KeyKind::NotBindable; }
    // A click asks to delete only when there is a command to show.
    bool isBound() const { return !command.empty(); }
    // The tilde opens the game console, so its cell shows its state but takes no clicks.
    bool takesClicks() const { return bindable() && name != "~"; }
};

struct GameBindCommand;

// A file the game runs, as its lines (counted from 1 in origins).
struct GameFile {
    std::string name;
    std::vector<std::string> lines;
};

// The keyboard and mouse cells in drawing order: six keyboard rows of a 104-key keyboard left to
// right, then the mouse controls (left, right, middle button, wheel up, wheel down, buttons 4 and
// 5). Every key the game engine has a name for is a bindable cell.
class KeyMap {
  public:
    KeyMap();

    const std::vector<KeyCell>& cells() const { return m_cells; }
    KeyCell& cell(int index) { return m_cells.at(static_cast<size_t>(index)); }
    const KeyCell& cell(int index) const { return m_cells.at(static_cast<size_t>(index)); }
    int size() const { return static_cast<int>(m_cells.size()); }

    // The first cell carrying the key name, or -1.
    int find(const std::string& name) const;
    // Every bindable cell becomes free.
    void reset();
    // Marks key name with command: a mouse name marks its mouse cell, any other name every keyboard
    // cell that carries it (both Shift keys are SHIFT). Unknown and empty names change nothing.
    void mark(const std::string& name, const std::string& command, const LineOrigin& origin = {});
    // Frees one cell.
    void unmark(int index);
    // Gives every bound cell whose command is an alias the script that alias runs.
    void attachScripts(const std::map<std::string, std::string>& aliases);

    static bool isMouseName(const std::string& name);
    // The cell's spelling of a key name as the game reads it: any letter case, and the engine's
    // SEMICOLON for `;`. Empty when no cell carries the key.
    std::string cellName(const std::string& name) const;

    // Runs a binding command as the game does, key names in any letter case.
    void run(const GameBindCommand& command, const LineOrigin& origin = {});
    // Runs every binding command of the files in the order given, each cell remembering the line
    // that leaves it bound.
    void runFiles(const std::vector<GameFile>& files);

  private:
    std::vector<KeyCell> m_cells;
};

// A binding command as the game reads it from any file: `bind KEY COMMAND` with or without
// quotes, `unbind KEY`, `unbindall`, the command word in any letter case.
struct GameBindCommand {
    enum class Kind { Bind, Unbind, UnbindAll } kind;
    std::string key;
    std::string command;
};
std::optional<GameBindCommand> parseGameBindCommand(const std::string& line);

// Whether line, as the game runs it, binds or unbinds key (the cell's name; any spelling in the
// line). `unbindall` is no line of one key, and an empty key has no lines.
bool bindsOrUnbinds(const KeyMap& keys, const std::string& line, const std::string& key);

struct AliasLine {
    std::string name;
    std::string script;
};

// Reads an alias line as the game does: `alias`, the name (quoted or a bare word), then the script
// (quoted, or the rest of the line).
std::optional<AliasLine> parseAliasLine(const std::string& line);

}  // namespace zephlin
