#include "binds/binder_page.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "base/session.h"
#include "binds/bind_dialog.h"
#include "binds/bind_items.h"
#include "binds/item_picture_widget.h"
#include "binds/key_map_widget.h"
#include "support/scripted_dialogs.h"
#include "support/session_fixture.h"
#include "support/temp_dir.h"

namespace zephlin {
namespace {

struct PageFixture : test::SessionFixture {
    Binder binder{session};
    BinderPage page{binder, nullptr};
    BindDialog form{page.binder(), &page};
    std::vector<std::string> opened;  // keys the dialog was opened for
    std::function<void(BindDialog&)> whileOpen = [](BindDialog&) {};

    explicit PageFixture(const std::string& config) {
        dir.write("config.cfg", config);
        page.setBindDialog(&form);
        page.setDialogRunner([this](BindDialog& f) {
            opened.push_back(f.options().key());
            whileOpen(f);
        });
        page.resize(600, 470);
        page.show();  // the page's on-show step reads the key states
    }
    int index(const std::string& name) const { return page.binder().keys().find(name); }
    const KeyCell& cell(const std::string& name) const {
        return page.binder().keys().cell(index(name));
    }
    KeyMapWidget* widgetFor(const std::string& name) const {
        return KeyMap::isMouseName(name) ? page.mouse() : page.keyboard();
    }
    void click(const std::string& name) {
        KeyMapWidget* w = widgetFor(name);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->cellRect(index(name)).center());
    }
    QAccessibleInterface* accessibleCell(const std::string& name) const {
        KeyMapWidget* w = widgetFor(name);
        QAccessibleInterface* map = QAccessible::queryAccessibleInterface(w);
        for (int i = 0; i < map->childCount(); ++i) {
            if (map->child(i)->text(QAccessible::Name) == QString::fromStdString(name)) {
                return map->child(i);
            }
        }
        return nullptr;
    }
};

void choose(QComboBox* box, int row) {
    box->setCurrentIndex(row);
    emit box->activated(row);  // what a user's pick sends
}

TEST(BinderPage, ShowsKeyStatesWhenShown) {
    PageFixture f("bind \"w\" \"+forward\"\r\nbind \"MOUSE1\" \"+attack\"\r\n");
    EXPECT_EQ(f.page.objectName(), "TabSheet2");
    EXPECT_TRUE(f.cell("w").marked);
    EXPECT_TRUE(f.cell("MOUSE1").marked);
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "autoexec.cfg"));  // a visit writes nothing
    EXPECT_EQ(f.page.keyboard()->stateText(f.index("w")), "bound to +forward");
    EXPECT_EQ(f.page.keyboard()->stateText(f.index("a")), "free");
    EXPECT_EQ(f.page.keyboard()->stateText(0),
              "not bindable: the game keeps this key for its menu");  // Esc
    EXPECT_EQ(f.page.keyboard()->stateText(f.index("DEL")), "free");
    auto* clearAll = f.page.findChild<QPushButton*>("BitBtn4");
    ASSERT_NE(clearAll, nullptr);
    EXPECT_EQ(clearAll->text(), "Clear all Zephlin bindings");
}

TEST(BinderPage, ClickOnAFreeCellOpensTheDialogAndApplyMarksItBound) {
    PageFixture f("name \"P\"\r\n");
    f.whileOpen = [](BindDialog& form) {
        EXPECT_EQ(form.bindKey()->currentItem()->text(), "F5");
        choose(form.primary(), 8);  // Automat Kalashnikov
        EXPECT_EQ(form.price()->text(), "2500");
        form.applyButton()->click();
    };
    f.click("F5");
    ASSERT_EQ(f.opened, std::vector<std::string>{"F5"});
    EXPECT_TRUE(f.cell("F5").marked);
    EXPECT_EQ(f.cell("F5").command, "Zephlin_F5");
    EXPECT_EQ(f.dir.read("config.cfg"), "name \"P\"\r\nbind \"F5\" \"Zephlin_F5\"");
    EXPECT_EQ(f.dir.read("autoexec.cfg"),
              "unbindall\r\nalias \"Zephlin_F5\" \"buy;wait;menuselect 4;wait;menuselect 1;wait;"
              "slot10;\"");
    EXPECT_EQ(f.session.paths.configFile, "config.cfg");

    // Cancel writes nothing and the next opening starts afresh.
    f.whileOpen = [](BindDialog& form) {
        EXPECT_EQ(form.primary()->currentIndex(), 0);
        EXPECT_EQ(form.price()->text(), "0");
        choose(form.primary(), 3);
        form.findChild<QPushButton*>("BitBtn1")->click();
    };
    f.click("MOUSE3");
    EXPECT_EQ(f.opened.back(), "MOUSE3");
    EXPECT_FALSE(f.cell("MOUSE3").marked);
}

