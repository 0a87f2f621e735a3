/*
 * Turns the program's arguments into a CommandLine value and leaves acting on it to the caller:
 * nothing here prints, quits or opens a file. Checks run from the most final to the least, and
 * those that settle the outcome return at once with exitNow set and either output or an error with
 * exit code 2. A config path that cannot be used is milder: it leaves a message but lets the
 * program start, unless a dry run was asked for.
 */
#include "app/qt_command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zephlin {

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Edits the console files of a Counter-Strike 1.x game folder and installs skins."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"),
        QStringLiteral("Print, as a unified diff, what Save CFG would write into the option files "
                       "of the config file's game folder, and write nothing."));
    parser.addOption(dryRun);
    parser.addPositionalArgument(
        QStringLiteral("config"),
        QStringLiteral("A config file of the game to open at start, e.g. "
                       "~/.steam/steam/steamapps/common/Half-Life/cstrike/config.cfg; its folder "
                       "becomes the game folder."),
        QStringLiteral("[config]"));

    CommandLine result;
    const QString name = QCoreApplication::applicationName();
    // Unlike process(), parse() neither prints nor ends the program, so errors, help and version
    // are handled by hand below. An unknown option fails here even beside --help.
    if (!parser.parse(arguments)) {
        result.exitNow = true;
        result.exitCode = 2;
        result.error = QStringLiteral("%1: %2\nTry \"%3 --help\".\n")
                           .arg(name.toLower(), parser.errorText(), name.toLower());
        return result;
    }
    // Qt registers help-all as an option of its own, so testing help alone would miss it.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.exitNow = true;
        result.output = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.exitNow = true;
        result.output =
            name + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return result;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        result.exitNow = true;
        result.exitCode = 2;
        result.error = QStringLiteral("%1: one config file at most, not %2.\nTry \"%1 --help\".\n")
                           .arg(name.toLower())
                           .arg(positional.size());
        return result;
    }
    // No file is a normal start, but a dry run has nothing to compare without one.
    if (positional.isEmpty()) {
        if (parser.isSet(dryRun)) {
            result.exitNow = true;
            result.exitCode = 2;
            result.error =
                QStringLiteral("%1: --dry-run needs a config file.\nTry \"%1 --help\".\n")
                    .arg(name.toLower());
        }
        return result;
    }

    const QFileInfo file(positional.front());
    if (!file.exists()) {
        result.error = QStringLiteral("%1: there is no config file \"%2\"; starting as usual.\n")
                           .arg(name.toLower(), positional.front());
    } else if (!file.isFile()) {
        result.error =
            QStringLiteral("%1: \"%2\" is a folder, not a config file; starting as usual.\n")
                .arg(name.toLower(), positional.front());
    } else {
        // Made absolute against the current folder, so a later change of working folder cannot
        // alter which file is meant.
        result.configFile = QDir::toNativeSeparators(file.absoluteFilePath());
    }
    // Covers both failures above, a missing path and a folder, and keeps the argument as typed.
    if (result.configFile.isEmpty())
        result.unusableConfig = positional.front();
    if (parser.isSet(dryRun)) {
        result.dryRun = true;
        // Replaces the "starting as usual" message set above, since a dry run ends here instead.
        if (result.configFile.isEmpty()) {
            result.exitNow = true;
            result.exitCode = 2;
            result.error =
                QStringLiteral("%1: --dry-run needs an existing config file, not \"%2\".\n")
                    .arg(name.toLower(), positional.front());
        }
    }
    return result;
}

}  // namespace zephlin
