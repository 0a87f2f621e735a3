#include <QApplication>
#include <QScopeGuard>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/app_texts.h"
#include "app/dry_run.h"
#include "app/main_window.h"
#include "app/qt_command_line.h"
#include "app/qt_game_folder_guard.h"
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

// Qt ends the program with an abort and advice to reinstall when it cannot reach a display; the
// user reads what is missing instead, and the exit code says it was not a crash.
[[noreturn]] void exitForNoDisplay() {
    std::fputs((zephlin::Texts()(zephlin::texts::kNoDisplay) + "\n").c_str(), stderr);
    std::_Exit(1);
}

bool displayMissing() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // A platform the user chose (offscreen, vnc, ...) needs no display.
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

// A display that is named but cannot be reached shows only while the application is made: the
// platform's warnings about the connection, then its fatal message. The messages of that moment
// are held back, so that the user reads only the plain one when it comes to that.
struct HeldMessage {
    QtMsgType type;
    const char* file;  // the context's texts are static
    int line;
    const char* function;
    const char* category;
    QString text;
};
QtMessageHandler g_defaultMessages = nullptr;
std::vector<HeldMessage> g_held;
void releaseHeldMessages();
bool g_displayUnreachable = false;

void watchPlatformStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("could not connect to display")) ||
        text.contains(QLatin1String("Failed to create wl_display")))
        g_displayUnreachable = true;
    if (type == QtFatalMsg && g_displayUnreachable)
        exitForNoDisplay();
    if (type == QtFatalMsg) {
        releaseHeldMessages();
        g_defaultMessages(type, context, text);
        return;
    }
    g_held.push_back({type, context.file, context.line, context.function, context.category, text});
}

void releaseHeldMessages() {
    qInstallMessageHandler(g_defaultMessages);
    for (const HeldMessage& m : g_held) {
        const QMessageLogContext context(m.file, m.line, m.function, m.category);
        g_defaultMessages(m.type, context, m.text);
    }
    g_held.clear();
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
    if (commandLine.dryRun) {
        std::string diff, errors;
        const int status = zephlin::dryRunSave(zephlin::ss(commandLine.configFile), diff, errors);
        std::fputs(diff.c_str(), stdout);
        std::fputs(errors.c_str(), stderr);
        return status;
    }

    if (displayMissing())
        exitForNoDisplay();
    zephlin::WarmUp warmUp;
    g_defaultMessages = qInstallMessageHandler(watchPlatformStart);
    QApplication app(argc, argv);
    releaseHeldMessages();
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
    zephlin::QtGameFolderGuard guard([&window] {
        // Still starting (a start-up question open): it comes up by itself.
        if (!window.isVisible())
            return;
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.show();
        window.raise();
        window.activateWindow();
    });
    window.setGameFolderClaim([&guard, &session, &dialogs](const std::string& gameDir) {
        const std::string lockFolder = zephlin::lockFolderFor(
            zephlin::ss(qEnvironmentVariable("XDG_RUNTIME_DIR")), session.paths.programDir);
        return guard.claim(gameDir, lockFolder, dialogs);
    });
    if (!commandLine.configFile.isEmpty())
        window.setStartupConfig(zephlin::ss(commandLine.configFile));
    if (!window.startUp())
        return 0;
    // The bind dialog is made, with the Binder page, the first time that page is shown.
    zephlin::reportWhenShown(window);
    window.show();
    window.activateWindow();
    if (!commandLine.unusableConfig.isEmpty())
        dialogs.error(zephlin::texts::kStartConfigUnusable,
                      {zephlin::ss(commandLine.unusableConfig)});
    return app.exec();
}
