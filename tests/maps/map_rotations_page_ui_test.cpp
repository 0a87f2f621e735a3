/*
 * Drives the map rotation page through its own widgets and compares the rows on screen, the bytes
 * of mapcycle.txt in a temporary folder and the dialogs raised. The fixture builds a MapList from
 * the session's paths and dialogs, then a page on top of that list. A test first writes its input
 * files, then has the page read them with loadMapList or the ListAllMaps button. Clicks and keys
 * change only the rows; the file changes when saveMapList runs.
 */
#include "maps/map_rotations_page.h"

#include <filesystem>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/session.h"
#include "support/qt_find.h"
#include "support/scripted_dialogs.h"
#include "support/session_fixture.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

// SessionFixture is a base class, so its session, dialogs and folder exist before the list and
// page members are built and outlive them.
class MapRotationsPageTest : public ::testing::Test, protected test::SessionFixture {
  protected:
    // The page is visible for the whole test because a hidden widget cannot take the keyboard
    // focus that the Delete key test gives to the list.
    MapRotationsPageTest() {
        page.resize(640, 480);
        page.show();
    }

    // Looked up by object name on each call and null if no child has that name. The helpers below
    // use the result unchecked.
    QListWidget* maps() { return page.findChild<QListWidget*>(QStringLiteral("Maps")); }
    template <typename T>
    T* control(const char* name) {
        return test::findControl<T>(&page, name);
    }
    QStringList shown() {
        QStringList out;
        for (int i = 0; i < maps()->count(); ++i) out << maps()->item(i)->text();
        return out;
    }
    QStringList shownSelected() {
        QStringList out;
        for (int i = 0; i < maps()->count(); ++i) {
            if (maps()->item(i)->isSelected())
                out << maps()->item(i)->text();
        }
        return out;
    }
    // Clearing first makes the given rows the whole selection, because setSelected adds to what is
    // already selected. The rows must exist, since item() returns null past the end.
    void select(std::initializer_list<int> rows) {
        maps()->clearSelection();
        for (int row : rows) maps()->item(row)->setSelected(true);
    }

    // Declared before the page, which is constructed with it, so it is also destroyed after the
    // page.
    MapList list{session.paths, session.dialogs};
    MapRotationsPage page{session, list, nullptr};
};

TEST_F(MapRotationsPageTest, ShowsTheControlsWithTheirTexts) {
    EXPECT_EQ(page.objectName(), QStringLiteral("MapRotations"));
    ASSERT_NE(control<QLabel>("Label58"), nullptr);
    EXPECT_EQ(control<QLabel>("Label58")->text(), QStringLiteral("Map rotarions"));
    EXPECT_TRUE(control<QLabel>("Label58")->font().bold());
    ASSERT_NE(control<QLabel>("Label59"), nullptr);
    EXPECT_EQ(control<QLabel>("Label59")->text(),
              QStringLiteral("At the end of map rotation period, Counter-Strike automaticly "
                             "switches to next map - you may create your own map rotation list - "
                             "list all maps, move your favorite maps above, delete stupid maps :) "
                             "and enjoy the game!"));
    ASSERT_NE(control<QPushButton>("ListAllMaps"), nullptr);
    EXPECT_EQ(control<QPushButton>("ListAllMaps")->text(), QStringLiteral("ListAllMaps"));
    ASSERT_NE(maps(), nullptr);
    // Extended selection lets several rows be selected at once, which select({1, 3}) in the later
    // tests depends on.
    EXPECT_EQ(maps()->selectionMode(), QAbstractItemView::ExtendedSelection);
    const std::pair<const char*, const char*> hints[] = {
        {"Move_Map_up", "Move selected map to one position above"},
        {"Move_Map_down", "Move selected map to one position below"},
        {"RemoveMap", "Delete selected map from map rotations lsit"},
    };
    for (const auto& [name, hint] : hints) {
        SCOPED_TRACE(name);
        ASSERT_NE(control<QToolButton>(name), nullptr);
        EXPECT_EQ(control<QToolButton>(name)->toolTip(), QString::fromLatin1(hint));
    }
    ASSERT_NE(control<QCheckBox>("SortMaps"), nullptr);
    EXPECT_EQ(control<QCheckBox>("SortMaps")->text(),
              QStringLiteral("Sorted by type (as,cs,de,es)"));
    EXPECT_FALSE(control<QCheckBox>("SortMaps")->isChecked());
}

