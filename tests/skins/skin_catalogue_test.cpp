/*
 * Checks the catalogue's fixed tables of models and skin categories, the parser for category
 * files, the table of marked skins, and the functions that form addresses and paths. A chooser
 * position leads to a category, whose folder text, such as weapons\m3super, is the key from which
 * the server address, the archive, the preview and the list file are all derived. The expected
 * values are written out in full, so a changed row, position or spelling fails here. Rows, slots
 * and skins count from 1, chooser positions from 0.
 */
#include "skins/skin_catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "skins/selection_table.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

// Lets the expected paths be written with backslashes, as the catalogue stores its folders, and
// still match on a platform with another separator.
std::string native(const std::string& backslashed) {
    return nativeRelative(backslashed);
}

TEST(ModelNames, ListsHaveTheirFixedLengthsAndNoNameTwice) {
    EXPECT_EQ(primaryModels().size(), 16u);
    EXPECT_EQ(secondaryModels().size(), 11u);
    EXPECT_EQ(playerModels().size(), 9u);
    EXPECT_EQ(hostageModels().size(), 2u);
    // The backup folder is flat, so no two models may share a name.
    std::set<std::string> names;
    // Taking the addresses avoids copying the lists; it needs the four functions to return
    // references, not temporaries.
    for (const auto* list :
         {&primaryModels(), &secondaryModels(), &playerModels(), &hostageModels()})
        for (const ModelName& m : *list) EXPECT_TRUE(names.insert(m.name).second) << m.name;
    // 16 + 11 + 9 + 2 = 38, so the set reaches this size only if every name went in once.
    EXPECT_EQ(names.size(), 38u);
}