TEST(BinderPage, ClicksOnBoundTildeAndBlankCells) {
    PageFixture f(
        "bind \"g\" \"drop\"\r\nbind \"~\" \"toggleconsole\"\r\nbind \"F10\" \"quit\"\r\n");
    f.dialogs.confirms = {false, true};
    f.click("g");
    EXPECT_TRUE(f.cell("g").marked);
    f.click("g");
    EXPECT_FALSE(f.cell("g").marked);
    EXPECT_EQ(f.dialogs.texts("confirm"),
              (std::vector<std::string>(2, "\"g\" is binded to \"drop\".\nDelete bind?")));
    EXPECT_EQ(f.dir.read("config.cfg"),
              "bind \"~\" \"toggleconsole\"\r\nbind \"F10\" \"quit\"\r\n");

    f.click("~");
    QTest::mouseClick(f.page.keyboard(), Qt::LeftButton, {},
                      f.page.keyboard()->cellRect(0).center());
    EXPECT_TRUE(f.opened.empty());
    EXPECT_EQ(f.dialogs.texts("confirm").size(), 2u);
}

TEST(BinderPage, KeyCellsAreButtonsForAssistiveTools) {
    PageFixture f("bind \"w\" \"+forward\"\r\n");
    QAccessibleInterface* w = f.accessibleCell("w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->role(), QAccessible::Button);
    EXPECT_TRUE(w->state().checked);
    EXPECT_EQ(w->text(QAccessible::Description), "bound to +forward");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.page.keyboard())->childCount(), 104);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.page.mouse())->childCount(), 7);
    // The new cells are buttons like the others; the keys the game keeps say why they take none.
    for (const char* name : {"KP_END", "DEL", "MOUSE4", "MOUSE5"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* cell = f.accessibleCell(name);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Button);
        EXPECT_FALSE(cell->state().disabled);
        EXPECT_EQ(cell->text(QAccessible::Description), "free");
    }
    QAccessibleInterface* keyboardCells = QAccessible::queryAccessibleInterface(f.page.keyboard());
    EXPECT_EQ(keyboardCells->child(0)->text(QAccessible::Description),
              "not bindable: the game keeps this key for its menu");
    EXPECT_EQ(f.page.keyboard()->toolTipText(f.index("~")),
              "the game keeps this key for its console");

    QAccessibleInterface* wheel = f.accessibleCell("MWHEELUP");
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->state().checked);
    f.whileOpen = [](BindDialog& form) { form.applyButton()->click(); };
    wheel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(f.opened, std::vector<std::string>{"MWHEELUP"});
    EXPECT_TRUE(wheel->state().checked);
    EXPECT_TRUE(f.accessibleCell("~")->state().disabled);

    // The arrow keys move a focus that assistive tools can follow.
    QApplication::setActiveWindow(&f.page);
    f.page.keyboard()->setFocus();
    ASSERT_TRUE(f.page.keyboard()->hasFocus());
    QTest::keyClick(f.page.keyboard(), Qt::Key_Right);  // from Esc to F1
    QAccessibleInterface* keyboard = QAccessible::queryAccessibleInterface(f.page.keyboard());
    EXPECT_EQ(keyboard->focusChild(), f.accessibleCell("F1"));
    EXPECT_TRUE(f.accessibleCell("F1")->state().focused);
    EXPECT_FALSE(f.accessibleCell("F2")->state().focused);
}

