// The map rotation page with thousands of maps: Move up with many entries selected, and switching
// on Sorted, each from the click to the list shown again. The baseline does the same to a plain
// list widget straight away: the moved texts swapped, the selection set in one call, or Qt's own
// sort.
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QToolButton>
#include <cstdio>

#include "base/session.h"
#include "base/settings_store.h"
#include "harness.h"
#include "maps/map_rotations_page.h"

using namespace zephlin;
using namespace zephlin::bench;

namespace {

class SilentDialogs : public Dialogs {
  public:
    void showMessage(const std::string&) override {}
    void showError(const std::string&) override {}
    bool ask(const std::string&) override { return false; }
    void showReport(const std::string&, const std::vector<std::string>&) override {}
    std::optional<std::string> input(const std::string&, const std::string&,
                                     const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
};

// Every step-th row, or all of them.
QItemSelection everyNth(QListWidget* list, int step) {
    QItemSelection selection;
    for (int row = 0; row < list->count(); row += step) {
        const int last = step == 1 ? list->count() - 1 : row;
        selection.select(list->model()->index(row, 0), list->model()->index(last, 0));
        if (step == 1)
            break;
    }
    return selection;
}

// What Move up shows, done straight to a list widget: each selected row past its neighbour
// above, the selection moved with them.
void plainMoveUp(QListWidget* list) {
    std::vector<bool> marks(size_t(list->count()), false);
    for (const QItemSelectionRange& range : list->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) marks[size_t(row)] = true;
    }
    if (marks.empty() || marks.front())
        return;
    QItemSelection moved;
    for (int row = 1; row < list->count(); ++row) {
        if (!marks[size_t(row)])
            continue;
        const QString above = list->item(row - 1)->text();
        list->item(row - 1)->setText(list->item(row)->text());
        list->item(row)->setText(above);
        std::vector<bool>::swap(marks[size_t(row)], marks[size_t(row) - 1]);
        moved.select(list->model()->index(row - 1, 0), list->model()->index(row - 1, 0));
    }
    list->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScratchDir scratch("maps");
    MemorySettingsStore store;
    SilentDialogs dialogs;
    Session session(store, dialogs);
    session.paths = GamePaths{scratch.path(), scratch.path() + "/", "config.cfg"};

    struct Case {
        int maps;
        int step;  // every step-th map selected; 0 for Sorted
        const char* name;
    };
    const Case cases[] = {{2000, 1, "map list, 2,000 maps, all selected, Move up"},
                          {10000, 10, "map list, 10,000 maps, 1,000 selected, Move up"},
                          {10000, 0, "map list, 10,000 maps, Sorted on"}};
    for (const Case& c : cases) {
        std::string cycle;
        QStringList names;
        for (int i = c.maps; i > 0; --i) {
            const std::string name = (i % 4 == 0   ? "de_map"
                                      : i % 4 == 1 ? "cs_map"
                                                   : "as_map") +
                                     std::to_string(i);
            cycle += name + "\r\n";
            names << QString::fromStdString(name);
        }
        writeFile(scratch.path() + "/mapcycle.txt", cycle);

        MapList list(session.paths, session.dialogs);
        MapRotationsPage page(session, list, nullptr);
        page.resize(600, 470);
        page.show();
        auto* maps = page.findChild<QListWidget*>(QStringLiteral("Maps"));
        auto* up = page.findChild<QToolButton*>(QStringLiteral("Move_Map_up"));
        auto* sorted = page.findChild<QCheckBox*>(QStringLiteral("SortMaps"));

        QListWidget plain;
        plain.resize(400, 400);
        plain.setSelectionMode(QAbstractItemView::ExtendedSelection);
        plain.setUniformItemSizes(true);  // as the page's list
        plain.show();

        const auto program = [&] {
            sorted->setChecked(false);
            page.loadMapList();
            QCoreApplication::processEvents();
            return millisecondsOf([&] {
                if (c.step == 0) {
                    sorted->click();
                } else {
                    maps->selectionModel()->select(everyNth(maps, c.step),
                                                   QItemSelectionModel::ClearAndSelect);
                    up->click();
                }
                QCoreApplication::processEvents();
            });
        };
        const auto baseline = [&] {
            plain.clear();
            plain.addItems(names);
            QCoreApplication::processEvents();
            return millisecondsOf([&] {
                if (c.step == 0) {
                    plain.sortItems();
                } else {
                    plain.selectionModel()->select(everyNth(&plain, c.step),
                                                   QItemSelectionModel::ClearAndSelect);
                    plainMoveUp(&plain);
                }
                QCoreApplication::processEvents();
            });
        };
        compare(c.name, "ms", 7, {Goal::ValueBelow, 100}, program, baseline);
    }
    return 0;
}
