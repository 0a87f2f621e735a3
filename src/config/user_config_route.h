#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/config_buffer.h"
#include "base/dialogs.h"
#include "base/game_paths.h"
#include "base/game_profile.h"
#include "config/option_model.h"

namespace zephlin {

// Where the options of a game folder are read from and written to.
//
// The game runs autoexec.cfg, then config.cfg, then (1.6 and Xash3D FWGS) userconfig.cfg at
// start; a later file's value wins. While the file edited is config.cfg, the pages show what the
// game ends up with after all of them, and where each value comes from; an option no file sets
// shows the game's own default where it is known. Another file (a server's server.cfg) is read
// alone.
//
// A save writes only the options the user changed since the last load or save, where they last:
// today's games rewrite config.cfg at every exit and run userconfig.cfg after it, so their
// options go into userconfig.cfg (created when missing); the classic game rewrites config.cfg
// with its archived variables only, so the others go into autoexec.cfg, which it never
// rewrites, and leave config.cfg. A file opened by another name is edited in place.

// The files run at start whose lines decide the options shown, in the order the game runs them.
std::vector<std::string> startFileNames(GameProfile profile, const GamePaths& paths);

// One file the game runs, as lines; the game's own defaults come as a file without a name.
struct StartFile {
    std::string name;
    std::vector<std::string> lines;
};

// What the game ends up with after running the files in order: their lines less those of the
// option commands a later file sets again, and where each option's value comes from.
struct GameRun {
    std::string text;
    std::map<int, ValueOrigin> origins;
};
GameRun runAsTheGame(const std::vector<StartFile>& files, GameProfile profile);

// The game's own values, as the lines of a file run before all others.
StartFile gameDefaults();

// Reads the options the game ends up with into the model, with their origins (the user is told
// about unreadable files and values); false when a file or a value could not be read.
bool loadGameOptions(OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs,
                     GameProfile profile, const GamePaths& paths);

// Where each option's value comes from now, read from the files without telling anyone about
// what cannot be read (after a save, which has just written them).
std::map<int, ValueOrigin> gameOrigins(const ConfigBuffer& buffer, GameProfile profile,
                                       const GamePaths& paths);

// The files run at start as they are on disk now (a missing or unreadable one holds no lines), to
// tell later what someone else changed in them.
std::vector<StartFile> startFilesOnDisk(GameProfile profile, const GamePaths& paths);

// Of the options given, those whose value the game ends up with differs between two readings of
// its files, each with the name of the file that sets it now (or set it before). Values are
// compared as the game reads them: `name Me` and `name "Me"`, "120" and "120.000000" are one.
std::map<int, std::string> optionsChangedBetween(const std::vector<StartFile>& before,
                                                 const std::vector<StartFile>& after,
                                                 const std::set<int>& options, GameProfile profile);

// One file a save changes.
struct FileEdit {
    std::string name;    // as the user knows it: "config.cfg"
    std::string before;  // its bytes now; "" for a file the save creates
    std::string after;   // the bytes the save writes
};

// A save of the options, prepared without writing: the files it changes and their new bytes.
// Writing it writes exactly those bytes.
class OptionsSave {
  public:
    OptionsSave(const OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs,
                GameProfile profile, const GamePaths& paths);
    ~OptionsSave();
    OptionsSave(const OptionsSave&) = delete;
    OptionsSave& operator=(const OptionsSave&) = delete;

    // Options the save leaves as the files have them, although the user changed them (the user
    // chose the disk's value over theirs).
    void leaveAlone(std::set<int> options) { m_leftAlone = std::move(options); }
    // Reads the files and puts the options into them; false when one could not be read or is no
    // regular file (the user has been told), or when the user chose not to create a missing
    // config file: nothing may be written then.
    bool prepare();
    // The files that change, in the order the game runs them.
    std::vector<FileEdit> edits() const;
    // Writes the files that change; false when a write failed (the user has been told).
    bool write();

  private:
    struct Target;
    bool prepareTarget(Target& target);

    const OptionModel& m_model;
    ConfigBuffer& m_buffer;
    Dialogs& m_dialogs;
    GameProfile m_profile;
    const GamePaths& m_paths;
    std::vector<std::unique_ptr<Target>> m_targets;
    std::set<int> m_leftAlone;
};

// Prepares and writes a save; false when something could not be read or written.
bool saveGameOptions(const OptionModel& model, ConfigBuffer& buffer, Dialogs& dialogs,
                     GameProfile profile, const GamePaths& paths);

}  // namespace zephlin
