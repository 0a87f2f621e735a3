/*
 * Runs newConfigCommand with real folders and scripted answers, then judges it by what it leaves
 * on disk and what it tells the user. One temporary folder plays the program folder with the
 * template default.cfg, the other the game folder that should receive the copy. The first test
 * covers copying, cancelling and an existing target; the second covers copies that cannot succeed.
 */
#include "config/new_config.h"

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

TEST(NewConfig, CopiesTheTemplateNeverOverAFile) {
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        bool existing;
        std::string file;     // the file expected in the game folder
        std::string content;  // its content afterwards
        bool messaged;
    };
    const std::vector<Case> cases = {
        {"typed name", std::string("clan.cfg"), false, "clan.cfg", "TEMPLATE", true},
        {"cancel creates nothing and says nothing", std::nullopt, false, "name.cfg", "", false},
        {"existing file is kept and reported", std::string("clan.cfg"), true, "clan.cfg", "MINE",
         false},
        {"empty answer does nothing", std::string(""), false, "name.cfg", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir program, game;
        program.write("default.cfg", "TEMPLATE");
        if (c.existing) {
            game.write(c.file, "MINE");
        }
        GamePaths paths{fromPath(program.path()), game.dirText(), "config.cfg"};
        test::ScriptedDialogs dialogs;
        dialogs.inputs.push_back(c.answer);
        newConfigCommand(paths, dialogs);
        // Empty content also means that no file of that name may exist afterwards, so a cancel
        // expects name.cfg to be absent.
        EXPECT_EQ(std::filesystem::exists(game.path() / c.file), !c.content.empty());
        if (!c.content.empty()) {
            EXPECT_EQ(game.read(c.file), c.content);
        }
        const auto messages = dialogs.texts("message");
        if (c.messaged) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0],
                      "For executing this config, run C.S., open console ('~') and enter "
                      "there 'exec " +
                          c.file + "'.");
        } else {
            EXPECT_TRUE(messages.empty());
        }
        // Only the existing file is an error; a cancel and an empty answer stay silent in both
        // lists.
        EXPECT_EQ(dialogs.texts("error").size(), c.existing ? 1u : 0u);
    }
}

TEST(NewConfig, AFailedCopyIsReportedAsAFailure) {
    test::TempDir program, game;
    program.write("default.cfg", "TEMPLATE");
    struct Case {
        const char* name;
        std::string programDir, answer, reason;
    };
    // The first case points the program folder at a path under the game folder that holds no
    // template; the second has its template but a target folder that does not exist. Each error
    // must name its own reason.
    const std::vector<Case> cases = {
        {"missing template", game.file("nowhere"), "a.cfg", "template"},
        {"missing folder", fromPath(program.path()), "no/such/folder/a.cfg", "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamePaths paths{c.programDir, game.dirText(), "config.cfg"};
        test::ScriptedDialogs dialogs;
        dialogs.inputs.push_back(c.answer);
        newConfigCommand(paths, dialogs);
        EXPECT_FALSE(std::filesystem::exists(game.path() / c.answer));
        EXPECT_TRUE(dialogs.texts("message").empty());
        const auto errors = dialogs.texts("error");
        // Stops here when the count is wrong, because the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace zephlin
