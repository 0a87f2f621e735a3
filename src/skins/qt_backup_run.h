#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zephlin {

class Session;
class SkinBackup;

// Runs `operation`, a call on `backup`, off this thread while a progress window over `window`
// counts the files and offers Cancel. The backup's progress listener hears every value on this
// thread, and the final one once the run has ended. A cancelled run is reported with the files it
// replaced; temporary files it left are removed. The game folder is read once, before the run.
void runBackupWithProgress(QWidget* window, Session& session, SkinBackup& backup,
                           const QString& title, const std::function<void()>& operation);

// Backs up all models so, advancing the bar from where it stands: the first-run offer runs it.
void backUpAllWithProgress(QWidget* window, Session& session, SkinBackup& backup);

}  // namespace zephlin
