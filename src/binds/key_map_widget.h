#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "base/qt_cell_grid_accessible.h"
#include "binds/key_map.h"
#include "util/texts.h"

namespace zephlin {

// The drawing of the keyboard or of the mouse over a key map. Each cell shows its state (free,
// bound, not bindable), its command as tooltip, and reports clicks; cells are exposed to
// assistive tools as buttons with a press action. Arrow keys move between cells, Space presses.
class KeyMapWidget : public QWidget, public AccessibleCellGrid {
    Q_OBJECT
  public:
    enum class Drawing { Keyboard, Mouse };

    static const QColor& freeColor();
    static const QColor& boundColor();
    static const QColor& notBindableColor();

    KeyMapWidget(const KeyMap& keys, Drawing drawing, QWidget* parent = nullptr);
    ~KeyMapWidget() override;

    const KeyMap& keys() const { return m_keys; }
    // Indices into the key map of the cells this widget draws, in drawing order.
    const std::vector<int>& cellIndices() const { return m_indices; }
    // Where a cell is drawn, in widget coordinates.
    QRect cellRect(int keyIndex) const;
    // The cell under a point, or -1.
    int cellAt(const QPoint& point) const;
    // What a click on the cell does: reports it when the cell takes clicks.
    void pressCell(int keyIndex);
    // The state text an assistive tool reads for a cell.
    QString stateText(int keyIndex) const;
    // What the drawing prints on the key, in the chosen language.
    QString legend(int keyIndex) const;
    // The wordings of the key states and names for screen readers; English without them.
    void setTexts(const Texts* texts);
    // What the tooltip of a bound cell shows: the command and, for an alias, what it runs.
    QString toolTipText(int keyIndex) const;
    // The console key name of a key press (Qt key and modifiers), as the drawing names its cells;
    // empty when the drawing has no such key.
    static std::string keyNameOf(int qtKey, Qt::KeyboardModifiers modifiers);
    // The cell the arrow keys have reached (index into the key map).
    int focusedCell() const { return m_shapes[static_cast<size_t>(m_focusSlot)].keyIndex; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void cellClicked(int keyIndex);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // The cells as assistive tools reach them: in drawing order, named by their keys.
    int accessibleCellCount() const override;
    AccessibleCell accessibleCell(int cell) const override;
    QRect accessibleCellRect(int cell) const override;
    int accessibleCellAt(const QPoint& screenPoint) const override;
    int accessibleCurrentCell() const override;
    void pressAccessibleCell(int cell) override;

    struct Shape {
        int keyIndex;
        QRectF unitRect;  // keyboard: in key widths; mouse: in a 100 x 160 box
    };
    void buildKeyboard();
    void buildMouse();
    QTransform toWidget() const;
    QPainterPath cellPath(int slot) const;
    void paintKeyboard(QPainter& painter);
    void paintMouse(QPainter& painter);
    void moveFocus(int dx, int dy);
    int slotOf(int keyIndex) const;

    const KeyMap& m_keys;
    const Texts* m_texts = nullptr;
    Drawing m_drawing;
    std::vector<Shape> m_shapes;
    std::vector<int> m_indices;
    QSizeF m_units;
    int m_focusSlot = 0;
};

}  // namespace zephlin
