#include "skins/skin_browser_widget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <algorithm>

#include "base/qt_text.h"
#include "skins/selection_table.h"
#include "skins/skins_texts.h"

namespace zephlin {

namespace {
constexpr int kGridLine = 1;  // the line between cells
}

// --- the grid ------------------------------------------------------------------------------

SkinBrowserWidget::SkinBrowserWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    registerAccessibleCellGrid(
        staticMetaObject.className(),
        {QAccessible::List,
         QAccessible::CheckBox,
         {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}});
    setObjectName(QStringLiteral("SkinBrowser"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(true);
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
    m_sizes.resize(m_previews.size());
    m_title = title;
    m_record = record;
    m_current = 1;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void SkinBrowserWidget::clearSkins() {
    setSkins({}, {}, QString(), nullptr);
}

bool SkinBrowserWidget::isMarked(int k) const {
    return m_record && k >= 1 && k <= skinCount() && m_record->entries[k - 1].Selected;
}

QRect SkinBrowserWidget::cellRect(int k) const {
    const int index = k - 1;
    const int row = index / m_columns;
    const int column = index % m_columns;
    return QRect(column * (m_columnWidth + kGridLine),
                 row * (m_rowHeight + kGridLine) - verticalScrollBar()->value(), m_columnWidth,
                 m_rowHeight);
}

int SkinBrowserWidget::skinAt(const QPoint& p) const {
    if (p.x() < 0 || p.y() < 0)
        return 0;
    const int column = p.x() / (m_columnWidth + kGridLine);
    const int row = (p.y() + verticalScrollBar()->value()) / (m_rowHeight + kGridLine);
    if (column >= m_columns || row >= m_rows)
        return 0;
    return row * m_columns + column + 1;
}

void SkinBrowserWidget::pressSkin(int k) {
    if (k < 1 || k > m_columns * m_rows)
        return;
    m_current = k;
    if (k <= skinCount() && m_record) {
        SkinEntry& entry = m_record->entries[k - 1];
        entry.Selected = !entry.Selected;
        viewport()->update();
        emit markToggled(k, entry.Selected);
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(k - 1);
        QAccessible::updateAccessibility(&event);
    }
}

QString SkinBrowserWidget::cellName(int k) const {
    const QString title = m_title.trimmed();
    return text(texts::kGridName,
                {ss(title.isEmpty() ? QStringLiteral("Skin") : title), std::to_string(k),
                 std::to_string(k <= int(m_sizes.size()) ? m_sizes[size_t(k - 1)] : 0)});
}

// Cell i of assistive tools is skin i + 1; the blank cells after the last skin are not among them.
int SkinBrowserWidget::accessibleCellCount() const {
    return skinCount();
}

AccessibleCell SkinBrowserWidget::accessibleCell(int cell) const {
    const int k = cell + 1;
    const bool marked = isMarked(k);
    return {.name = cellName(k),
            .state = text(marked ? texts::kGridMarked : texts::kGridNotMarked),
            .enabled = true,
            .checkable = true,
            .checked = marked};
}

QRect SkinBrowserWidget::accessibleCellRect(int cell) const {
    const QRect r = cellRect(cell + 1);
    return QRect(viewport()->mapToGlobal(r.topLeft()), r.size());
}

int SkinBrowserWidget::accessibleCellAt(const QPoint& screenPoint) const {
    return skinAt(viewport()->mapFromGlobal(screenPoint)) - 1;
}

int SkinBrowserWidget::accessibleCurrentCell() const {
    return m_current - 1;
}

void SkinBrowserWidget::pressAccessibleCell(int cell) {
    pressSkin(cell + 1);
}

QString SkinBrowserWidget::text(const Text& text, std::initializer_list<MessageArg> args) const {
    const Texts english;
    return qs((m_texts ? *m_texts : english)(text, args));
}

void SkinBrowserWidget::updateScrollBar() {
    const int content = m_rows * (m_rowHeight + kGridLine);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, content - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(m_rowHeight + kGridLine);
}

void SkinBrowserWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void SkinBrowserWidget::scrollContentsBy(int, int) {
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
        painter.fillRect(QRect(r.left(), r.bottom() + 1, r.width() + kGridLine, kGridLine), line);
        if (k <= skinCount())
            drawCell(painter, k, r);
    }
}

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
    painter.drawText(QRect(L + 19, T + H - 15, r.width() - 19, 14),
                     Qt::AlignLeft | Qt::AlignVCenter, text(texts::kGridSelect));

    QStyleOptionButton box;
    box.initFrom(this);
    box.rect = QRect(L + 2, T + H - 15, 14, 13);
    box.state = QStyle::State_Enabled | (isMarked(k) ? QStyle::State_On : QStyle::State_Off);
    if (hasFocus() && k == m_current)
        box.state |= QStyle::State_HasFocus;
    box.palette = viewport()->palette();
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
    if (hasFocus() && k == m_current) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void SkinBrowserWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressSkin(skinAt(event->position().toPoint()));
}

void SkinBrowserWidget::keyPressEvent(QKeyEvent* event) {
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
    const QRect r = cellRect(k);
    if (r.top() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + r.top());
    else if (r.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + r.bottom() -
                                      viewport()->height() + 1);
    viewport()->update();
    if (k <= skinCount()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(k - 1);
        QAccessible::updateAccessibility(&focus);
    }
}

}  // namespace zephlin
