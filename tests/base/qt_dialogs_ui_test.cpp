#include "base/qt_dialogs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/base_texts.h"
#include "skins/install_texts.h"
#include "skins/zip_installer.h"

namespace zephlin {
namespace {

// What the report window showed, read while it is open; it is then closed as OK would.
struct ShownReport {
    QString heading;
    QStringList lines;
    QSize size;
    QSize screen;
};

ShownReport showAndRead(QtDialogs& dialogs, const Report& report) {
    ShownReport shown;
    QTimer::singleShot(0, [&shown] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        shown.heading = window->findChild<QLabel*>()->text();
        const QAbstractItemModel* model = window->findChild<QListView*>("ReportList")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown.lines << model->index(row, 0).data().toString();
        shown.size = window->size();
        shown.screen = window->screen()->availableGeometry().size();
        window->accept();
    });
    dialogs.report(report);
    return shown;
}

// An archive whose thousands of entries are refused: the heading counts them and the list holds
// every one, in a window that fits the screen however long the list.
TEST(ReportDialog, ListsEveryEntryUnderACountingHeadingWithinTheScreen) {
    UnpackResult result;
    for (int i = 0; i < 9999; ++i) result.unsafe.push_back("../escaped/v_" + std::to_string(i));

    QtDialogs dialogs;
    const ShownReport shown = showAndRead(dialogs, unpackReport(result));

    EXPECT_EQ(shown.heading, QStringLiteral("Some files of the archive were not installed.\n\n9999 "
                                            "entries were skipped because they would be written "
                                            "outside the game folder or are links."));
    ASSERT_EQ(shown.lines.size(), 9999);
    for (int i = 0; i < 9999; i += 1111) {
        EXPECT_EQ(shown.lines[i],
                  QStringLiteral("Outside the game folder or a link: ../escaped/v_") +
                      QString::number(i));
    }
    EXPECT_EQ(shown.lines.last(),
              QStringLiteral("Outside the game folder or a link: ../escaped/v_9998"));
    EXPECT_LE(shown.size.height(), shown.screen.height());
    EXPECT_LE(shown.size.width(), shown.screen.width());
}

// The Reload / Keep mine question: both choices under their own names, and closing the box (or
// pressing Enter) keeps what the user has.
TEST(ChoiceDialog, NamesBothChoicesAndClosingItTakesTheSecond) {
    const struct {
        const char* name;
        int press;  // 0: the first button, 1: the second, -1: Escape
        bool first;
    } cases[] = {{"first", 0, true}, {"second", 1, false}, {"escape", -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QtDialogs dialogs;
        QStringList captions;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const QList<QAbstractButton*> buttons = box->buttons();
            for (QAbstractButton* button : buttons) captions << button->text();
            if (c.press < 0) {
                box->reject();
                return;
            }
            const QMessageBox::ButtonRole role =
                c.press == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
            for (QAbstractButton* button : buttons) {
                if (box->buttonRole(button) == role) {
                    button->click();
                    return;
                }
            }
        });
        const bool answer =
            dialogs.choose(Message(texts::kChangedOnDisk, {"config.cfg"}),
                           Message(texts::kChoiceReload), Message(texts::kChoiceKeepMine));
        EXPECT_EQ(answer, c.first);
        captions.sort();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Keep mine"), QStringLiteral("Reload")}));
    }
}

// A question over a list: its entries, one button per choice in order, the pressed one's index;
// closing the box chooses nothing. A short list gets a short window.
TEST(ListQuestionDialog, AnswersWithThePressedChoiceAndNothingWhenClosed) {
    for (const int press : {0, 2, -1}) {
        SCOPED_TRACE(press);
        QtDialogs dialogs;
        QStringList captions, lines;
        int height = 0;
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            const QAbstractItemModel* model = window->findChild<QListView*>("ReportList")->model();
            for (int row = 0; row < model->rowCount(); ++row)
                lines << model->index(row, 0).data().toString();
            height = window->height();
            const auto buttons = window->findChild<QDialogButtonBox*>()->buttons();
            for (QAbstractButton* button : buttons) captions << button->text();
            if (press < 0)
                window->reject();
            else
                buttons.at(press)->click();
        });
        const auto answer =
            dialogs.chooseOverList(Message(texts::kReplaceListQuestion, {"ak47_3"}),
                                   {Message(texts::kFileFrom, {"models/v_ak47.mdl", "ak47_1"})},
                                   {Message(texts::kReplaceAll), Message(texts::kChoosePerFile),
                                    Message(texts::kWorkCancel)});
        EXPECT_EQ(answer, press < 0 ? std::nullopt : std::optional<int>(press));
        EXPECT_EQ(lines, QStringList{QStringLiteral("models/v_ak47.mdl from ak47_1")});
        EXPECT_EQ(captions,
                  (QStringList{QStringLiteral("Replace all"), QStringLiteral("Choose per file"),
                               QStringLiteral("Cancel")}));
        EXPECT_LT(height, 300);
    }
}

}  // namespace
}  // namespace zephlin
