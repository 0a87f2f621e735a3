#pragma once

#include "base/qt_cell_grid_accessible.h"
#include "util/texts.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <cstdint>
#include <vector>

namespace zephlin {

struct CategoryMarks;

// The grid of skin previews: every cell custom-drawn with its picture, its download size and a
// "Select" box showing the mark. A left click anywhere in a cell toggles the mark of its skin;
// cells after the last skin stay blank. Cells are exposed to assistive tools as check boxes with a
// toggle action. Only a vertical scroll bar; arrow keys move the current cell, Space toggles it.
class SkinBrowserWidget : public QAbstractScrollArea, public AccessibleCellGrid {
    Q_OBJECT
  public:
    explicit SkinBrowserWidget(QWidget* parent = nullptr);
    ~SkinBrowserWidget() override;

    // The grid of a category: columns, rows, column width and row height in pixels.
    void setGrid(int columns, int rows, int columnWidth, int rowHeight);
    // The category's skins: previews i = 0..N-1, their sizes, its title (for assistive tools) and
    // the selection-table record whose marks the cells show and toggle (nullptr: no skins).
    void setSkins(std::vector<QPixmap> previews, std::vector<std::int32_t> sizesKb,
                  const QString& title, CategoryMarks* record);
    void clearSkins();

    // The wordings of the cell texts; English without them.
    void setTexts(const Texts* texts) {
        m_texts = texts;
        viewport()->update();
    }
    QString text(const Text& text, std::initializer_list<MessageArg> args = {}) const;

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int columnWidth() const { return m_columnWidth; }
    int rowHeight() const { return m_rowHeight; }
    int skinCount() const { return int(m_previews.size()); }
    int currentSkin() const { return m_current; }
    bool isMarked(int k) const;
    // Where the cell of skin k lies, in viewport coordinates.
    QRect cellRect(int k) const;
    // The skin number under a viewport point, or 0.
    int skinAt(const QPoint& viewportPoint) const;
    // What a click on skin k does: it becomes current and, when it is a skin, its mark flips.
    void pressSkin(int k);
    // The name and state an assistive tool reads for skin k.
    QString cellName(int k) const;

  signals:
    void markToggled(int k, bool marked);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    int accessibleCellCount() const override;
    AccessibleCell accessibleCell(int cell) const override;
    QRect accessibleCellRect(int cell) const override;
    int accessibleCellAt(const QPoint& screenPoint) const override;
    int accessibleCurrentCell() const override;
    void pressAccessibleCell(int cell) override;

    void updateScrollBar();
    void drawCell(QPainter& painter, int k, const QRect& rect);

    int m_columns = 1;
    int m_rows = 1;
    int m_columnWidth = 40;
    int m_rowHeight = 24;
    std::vector<QPixmap> m_previews;
    std::vector<std::int32_t> m_sizes;
    QString m_title;
    CategoryMarks* m_record = nullptr;
    int m_current = 1;
    const Texts* m_texts = nullptr;
};

}  // namespace zephlin
