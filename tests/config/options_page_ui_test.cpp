/*
 * Starts a main window in each test, works its option controls by object name, and checks the
 * outcome in the game folder's files or in other controls. Edits reach a file only through the
 * save button, so the file is read after that click. Answers to file and input dialogs are queued
 * in f.dialogs before the action that asks for them, and the texts shown to the user are read from
 * there afterwards. Each test has its own WindowFixture, so no edit carries over to the next.
 */
#include "config/options_page.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "config/number_box_widget.h"
#include "support/qt_find.h"
#include "support/qt_window_fixture.h"

namespace zephlin {
namespace {

using test::WindowFixture;

// These tests reach into any option page, shown or not: build them all first (pages are built
// the first time they come to the front).
template <typename T>
T* control(const WindowFixture& f, const char* name) {
    // The loop runs on every lookup, so ensurePageBuilt must leave a built page as it is: the
    // tests edit controls between lookups and expect the edits to stay. f.start() must have
    // succeeded, as the window is used unchecked.
    OptionsPage* page = f.window->optionsPage();
    for (int i = 0; i < page->pages()->count(); ++i) page->ensurePageBuilt(i);
    // The search starts at the window, not at the pages, so toolbar buttons and menu actions such
    // as SaveBar and Openconfig1 are found too.
    return test::findControl<T>(f.window.get(), name);
}

// Reads config.cfg from disk on each call, so a result taken before a save is stale after it.
std::vector<std::string> fileLines(const WindowFixture& f) {
    return splitConsoleLines(f.readGameFile("config.cfg"));
}

// Compares whole lines: rate "3000" is not found in rate "30000", and a different quoting or
// spacing counts as missing.
bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(OptionsPage, ChangesInTheControlsReachTheFileOnSave) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    auto* page = f.window->optionsPage();
    page->pages()->setCurrentIndex(6);
    control<QRadioButton>(f, "p1_1")->click();
    page->pages()->setCurrentIndex(8);
    auto* name = control<QLineEdit>(f, "name");
    // keyClicks adds to the text already there, so without clear() the old name would stay in
    // front of "Gordon".
    name->clear();
    QTest::keyClicks(name, "Gordon");
    control<QSlider>(f, "TrackBar4")->setValue(7);
    auto* c4 = control<NumberBoxWidget>(f, "SpinEdit1");
    page->pages()->setCurrentIndex(39);
    c4->clear();
    QTest::keyClicks(c4, "60");
    // Emits the signal that a user's pick sends. The combo's own index does not move, so only the
    // handler sees entry 1, which should end as rate "3000".
    control<QComboBox>(f, "data")->activated(1);
    page->pages()->setCurrentIndex(41);
    auto* fresh = control<NumberBoxWidget>(f, "fresh");
    fresh->clear();
    QTest::keyClicks(fresh, "20");
    page->pages()->setCurrentIndex(3);
    // A press without a release has to be enough to pick the colour, saved as con_color "0 255 0".
    QTest::mousePress(control<QWidget>(f, "s4"), Qt::LeftButton);