TEST_F(MapRotationsPageTest, DeleteWithAnyModifierRemovesTheSelectedEntries) {
    for (const auto modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        SCOPED_TRACE(static_cast<int>(modifiers));
        // Each round needs all four entries back, since the previous one left only a and c on the
        // page. Rows 1 and 3 are then b and d again.
        dir.write("mapcycle.txt", "a\r\nb\r\nc\r\nd\r\n");
        page.loadMapList();
        select({1, 3});
        maps()->setFocus();
        QTest::keyClick(maps(), Qt::Key_Delete, modifiers);
        EXPECT_EQ(shown(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    }
}

TEST_F(MapRotationsPageTest, ButtonsMoveAndRemoveWhatIsSelectedInTheList) {
    dir.write("mapcycle.txt", "a\r\nb\r\nc\r\nd\r\n");
    page.loadMapList();
    select({1, 3});
    QTest::mouseClick(control<QToolButton>("Move_Map_up"), Qt::LeftButton);
    // Each selected row changes places with the one above it: b goes from row 1 to 0 and d from
    // row 3 to 2, giving b, a, d, c.
    EXPECT_EQ(shown(), QStringList({"b", "a", "d", "c"}));
    // The selection has to travel with the entries. If it stayed on rows 1 and 3, the next click
    // would move a and c instead.
    EXPECT_EQ(shownSelected(), QStringList({"b", "d"}));

    QTest::mouseClick(control<QToolButton>("Move_Map_down"), Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(shownSelected(), QStringList({"b", "d"}));

    QTest::mouseClick(control<QToolButton>("RemoveMap"), Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList({"a", "c"}));
    // Moving and removing touch only the rows, so the file still holds all four entries until a
    // save.
    EXPECT_EQ(dir.read("mapcycle.txt"), "a\r\nb\r\nc\r\nd\r\n");
}

TEST_F(MapRotationsPageTest, ReloadingDropsUnsavedEditsAndSaveWritesThem) {
    // The lines end in a bare LF here, while the save further down is expected to write CR LF.
    dir.write("mapcycle.txt", "de_dust2\ncs_office\nas_oilrig\n");
    page.loadMapList();
    select({0});
    QTest::mouseClick(control<QToolButton>("RemoveMap"), Qt::LeftButton);
    // Reading the file again brings back de_dust2, which was removed on the page but never saved.
    page.loadMapList();
    EXPECT_EQ(shown(), QStringList({"de_dust2", "cs_office", "as_oilrig"}));

    // Ticking the box reorders the rows already loaded, with no reload: as_ comes first, then cs_,
    // then de_.
    control<QCheckBox>("SortMaps")->click();
    EXPECT_EQ(shown(), QStringList({"as_oilrig", "cs_office", "de_dust2"}));
    EXPECT_TRUE(page.saveMapList());
    EXPECT_EQ(dir.read("mapcycle.txt"), "as_oilrig\r\ncs_office\r\nde_dust2\r\n");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MapRotationsPageTest, ListAllMapsShowsInstalledMapsSorted) {
    // The map files are empty because only their names matter to the listing.
    dir.write("maps/de_dust2.bsp", "");
    dir.write("maps/cs_office.bsp", "");
    dir.write("maps/DE_AZTEC.BSP", "");
    control<QCheckBox>("SortMaps")->click();
    QTest::mouseClick(control<QPushButton>("ListAllMaps"), Qt::LeftButton);
    // The extension is dropped even in upper case, and the name keeps its own case. The order
    // ignores case: by plain byte values DE_AZTEC would come before cs_office.
    EXPECT_EQ(shown(), QStringList({"cs_office", "DE_AZTEC", "de_dust2"}));
}

TEST_F(MapRotationsPageTest, MissingFileAndWriteFailureAreReported) {
    dir.write("mapcycle.txt", "de_dust2\r\n");
    page.loadMapList();
    std::filesystem::remove(toPath(dir.file("mapcycle.txt")));
    // The failed load gives one message and keeps the row from the earlier load on the page.
    page.loadMapList();
    EXPECT_EQ(dialogs.texts("message").size(), 1u);
    EXPECT_EQ(shown(), QStringList({"de_dust2"}));
    // A list whose file did not load is not written back.
    EXPECT_TRUE(page.saveMapList());
    EXPECT_FALSE(std::filesystem::exists(toPath(dir.file("mapcycle.txt"))));

    // Listing the installed maps makes the list one that is written again, so the next save really
    // tries to write and can fail.
    QTest::mouseClick(control<QPushButton>("ListAllMaps"), Qt::LeftButton);
    // A directory of the same name blocks the write whatever rights the test runs with.
    std::filesystem::create_directory(toPath(dir.file("mapcycle.txt")));
    EXPECT_FALSE(page.saveMapList());
    EXPECT_EQ(dialogs.texts("error").size(), 1u);
}

TEST_F(MapRotationsPageTest, EntriesThatAreNotUtf8ShowAsLatin1) {
    // The first line holds the UTF-8 bytes C3 A9 for é. The second holds a lone E9, which is not
    // valid UTF-8 but is é in Latin-1.
    dir.write("mapcycle.txt", "caf\xc3\xa9\r\ncaf\xe9\r\n");
    page.loadMapList();
    EXPECT_EQ(shown(), QStringList({QStringLiteral("caf\u00e9"), QStringLiteral("caf\u00e9")}));
    EXPECT_TRUE(page.saveMapList());
    // Both rows look the same on screen, yet each must be saved with the bytes it was read with,
    // not converted to one encoding.
    EXPECT_EQ(dir.read("mapcycle.txt"), "caf\xc3\xa9\r\ncaf\xe9\r\n");
}

}  // namespace
}  // namespace zephlin
