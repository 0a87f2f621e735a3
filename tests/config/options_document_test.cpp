// The options document without a widget: a game folder's options loaded, one edited, saved into
// the file the game of the profile keeps them in.
#include "config/options_document.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/session_fixture.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

std::string fixture(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(readFileBytes(std::string(ZEPHLIN_FIXTURES) + "/options/" + name, bytes)) << name;
    return bytes;
}

TEST(OptionsDocument, AnEditedOptionIsSavedAsExactlyItsLineWhereItLasts) {
    // The C4 timer is a server variable: the classic game drops it from config.cfg at exit, so
    // it moves to autoexec.cfg; today's game keeps it in userconfig.cfg.
    struct Case {
        const char* name;
        GameProfile profile;
        std::string userConfig;  // "" for none
        const char* savedFile;
        std::vector<std::string> saved;   // its lines after the save
        std::vector<std::string> config;  // config.cfg's lines after the save
    };
    const std::vector<std::string> gameLines = splitConsoleLines(fixture("game_written.cfg"));
    // A file Zephlin writes loses its blank lines.
    std::vector<std::string> withoutC4 = gameLines;
    std::erase(withoutC4, "mp_c4timer \"35.000000\"");
    std::erase(withoutC4, "");
    const std::string mine =
        "// mine\nbind \"f\" \"impulse 100\"\nmp_c4timer \"35\"\nhud_centerid \"0\"\n";
    const Case cases[] = {
        {"classic game: autoexec.cfg",
         GameProfile::Classic,
         "",
         "autoexec.cfg",
         {"mp_c4timer \"60\""},
         withoutC4},
        {"today's game: userconfig.cfg",
         GameProfile::Steam,
         mine,
         "userconfig.cfg",
         {"// mine", "bind \"f\" \"impulse 100\"", "mp_c4timer \"60\"", "hud_centerid \"0\""},
         gameLines},
    };
    const std::string c4 = optionSpec(kC4Timer).sliders.front().name;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SessionFixture f;
        f.session.profile = c.profile;
        f.dir.write("config.cfg", fixture("game_written.cfg"));
        if (!c.userConfig.empty())
            f.dir.write("userconfig.cfg", c.userConfig);

        OptionsDocument document(f.session);
        ASSERT_TRUE(document.load());
        EXPECT_FALSE(document.hasUnsavedChanges());
        EXPECT_EQ(document.model().slider(c4), 35);
        // An untouched save writes nothing.
        ASSERT_TRUE(document.save());
        EXPECT_EQ(f.dir.read("config.cfg"), fixture("game_written.cfg"));
        EXPECT_FALSE(std::filesystem::exists(toPath(f.dir.file("autoexec.cfg"))));

        document.model().setSlider(c4, 60);
        EXPECT_TRUE(document.hasUnsavedChanges());
        EXPECT_EQ(document.model().origin(kC4Timer), std::nullopt);  // the user's value now
        ASSERT_TRUE(document.save());
        EXPECT_FALSE(document.hasUnsavedChanges());
        EXPECT_EQ(splitConsoleLines(f.dir.read(c.savedFile)), c.saved);
        EXPECT_EQ(splitConsoleLines(f.dir.read("config.cfg")), c.config);
        EXPECT_TRUE(f.dialogs.shown.empty());
        // The page says where the value saved now comes from.
        const auto line = std::find(c.saved.begin(), c.saved.end(), "mp_c4timer \"60\"");
        EXPECT_EQ(document.model().origin(kC4Timer),
                  (ValueOrigin{c.savedFile, int(line - c.saved.begin()) + 1}));

        // What was saved is what a new load reads.
        OptionsDocument again(f.session);
        ASSERT_TRUE(again.reload());
        EXPECT_EQ(again.model().slider(c4), 60);
    }
}

}  // namespace
}  // namespace zephlin