TEST(ModelNames, RowsAreTiedToModelsByPosition) {
    struct Case {
        const std::vector<ModelName>& list;
        // Counted from 1, hence the "- 1" when indexing below: row 16 of the primary list is index
        // 15, its last element. Inserting or reordering a model shifts the rows after it and
        // breaks the tie to the caption.
        size_t row;
        const char* name;
        const char* caption;
    } cases[] = {
        {primaryModels(), 1, "m3", "Benelli M3 (2.1)"},
        {primaryModels(), 13, "awp", "AWM (4.6)"},
        {primaryModels(), 16, "m249", "FN M249 (5.1)"},
        {secondaryModels(), 7, "knife", "Knife"},
        {secondaryModels(), 11, "smokegrenade", "Smoke Grenade"},
        {playerModels(), 4, "guerilla", "Guerilla"},
        {playerModels(), 9, "vip", "Vip"},
        {hostageModels(), 2, "scientist", "Scientist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the characters; a plain EXPECT_EQ on two C strings would compare their
        // addresses.
        EXPECT_STREQ(c.list[c.row - 1].name, c.name);
        EXPECT_STREQ(c.list[c.row - 1].caption, c.caption);
    }
}

// A weapon owns four files, a player model one file in a folder of its own name, and a hostage one
// file directly in models. The backup path drops every folder in between, so
// models\player\gsg9\gsg9.mdl becomes backup\gsg9.mdl. The vectors are compared element by
// element, so the order counts too: game file n and backup file n belong together.
TEST(ModelFiles, EachKindOwnsItsFilesAndFlatBackupCopies) {
    struct Case {
        const char* name;
        ModelKind kind;
        std::vector<std::string> game;
        std::vector<std::string> backup;
    } cases[] = {
        {"m3",
         ModelKind::Weapon,
         {"models\\v_m3.mdl", "models\\v_m3_r.mdl", "models\\w_m3.mdl", "models\\p_m3.mdl"},
         {"backup\\v_m3.mdl", "backup\\v_m3_r.mdl", "backup\\w_m3.mdl", "backup\\p_m3.mdl"}},
        {"gsg9", ModelKind::Player, {"models\\player\\gsg9\\gsg9.mdl"}, {"backup\\gsg9.mdl"}},
        {"scientist", ModelKind::Hostage, {"models\\scientist.mdl"}, {"backup\\scientist.mdl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modelGameFiles(c.name, c.kind), c.game);
        EXPECT_EQ(modelBackupFiles(c.name, c.kind), c.backup);
    }
}

// The selection table has 40 slots, so 39 categories leave one free. Headings in a chooser are not
// categories and are left out of the count.
TEST(Catalogue, HasThirtyNineCategoriesWithSlotsToSpare) {
    ASSERT_EQ(skinChoosers().size(), 5u);
    int categories = 0;
    std::set<std::string> folders;
    for (const SkinChooser& chooser : skinChoosers())
        for (const SkinCategory& c : chooser.positions)
            if (!c.isHeading()) {
                ++categories;
                // insert() reports false for a folder that is already there, so two categories
                // sharing one folder fail here. They would otherwise share their list file and
                // previews as well.
                EXPECT_TRUE(folders.insert(c.folder).second) << c.folder;
                // The part before the backslash must be one of four known groups, because it
                // becomes a folder name in the server address and in the local data paths.
                const FolderParts parts = splitCategoryFolder(c.folder);
                EXPECT_TRUE(std::set<std::string>({"weapons", "equipment", "players", "misc"})
                                .count(parts.group))
                    << c.folder;
            }
    EXPECT_EQ(categories, 39);
}

TEST(Catalogue, ChooserPositionsGiveTitlesAndFolders) {
    struct Case {
        const char* chooser;
        int position;
        const char* title;  // nullptr: loads nothing
        const char* folder;
    } cases[] = {
        {"PrimaryComboBox", 0, "M3 Combat Shotgun", "weapons\\m3super"},
        {"PrimaryComboBox", 16, "KNIFE", "weapons\\knife"},
        {"SecondaryComboBox", 4, "2x Berettas", "weapons\\elite"},
        {"EquipmentComboBox", 0, "Grenades", "equipment\\grenades"},
        {"PlayersCombo", 0, nullptr, nullptr},
        {"PlayersCombo", 5, nullptr, nullptr},
        {"PlayersCombo", 10, nullptr, nullptr},
        {"PlayersCombo", 9, "   Gorilla Warface", "players\\gorilla"},
        {"PlayersCombo", 12, "   Hostage", "players\\hostage"},
        {"MiscBox", 3, "Other", "misc\\misc"},
        {"MiscBox", 4, nullptr, nullptr},
        {"NoSuchBox", 0, nullptr, nullptr},
    };
    // The trace names chooser and position, since several cases differ only in these two.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chooser) + " " + std::to_string(c.position));
        const SkinCategory* category = categoryAt(c.chooser, c.position);
        // No category is expected for the headings at 0, 5 and 10 of PlayersCombo, for the
        // position after "Other" in MiscBox, or for an unknown chooser. In each case the lookup
        // answers with a null pointer that callers have to test.
        if (!c.title) {
            EXPECT_EQ(category, nullptr);
            continue;
        }
        // Must stop the test on null, because the next lines dereference the pointer.
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->title, c.title);
        EXPECT_EQ(category->folder, c.folder);
    }
    // The equipment chooser shows a misspelt text but lists the right title.
    EXPECT_EQ(findSkinChooser("EquipmentComboBox")->positions[0].chooserText, "Genades");
    EXPECT_EQ(findSkinChooser("PlayersCombo")->positions[0].chooserText, "CT:");
}

TEST(CategoryFile, ReadsDeclaredValuesAndIgnoresTrailingText) {
    CategoryFile file;
    Message error;
    ASSERT_TRUE(parseCategoryFile(
        "3 skins\r\n7\r\n 2\r\n2\r\n160 px\r\n120\r\nfree text 99\r\n512\r\n1024 kb\r\n8\r\n", file,
        error))
        << error;
    EXPECT_EQ(file.count, 3);
    EXPECT_EQ(file.slot, 7);
    EXPECT_EQ(file.columns, 2);
    EXPECT_EQ(file.rows, 2);
    EXPECT_EQ(file.width, 160);
    EXPECT_EQ(file.height, 120);
    // The row comes out 25 higher than the picture: 120 gives 145.
    EXPECT_EQ(file.rowHeight(), 145);
    EXPECT_EQ(file.sizesKb, (std::vector<std::int32_t>{512, 1024, 8}));

    // LF only, no break after the last line, and a file with no skins.
    ASSERT_TRUE(parseCategoryFile("0\n40\n1\n1\n10\n10\n", file, error)) << error;
    EXPECT_EQ(file.count, 0);
    EXPECT_EQ(file.slot, 40);
    EXPECT_TRUE(file.sizesKb.empty());
    ASSERT_TRUE(parseCategoryFile("1\n1\n1\n1\n10\n10\n\n5", file, error)) << error;
    EXPECT_EQ(file.sizesKb, (std::vector<std::int32_t>{5}));
}

TEST(CategoryFile, RefusesFilesTheTableCannotHoldWithAReason) {
    struct Case {
        const char* bytes;
        const char* reasonPart;
    } cases[] = {
        {"41\n1\n1\n1\n10\n10\nx\n", "(the number of skins) gives 41; it must be from 0 to 40"},
        {"-1\n1\n1\n1\n10\n10\nx\n", "(the number of skins) gives -1"},
        {"1\n0\n1\n1\n10\n10\nx\n1\n", "(the selection slot) gives 0; it must be from 1 to 40"},
        {"1\n41\n1\n1\n10\n10\nx\n1\n", "(the selection slot) gives 41"},
        {"1\n1\n0\n1\n10\n10\nx\n1\n", "(the number of columns) gives 0"},
        {"1\n1\n1\n1\n0\n10\nx\n1\n", "(the picture width) gives 0"},
        {"1\n1\n1\n1\n10\n99999\nx\n1\n", "(the picture height) gives 99999"},
        {"two\n1\n1\n1\n10\n10\nx\n", "Line 1 of the category file (the number of skins) does"},
        {"1\n1\n1\n1\n10\n10\nx\nbig\n", "Line 8 of the category file (the size of skin 1)"},
        {"1\n1\n1\n1\n10\n10\nx\n-5\n", "(the size of skin 1) gives -5"},
        {"1\n1\n1\n1\n10\n10\nx\n99999999999\n", "Line 8"},
        {"3\n1\n1\n1\n10\n10\nx\n1\n2\n", "ends before line 10 (the size of skin 3)"},
        {"1\n1\n1\n", "ends before line 4"},
        {"1\n1\n1\n1\n10\n10", "ends before line 8"},
        {"", "ends before line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        CategoryFile file;
        // 99 lies outside the accepted 0 to 40, so no successful parse could have put it there; if
        // it is still present, the refused file did not touch the count.
        file.count = 99;
        Message error;
        EXPECT_FALSE(parseCategoryFile(c.bytes, file, error));
        EXPECT_NE(Texts()(error).find(c.reasonPart), std::string::npos) << error;
        EXPECT_EQ(file.count, 99) << "a refused file must leave the result alone";
    }
}

TEST(SelectionTable, ClearingMarksKeepsSizesTitlesAndFolders) {
    SelectionTable table;
    for (int s = 1; s <= kSlotCount; ++s)
        for (int k = 1; k <= kSkinsPerSlot; ++k) {
            table.entry(s, k).Selected = true;
            // Each skin gets a size equal to its own number, so a size that was reset or moved
            // within its slot shows up after clearing.
            table.entry(s, k).SizeKb = k;
        }
    table.slot(40).Title = "Other";
    table.slot(40).Folder = "misc\\misc";
    table.clearMarks();
    for (int s = 1; s <= kSlotCount; ++s)
        for (int k = 1; k <= kSkinsPerSlot; ++k) {
            EXPECT_FALSE(table.entry(s, k).Selected);
            EXPECT_EQ(table.entry(s, k).SizeKb, k);
        }
    EXPECT_EQ(table.slot(40).Title, "Other");
    EXPECT_EQ(table.slot(40).Folder, "misc\\misc");
    // Slots and skins both run from 1 to 40; the values just outside throw instead of reaching a
    // neighbouring entry.
    EXPECT_THROW(table.slot(0), std::out_of_range);
    EXPECT_THROW(table.slot(41), std::out_of_range);
    EXPECT_THROW(table.entry(1, 41), std::out_of_range);
}

TEST(SkinNames, SplitsFoldersAndFormsEveryPath) {
    // The local paths expected below all start at the program folder /prog; the game folder plays
    // no part in them.
    const GamePaths paths{"/prog", "/game/cstrike/", "config.cfg"};
    const std::string prog = "/prog" + separator();

    EXPECT_EQ(splitCategoryFolder("weapons\\sig_sg550").group, "weapons");
    EXPECT_EQ(splitCategoryFolder("weapons\\sig_sg550").item, "sig_sg550");
    // Without a backslash the whole text is the item and the group stays empty.
    EXPECT_EQ(splitCategoryFolder("misc").group, "");
    EXPECT_EQ(splitCategoryFolder("misc").item, "misc");

    // The address uses forward slashes and repeats the item: once as a folder and once in the file
    // name, followed by the skin number. The base address already ends with a slash.
    EXPECT_EQ(serverAddress("http://127.0.0.1:8080/skins/", "weapons\\sig_sg550", 12),
              "http://127.0.0.1:8080/skins/weapons/sig_sg550/sig_sg550_12.zep");
    // The local copy drops the group and the item folder, because all downloads lie in one flat
    // folder; the item in the file name keeps them apart.
    EXPECT_EQ(downloadedArchivePath(paths, "weapons\\sig_sg550", 12),
              prog + native("data\\downloaded\\sig_sg550_12.zep"));
    EXPECT_EQ(downloadedPreviewPath(paths, "weapons\\sig_sg550", 12),
              prog + native("data\\downloaded\\sig_sg550_12.jpg"));

    // The player team's archives are named after the category, not the game's model name.
    EXPECT_EQ(downloadedName("players\\gorilla", 1), "gorilla_1");
    EXPECT_EQ(downloadedName("weapons\\xm1014", 3), "xm1014_3");
    // The functions ending in Of take a finished name such as xm1014_3 instead of a folder and a
    // number, and must lead to the same files.
    EXPECT_EQ(downloadedArchivePathOf(paths, "xm1014_3"),
              prog + native("data\\downloaded\\xm1014_3.zep"));
    EXPECT_EQ(downloadedPreviewPathOf(paths, "xm1014_3"),
              prog + native("data\\downloaded\\xm1014_3.jpg"));
    EXPECT_EQ(downloadedFolder(paths), prog + native("data\\downloaded"));

    // The list file sits in the group's folder under the item's name, while the previews lie one
    // level deeper, in a folder of that name, and are called by number only.
    EXPECT_EQ(categoryFilePath(paths, "players\\gorilla"),
              prog + native("data\\players\\gorilla.txt"));
    EXPECT_EQ(previewPath(paths, "weapons\\m3super", 10),
              prog + native("data\\weapons\\m3super\\10.jpg"));
}

}  // namespace
}  // namespace zephlin
