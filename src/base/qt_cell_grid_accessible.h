#pragma once

#include <QAccessible>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace zephlin {

// What an assistive tool reads of one cell of a custom-drawn grid.
struct AccessibleCell {
    QString name;
    QString state;  // read as the cell's value and as its description
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};

// A custom-drawn widget whose cells assistive tools can reach, read and press implements this
// beside QWidget. Cells are numbered from 0 in the order a screen reader walks them.
class AccessibleCellGrid {
  public:
    virtual ~AccessibleCellGrid() = default;

    virtual int accessibleCellCount() const = 0;
    virtual AccessibleCell accessibleCell(int cell) const = 0;
    // Where the cell lies, and the cell at a point (-1 for none), in screen coordinates.
    virtual QRect accessibleCellRect(int cell) const = 0;
    virtual int accessibleCellAt(const QPoint& screenPoint) const = 0;
    // The cell the arrow keys have reached, or -1; it has the focus while the widget has.
    virtual int accessibleCurrentCell() const = 0;
    // What a click on the cell does.
    virtual void pressAccessibleCell(int cell) = 0;
};

// How a kind of grid shows itself: its own role, its cells' role, and the names of the cells'
// actions, each of which presses the cell.
struct CellGridRoles {
    QAccessible::Role grid;
    QAccessible::Role cell;
    QStringList actions;
};

// Shows every widget of the class that `className` names (its meta-object's name), which
// implements AccessibleCellGrid, to assistive tools as a grid whose cells are children with a
// name, a state and press actions. Call it before the first such widget is made; a class
// registered already keeps its roles.
void registerAccessibleCellGrid(const char* className, const CellGridRoles& roles);

}  // namespace zephlin