    QTest::mouseClick(control<QToolButton>(f, "SaveBar"), Qt::LeftButton);
    // The classic game keeps its archived variables in config.cfg; the others last in
    // autoexec.cfg.
    auto lines = fileLines(f);
    // Both files go into one list, so the check below proves that a line was saved but not in
    // which of the two.
    for (std::string& line : splitConsoleLines(f.readGameFile("autoexec.cfg")))
        lines.push_back(std::move(line));
    // One line for each of the seven edits above.
    for (const char* want :
         {"setinfo lefthand \"1\"", "name \"Gordon\"", "mp_roundtime \"7\"", "mp_c4timer \"60\"",
          "rate \"3000\"", "sv_restartround \"20\"", "con_color \"0 255 0\""}) {
        EXPECT_TRUE(hasLine(lines, want)) << want;
    }
    // These controls were not touched directly: the 60 typed into SpinEdit1 must move TrackBar3,
    // and TrackBar4's 7 must appear in rtime.
    EXPECT_EQ(control<QSlider>(f, "TrackBar3")->value(), 60);
    EXPECT_FALSE(control<QRadioButton>(f, "freshtext")->isChecked());
    EXPECT_EQ(control<QLineEdit>(f, "rtime")->text(), QStringLiteral("7"));
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(OptionsPage, OpenShowsTheFileInTheControls) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    const std::string other = f.gameFile("other.cfg");
    // Windows line ends and the fraction in "35.000000" are part of the test: the slider and the
    // box must both show a plain 35.
    f.dir.write("game/cstrike/other.cfg",
                "setinfo lefthand \"1\"\r\nname \"Alyx\"\r\nmp_c4timer \"35.000000\"\r\n"
                "fastsprites \"2\"\r\nrate \"25000\"\r\ncon_color \"255 160 0\"\r\n"
                "mp_hostagepenalty \"3\"\r\nnet_graph \"1\"\r\nnet_graphpos \"2\"\r\n"
                "mp_startmoney \"20000\"\r\n");
    // Queued before the trigger, because the open dialog takes its answer while the action runs.
    f.dialogs.openFiles.push_back(other);
    QAction* open = control<QAction>(f, "Openconfig1");
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    open->trigger();
    EXPECT_TRUE(control<QRadioButton>(f, "p1_1")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(f, "p1_0")->isChecked());
    EXPECT_EQ(control<QLineEdit>(f, "name")->text(), QStringLiteral("Alyx"));
    EXPECT_EQ(control<QSlider>(f, "TrackBar3")->value(), 35);
    EXPECT_EQ(control<NumberBoxWidget>(f, "SpinEdit1")->text(), QStringLiteral("35"));
    // The file's fastsprites "2" is shown as a word, not as its number.
    EXPECT_EQ(control<QLabel>(f, "smsprites")->text(), QStringLiteral("good"));
    // -1 is Qt's index for no selection: a rate of 25000 picks no entry.
    EXPECT_EQ(control<QComboBox>(f, "data")->currentIndex(), -1);
    EXPECT_EQ(control<QLabel>(f, "Color")->palette().color(QPalette::WindowText),
              QColor(255, 160, 0));
    EXPECT_EQ(control<NumberBoxWidget>(f, "hostag")->text(), QStringLiteral("3"));
    EXPECT_FALSE(control<QRadioButton>(f, "hdisable")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(f, "p12_02")->isChecked());
    // Pairs that the file does not set keep neither choice.
    EXPECT_FALSE(control<QRadioButton>(f, "p3_0")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(f, "p3_1")->isChecked());
    // A value beyond a box's bounds that the user never touched is saved as the file had it.
    QTest::mouseClick(control<QToolButton>(f, "SaveBar"), Qt::LeftButton);
    // The line was in the file before the save, so finding it shows that the value was neither
    // clamped nor dropped.
    EXPECT_TRUE(hasLine(splitConsoleLines(f.readGameFile("other.cfg")), "mp_startmoney \"20000\""));
}

TEST(OptionsPage, TextBoxesRefuseQuotesWithAMessage) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    f.window->optionsPage()->pages()->setCurrentIndex(8);
    auto* name = control<QLineEdit>(f, "name");
    name->clear();
    QTest::keyClicks(name, "a\"b");
    // Only the quote is lost; the b typed after it still arrives. A quote inside a value would end
    // the quoted text early in the config line.
    EXPECT_EQ(name->text(), QStringLiteral("ab"));
    ASSERT_EQ(f.dialogs.texts("error").size(), 1u);
    EXPECT_NE(f.dialogs.texts("error")[0].find("double quote"), std::string::npos);
    // Number boxes take no quote at all.
    auto* money = control<NumberBoxWidget>(f, "money");
    f.window->optionsPage()->pages()->setCurrentIndex(29);
    money->clear();
    QTest::keyClicks(money, "8\"00");
    EXPECT_EQ(money->text(), QStringLiteral("800"));
}

