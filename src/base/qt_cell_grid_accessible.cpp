/*
 * Presents a custom-drawn grid to assistive tools as a parent with one child per cell. Qt hands
 * cellGridFactory a class name and an object; if the name is registered and the object implements
 * AccessibleCellGrid, the answer is a GridAccessible, which makes a CellAccessible when a cell is
 * first asked for. Neither keeps the cells' content: names, states and rectangles are read from
 * the widget at each query, so they follow its changes.
 */
#include "base/qt_cell_grid_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <map>

namespace zephlin {
namespace {

// Built on first use, so registration does not depend on the order in which static objects are set
// up. Nothing locks the map.
std::map<QString, CellGridRoles>& registeredGrids() {
    static std::map<QString, CellGridRoles> grids;
    return grids;
}

class CellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    CellAccessible(QWidget* widget, AccessibleCellGrid* grid, const CellGridRoles& roles, int cell)
        : m_widget(widget)
        , m_grid(grid)
        , m_role(roles.cell)
        , m_actions(roles.actions)
        , m_cell(cell) {}

    // A cell past the end of a grid that now holds fewer is invalid until the grid grows again.
    bool isValid() const override {
        // The widget is tested first because m_grid dangles once the widget is gone. When a grid
        // shrinks from 6 cells to 4, cells 4 and 5 turn invalid while 3 stays valid.
        return !m_widget.isNull() && m_cell < m_grid->accessibleCellCount();
    }
    // A cell has no QObject behind it, so Qt cannot look its interface up by object;
    // GridAccessible::child registers it and finds it again by id.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return m_widget ? QAccessible::queryAccessibleInterface(m_widget.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        switch (t) {
            case QAccessible::Name:
                return m_grid->accessibleCell(m_cell).name;
            case QAccessible::Description:
            case QAccessible::Value:
                return m_grid->accessibleCell(m_cell).state;
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? m_grid->accessibleCellRect(m_cell) : QRect(); }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const AccessibleCell cell = m_grid->accessibleCell(m_cell);
        s.disabled = !cell.enabled;
        // Screen readers follow the arrow keys only through a cell that says it has the focus.
        s.focusable = true;
        // Both tests are needed: the grid may still have a current cell while another widget holds
        // the keyboard focus.
        s.focused = m_widget->hasFocus() && m_grid->accessibleCurrentCell() == m_cell;
        s.checkable = cell.checkable;
        s.checked = cell.checked;
        s.invisible = !m_widget->isVisible();
        return s;
    }
    // The cast matters: the action interface is the second base, so its address differs from that
    // of the object's first base, and a plain `this` returned as void* would be misread by Qt.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return m_actions; }
    void doAction(const QString& name) override {
        // Whichever listed action is named, the cell gets the same press; an unlisted name or an
        // invalid cell does nothing.
        if (isValid() && m_actions.contains(name))
            m_grid->pressAccessibleCell(m_cell);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const QWidget* widget() const { return m_widget.data(); }
    int cell() const { return m_cell; }

  private:
    QPointer<QWidget> m_widget;
    AccessibleCellGrid* m_grid;  // the widget itself: used only while m_widget is there
    QAccessible::Role m_role;
    QStringList m_actions;
    int m_cell;
};

class GridAccessible : public QAccessibleWidget {
  public:
    GridAccessible(QWidget* widget, AccessibleCellGrid* grid, const CellGridRoles& roles)
        : QAccessibleWidget(widget, roles.grid), m_grid(grid), m_roles(roles) {}

    int childCount() const override { return m_grid->accessibleCellCount(); }
    QAccessibleInterface* child(int index) const override {
        // Checked before the map is touched, so an index such as -1 adds no entry.
        if (index < 0 || index >= childCount())
            return nullptr;
        // A new entry starts as 0, which Qt does not give out as an id, so 0 means that the cell
        // has no interface yet. Later calls return the same interface, also after the grid has
        // shrunk and grown again.
        auto& id = m_ids[index];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new CellAccessible(widget(), m_grid, m_roles, index));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        // Comparing widgets rejects a cell that belongs to another grid; a null or foreign
        // interface already fails the cast.
        return cell && cell->widget() == widget() && cell->cell() < childCount() ? cell->cell()
                                                                                 : -1;
    }
    QAccessibleInterface* focusChild() const override {
        const int current = m_grid->accessibleCurrentCell();
        if (widget()->hasFocus() && current >= 0 && current < childCount())
            return child(current);
        return QAccessibleWidget::focusChild();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // A point outside the cells gives -1, which child() turns into null.
        return child(m_grid->accessibleCellAt(QPoint(x, y)));
    }

  private:
    AccessibleCellGrid* m_grid;
    CellGridRoles m_roles;
    // Cell interfaces stay registered with Qt's cache, which deletes them at exit; once the
    // widget is gone, or holds fewer cells, they report themselves invalid.
    mutable std::map<int, QAccessible::Id> m_ids;
};

// Qt tries the object's own class name first and then those of its base classes, so a subclass of
// a registered class is served too. Returning null lets Qt go on looking.
QAccessibleInterface* cellGridFactory(const QString& className, QObject* object) {
    const auto& grids = registeredGrids();
    const auto found = grids.find(className);
    if (found == grids.end() || !object || !object->isWidgetType())
        return nullptr;
    // QWidget and AccessibleCellGrid are unrelated bases of the widget's class, so only a
    // dynamic_cast can cross from one to the other.
    auto* grid = dynamic_cast<AccessibleCellGrid*>(object);
    if (grid == nullptr)
        return nullptr;
    return new GridAccessible(static_cast<QWidget*>(object), grid, found->second);
}

}  // namespace

void registerAccessibleCellGrid(const char* className, const CellGridRoles& roles) {
    // The initialiser runs on the first call only: one factory serves all registered classes
    // through the map.
    static const bool installed = [] {
        QAccessible::installFactory(cellGridFactory);
        return true;
    }();
    Q_UNUSED(installed);
    registeredGrids().emplace(QString::fromLatin1(className), roles);
}

}  // namespace zephlin
