#include "maps/map_rotations_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/qt_text.h"
#include "base/qt_widgets.h"
#include "base/session.h"
#include "maps/maps_texts.h"

namespace zephlin {

namespace {

QToolButton* smallButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                         const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(standardIcon(icon));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(false);
    return button;
}

}  // namespace

MapRotationsPage::MapRotationsPage(Session& session, MapList& list, QWidget* parent)
    : PageWidget(parent), m_list(list) {
    setObjectName(QStringLiteral("MapRotations"));

    auto* heading = pageHeading(QStringLiteral("Label58"), QStringLiteral("Map rotarions"), this);
    auto* text = pageText(
        QStringLiteral("Label59"),
        QStringLiteral("At the end of map rotation period, Counter-Strike automaticly switches to "
                       "next map - you may create your own map rotation list - list all maps, move "
                       "your favorite maps above, delete stupid maps :) and enjoy the game!"),
        this);

    m_listAll =
        new QPushButton(standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("ListAllMaps"), this);
    m_listAll->setObjectName(QStringLiteral("ListAllMaps"));

    m_maps = new QListWidget(this);
    m_maps->setObjectName(QStringLiteral("Maps"));
    m_maps->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_maps->setUniformItemSizes(true);  // one line each: the view need not measure every row
    followLanguage(this, [this, &session] {
        m_maps->setAccessibleName(qs(session.texts()(texts::kMapListName)));
        // The buttons show only a picture: screen readers read their (translated) hints.
        for (QToolButton* button : {m_up, m_down, m_remove}) {
            if (button)
                button->setAccessibleName(button->toolTip());
        }
    });
    m_maps->installEventFilter(this);

    m_up = smallButton(this, "Move_Map_up", QStyle::SP_ArrowUp,
                       QStringLiteral("Move selected map to one position above"));
    m_down = smallButton(this, "Move_Map_down", QStyle::SP_ArrowDown,
                         QStringLiteral("Move selected map to one position below"));
    m_remove = smallButton(this, "RemoveMap", QStyle::SP_DialogDiscardButton,
                           QStringLiteral("Delete selected map from map rotations lsit"));

    m_sort = new QCheckBox(QStringLiteral("Sorted by type (as,cs,de,es)"), this);
    m_sort->setObjectName(QStringLiteral("SortMaps"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    buttons->addWidget(m_remove);
    buttons->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(m_listAll, 0, 0, Qt::AlignLeft);
    grid->addWidget(m_maps, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(m_sort, 2, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addLayout(grid, 1);

    connect(m_listAll, &QPushButton::clicked, this, &MapRotationsPage::listAllMaps);
    connect(m_up, &QToolButton::clicked, this, &MapRotationsPage::moveUp);
    connect(m_down, &QToolButton::clicked, this, &MapRotationsPage::moveDown);
    connect(m_remove, &QToolButton::clicked, this, &MapRotationsPage::removeSelected);
    connect(m_sort, &QCheckBox::toggled, this, &MapRotationsPage::setSorted);
    connect(m_maps, &QListWidget::itemSelectionChanged, this, &MapRotationsPage::takeSelection);
}

void MapRotationsPage::loadMapList() {
    m_list.load();
    showList();
}

bool MapRotationsPage::saveMapList() {
    return m_list.save();
}

void MapRotationsPage::listAllMaps() {
    m_list.listAllMaps();
    showList();
}

void MapRotationsPage::moveUp() {
    m_list.moveUp();
    showList();
}

void MapRotationsPage::moveDown() {
    m_list.moveDown();
    showList();
}

void MapRotationsPage::removeSelected() {
    m_list.removeSelected();
    showList();
}

void MapRotationsPage::setSorted(bool checked) {
    m_list.setSorted(checked);
    showList();
}

bool MapRotationsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_maps) {
        // Delete removes the selection whatever modifier keys are held; claim the key before any
        // window shortcut (Shift+Delete is Cut on some platforms) can take it.
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Delete) {
                if (event->type() == QEvent::KeyPress)
                    removeSelected();
                event->accept();
                return true;
            }
        }
    }
    return PageWidget::eventFilter(watched, event);
}

void MapRotationsPage::showList() {
    const QSignalBlocker blocker(m_maps);
    const int oldRow = m_maps->currentRow();
    const auto& entries = m_list.entries();
    const auto& selected = m_list.selection();
    const int count = static_cast<int>(entries.size());
    // Rows are updated where they stand: a move changes two texts per selected entry, not the
    // whole list. When most rows change (a new length, sorting) the rows are made anew in one go.
    QStringList texts;
    texts.reserve(count);
    for (const std::string& entry : entries) texts.append(decodeConsole(entry));
    std::vector<int> changedRows;
    if (m_maps->count() == count) {
        for (int i = 0; i < count && changedRows.size() <= size_t(count) / 4; ++i) {
            if (m_maps->item(i)->text() != texts[i])
                changedRows.push_back(i);
        }
    }
    if (m_maps->count() != count || changedRows.size() > size_t(count) / 4) {
        m_maps->clear();
        m_maps->addItems(texts);
    } else {
        for (const int row : changedRows) m_maps->item(row)->setText(texts[row]);
    }
    // The selection as ranges of neighbouring rows, set with one call: selecting row by row costs
    // a pass over the selection made so far for every row.
    QItemSelection selection;
    int firstSelected = -1;
    for (int i = 0; i < count;) {
        if (!selected[size_t(i)]) {
            ++i;
            continue;
        }
        const int top = i;
        while (i < count && selected[size_t(i)]) ++i;
        selection.select(m_maps->model()->index(top, 0), m_maps->model()->index(i - 1, 0));
        if (firstSelected < 0)
            firstSelected = top;
    }
    m_maps->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // Keep the keyboard cursor with the moved entries, or near where it was.
    const int row = firstSelected >= 0 ? firstSelected : std::min(oldRow, m_maps->count() - 1);
    if (row >= 0)
        m_maps->setCurrentRow(row, QItemSelectionModel::NoUpdate);
}

void MapRotationsPage::takeSelection() {
    std::vector<bool> selected(static_cast<std::size_t>(m_maps->count()), false);
    for (const QItemSelectionRange& range : m_maps->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) selected[size_t(row)] = true;
    }
    m_list.setSelection(std::move(selected));
}

}  // namespace zephlin
