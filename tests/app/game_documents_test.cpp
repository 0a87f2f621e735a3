#include "app/game_documents.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "binds/bind_options.h"
#include "config/option_table.h"
#include "support/session_fixture.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

// The window's documents on a game folder, with no widget: what the window's close and Save CFG
// rely on.
struct DocumentsFixture : test::SessionFixture {
    GameDocuments docs{session};

    DocumentsFixture() {
        dir.write("config.cfg", "name \"Player\"\r\nbind \"w\" \"+forward\"\r\n");
        dir.write("mapcycle.txt", "de_dust\r\ncs_office\r\n");
        session.buffer.load();
    }
};

TEST(GameDocuments, LoadingIsNoUnsavedChange) {
    DocumentsFixture f;
    EXPECT_FALSE(f.docs.hasUnsavedChanges());
    ASSERT_TRUE(f.docs.options().load());
    f.docs.mapCycle().load();
    f.docs.bindings().refresh();
    EXPECT_FALSE(f.docs.hasUnsavedChanges());
}

TEST(GameDocuments, MapCycleEditIsUnsavedUntilSaveAllWritesIt) {
    DocumentsFixture f;
    f.docs.mapCycle().load();
    f.docs.mapCycle().setSelection({true, false});
    f.docs.mapCycle().removeSelected();
    EXPECT_TRUE(f.docs.hasUnsavedChanges());
    EXPECT_TRUE(f.docs.saveAll());
    EXPECT_FALSE(f.docs.hasUnsavedChanges());
    EXPECT_EQ(f.dir.read("mapcycle.txt"), "cs_office\r\n");
}

TEST(GameDocuments, SaveAllWritesTheOptionsThenTheMapCycleAndAFailedConfigSaveStopsIt) {
    DocumentsFixture f;
    ASSERT_TRUE(f.docs.options().load());
    f.docs.mapCycle().load();
    const std::string c4 = optionSpec(kC4Timer).sliders.front().name;
    f.docs.options().model().setSlider(c4, 60);
    f.docs.mapCycle().setSorted(true);
    EXPECT_TRUE(f.docs.hasUnsavedChanges());

    // A config file that can no longer be read (a folder took its place) is not written, and
    // the map cycle waits for it: both stay unsaved.
    const std::string config = f.dir.read("config.cfg");
    std::filesystem::remove(toPath(f.dir.file("config.cfg")));
    std::filesystem::create_directory(toPath(f.dir.file("config.cfg")));
    EXPECT_FALSE(f.docs.saveAll());
    EXPECT_EQ(f.dir.read("mapcycle.txt"), "de_dust\r\ncs_office\r\n");
    EXPECT_TRUE(f.docs.hasUnsavedChanges());
    std::filesystem::remove(toPath(f.dir.file("config.cfg")));
    f.dir.write("config.cfg", config);

    ASSERT_TRUE(f.docs.saveAll());
    EXPECT_FALSE(f.docs.hasUnsavedChanges());
    // A server variable of the classic game: where the game's rewrite of config.cfg leaves it.
    EXPECT_NE(f.dir.read("autoexec.cfg").find("mp_c4timer \"60\""), std::string::npos);
    EXPECT_EQ(f.dir.read("mapcycle.txt"), "cs_office\r\nde_dust\r\n");
}

TEST(GameDocuments, BindingsAreWrittenAsAppliedAndLeaveNothingUnsaved) {
    DocumentsFixture f;
    Binder& bindings = f.docs.bindings();
    bindings.refresh();
    EXPECT_EQ(bindings.keys().cell(bindings.keys().find("w")).command, "+forward");
    BindOptions options;
    options.selectKey("F5");
    options.chooseRadio(0);
    ASSERT_TRUE(bindings.applyBinding(options));
    EXPECT_NE(f.dir.read("config.cfg").find("bind \"F5\" \"Zephlin_F5\""), std::string::npos);
    EXPECT_FALSE(f.docs.hasUnsavedChanges());
}

}  // namespace
}  // namespace zephlin
