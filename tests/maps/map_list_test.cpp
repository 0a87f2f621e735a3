/*
 * Checks the reading and writing of the map cycle file, first as plain functions from bytes to
 * entries and back, then through MapList working on a temporary game folder. MapList fills its
 * entries by load or listAllMaps, changes them in memory by selection, moves, removal and sorting,
 * and touches the file again at save. The tests compare entries, selection, bytes on disk and the
 * messages noted by the scripted dialogs. One rule runs through the save tests: save writes when
 * the list was filled for the present game folder, and otherwise leaves the file alone and still
 * returns true.
 */
#include "maps/map_list.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

using Entries = std::vector<std::string>;
using Selection = std::vector<bool>;

// Members are initialised in the order they are declared: paths needs the folder of dir, and list
// needs paths and dialogs, so the order must stay. A test may change paths.gameDir later, and the
// list follows it.
struct MapFixture {
    test::TempDir dir;
    GamePaths paths{"", dir.dirText(), "config.cfg"};
    test::ScriptedDialogs dialogs;
    MapList list{paths, dialogs};

    // Goes through a real file, so a list prepared this way counts as filled and a later save
    // writes it.
    void loadFrom(const std::string& bytes) {
        dir.write("mapcycle.txt", bytes);
        list.load();
    }
    // The files are empty, since listing goes by their names.
    void addMaps(const Entries& files) {
        for (const auto& f : files) dir.write("maps/" + f, "");
    }
};