TEST(BinderPage, PressingAKeySelectsItAsAClickWould) {
    PageFixture f("bind \"g\" \"drop\"\r\n");
    f.dialogs.confirms = {false};
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* target;
        std::vector<std::string> opened;  // all keys the dialog was opened for so far
    } presses[] = {
        {Qt::Key_F5, {}, &f.page, {"F5"}},
        {Qt::Key_Escape, {}, &f.page, {"F5"}},     // Escape selects nothing
        {Qt::Key_QuoteLeft, {}, &f.page, {"F5"}},  // the tilde takes no clicks
        {Qt::Key_Delete, {}, &f.page, {"F5", "DEL"}},
        {Qt::Key_G, {}, &f.page, {"F5", "DEL"}},                           // bound: the question
        {Qt::Key_Exclam, Qt::ShiftModifier, &f.page, {"F5", "DEL", "1"}},  // Shift+1 is 1
        {Qt::Key_Shift, {}, &f.page, {"F5", "DEL", "1", "SHIFT"}},         // Shift alone is Shift
        {Qt::Key_Slash, Qt::KeypadModifier, &f.page, {"F5", "DEL", "1", "SHIFT", "KP_SLASH"}},
        {Qt::Key_Up, {}, &f.page, {"F5", "DEL", "1", "SHIFT", "KP_SLASH", "UPARROW"}},
        // In the drawing, keys other than the arrows reach the page too.
        {Qt::Key_H, {}, f.page.keyboard(), {"F5", "DEL", "1", "SHIFT", "KP_SLASH", "UPARROW", "h"}},
        // The keypad's keys with Num Lock off and on.
        {Qt::Key_End,
         Qt::KeypadModifier,
         &f.page,
         {"F5", "DEL", "1", "SHIFT", "KP_SLASH", "UPARROW", "h", "KP_END"}},
        {Qt::Key_5,
         Qt::KeypadModifier,
         &f.page,
         {"F5", "DEL", "1", "SHIFT", "KP_SLASH", "UPARROW", "h", "KP_END", "KP_5"}},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(QKeySequence(p.key).toString().toStdString());
        QTest::keyClick(p.target, p.key, p.modifiers);
        EXPECT_EQ(f.opened, p.opened);
    }
    EXPECT_EQ(f.dialogs.texts("confirm"),
              std::vector<std::string>{"\"g\" is binded to \"drop\".\nDelete bind?"});
    EXPECT_TRUE(f.cell("g").marked);
}

TEST(BinderPage, BoundAliasesShowWhatTheyRun) {
    PageFixture f("bind \"F1\" \"Zephlin_F1\"\r\nbind \"w\" \"+forward\"\r\n");
    f.dir.write("autoexec.cfg",
                "unbindall\r\nalias \"Zephlin_F1\" \"buy;menuselect 4;slot10;\"\r\n");
    f.page.refreshBindings();
    KeyMapWidget* keyboard = f.page.keyboard();
    EXPECT_EQ(keyboard->toolTipText(f.index("F1")),
              "Zephlin_F1 runs:\nbuy;\nmenuselect 4;\nslot10;\nset in config.cfg, line 1");
    EXPECT_EQ(keyboard->toolTipText(f.index("w")), "+forward\nset in config.cfg, line 2");
    EXPECT_EQ(keyboard->toolTipText(f.index("a")), "");
    EXPECT_EQ(keyboard->stateText(f.index("F1")),
              "bound to Zephlin_F1, which runs buy;menuselect 4;slot10;");
}

TEST(BinderPage, ClearAllAsksThenFreesTheProgramsKeys) {
    PageFixture f("bind \"a\" \"Zephlin_a\"\r\nbind \"w\" \"+forward\"\r\n");
    f.dir.write("autoexec.cfg", "unbindall\r\nalias \"Zephlin_a\" \"slot10;\"");
    auto* clearAll = f.page.findChild<QPushButton*>("BitBtn4");
    f.dialogs.confirms = {false};
    clearAll->click();
    EXPECT_TRUE(f.cell("a").marked);
    f.dialogs.confirms = {true};
    clearAll->click();
    EXPECT_FALSE(f.cell("a").marked);
    EXPECT_TRUE(f.cell("w").marked);
    EXPECT_EQ(f.dir.read("autoexec.cfg"), "unbindall\r\n");
}

