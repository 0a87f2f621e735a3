#include "app/qt_game_folder_guard.h"

#include <QFile>

#include "app/app_texts.h"
#include "base/dialogs.h"
#include "base/qt_text.h"

namespace zephlin {

QtGameFolderGuard::QtGameFolderGuard(std::function<void()> raise) : m_raise(std::move(raise)) {
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, [this] { requested(); });
}

std::string QtGameFolderGuard::requestFileFor(const std::string& lockFile) {
    return lockFile + ".raise";
}

GameFolderClaim QtGameFolderGuard::claim(const std::string& gameDir, const std::string& lockFolder,
                                         Dialogs& dialogs) {
    const GameFolderClaim claim = m_lock.acquire(gameDir, lockFolder);
    QFile request(qs(requestFileFor(GameFolderLock::lockFileFor(gameDir, lockFolder))));
    if (claim == GameFolderClaim::Refused) {
        // Appended to in place, so that the watch of the running Zephlin sees it.
        if (request.open(QIODevice::WriteOnly | QIODevice::Append))
            request.write("1", 1);
        request.close();
        dialogs.message(texts::kAlreadyOpen, {gameDir});
        return claim;
    }
    if (claim == GameFolderClaim::Held) {
        if (!m_watcher.files().isEmpty())
            m_watcher.removePaths(m_watcher.files());
        // Emptied now: requests that a start before this one left are not for this window.
        if (request.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            request.close();
            m_watcher.addPath(request.fileName());
        }
    }
    return claim;
}

void QtGameFolderGuard::requested() {
    QFile request(qs(requestFileFor(m_lock.lockFile())));
    // Emptying the file is a change too; only a file with a request in it raises the window.
    if (request.size() <= 0)
        return;
    if (request.open(QIODevice::WriteOnly | QIODevice::Truncate))
        request.close();
    // Some systems drop the watch when a file is rewritten.
    if (!m_watcher.files().contains(request.fileName()))
        m_watcher.addPath(request.fileName());
    if (m_raise)
        m_raise();
}

}  // namespace zephlin
