#include <QApplication>
#include <QScopeGuard>
#include <cstdio>

#include "app/main_window.h"
#include "app/qt_command_line.h"
#include "app/qt_shown_report.h"
#include "app/qt_warm_up.h"
#include "base/qt_dialogs.h"
#include "base/qt_settings_store.h"
#include "base/qt_text.h"

namespace {

void setApplicationNames() {
    QCoreApplication::setApplicationName(QStringLiteral("Zephlin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEPHLIN_VERSION));
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before any window exists, so --help and --version work without a
    // display. Without one there is nothing to read, and no reader to make first.
    zephlin::CommandLine commandLine;
    if (argc > 1) {
        QCoreApplication reader(argc, argv);
        setApplicationNames();
        commandLine = zephlin::parseCommandLine(QCoreApplication::arguments());
    }
    if (!commandLine.output.isEmpty())
        std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
    if (!commandLine.error.isEmpty())
        std::fputs(commandLine.error.toLocal8Bit().constData(), stderr);
    if (commandLine.exitNow)
        return commandLine.exitCode;

    zephlin::WarmUp warmUp;
    QApplication app(argc, argv);
    warmUp.applicationMade([scale = app.devicePixelRatio()] {
        zephlin::drawPicturesAhead(zephlin::MainWindow::picturesShownAtStart(), scale);
    });
    const auto warmUpFirst = qScopeGuard([&warmUp] { warmUp.finish(); });
    setApplicationNames();
    QApplication::setDesktopFileName(QStringLiteral("org.zephlin.Zephlin"));

    zephlin::QtSettingsStore store;
    zephlin::QtDialogs dialogs;
    zephlin::Session session(store, dialogs);

    zephlin::MainWindow window(session);
    if (!commandLine.configFile.isEmpty())
        window.setStartupConfig(zephlin::ss(commandLine.configFile));
    if (!window.startUp())
        return 0;
    // The bind dialog is made, with the Binder page, the first time that page is shown.
    zephlin::reportWhenShown(window);
    window.show();
    window.activateWindow();
    return app.exec();
}
