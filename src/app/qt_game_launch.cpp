#include "app/qt_game_launch.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "base/qt_text.h"

namespace zephlin {
namespace {

#ifndef _WIN32
// How long Launch waits for the desktop's address handler. A handler that hands the address to a
// running Steam, or finds no Steam, exits within a moment; one still running after this is Steam
// itself, started in the foreground by the handler.
constexpr int kAddressHandlerWaitMs = 10000;
#endif

// Opens a steam:// address and says whether something took it. Starting the handler is not enough:
// xdg-open starts on any desktop and only then finds that nothing handles the address.
bool openAddress(const QString& url) {
#ifdef _WIN32
    // ShellExecute itself fails when no program is registered for the address.
    return QDesktopServices::openUrl(QUrl(url));
#else
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    auto handler = std::make_unique<QProcess>();
    handler->setProgram(opener);
    handler->setArguments({url});
    handler->setProcessChannelMode(QProcess::ForwardedChannels);
    handler->setStandardInputFile(QProcess::nullDevice());
    handler->start();
    if (!handler->waitForStarted())
        return false;
    if (!handler->waitForFinished(kAddressHandlerWaitMs)) {
        // Still running: it is the client. It must outlive this window, so it is neither waited
        // for nor killed; the process object goes when the handler ends.
        QProcess* running = handler.release();
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        return true;
    }
    return handler->exitStatus() == QProcess::NormalExit && handler->exitCode() == 0;
#endif
}

}  // namespace

bool startLaunchPlan(const LaunchPlan& plan) {
    const QString program = qs(plan.program);
    const bool found =
        !program.isEmpty() &&
        (QFileInfo(program).isAbsolute() ? QFileInfo::exists(program)
                                         : !QStandardPaths::findExecutable(program).isEmpty());
    QStringList args;
    for (const auto& a : plan.arguments) args << qs(a);
    if (found && QProcess::startDetached(program, args, QFileInfo(program).absolutePath()))
        return true;
    return !plan.url.empty() && openAddress(qs(plan.url));
}

}  // namespace zephlin
