#pragma once

#include <functional>
#include <optional>
#include <string>

#include "util/texts.h"

namespace zephlin {

class Dialogs;

struct GameProcess {
    long pid = 0;
    std::string name;
};

// Whether a program name is the game's: hl.exe or hl_linux (the engine), cstrike (letter case
// ignored, with or without .exe).
bool isGameProgramName(const std::string& name);

#ifndef _WIN32
// A game process of this user, found by listing procRoot the way Linux lays out /proc: a folder
// per process id, owned by the process's user, with `comm` and `cmdline` inside.
std::optional<GameProcess> findGameProcessIn(const std::string& procRoot);
#endif
// A game process of this user on this machine (/proc on Linux, the process list on Windows).
std::optional<GameProcess> findRunningGame();

// The warning that saving while the game runs is undone by the game at its exit. Shown once per
// running game: a save while the same game process still runs says nothing new.
class GameRunningWarning {
  public:
    using Finder = std::function<std::optional<GameProcess>()>;

    GameRunningWarning() : m_find(findRunningGame) {}
    // Tests look at a process list of their own.
    void setFinder(Finder finder) { m_find = std::move(finder); }

    // Tells the user when a game process runs that was not warned about yet.
    void warnIfRunning(Dialogs& dialogs);

    static Message message();

  private:
    Finder m_find;
    long m_warnedPid = 0;
};

}  // namespace zephlin