TEST(BindDialog, ShowsChoicesAndIgnoresItsOwnSelections) {
    PageFixture f("");
    BindDialog& form = f.form;
    EXPECT_EQ(form.objectName(), "BindForm");
    EXPECT_EQ(form.windowTitle(), "Bind options:");
    EXPECT_EQ(form.bindKey()->count(), 104);
    EXPECT_TRUE(form.price()->font().bold());
    EXPECT_EQ(form.price()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    form.prepare("e");
    EXPECT_EQ(form.bindKey()->currentItem()->text(), "e");
    EXPECT_EQ(form.ammo()->currentText(), "No ammo");
    EXPECT_EQ(form.radio()->currentIndex(), -1);
    EXPECT_EQ(form.picture()->frame(), 0);

    // A selection made by the program changes nothing.
    form.primary()->setCurrentIndex(5);
    EXPECT_EQ(form.price()->text(), "0");
    EXPECT_TRUE(form.options().weaponCommand().empty());

    choose(form.primary(), 11);  // AUG Rifle
    EXPECT_EQ(form.price()->text(), "3500");
    EXPECT_EQ(form.picture()->frame(), 17);
    choose(form.ammo(), kFullPrimaryAmmo);
    EXPECT_EQ(form.price()->text(), "3680");
    choose(form.ammo(), kNoAmmo);
    EXPECT_EQ(form.ammo()->currentIndex(), -1);
    EXPECT_EQ(form.price()->text(), "3500");

    // Ticking one vest clears the other.
    QListWidget* equipment = form.equipment();
    equipment->item(1)->setCheckState(Qt::Checked);  // a user's tick comes as itemChanged
    EXPECT_EQ(form.price()->text(), "4500");
    equipment->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(equipment->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.price()->text(), "4150");

    // Esc presses Clear; the key selection goes with it.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.price()->text(), "0");
    EXPECT_EQ(form.ammo()->currentText(), "No ammo");
    EXPECT_EQ(equipment->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.bindKey()->currentItem(), nullptr);

    form.prepare("no such key");
    EXPECT_TRUE(form.bindKey()->selectedItems().isEmpty());
}

TEST(BindDialog, TheKeyIsWhatTheListShowsSelected) {
    PageFixture f("");
    BindDialog& form = f.form;
    form.prepare("e");
    form.show();
    QListWidget* keys = form.bindKey();
    auto clickKey = [keys](const QString& name, Qt::KeyboardModifiers modifiers) {
        QListWidgetItem* item = keys->findItems(name, Qt::MatchExactly).first();
        keys->scrollToItem(item);
        QTest::mouseClick(keys->viewport(), Qt::LeftButton, modifiers,
                          keys->visualItemRect(item).center());
    };
    clickKey("g", Qt::NoModifier);
    EXPECT_EQ(form.options().key(), "g");
    // Ctrl+click clears the selection but leaves the current item: no key is bound then.
    clickKey("g", Qt::ControlModifier);
    ASSERT_TRUE(keys->selectedItems().isEmpty());
    EXPECT_EQ(form.options().key(), "");
    form.hide();
}

TEST(BindDialog, PicturesHaveEveryFrame) {
    const QImage placeholder = ItemPictureWidget::frameImage(0);
    EXPECT_EQ(placeholder.size(), QSize(256, 64));
    for (int frame = 1; frame < kItemFrames; ++frame) {
        SCOPED_TRACE(frame);
        const QImage image = ItemPictureWidget::frameImage(frame);
        EXPECT_EQ(image.size(), QSize(256, 64));
        EXPECT_NE(image, placeholder);
        if (frame > 1) {
            EXPECT_NE(image, ItemPictureWidget::frameImage(frame - 1));
        }
    }
}

}  // namespace
}  // namespace zephlin
