/*
 * Covers the command line from its parsing to the window that opens the named config. Parsing
 * yields a CommandLine that either ends the program with an exit code and text, or lets start-up
 * go on with an absolute config path or a report of an unusable one. The last test hands such a
 * path to a MainWindow and follows it into the session's paths, the settings store and the loaded
 * buffer. Application name, version and current folder belong to the whole process, so the tests
 * that change them put them back.
 */
#include "app/qt_command_line.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "base/qt_settings_store.h"
#include "support/qt_window_fixture.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

// The program's names as main() sets them, put back afterwards.
struct ProgramNames {
    // These initializers run before the constructor's body, so they hold the names from before
    // this object replaced them.
    QString name = QCoreApplication::applicationName();
    QString version = QCoreApplication::applicationVersion();
    ProgramNames() {
        QCoreApplication::setApplicationName(QStringLiteral("Zephlin"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    }
    ~ProgramNames() {
        QCoreApplication::setApplicationName(name);
        QCoreApplication::setApplicationVersion(version);
    }
};

// The program's own name goes first, as in argv, because the parser takes the whole argument list;
// without it the first real argument would be taken for the program.
CommandLine parse(const QStringList& arguments) {
    return parseCommandLine(QStringList{QStringLiteral("zephlin")} + arguments);
}

TEST(CommandLine, HelpVersionAndUnreadableLinesEndTheProgram) {
    ProgramNames names;
    const struct {
        QStringList arguments;
        int exitCode;
        // An empty part means that this stream must stay empty.
        QString output, error;  // a part of each that must be there
    } cases[] = {
        {{QStringLiteral("--version")}, 0, QStringLiteral("Zephlin 1.0\n"), {}},
        {{QStringLiteral("-v")}, 0, QStringLiteral("Zephlin 1.0\n"), {}},
        {{QStringLiteral("--help")}, 0, QStringLiteral("[config]"), {}},
        {{QStringLiteral("-h")}, 0, QStringLiteral("--version"), {}},
        {{QStringLiteral("--frobnicate")}, 2, {}, QStringLiteral("frobnicate")},
        {{QStringLiteral("a.cfg"), QStringLiteral("b.cfg")}, 2, {}, QStringLiteral("one config")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine line = parse(c.arguments);
        EXPECT_TRUE(line.exitNow);
        EXPECT_EQ(line.exitCode, c.exitCode);
        // Every string contains the empty string, so the contains checks alone would pass for a
        // row that expects no text. Comparing emptiness first catches output on the wrong stream:
        // "--frobnicate" must fill error and leave output empty.
        EXPECT_EQ(line.output.isEmpty(), c.output.isEmpty());
        EXPECT_TRUE(line.output.contains(c.output)) << line.output.toStdString();
        EXPECT_EQ(line.error.isEmpty(), c.error.isEmpty());
        EXPECT_TRUE(line.error.contains(c.error)) << line.error.toStdString();
    }
    // With no arguments there is nothing to open and no reason to stop.
    EXPECT_TRUE(parse({}).configFile.isEmpty());
    EXPECT_FALSE(parse({}).exitNow);
}

TEST(CommandLine, AConfigFileIsMadeAbsoluteAndAMissingOneOnlyReported) {
    ProgramNames names;
    test::TempDir dir;
    const QString config =
        QString::fromStdString(dir.write("cstrike/my config.cfg", "name \"A\"\r\n"));

    // The relative name is resolved against the folder current during the parse. The old folder is
    // restored before the first expectation, so a failure cannot leave later tests running
    // elsewhere.
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir.file("cstrike")));
    const CommandLine relative = parse({QStringLiteral("my config.cfg")});
    QDir::setCurrent(before);
    EXPECT_FALSE(relative.exitNow);
    EXPECT_TRUE(relative.error.isEmpty());
    EXPECT_EQ(relative.configFile, config);
    EXPECT_TRUE(relative.unusableConfig.isEmpty());

    const QString missing = QString::fromStdString(dir.file("cstrike/missing.cfg"));
    const QString folder = QString::fromStdString(dir.file("cstrike"));
    // A folder exists on disk but is no config file, so it must be treated like the missing path.
    for (const QString& path : {missing, folder}) {
        SCOPED_TRACE(path.toStdString());
        const CommandLine line = parse({path});
        EXPECT_FALSE(line.exitNow);  // start-up goes on as usual
        EXPECT_TRUE(line.configFile.isEmpty());
        EXPECT_TRUE(line.error.contains(path)) << line.error.toStdString();
        EXPECT_TRUE(line.error.contains(QStringLiteral("starting as usual")));
        EXPECT_EQ(line.unusableConfig, path);  // said in the window too
    }
}

TEST(CommandLine, AStartConfigOpensAsOpenWouldInPlaceOfTheStoredGame) {
    test::WindowFixture f;
    const std::string other = f.dir.write("other/cstrike/server.cfg", "name \"Other\"\r\n");
    // Destroys the fixture's window before the next one is built. With the second assignment
    // alone, the new window would be constructed on the same session while the old one was still
    // alive.
    f.window = nullptr;
    f.window = std::make_unique<MainWindow>(f.session);
    // Replaces the running of modal dialogs with nothing, so none can block the test waiting for a
    // user.
    f.window->setModalRunner([](QDialog&) {});
    // Has to be set before startUp(), which is where the game to open is settled.
    f.window->setStartupConfig(other);
    ASSERT_TRUE(f.window->startUp());
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(f.session.paths.configFile, "server.cfg");
    EXPECT_EQ(f.session.paths.gameDir, f.dir.file("other/cstrike") + separator());
    EXPECT_EQ(readSetting(f.store, "dir"), f.dir.file("other/cstrike") + separator());
    EXPECT_EQ(readSetting(f.store, "file"), "server.cfg");
    // The value comes from the other file, so the config was really loaded and not just recorded
    // in the paths.
    EXPECT_EQ(f.session.buffer.readValue("name"), "Other");
}

}  // namespace
}  // namespace zephlin
