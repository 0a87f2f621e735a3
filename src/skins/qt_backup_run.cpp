/*
 * Lends a SkinBackup temporary hooks for the game folder, progress, cancelling and file counting,
 * then runs the given operation on it behind a progress window. The hooks are taken back as soon
 * as the run ends, and the caller's own progress listener is put back. Only then is the backup's
 * last report read, to tell the user what a cancelled run had already replaced.
 */
#include "skins/qt_backup_run.h"

#include <QObject>

#include "base/base_texts.h"
#include "base/program_dir.h"
#include "base/qt_text.h"
#include "base/qt_work_progress.h"
#include "base/session.h"
#include "skins/skin_backup.h"
#include "skins/skins_texts.h"

namespace zephlin {

void runBackupWithProgress(QWidget* window, Session& session, SkinBackup& backup,
                           const QString& title, const std::function<void()>& operation) {
    // The game folder is read here, on this thread, and held for the run.
    const std::string gameDir = readSetting(session.store, "dir");
    // The lambda owns a copy of the path, so the operation does not go back to the session's store
    // for it.
    backup.setGameDirSource([gameDir] { return gameDir; });
    // The listener (a page's bar, say) is called on this thread only: the run's values are
    // posted here, none outlives `receiver`, and the final value is given once the run ends.
    const std::function<void(int)> listener = backup.progressListener();
    QObject receiver;
    if (listener) {
        backup.setProgressListener([&receiver, listener](int value) {
            QMetaObject::invokeMethod(
                &receiver, [listener, value] { listener(value); }, Qt::QueuedConnection);
        });
    }
    runWithProgress(
        window, title, title, session.texts(), [&backup, &operation](const WorkControl& control) {
            const auto total = std::size_t(SkinBackup::fileCount());
            std::size_t done = 0;
            backup.setCancelFlag(control.cancel);
            // Counting up before reporting makes the first call show 1 of total, not 0.
            backup.setFileListener([&](const std::string&) { control.report(++done, total); });
            operation();
        });
    // The file listener refers to done and control, which end with the run, so it must not stay
    // set on a backup that outlives them.
    backup.setCancelFlag(nullptr);
    backup.setFileListener({});
    backup.setGameDirSource({});
    backup.setProgressListener(listener);
    if (listener)
        listener(backup.progress());

    const SkinBackup::Report& report = backup.lastReport();
    if (report.cancelled) {
        const Message cancelled(texts::kOperationCancelled, {ss(title)});
        session.dialogs.report(
            Message(texts::kParagraphs,
                    {cancelled, report.replaced.empty() ? Message(texts::kNoFileReplaced)
                                                        : Message(texts::kReplacedBeforeStopCount,
                                                                  {report.replaced.size()})}),
            {report.replaced.begin(), report.replaced.end()});
    }
    // This happens after every run, cancelled or not.
    cleanStaleTempFiles(session.paths.programDir, gameDir);
}

void backUpAllWithProgress(QWidget* window, Session& session, SkinBackup& backup) {
    runBackupWithProgress(window, session, backup, qs(session.texts()(texts::kBackingUp)),
                          [&backup] { backup.backUpAll(); });
}

}  // namespace zephlin