TEST(MapCycleFile, ReadsLinesTheWayTheGameWritesThem) {
    struct Case {
        const char* name;
        std::string bytes;
        Entries expected;
    };
    // CR LF, a lone LF and a lone CR each end one entry. In "a\n\r\n\rb" the LF ends "a", the CR
    // LF pair ends one blank entry and the CR another, which leaves "b" without a break. The NUL
    // case passes its length, 11, because a string made from the bare literal would stop at the
    // NUL and never test it.
    const std::vector<Case> cases = {
        {"empty file", "", {}},
        {"CR LF", "de_dust2\r\ncs_office\r\n", {"de_dust2", "cs_office"}},
        {"LF only", "de_dust2\ncs_office\n", {"de_dust2", "cs_office"}},
        {"CR only", "de_dust2\rcs_office\r", {"de_dust2", "cs_office"}},
        {"last line without break", "a\r\nb", {"a", "b"}},
        {"blank line in the middle stays", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"blank lines mixed breaks", "a\n\r\n\rb", {"a", "", "", "b"}},
        {"blank line at the end stays, final break adds none", "a\n\n", {"a", ""}},
        {"lone break is one empty entry", "\r\n", {""}},
        {"NUL ends the text", std::string("a\r\nb\0c\r\nd\r\n", 11), {"a", "b"}},
        {"bytes unchanged", "d\xe9_\xff map \t\r\n", {"d\xe9_\xff map \t"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseMapCycle(c.bytes), c.expected);
    }
    // No entries give no bytes, not a lone break, which would read back as one blank entry.
    EXPECT_EQ(formatMapCycle({}), "");
    EXPECT_EQ(formatMapCycle({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(MapList, LoadThenSaveWritesCrLfAfterEveryEntry) {
    struct Case {
        const char* name;
        std::string onDisk, saved;
    };
    // The explicit length of 8 puts the NUL and "junk" on disk; a plain literal would end before
    // them.
    const std::vector<Case> cases = {
        {"LF only", "de_dust2\ncs_office\nas_oilrig", "de_dust2\r\ncs_office\r\nas_oilrig\r\n"},
        {"CR LF unchanged", "de_dust2\r\ncs_office\r\n", "de_dust2\r\ncs_office\r\n"},
        {"blank middle line written back", "a\n\nb\n", "a\r\n\r\nb\r\n"},
        {"NUL and what follows dropped", std::string("a\nb\0junk", 8), "a\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapFixture f;
        f.loadFrom(c.onDisk);
        ASSERT_TRUE(f.list.save());
        EXPECT_EQ(f.dir.read("mapcycle.txt"), c.saved);
        // A load and save that succeed show no message at all.
        EXPECT_TRUE(f.dialogs.shown.empty());
    }
}

TEST(MapList, MissingFileIsReportedAndListKept) {
    MapFixture f;
    f.loadFrom("de_dust2\r\n");
    std::filesystem::remove(toPath(f.dir.file("mapcycle.txt")));
    // The second load fails, and must do so before it clears the entries of the first.
    f.list.load();
    EXPECT_EQ(f.dialogs.texts("message"),
              Entries{"Counter-Strike map cycling file is not found. Please create it "
                      "(cstrike/mapcycle.txt)."});
    EXPECT_EQ(f.list.entries(), Entries{"de_dust2"});
}

TEST(MapList, LoadingAgainDropsUnsavedEdits) {
    MapFixture f;
    f.loadFrom("a\r\nb\r\nc\r\n");
    // Selection flags go by position, one for each entry, so this picks "b".
    f.list.setSelection({false, true, false});
    f.list.removeSelected();
    EXPECT_EQ(f.list.entries(), (Entries{"a", "c"}));
    f.list.load();
    EXPECT_EQ(f.list.entries(), (Entries{"a", "b", "c"}));
    // Loading also resets the selection to one cleared flag for each new entry.
    EXPECT_EQ(f.list.selection(), Selection(3, false));
}

TEST(MapList, ListAllMapsReplacesTheListWithInstalledMaps) {
    MapFixture f;
    // The ending counts in any letter case, as in "DE_AZTEC.BSP" and "as_oilrig.Bsp", but must be
    // whole and last: "notes.bs" and "de_dust2.bsp.bak" drop out. ".hidden.bsp" is a normal name
    // and stays.
    f.addMaps({"de_dust2.bsp", "cs_office.bsp", "DE_AZTEC.BSP", "as_oilrig.Bsp", "readme.txt",
               "de_dust2.bsp.bak", "notes.bs", ".hidden.bsp"});
    // A folder with the right ending is listed too, as the expected "folder" shows.
    std::filesystem::create_directories(f.dir.path() / "maps" / "folder.bsp");
#ifndef _WIN32
    // Names that would split into several lines of the map cycle file are no entries.
    f.addMaps({"de_evil\nsv_cheats.bsp", "cs_evil\r.bsp"});
#endif
    // Gives the list an entry that is not installed, to show that listing replaces and does not
    // append.
    f.loadFrom("old_entry\r\n");

    f.list.listAllMaps();
    // Byte order of the names, whatever order the file system keeps.
    EXPECT_EQ(f.list.entries(),
              (Entries{".hidden", "DE_AZTEC", "as_oilrig", "cs_office", "de_dust2", "folder"}));

    // Sorted mode ignores letter case, so "DE_AZTEC" moves from before "as_oilrig" in byte order
    // to just before "de_dust2".
    f.list.setSorted(true);
    f.list.listAllMaps();
    EXPECT_EQ(f.list.entries(),
              (Entries{".hidden", "as_oilrig", "cs_office", "DE_AZTEC", "de_dust2", "folder"}));
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(MapList, ListAllMapsWithoutMapsFolderGivesEmptyListSilently) {
    MapFixture f;
    f.loadFrom("de_dust2\r\n");
    f.list.listAllMaps();
    EXPECT_TRUE(f.list.entries().empty());
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(MapList, MovesCarrySelectedEntriesPastTheirNeighbours) {
    struct Case {
        const char* name;
        bool up;
        Entries entries;
        Selection selected;
        Entries expected;
        Selection expectedSelection;
    };
    // Moving up works from the top: with b and c selected in a b c d, b passes a, then c passes a,
    // giving b c a d. Moving down gives the same as working from the bottom. When a selected entry
    // already stands at the edge, the whole move is refused, so with a and c selected in a b c,
    // moving up leaves c in place as well.
    const std::vector<Case> cases = {
        {"up, b and d selected",
         true,
         {"a", "b", "c", "d"},
         {0, 1, 0, 1},
         {"b", "a", "d", "c"},
         {1, 0, 1, 0}},
        {"up, first selected does nothing",
         true,
         {"a", "b", "c"},
         {1, 0, 1},
         {"a", "b", "c"},
         {1, 0, 1}},
        {"up, a run moves as a block",
         true,
         {"a", "b", "c", "d"},
         {0, 1, 1, 0},
         {"b", "c", "a", "d"},
         {1, 1, 0, 0}},
        {"up, nothing selected", true, {"a", "b"}, {0, 0}, {"a", "b"}, {0, 0}},
        {"down, b selected", false, {"a", "b", "c"}, {0, 1, 0}, {"a", "c", "b"}, {0, 0, 1}},
        {"down, last selected does nothing",
         false,
         {"a", "b", "c"},
         {1, 0, 1},
         {"a", "b", "c"},
         {1, 0, 1}},
        {"down, a run moves as a block",
         false,
         {"a", "b", "c", "d"},
         {1, 1, 0, 0},
         {"c", "a", "b", "d"},
         {0, 1, 1, 0}},
        {"down, a and c selected",
         false,
         {"a", "b", "c", "d"},
         {1, 0, 1, 0},
         {"b", "a", "d", "c"},
         {0, 1, 0, 1}},
        {"empty list", false, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapFixture f;
        f.loadFrom(formatMapCycle(c.entries));
        f.list.setSelection(c.selected);
        c.up ? f.list.moveUp() : f.list.moveDown();
        EXPECT_EQ(f.list.entries(), c.expected);
        // The flags travel with their entries, so a repeated move carries the same maps on.
        EXPECT_EQ(f.list.selection(), c.expectedSelection);
    }
}

TEST(MapList, RemoveDeletesSelectedEntriesOnlyInMemory) {
    MapFixture f;
    f.loadFrom("a\r\nb\r\nc\r\nd\r\n");
    f.list.setSelection({true, false, true, false});
    f.list.removeSelected();
    EXPECT_EQ(f.list.entries(), (Entries{"b", "d"}));
    EXPECT_EQ(f.list.selection(), Selection(2, false));
    // The file still holds all four entries, since no save has run.
    EXPECT_EQ(f.dir.read("mapcycle.txt"), "a\r\nb\r\nc\r\nd\r\n");
}

TEST(MapList, SortedModeSortsAtOnceAndUncheckingKeepsTheOrder) {
    MapFixture f;
    f.loadFrom("de_dust2\r\nCS_italy\r\nes_trinity\r\ncs_office\r\nas_oilrig\r\n");
    f.list.setSelection({false, true, false, false, false});

    // Sorting happens at once and the flag stays with "CS_italy", which comes before "cs_office"
    // because letter case is ignored and "i" precedes "o".
    f.list.setSorted(true);
    EXPECT_EQ(f.list.entries(),
              (Entries{"as_oilrig", "CS_italy", "cs_office", "de_dust2", "es_trinity"}));
    EXPECT_EQ(f.list.selection(), (Selection{0, 1, 0, 0, 0}));

    // A move still happens while sorted; nothing re-sorts it until sorted mode comes on again.
    f.list.moveDown();
    EXPECT_EQ(f.list.entries(),
              (Entries{"as_oilrig", "cs_office", "CS_italy", "de_dust2", "es_trinity"}));

    f.list.setSorted(false);
    EXPECT_EQ(f.list.entries(),
              (Entries{"as_oilrig", "cs_office", "CS_italy", "de_dust2", "es_trinity"}));
    // With sorted mode off, loading brings back the order of the file.
    f.list.load();
    EXPECT_EQ(f.list.entries(),
              (Entries{"de_dust2", "CS_italy", "es_trinity", "cs_office", "as_oilrig"}));

    // With the mode on, load itself sorts, so the order of the file does not show.
    f.list.setSorted(true);
    f.list.load();
    EXPECT_EQ(f.list.entries(),
              (Entries{"as_oilrig", "CS_italy", "cs_office", "de_dust2", "es_trinity"}));
}

TEST(MapList, SaveLeavesTheFileAloneUntilTheListWasFilled) {
    const std::string existing = "de_dust2\r\ncs_office\r\n";
    {
        SCOPED_TRACE("never loaded nor listed");
        MapFixture f;
        f.dir.write("mapcycle.txt", existing);
        // True means that nothing failed, not that something was written.
        EXPECT_TRUE(f.list.save());
        EXPECT_EQ(f.dir.read("mapcycle.txt"), existing);
    }
    {
        SCOPED_TRACE("never filled and no file: none is made");
        MapFixture f;
        EXPECT_TRUE(f.list.save());
        EXPECT_FALSE(std::filesystem::exists(toPath(f.dir.file("mapcycle.txt"))));
    }
    {
        SCOPED_TRACE("a failed load fills nothing");
        MapFixture f;
        // There is no file yet, so this load fails. The file made afterwards must survive the
        // save, as the list still holds nothing of its own.
        f.list.load();
        f.dir.write("mapcycle.txt", existing);
        EXPECT_TRUE(f.list.save());
        EXPECT_EQ(f.dir.read("mapcycle.txt"), existing);
    }
    {
        SCOPED_TRACE("filled, then emptied on purpose: written empty");
        MapFixture f;
        f.loadFrom(existing);
        f.list.setSelection({true, true});
        f.list.removeSelected();
        // An emptied list must be written and an unfilled one must not, so having no entries
        // cannot be the sign that decides it.
        EXPECT_TRUE(f.list.save());
        EXPECT_EQ(f.dir.read("mapcycle.txt"), "");
    }
    {
        SCOPED_TRACE("listing with no maps installed counts as filled");
        MapFixture f;
        f.dir.write("mapcycle.txt", existing);
        f.list.listAllMaps();
        EXPECT_TRUE(f.list.save());
        EXPECT_EQ(f.dir.read("mapcycle.txt"), "");
    }
    {
        SCOPED_TRACE("filled for another game folder");
        MapFixture f;
        test::TempDir other;
        other.write("mapcycle.txt", existing);
        f.loadFrom("de_aztec\r\n");
        // The entries came from the first folder, so saving now must not put them into the other
        // one. After a load from there the list belongs to that folder, and the next save writes
        // it.
        f.paths.gameDir = other.dirText();
        EXPECT_TRUE(f.list.save());
        EXPECT_EQ(other.read("mapcycle.txt"), existing);
        f.list.load();
        f.list.setSelection({true});
        f.list.removeSelected();
        EXPECT_TRUE(f.list.save());
        EXPECT_EQ(other.read("mapcycle.txt"), "cs_office\r\n");
    }
}

TEST(MapList, WriteFailureIsReportedAndFileKept) {
    MapFixture f;
    f.loadFrom("de_dust2\r\n");
    // A folder in the file's place makes the write fail even for root.
    std::filesystem::remove(toPath(f.dir.file("mapcycle.txt")));
    // The file has to go first, as a directory cannot be made over it.
    std::filesystem::create_directory(toPath(f.dir.file("mapcycle.txt")));
    EXPECT_FALSE(f.list.save());
    const auto errors = f.dialogs.texts("error");
    // Stops here if the count is wrong, since errors[0] on the next line needs an element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("mapcycle.txt"), std::string::npos);
    // The failed save must leave what stood at the path in place.
    EXPECT_TRUE(std::filesystem::is_directory(toPath(f.dir.file("mapcycle.txt"))));
}

}  // namespace
}  // namespace zephlin
