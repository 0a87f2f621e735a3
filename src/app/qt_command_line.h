#pragma once

#include <QString>
#include <QStringList>

namespace zephlin {

// What the command line asks for: `--help` and `--version` print and end the program; an optional
// config file opens at start as the Open command would, or, after `--dry-run`, is only looked at. A
// config file that is not there is reported, and start-up goes on as usual.
struct CommandLine {
    bool exitNow = false;  // --help, --version or a command line that cannot be read
    int exitCode = 0;
    QString output;      // for standard output
    QString error;       // for standard error
    QString configFile;  // an existing file, absolute; empty when none was given or usable
    // A config file given that is missing or a folder: the window says so too, since a program
    // started from the desktop has no terminal to read the error in.
    QString unusableConfig;
    // --dry-run: print what Save CFG would write into the config file's folder and write
    // nothing; configFile is then the file to look at.
    bool dryRun = false;
};

// Reads arguments (the program's name first). Needs the application object for the help text.
CommandLine parseCommandLine(const QStringList& arguments);

}  // namespace zephlin
