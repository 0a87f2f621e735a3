#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/document.h"
#include "base/game_profile.h"
#include "binds/key_map.h"

namespace zephlin {

class BindOptions;
class ConfigBuffer;
class Session;

// The binder's work on files: reading the key states as the game leaves them after running its
// files, deleting one binding, writing a binding pair (classic: bind line in the config file,
// alias line in autoexec.cfg; today's games: both in userconfig.cfg) so that it lasts, and
// removing them all. Every write goes through the session's config buffer.
class Binder : public Document {
  public:
    static constexpr const char* kAutoexec = kAutoexecConfig;
    static constexpr const char* kUnbindAll = "unbindall";

    explicit Binder(Session& session) : m_session(session) {}

    Session& session() { return m_session; }
    // The game the bindings are for (the session's profile).
    GameProfile profile() const;
    // Today's games (1.6 on Steam, Xash3D FWGS) rewrite the files they run at every exit except
    // userconfig.cfg, which runs last: Zephlin's bindings live there.
    bool bindsInUserConfig() const { return profile() != GameProfile::Classic; }

    // Every binding is written as it is applied or removed: nothing waits for a save.
    bool hasUnsavedChanges() const override { return false; }
    bool save() override { return true; }

    KeyMap& keys() { return m_keys; }
    const KeyMap& keys() const { return m_keys; }

    // Frees every cell, then marks the cells as the game leaves them (loadBinds).
    void refresh();
    // Loads the config file, saves it back only when loading dropped an empty-key bind, then
    // marks every key as the game leaves it after running its files in order (autoexec.cfg, the
    // config file, then the files today's games run after it), each key with the line that
    // binds it. Stops without marking when that save fails; after a failed load nothing is saved
    // and the config file counts as what the buffer holds. Writes nothing else.
    void loadBinds();

    // The files the game runs, in its order: autoexec.cfg, the config file, then keyboard.cfg
    // (Xash3D FWGS) and userconfig.cfg (today's games).
    std::vector<std::string> filesTheGameRuns() const;

    enum class ClickResult { Ignored, Deleted, Kept, OpenDialog };
    // A click on a cell: a bound cell offers to delete its binding; a free one asks for the dialog.
    // The question lists the lines besides the one that binds the key that the deletion removes
    // (linesADeletionRemoves).
    ClickResult pressKey(int cell);

    // Writes the binding of the dialog's key. Returns false when a file could not be loaded or
    // saved; the choices are then kept. The config file name is the store's `file` afterwards.
    bool applyBinding(BindOptions& options);
    // Asks, then removes exactly Zephlin's own lines: the bind lines of the config file that run a
    // Zephlin_ alias, then the Zephlin_ alias lines of autoexec.cfg. A file with none of them is
    // not written. Stops with nothing changed when the config file does not load. Returns whether
    // it went through.
    bool clearAllBindings();

    // Lines that Zephlin writes: `bind "<key>" "Zephlin_<key>"` and `alias "Zephlin_<key>" ...`.
    static bool isZephlinBind(const std::string& line);
    static bool isZephlinAlias(const std::string& line);
    // Either of them; the game copies the bind lines into config.cfg at its exit.
    static bool isZephlinLine(const std::string& line) {
        return isZephlinBind(line) || isZephlinAlias(line);
    }

    static std::string bindName(const std::string& key) { return "bind \"" + key + "\""; }
    // `Zephlin_<key>`. The semicolon key's alias is Zephlin_SEMICOLON (the engine's own name for
    // the key): a `;` in an alias name would end the command that runs it.
    static std::string aliasOf(const std::string& key);

    // A line that a binding removed from a file the game runs after the binding's own line.
    struct RemovedLine {
        std::string file;
        int line = 0;  // counted from 1, as the file stood before
        std::string text;
    };
    // What the last applyBinding removed so that the game ends with the user's choice.
    const std::vector<RemovedLine>& removedByLastBinding() const { return m_removed; }
    // Every line that deleting the key's binding removes so that the game ends with the key free:
    // the key's bind lines in the config file and the files run after it, and in an earlier file
    // too where the game would otherwise keep its binding from there. Read from the files on
    // disk, in the order the game runs them.
    std::vector<RemovedLine> linesADeletionRemoves(const std::string& key) const;

  private:
    // Creates autoexec.cfg as `unbindall` when the game directory lacks it; failures are silent.
    void ensureAutoexec();
    // Tells the user and gives true when one of the game files named holds something that is
    // not a regular file (a folder, a named pipe, a device): the command then writes nothing.
    bool refusesNonFiles(const std::vector<std::string>& names) const;
    // Loads the config file; deleting works on what is on disk, never on a buffer left holding
    // another file.
    bool loadConfig();
    void restoreConfigName(const std::string& before);
    // Tells the user which lines the binding just written removed, when it removed any.
    void reportRemovedLines();

    // The files today's game runs after the config file, in order; none for the classic game.
    std::vector<const char*> filesAfterConfig() const;
    // The Clear all question, naming the files it edits.
    bool confirmClearAll(const std::vector<std::string>& files);
    // The game's files in its order, the config file as configLines and the others as they are
    // on disk (a missing one holds no lines).
    std::vector<GameFile> gameFiles(std::vector<std::string> configLines) const;
    // Whether deleting the key's binding removes line: a bind line of the key in any spelling,
    // or any line holding `bind "<key>"`.
    bool deletionRemoves(const std::string& line, const std::string& key) const;
    // Sets the key's bind line in file, whose name is fileName: in place of the key's quoted bind
    // lines, else at the end. The lines of the key that the game would run after it go, so that
    // the binding lasts; they are returned as the file stood before.
    std::vector<RemovedLine> writeLastingBind(ConfigBuffer& file, const std::string& fileName,
                                              const std::string& key) const;
    bool applySteamBinding(const std::string& key, const std::string& script);
    bool clearAllSteamBindings();
    // Points the buffer at another file of the game folder, loads it, lets edit change it and
    // saves when edit says so; the config file name is restored afterwards. A missing file is
    // created empty first when create is set, else it counts as holding nothing to change.
    bool editGameFile(const std::string& name, bool create,
                      const std::function<bool(ConfigBuffer&)>& edit);

    Session& m_session;
    KeyMap m_keys;
    std::vector<RemovedLine> m_removed;
};

}  // namespace zephlin
