#include "app/qt_game_launch.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "base/qt_text.h"

namespace zephlin {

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
    return !plan.url.empty() && QDesktopServices::openUrl(QUrl(qs(plan.url)));
}

}  // namespace zephlin
