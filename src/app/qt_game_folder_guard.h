#pragma once

#include <QFileSystemWatcher>
#include <functional>
#include <string>

#include "base/instance_lock.h"

namespace zephlin {

class Dialogs;

// The Qt side of one Zephlin per game folder: holds the game folder's lock for the life of the
// program, and lets a second start on the same folder bring this window to the front. The second
// start writes a byte into the lock's request file beside the lock file; the first watches that
// file. A file watcher needs only Qt Core, so start-up still loads no network library.
class QtGameFolderGuard {
  public:
    // raise: brings this program's window to the front.
    explicit QtGameFolderGuard(std::function<void()> raise);

    // Takes the lock of gameDir. When another Zephlin holds it, asks that one to come to the
    // front, tells the user (dialogs) and returns Refused. lockFolder as lockFolderFor gives.
    GameFolderClaim claim(const std::string& gameDir, const std::string& lockFolder,
                          Dialogs& dialogs);

    // The request file that goes with a lock file.
    static std::string requestFileFor(const std::string& lockFile);

  private:
    void requested();

    GameFolderLock m_lock;
    QFileSystemWatcher m_watcher;
    std::function<void()> m_raise;
};

}  // namespace zephlin