TEST(OptionsPage, TreeShowsThePageOfTheSelectedNode) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    auto* page = f.window->optionsPage();
    QTreeWidget* tree = page->tree();
    // The starting state matters: with both branches closed, the expansions checked below can come
    // only from the selections made here.
    EXPECT_EQ(page->pages()->currentIndex(), 1);
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(tree->topLevelItem(1)->isExpanded());

    QTreeWidgetItem* server = tree->topLevelItem(1);
    QTreeWidgetItem* teams = server->child(6);  // "Team & Players"
    // Stops the test if the tree's order changes, since the page numbers below would then belong
    // to another node.
    ASSERT_EQ(teams->text(0), QStringLiteral("Team & Players"));
    tree->setCurrentItem(teams);
    EXPECT_EQ(page->pages()->currentIndex(), 31);
    EXPECT_TRUE(teams->isExpanded());
    tree->setCurrentItem(teams->child(0));
    EXPECT_EQ(page->pages()->currentIndex(), 32);
    // Searches the current page directly instead of using control(), which would build all pages
    // itself. Finding s1_1 therefore shows that selecting the node built the page.
    EXPECT_NE(page->pages()->currentWidget()->findChild<QRadioButton*>(QStringLiteral("s1_1")),
              nullptr);
    // One branch open at a time.
    QTreeWidgetItem* client = tree->topLevelItem(0);
    tree->setCurrentItem(client->child(1));  // "Messages"
    EXPECT_EQ(page->pages()->currentIndex(), 12);
    EXPECT_TRUE(client->isExpanded());
    EXPECT_FALSE(server->isExpanded());
}

TEST(OptionsPage, NewCopiesTheDefaultConfigAndTellsHowToRunIt) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    f.dialogs.inputs.push_back(std::string("clan.cfg"));
    QTest::mouseClick(control<QToolButton>(f, "ToolButton3"), Qt::LeftButton);
    // Only the presence of content is checked, so the default config may change without breaking
    // this test.
    EXPECT_FALSE(f.readGameFile("clan.cfg").empty());
    ASSERT_EQ(f.dialogs.texts("message").size(), 1u);
    EXPECT_EQ(f.dialogs.texts("message")[0],
              "For executing this config, run C.S., open console ('~') and enter there 'exec "
              "clan.cfg'.");
    // The editor stays on its config file.
    EXPECT_EQ(f.session.paths.configFile, "config.cfg");
}

TEST(OptionsPage, ScreenReadersHearTheOptionNotTheControlName) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    // Returns the name a screen reader would get. A widget without an accessible interface gives
    // an empty string, which fails the checks below just as a missing name does.
    const auto heard = [](QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    };
    const struct {
        const char* control;
        const char* name;
    } named[] = {
        {"TrackBar3", "C4 time"},
        {"SpinEdit1", "C4 time"},
        {"TrackBar4", "Round time"},
        {"name", "Player name"},
        {"red", "Red"},
        {"MapTime", "The desired amount of buy time for each round"},
    };
    // These lookups also build every page, which the sweep after this loop relies on: findChildren
    // sees only widgets that exist.
    for (const auto& n : named) {
        SCOPED_TRACE(n.control);
        auto* w = control<QWidget>(f, n.control);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(heard(w), QString::fromUtf8(n.name));
    }
    // No input of any option page is left nameless or named by its internal name.
    for (QWidget* w : f.window->optionsPage()->findChildren<QWidget*>()) {
        // A spin box holds a line edit of its own. That inner edit is left out because the box
        // around it is already counted as the input.
        const bool input =
            qobject_cast<QSlider*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget())) ||
            qobject_cast<QComboBox*>(w);
        if (!input)
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(heard(w).isEmpty());
        EXPECT_NE(heard(w), w->objectName());
    }
}

}  // namespace
}  // namespace zephlin
