// Every writer of the game folder meets something that is not a regular file where it writes: a
// named pipe, a folder. It stops with a message naming the file and why, and replaces nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "app/game_documents.h"
#include "binds/bind_options.h"
#include "config/new_config.h"
#include "config/option_table.h"
#include "support/session_fixture.h"
#include "util/file_io.h"

namespace fs = std::filesystem;

namespace zephlin {
namespace {

struct Writer {
    const char* name;
    GameProfile profile;
    const char* file;  // what is not a regular file
    // Runs the command; gives whether it reported success.
    std::function<bool(GameDocuments&, test::SessionFixture&)> run;
};

bool applyF5(GameDocuments& docs, test::SessionFixture&) {
    BindOptions options;
    options.selectKey("F5");
    options.chooseRadio(0);
    return docs.bindings().applyBinding(options);
}

bool saveC4Timer(GameDocuments& docs, test::SessionFixture&) {
    // Changes one option so that the save has something to write; the slider's name comes from the
    // option table, so the test does not repeat it.
    docs.options().model().setSlider(optionSpec(kC4Timer).sliders.front().name, 60);
    return docs.saveAll();
}

bool clearAll(GameDocuments& docs, test::SessionFixture& f) {
    // The yes is queued first, so that a false result comes from the failed write and not from a
    // declined question.
    f.dialogs.confirms.push_back(true);
    return docs.bindings().clearAllBindings();
}

bool saveListedMaps(GameDocuments& docs, test::SessionFixture&) {
    // Fills the map list from the game folder, which gives saveAll() a list to write to
    // mapcycle.txt.
    docs.mapCycle().listAllMaps();
    return docs.saveAll();
}

bool newConfigNamedUserconfig(GameDocuments&, test::SessionFixture& f) {
    f.dialogs.inputs.push_back("userconfig.cfg");
    newConfigCommand(f.session.paths, f.dialogs);
    // Success is judged by the absence of an error message, as this command's outcome is not taken
    // from a return value here.
    return f.dialogs.texts("error").empty();
}

TEST(NotAFile, EveryWriterStopsAndNamesTheFileInsteadOfReplacingIt) {
    // Clear all under Steam is listed twice because an obstacle at either userconfig.cfg or
    // autoexec.cfg must stop it.
    const Writer writers[] = {
        {"Save CFG, today's game", GameProfile::Steam, "userconfig.cfg", saveC4Timer},
        {"Save CFG, classic game", GameProfile::Classic, "autoexec.cfg", saveC4Timer},
        {"Apply, today's game", GameProfile::Steam, "userconfig.cfg", applyF5},
        {"Apply, classic game", GameProfile::Classic, "autoexec.cfg", applyF5},
        {"Clear all, today's game", GameProfile::Steam, "userconfig.cfg", clearAll},
        {"Clear all, today's game, autoexec.cfg", GameProfile::Steam, "autoexec.cfg", clearAll},
        {"Clear all, classic game", GameProfile::Classic, "autoexec.cfg", clearAll},
        {"the map list", GameProfile::Classic, "mapcycle.txt", saveListedMaps},
        {"New", GameProfile::Classic, "userconfig.cfg", newConfigNamedUserconfig},
    };
    // A thing that can stand where a file is expected: make puts it at the path, reason is the
    // text the message must contain, and stillThere tells whether it survived the command.
    struct Kind {
        const char* name;
        std::function<bool(const fs::path&)> make;
        const char* reason;
        std::function<bool(const fs::path&)> stillThere;
    };
    const Kind kinds[] = {
#ifndef _WIN32
        {"named pipe", [](const fs::path& p) { return mkfifo(p.c_str(), 0600) == 0; },
         "it is a named pipe, not a file", [](const fs::path& p) { return fs::is_fifo(p); }},
#endif
        {"folder", [](const fs::path& p) { return fs::create_directory(p); },
         "it is a folder, not a file", [](const fs::path& p) { return fs::is_directory(p); }},
#ifndef _WIN32
        // A device is reached through a link here: making one needs privileges a test lacks.
        {"link to a device",
         [](const fs::path& p) {
             // The error_code form turns a failed link into a false result instead of an
             // exception, and the ASSERT on make then reports it.
             std::error_code ec;
             fs::create_symlink("/dev/null", p, ec);
             return !ec;
         },
         "it is a device, not a file", [](const fs::path& p) { return fs::is_symlink(p); }},
#endif
    };
    const std::string config =
        "name \"Player\"\r\nbind \"w\" \"+forward\"\r\n"
        "bind \"F6\" \"Zephlin_F6\"\r\n";
    for (const Kind& kind : kinds) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(kind.name) + " as " + writer.file + ": " + writer.name);
            test::SessionFixture f;
            f.session.profile = writer.profile;
            f.dir.write("config.cfg", config);
            f.dir.write("maps/de_dust.bsp", "");
            const fs::path target = toPath(f.dir.file(writer.file));
            // The obstacle is in place before the documents are created and loaded, so loading
            // meets it as well as the command.
            ASSERT_TRUE(kind.make(target));
            GameDocuments docs(f.session);
            docs.options().load();
            // Drops whatever loading may have reported, so that the single error counted below
            // belongs to the command. It has to come before run(), because the writers queue their
            // answers in the same dialogs object.
            f.dialogs.reset();

            EXPECT_FALSE(writer.run(docs, f));
            // Checks the kind and not mere existence: writing a temporary file and renaming it
            // over the path would leave a regular file there.
            EXPECT_TRUE(kind.stillThere(target));
            EXPECT_EQ(f.dir.read("config.cfg"), config);  // nothing else written either
            const std::vector<std::string> errors = f.dialogs.texts("error");
            // Exactly one message is allowed, also for commands that deal with more than one file.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(f.dir.file(writer.file)), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(kind.reason), std::string::npos) << errors[0];
            EXPECT_TRUE(f.dialogs.texts("openFile").empty());
        }
    }
}

}  // namespace
}  // namespace zephlin
