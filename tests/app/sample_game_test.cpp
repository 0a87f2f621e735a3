#include "app/sample_game.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

// Trying the sample edits a copy: the shipped sample stays as it was, and a second try keeps the
// copy's changes.
TEST(StartUp, SampleGameFolderIsACopyThatKeepsItsChanges) {
    test::TempDir shipped, program;
    shipped.write("sample/cstrike/config.cfg", "name \"Player\"\r\n");
    shipped.write("sample/cstrike/models/v_ak47.mdl", "IDST");
    const auto config = copySampleGame(fromPath(shipped.path()), fromPath(program.path()));
    ASSERT_TRUE(config);
    EXPECT_EQ(*config, program.file("sample/cstrike/config.cfg"));
    EXPECT_EQ(program.read("sample/cstrike/models/v_ak47.mdl"), "IDST");
    program.write("sample/cstrike/config.cfg", "name \"Changed\"\r\n");
    EXPECT_EQ(copySampleGame(fromPath(shipped.path()), fromPath(program.path())), config);
    EXPECT_EQ(program.read("sample/cstrike/config.cfg"), "name \"Changed\"\r\n");
    EXPECT_EQ(shipped.read("sample/cstrike/config.cfg"), "name \"Player\"\r\n");
    EXPECT_FALSE(copySampleGame(program.file("nothing"), fromPath(program.path())));
}

}  // namespace
}  // namespace zephlin
