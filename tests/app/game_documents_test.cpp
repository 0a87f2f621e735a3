#include "app/game_documents.h"

#include <gtest/gtest.h>

#include "binds/bind_options.h"
#include "support/session_fixture.h"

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

TEST(GameDocuments, NothingUnsavedUntilAnEditAndNothingWrittenBySavingNothing) {
    DocumentsFixture f;
    EXPECT_FALSE(f.docs.hasUnsavedChanges());
    f.docs.mapCycle().load();
    EXPECT_FALSE(f.docs.hasUnsavedChanges());  // loading is no edit
    EXPECT_TRUE(f.docs.saveAll());
    EXPECT_EQ(f.dir.read("mapcycle.txt"), "de_dust\r\ncs_office\r\n");
    EXPECT_EQ(f.dir.read("config.cfg"), "name \"Player\"\r\nbind \"w\" \"+forward\"\r\n");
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
