#include "base/qt_dialogs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QTimer>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zephlin
