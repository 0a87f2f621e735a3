#pragma once

#include <string>

#include "util/texts.h"

namespace zephlin {

// The folder for the lock files of running Zephlins: "<XDG_RUNTIME_DIR>/Zephlin" when the system
// names one, else the program folder (which is the user's own too).
// A short name for a game folder, the same for every spelling of it (a link to it, a trailing
// separator, on Windows letter case): "game-" and 16 hexadecimal digits.
std::string gameFolderKey(const std::string& gameDir);

std::string lockFolderFor(const std::string& xdgRuntimeDir, const std::string& programDir);

// How a start-up stands to its game folder.
enum class GameFolderClaim {
    Held,     // this Zephlin holds the game folder's lock
    Refused,  // another Zephlin holds it: this one ends
    Unlocked  // the lock could not be taken (no lock folder, say): this one works without it
};

// One Zephlin at a time per game folder: an exclusive lock on a file named after the folder's
// canonical path (flock on Linux, LockFileEx on Windows). The kernel lets go of it when the
// process ends in any way, a kill included, so a lock file left behind never locks anyone out.
// Two windows on one folder would otherwise overwrite each other's saves and clean away each
// other's unfinished installs.
class GameFolderLock {
  public:
    GameFolderLock() = default;
    ~GameFolderLock();
    GameFolderLock(const GameFolderLock&) = delete;
    GameFolderLock& operator=(const GameFolderLock&) = delete;

    // Takes the lock of gameDir's file in lockFolder (made when missing). Held when taken (or
    // already held by this object for that folder), Refused when another process holds it,
    // Unlocked with a reason when the lock file cannot be made or locked. A lock held before
    // for another folder is let go only once the new one is taken.
    GameFolderClaim acquire(const std::string& gameDir, const std::string& lockFolder,
                            Message* error = nullptr);
    void release();
    bool held() const;

    // The lock file held (of the last successful acquire).
    const std::string& lockFile() const { return m_file; }
    static std::string lockFileFor(const std::string& gameDir, const std::string& lockFolder);

    // The lock file's name (without folder) for a game folder (gameFolderKey and ".lock").
    static std::string fileNameFor(const std::string& gameDir);

  private:
    std::string m_file;
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

}  // namespace zephlin
