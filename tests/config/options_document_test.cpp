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

TEST(OptionsDocument, AnEditedOptionIsSavedAsExactlyItsLineInTheProfilesFile) {
    struct Case {
        const char* name;
        GameProfile profile;
        std::string userConfig;  // "" for none
        const char* savedFile;
        const char* untouchedFile;
    };
    const Case cases[] = {
        {"classic game: config.cfg", GameProfile::Classic, "", "config.cfg", nullptr},
        {"today's game: userconfig.cfg", GameProfile::Steam,
         "// mine\nbind \"f\" \"impulse 100\"\nmp_c4timer \"35\"\nhud_centerid \"0\"\n",
         "userconfig.cfg", "config.cfg"},
    };
    const std::string c4 = optionSpec(kC4Timer).sliders.front().name;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SessionFixture f;
        f.session.profile = c.profile;
        f.dir.write("config.cfg", fixture("game_written.cfg"));
        if (!c.userConfig.empty())
            f.dir.write("userconfig.cfg", c.userConfig);
        if (c.profile == GameProfile::Classic) {
            // The classic file as an earlier Save CFG left it: every option has its line.
            OptionsDocument earlier(f.session);
            ASSERT_TRUE(earlier.load());
            ASSERT_TRUE(earlier.save());
        }
        const std::string before = f.dir.read(c.savedFile);
        const std::string untouched = c.untouchedFile ? f.dir.read(c.untouchedFile) : "";

        OptionsDocument document(f.session);
        ASSERT_TRUE(document.load());
        EXPECT_FALSE(document.hasUnsavedChanges());
        EXPECT_EQ(document.model().slider(c4), 35);
        document.model().setSlider(c4, 60);
        EXPECT_TRUE(document.hasUnsavedChanges());
        ASSERT_TRUE(document.save());
        EXPECT_FALSE(document.hasUnsavedChanges());

        std::vector<std::string> expected = splitConsoleLines(before);
        const auto line = std::find(expected.begin(), expected.end(), "mp_c4timer \"35\"");
        ASSERT_NE(line, expected.end());
        *line = "mp_c4timer \"60\"";
        EXPECT_EQ(splitConsoleLines(f.dir.read(c.savedFile)), expected);
        if (c.untouchedFile) {
            EXPECT_EQ(f.dir.read(c.untouchedFile), untouched);
        } else {
            EXPECT_FALSE(std::filesystem::exists(f.dir.file("userconfig.cfg")));
        }
        EXPECT_TRUE(f.dialogs.shown.empty());

        // What was saved is what a new load reads.
        OptionsDocument again(f.session);
        ASSERT_TRUE(again.reload());
        EXPECT_EQ(again.model().slider(c4), 60);
    }
}

}  // namespace
}  // namespace zephlin
