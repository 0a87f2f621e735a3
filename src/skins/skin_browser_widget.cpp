/*
 * Draws the skin previews as a scrollable grid and lets mouse, keyboard and assistive tools toggle
 * their marks. Cells are not widgets: cellRect and skinAt convert between a skin number and its
 * place, using the cell sizes and the scroll bar value, and painting, clicking and accessibility
 * rely on them. Clicks, Space and accessible actions meet in pressSkin, which flips the mark
 * directly in the record given to setSkins. The grid keeps no marks of its own, so that record
 * must stay alive until it is replaced or cleared.
 */
#include "skins/skin_browser_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <map>

#include "base/qt_text.h"
#include "skins/selection_table.h"
#include "skins/skins_texts.h"

namespace zephlin {

namespace {
constexpr int kGridLine = 1;  // the line between cells
}

// --- accessibility -------------------------------------------------------------------------

class SkinCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    SkinCellAccessible(SkinBrowserWidget* grid, int k) : m_grid(grid), m_skin(k) {}

    // The QPointer turns null when the grid is destroyed, and the count shrinks when a smaller
    // category is shown. Tools may hold this object through both, so the methods that use the
    // grid's cells ask here first.
    bool isValid() const override { return !m_grid.isNull() && m_skin <= m_grid->skinCount(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_grid->cellName(m_skin);
        if (t == QAccessible::Value || t == QAccessible::Description)
            return m_grid->text(m_grid->isMarked(m_skin) ? texts::kGridMarked
                                                         : texts::kGridNotMarked);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // cellRect answers in viewport coordinates, while Qt expects screen coordinates here.
        const QRect r = m_grid->cellRect(m_skin);
        return QRect(m_grid->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.focused = m_grid->hasFocus() && m_grid->currentSkin() == m_skin;
        s.checkable = true;
        s.checked = m_grid->isMarked(m_skin);
        s.invisible = !m_grid->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: with two base classes, the action part lies at another address than
        // the object, and the caller receives only a void pointer.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {toggleAction(), pressAction()}; }
    void doAction(const QString& name) override {
        // Both actions take the same path as a mouse click, so the cell also becomes current and
        // markToggled is emitted.
        if (isValid() && (name == toggleAction() || name == pressAction()))
            m_grid->pressSkin(m_skin);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int skin() const { return m_skin; }

  private:
    QPointer<SkinBrowserWidget> m_grid;
    int m_skin;
};

// Presents the grid as a list whose child i is skin i + 1. Blank cells after the last skin are not
// children.
class SkinBrowserAccessible : public QAccessibleWidget {
  public:
    explicit SkinBrowserAccessible(SkinBrowserWidget* grid)
        : QAccessibleWidget(grid, QAccessible::List) {}

    int childCount() const override { return grid()->skinCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The map is keyed by skin number. A new key starts with id 0, meaning not registered yet,
        // so each cell's interface is created on first request and the same one is returned
        // afterwards.
        auto& id = m_ids[index + 1];
        if (id == 0)
            id =
                QAccessible::registerAccessibleInterface(new SkinCellAccessible(grid(), index + 1));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The cast yields null for a null or foreign interface, which then gives -1.
        const auto* cell = dynamic_cast<const SkinCellAccessible*>(child);
        return cell && cell->skin() <= childCount() ? cell->skin() - 1 : -1;
    }
    QAccessibleInterface* focusChild() const override {
        // The current cell may be a blank one after the last skin; it has no child, so the base
        // class answers instead.
        if (grid()->hasFocus() && grid()->currentSkin() <= childCount())
            return child(grid()->currentSkin() - 1);
        return QAccessibleWidget::focusChild();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // skinAt also returns numbers for blank cells; child() turns those into nullptr by its
        // range check.
        const int k = grid()->skinAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return k > 0 ? child(k - 1) : nullptr;
    }

  private:
    SkinBrowserWidget* grid() const { return static_cast<SkinBrowserWidget*>(widget()); }
    // Cell interfaces stay registered with Qt's cache, which deletes them at exit; once the
    // grid is gone or holds fewer skins they report themselves invalid.
    mutable std::map<int, QAccessible::Id> m_ids;
};

namespace {

QAccessibleInterface* skinBrowserFactory(const QString& className, QObject* object) {
    // The name is the one in the Qt meta-object, namespace included, so it must follow any
    // renaming of the class. Returning nullptr for other classes lets Qt go on to other factories.
    if (className == QLatin1String("zephlin::SkinBrowserWidget") && object &&
        object->isWidgetType())
        return new SkinBrowserAccessible(static_cast<SkinBrowserWidget*>(object));
    return nullptr;
}

}  // namespace

// --- the grid ------------------------------------------------------------------------------

SkinBrowserWidget::SkinBrowserWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    // A static local is initialised once per process, so the factory is installed once however
    // many grids are created.
    static const bool installed = [] {
        QAccessible::installFactory(skinBrowserFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("SkinBrowser"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(true);
    // Fixed black on white, whatever the theme; drawCell passes this palette on to the check box.
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    viewport()->setPalette(pal);
    viewport()->setBackgroundRole(QPalette::Base);
    updateScrollBar();
}

SkinBrowserWidget::~SkinBrowserWidget() = default;

void SkinBrowserWidget::setGrid(int columns, int rows, int columnWidth, int rowHeight) {
    // The lower bound of 1 keeps the division by m_columns in cellRect defined and gives every
    // cell a positive size.
    m_columns = std::max(1, columns);
    m_rows = std::max(1, rows);
    m_columnWidth = std::max(1, columnWidth);
    m_rowHeight = std::max(1, rowHeight);
    updateScrollBar();
    viewport()->update();
}

void SkinBrowserWidget::setSkins(std::vector<QPixmap> previews, std::vector<std::int32_t> sizesKb,
                                 const QString& title, CategoryMarks* record) {
    m_previews = std::move(previews);
    m_sizes = std::move(sizesKb);
    // drawCell indexes both lists with the same number, so they must be equally long. Missing
    // sizes become 0 and surplus ones are dropped.
    m_sizes.resize(m_previews.size());
    m_title = title;
    m_record = record;
    m_current = 1;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    // Tells assistive tools that the children they knew may have been replaced.
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void SkinBrowserWidget::clearSkins() {
    // With a null record isMarked is always false and pressSkin toggles nothing.
    setSkins({}, {}, QString(), nullptr);
}

bool SkinBrowserWidget::isMarked(int k) const {
    // The range is checked before entries is indexed, so any k may be asked for.
    return m_record && k >= 1 && k <= skinCount() && m_record->entries[k - 1].Selected;
}

// With 3 columns of 100 by 80 pixels, skin 5 has index 4, so row 1 and column 1; its corner is at
// x 101 and y 81, less the scroll position.
QRect SkinBrowserWidget::cellRect(int k) const {
    const int index = k - 1;
    const int row = index / m_columns;
    const int column = index % m_columns;
    return QRect(column * (m_columnWidth + kGridLine),
                 row * (m_rowHeight + kGridLine) - verticalScrollBar()->value(), m_columnWidth,
                 m_rowHeight);
}

int SkinBrowserWidget::skinAt(const QPoint& p) const {
    // Integer division rounds towards zero, so without this test a point just left of or above the
    // grid would count as the first column or row.
    if (p.x() < 0 || p.y() < 0)
        return 0;
    // The divisor includes the grid line, so a click on a line belongs to the cell left of or
    // above it. With cells of 100 by 80 in 3 columns, unscrolled, point (150, 100) gives column 1
    // and row 1, hence skin 5.
    const int column = p.x() / (m_columnWidth + kGridLine);
    const int row = (p.y() + verticalScrollBar()->value()) / (m_rowHeight + kGridLine);
    if (column >= m_columns || row >= m_rows)
        return 0;
    return row * m_columns + column + 1;
}

void SkinBrowserWidget::pressSkin(int k) {
    // Also catches the 0 that skinAt returns for a point outside the grid.
    if (k < 1 || k > m_columns * m_rows)
        return;
    m_current = k;
    if (k <= skinCount() && m_record) {
        SkinEntry& entry = m_record->entries[k - 1];
        // The record is changed before the signal and the accessibility event, so whoever reacts
        // to either already reads the new mark.
        entry.Selected = !entry.Selected;
        viewport()->update();
        emit markToggled(k, entry.Selected);
        // These bits say which states changed, not their new values; tools read the new value from
        // state().
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(k - 1);
        QAccessible::updateAccessibility(&event);
    }
}

QString SkinBrowserWidget::cellName(int k) const {
    const QString title = m_title.trimmed();
    // k must be at least 1. Past the last size the name reports 0 instead of reading beyond the
    // list.
    return text(texts::kGridName,
                {ss(title.isEmpty() ? QStringLiteral("Skin") : title), std::to_string(k),
                 std::to_string(k <= int(m_sizes.size()) ? m_sizes[size_t(k - 1)] : 0)});
}

QString SkinBrowserWidget::text(const Text& text, std::initializer_list<MessageArg> args) const {
    // A default-built Texts stands in while setTexts has handed over none.
    const Texts english;
    return qs((m_texts ? *m_texts : english)(text, args));
}

void SkinBrowserWidget::updateScrollBar() {
    const int content = m_rows * (m_rowHeight + kGridLine);
    QScrollBar* bar = verticalScrollBar();
    // The range is what does not fit: 4 rows of 80 pixels take 324 with their lines, so a viewport
    // 200 high scrolls from 0 to 124. If everything fits, the range is empty and the bar hides.
    bar->setRange(0, std::max(0, content - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(m_rowHeight + kGridLine);
}

void SkinBrowserWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The range depends on the viewport height, so it must be worked out again here.
    updateScrollBar();
}

void SkinBrowserWidget::scrollContentsBy(int, int) {
    // cellRect subtracts the scroll value, so a repaint alone puts the cells in their new places.
    viewport()->update();
}

void SkinBrowserWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    const QColor line(0xc0, 0xc0, 0xc0);
    for (int k = 1; k <= m_columns * m_rows; ++k) {
        const QRect r = cellRect(k);
        if (r.bottom() < 0 || r.top() > viewport()->height())
            continue;
        // Grid lines to the right of and below each cell.
        painter.fillRect(QRect(r.right() + 1, r.top(), kGridLine, r.height() + kGridLine), line);
        // One line width longer than the cell, so that the corner where the lines meet is filled
        // too.
        painter.fillRect(QRect(r.left(), r.bottom() + 1, r.width() + kGridLine, kGridLine), line);
        if (k <= skinCount())
            drawCell(painter, k, r);
    }
}

// Call only for k from 1 to skinCount(), as previews and sizes are indexed unchecked. The picture
// is drawn first, unscaled, and the texts and box go over it.
void SkinBrowserWidget::drawCell(QPainter& painter, int k, const QRect& r) {
    const int L = r.left();
    const int T = r.top();
    const int H = m_rowHeight;
    painter.drawPixmap(L, T, m_previews[size_t(k - 1)]);

    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetrics fm(font);
    const QString size = text(texts::kGridSize, {std::to_string(m_sizes[size_t(k - 1)])});
    // The size sits over the lower edge of the picture: a white backing keeps it readable.
    const QRect sizeBox(L + 2, T + H - 30, fm.horizontalAdvance(size) + 2, fm.height());
    painter.fillRect(sizeBox, QColor(255, 255, 255, 200));
    painter.setPen(Qt::black);
    painter.drawText(sizeBox, Qt::AlignLeft | Qt::AlignTop, size);
    // The check box below covers L + 2 to L + 15, so starting at L + 19 leaves a small gap before
    // the label.
    painter.drawText(QRect(L + 19, T + H - 15, r.width() - 19, 14),
                     Qt::AlignLeft | Qt::AlignVCenter, text(texts::kGridSelect));

    QStyleOptionButton box;
    // initFrom fills in the state and palette of the whole grid; rect, state and palette are then
    // replaced with those of this one box.
    box.initFrom(this);
    box.rect = QRect(L + 2, T + H - 15, 14, 13);
    box.state = QStyle::State_Enabled | (isMarked(k) ? QStyle::State_On : QStyle::State_Off);
    if (hasFocus() && k == m_current)
        box.state |= QStyle::State_HasFocus;
    box.palette = viewport()->palette();
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
    if (hasFocus() && k == m_current) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // drawRect with a one-pixel pen reaches one pixel beyond the rectangle's width and height,
        // so it is shrunk to keep the outline inside the cell.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void SkinBrowserWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // An ignored event travels on to the parent widget.
        event->ignore();
        return;
    }
    pressSkin(skinAt(event->position().toPoint()));
}

void SkinBrowserWidget::keyPressEvent(QKeyEvent* event) {
    // The move is plain counting, so Left and Right run across row ends: with 3 columns, Left from
    // skin 4 leads to skin 3. A move that would leave the grid is dropped further down, and blank
    // cells can become current.
    int k = m_current;
    switch (event->key()) {
        case Qt::Key_Left:
            k -= 1;
            break;
        case Qt::Key_Right:
            k += 1;
            break;
        case Qt::Key_Up:
            k -= m_columns;
            break;
        case Qt::Key_Down:
            k += m_columns;
            break;
        case Qt::Key_Space:
            pressSkin(m_current);
            return;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    if (k < 1 || k > m_columns * m_rows)
        return;
    m_current = k;
    // Scrolls just far enough to show the whole cell. A negative top is added to scroll up.
    // Downwards, bottom() is the last pixel inside the cell, hence the + 1: bottom 249 in a
    // viewport 200 high scrolls by 50, which puts that pixel at 199.
    const QRect r = cellRect(k);
    if (r.top() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + r.top());
    else if (r.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + r.bottom() -
                                      viewport()->height() + 1);
    viewport()->update();
    // Blank cells have no accessible child, so focus is announced for skins only.
    if (k <= skinCount()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(k - 1);
        QAccessible::updateAccessibility(&focus);
    }
}

}  // namespace zephlin
