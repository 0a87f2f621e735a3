#include "base/qt_work_progress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <atomic>
#include <memory>

#include "base/base_texts.h"
#include "base/qt_text.h"

namespace zephlin {

void setUpWorkProgress(QProgressDialog& dialog, const QString& title, const QString& label,
                       const Texts& t) {
    dialog.setObjectName(QStringLiteral("WorkProgress"));
    dialog.setWindowTitle(title);
    // The count comes as a second line: its room is there from the start, so that the window
    // does not grow under the user's eyes when the first count arrives.
    dialog.setLabelText(label.contains(QLatin1Char('\n')) ? label
                                                          : label + QStringLiteral("\n\u00a0"));
    dialog.setCancelButtonText(qs(t(texts::kWorkCancel)));
    dialog.setRange(0, 0);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
}

QString workProgressLabel(const QString& label, std::size_t done, std::size_t total,
                          const Texts& t) {
    return label + QLatin1Char('\n') +
           qs(t(texts::kWorkCount, {std::to_string(done), std::to_string(total)}));
}

void runWithProgress(QWidget* parent, const QString& title, const QString& label, const Texts& t,
                     const std::function<void(const WorkControl&)>& work) {
    QProgressDialog dialog(parent);
    setUpWorkProgress(dialog, title, label, t);
    // Read on the window's thread only; the language cannot change while the window is up.
    const QString stopping = qs(t(texts::kWorkStopping));

    std::atomic<bool> cancel{false};
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&dialog, &cancel, stopping] {
        cancel = true;
        dialog.setLabelText(stopping + QStringLiteral("\n\u00a0"));
    });

    WorkControl control;
    control.cancel = &cancel;
    QPointer<QProgressDialog> target(&dialog);
    control.progress = [target, &t](std::size_t done, std::size_t total) {
        // Posted to the window's thread; dropped if the window is gone by then.
        QMetaObject::invokeMethod(
            target.data(),
            [target, &t, done, total] {
                if (!target)
                    return;
                target->setMaximum(int(total));
                target->setValue(int(done));
                // The first line stays: the operation, or that it is stopping.
                target->setLabelText(workProgressLabel(
                    target->labelText().section(QLatin1Char('\n'), 0, 0), done, total, t));
            },
            Qt::QueuedConnection);
    };

    std::unique_ptr<QThread> thread(QThread::create([&work, &control] { work(control); }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    dialog.show();
    thread->start();
    loop.exec();
    thread->wait();
    // Let the last posted updates land while the window still exists, then close it.
    QCoreApplication::processEvents();
    dialog.hide();
}

}  // namespace zephlin
