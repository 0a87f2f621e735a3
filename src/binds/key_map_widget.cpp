/*
 * Draws the cells of a key map as a keyboard or a mouse and reports clicks through the cellClicked
 * signal, without changing the map itself. The constructor fills m_shapes with one rectangle per
 * drawn cell in drawing units, and toWidget scales them at each use, so painting, hit testing and
 * tool tips follow a resize. Two numberings run side by side: a key index counts the map's cells,
 * while a slot counts m_shapes and is what the focus and the accessible cells go by. Mouse
 * release, Space and the accessible press all end in pressCell.
 */
#include "binds/key_map_widget.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "base/qt_text.h"
#include "binds/binds_texts.h"
#include "binds/item_texts.h"

namespace zephlin {
namespace {

// One cell of a row: x and width in key widths, height in rows (the tall keypad keys span two).
struct Place {
    // There is no y here: the row's top comes from kRowTop.
    double x;
    double w = 1.0;
    double h = 1.0;
};

// Keys of width 1 side by side: run(6.5, 4) gives 6.5, 7.5, 8.5 and 9.5, the places of F5 to F8.
std::vector<Place> run(double x, int count) {
    std::vector<Place> out;
    for (int i = 0; i < count; ++i) out.push_back({x + i});
    return out;
}

void append(std::vector<Place>& to, const std::vector<Place>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The keyboard, row by row, in the order of the key map.
std::array<std::vector<Place>, 6> keyboardRows() {
    // The rows must have as many places as the key map has cells in them: 16, 21, 21, 16, 17 and
    // 13. The main block ends at 15 in every row, the navigation keys span 15.25 to 18.25 and the
    // keypad starts at 18.5.
    std::array<std::vector<Place>, 6> rows;
    // Esc, then the function keys in three groups of four with half a key between them: 2 to 6,
    // 6.5 to 10.5 and 11 to 15.
    rows[0] = {{0}};
    append(rows[0], run(2, 4));
    append(rows[0], run(6.5, 4));
    append(rows[0], run(11, 4));
    append(rows[0], run(15.25, 3));

    append(rows[1], run(0, 13));
    rows[1].push_back({13, 2});
    append(rows[1], run(15.25, 3));
    append(rows[1], run(18.5, 4));

    // The wider keys at both ends make up the row: 1.5 + 12 + 1.5 = 15.
    rows[2] = {{0, 1.5}};
    append(rows[2], run(1.5, 12));
    rows[2].push_back({13.5, 1.5});
    append(rows[2], run(15.25, 3));
    append(rows[2], run(18.5, 3));
    // Keypad plus reaches from 2.25 down to 4.25, so the next row has three keypad keys and no
    // fourth.
    rows[2].push_back({21.5, 1, 2});

    rows[3] = {{0, 1.75}};
    append(rows[3], run(1.75, 11));
    rows[3].push_back({12.75, 2.25});
    append(rows[3], run(18.5, 3));

    rows[4] = {{0, 2.25}};
    append(rows[4], run(2.25, 10));
    rows[4].push_back({12.25, 2.75});
    // The up arrow, right above the down arrow, which is the middle one of the three from 15.25 in
    // the last row.
    rows[4].push_back({16.25});
    append(rows[4], run(18.5, 3));
    // Keypad Enter, from 4.25 to the lower edge of the keyboard at 6.25.
    rows[4].push_back({21.5, 1, 2});

    // Ctrl, Win, Alt, Space, Alt, Win, Menu, Ctrl.
    rows[5] = {{0, 1.25},  {1.25, 1.25},  {2.5, 1.25},  {3.75, 6.25},
               {10, 1.25}, {11.25, 1.25}, {12.5, 1.25}, {13.75, 1.25}};
    append(rows[5], run(15.25, 3));
    // Keypad 0 is two keys wide. With the point at 20.5 the row ends at 21.5, where the tall Enter
    // begins.
    rows[5].push_back({18.5, 2});
    rows[5].push_back({20.5});
    return rows;
}

// The extra quarter after the first row sets the function keys apart. The last top plus one row
// gives the height, 6.25.
constexpr double kRowTop[6] = {0, 1.25, 2.25, 3.25, 4.25, 5.25};
constexpr double kKeyboardWidth = 22.5;
constexpr double kKeyboardHeight = 6.25;
constexpr double kMouseWidth = 100;
constexpr double kMouseHeight = 160;

// The mouse zones in a 100 x 160 box: left and right button, middle button, wheel halves, and
// the two thumb buttons on the left side (button 5, forward, above button 4, back).
const std::map<std::string, QRectF>& mouseZones() {
    // Zones overlap: MOUSE3 spans 40 to 60, across the seam at 50, and so lies on both buttons.
    // The map is sorted by name, so the stacking order comes from buildMouse and not from here.
    static const std::map<std::string, QRectF> zones = {
        {"MOUSE1", {0, 0, 50, 68}},       {"MOUSE2", {50, 0, 50, 68}},
        {"MOUSE3", {40, 50, 20, 12}},     {"MWHEELUP", {42, 10, 16, 17}},
        {"MWHEELDOWN", {42, 27, 16, 17}}, {"MOUSE5", {3, 76, 16, 20}},
        {"MOUSE4", {3, 100, 16, 20}},
    };
    return zones;
}

// Shared by paintMouse and cellPath, so that the outline and the two large buttons have the same
// corners.
QPainterPath mouseBody() {
    QPainterPath body;
    body.addRoundedRect(QRectF(0, 0, kMouseWidth, kMouseHeight), 48, 56);
    return body;
}

}  // namespace

// --- the widget ----------------------------------------------------------------------------

const QColor& KeyMapWidget::freeColor() {
    static const QColor c(205, 255, 169);
    return c;
}
const QColor& KeyMapWidget::boundColor() {
    static const QColor c(255, 211, 211);
    return c;
}
const QColor& KeyMapWidget::notBindableColor() {
    static const QColor c(255, 255, 255);
    return c;
}

KeyMapWidget::KeyMapWidget(const KeyMap& keys, Drawing drawing, QWidget* parent)
    : QWidget(parent), m_keys(keys), m_drawing(drawing) {
    registerAccessibleCellGrid(
        staticMetaObject.className(),
        {QAccessible::Grouping, QAccessible::Button, {QAccessibleActionInterface::pressAction()}});
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    if (drawing == Drawing::Keyboard) {
        buildKeyboard();
        setAccessibleName(QStringLiteral("Keyboard"));
    } else {
        buildMouse();
        setAccessibleName(QStringLiteral("Mouse"));
    }
    // Taken once the shapes are complete, so that accessible cell n is slot n.
    for (const Shape& s : m_shapes) m_indices.push_back(s.keyIndex);
}

KeyMapWidget::~KeyMapWidget() = default;

void KeyMapWidget::buildKeyboard() {
    const auto rows = keyboardRows();
    // Runs on across the rows, in step with the order in which KeyMap adds its cells.
    int key = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        for (const Place& p : rows[row]) {
            m_shapes.push_back({key++, QRectF(p.x, kRowTop[row], p.w, p.h)});
        }
    }
    // key is now 104, the index of the first mouse cell; with a place too few it would still be on
    // a keyboard cell. Q_ASSERT checks nothing when QT_NO_DEBUG is defined.
    Q_ASSERT(m_keys.cell(key).kind == KeyKind::Mouse);  // every keyboard cell has its place
    m_units = QSizeF(kKeyboardWidth, kKeyboardHeight);
}

void KeyMapWidget::buildMouse() {
    // Wheel and middle button first: they lie over the two buttons and win the hit test.
    for (const char* name :
         {"MWHEELUP", "MWHEELDOWN", "MOUSE3", "MOUSE1", "MOUSE2", "MOUSE5", "MOUSE4"}) {
        // Slot and key index differ here: slot 0 is MWHEELUP, which is cell 107 of the map. Each
        // name has to exist in both places, as at() throws for a zone it does not know.
        m_shapes.push_back({m_keys.find(name), mouseZones().at(name)});
    }
    m_units = QSizeF(kMouseWidth, kMouseHeight);
}

QSize KeyMapWidget::sizeHint() const {
    // The keyboard gets about 26 pixels per key width: 22.5 x 26 = 585, and 6.25 x 26 = 162.5 fits
    // into 165. The mouse gets one pixel per unit.
    return m_drawing == Drawing::Keyboard ? QSize(585, 165) : QSize(100, 160);
}

QSize KeyMapWidget::minimumSizeHint() const {
    // Here it is 20 pixels per key width, and 0.6 per mouse unit.
    return m_drawing == Drawing::Keyboard ? QSize(450, 125) : QSize(60, 96);
}

QTransform KeyMapWidget::toWidget() const {
    // One scale for both directions keeps the proportions, and the smaller ratio makes the whole
    // drawing fit. At 585 x 165 that is 584 / 22.5 = 25.96, not 164 / 6.25 = 26.24. The pixel held
    // back leaves room for the outline at the far edges.
    const double scale =
        std::min((width() - 1) / m_units.width(), (height() - 1) / m_units.height());
    // The space left over is halved, which centres the drawing.
    const double dx = (width() - m_units.width() * scale) / 2;
    const double dy = (height() - m_units.height() * scale) / 2;
    return QTransform(scale, 0, 0, scale, dx, dy);
}

// A key this drawing does not show, such as a mouse cell on the keyboard, gives -1.
int KeyMapWidget::slotOf(int keyIndex) const {
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        if (m_shapes[i].keyIndex == keyIndex)
            return static_cast<int>(i);
    }
    return -1;
}

QPainterPath KeyMapWidget::cellPath(int slot) const {
    const Shape& s = m_shapes[static_cast<size_t>(slot)];
    QPainterPath path;
    if (m_drawing == Drawing::Keyboard) {
        // The gap is worked out in pixels and turned back into units, as the path is scaled last.
        // It is 6 percent of a key but at least one pixel: 1.2 pixels at scale 20, while at scale
        // 10 the 0.6 becomes 1. A click in the gap hits no key.
        const double scale = toWidget().m11();
        const double gap = std::max(1.0, scale * 0.06) / scale;
        path.addRoundedRect(s.unitRect.adjusted(gap, gap, -gap, -gap), 0.12, 0.12);
    } else {
        const std::string& name = m_keys.cell(s.keyIndex).name;
        if (name == "MOUSE1" || name == "MOUSE2") {
            QPainterPath half;
            half.addRect(s.unitRect);
            // A plain rectangle would stick out past the rounded upper corners of the body.
            path = mouseBody().intersected(half);
        } else {
            path.addRoundedRect(s.unitRect, 4, 4);
        }
    }
    return toWidget().map(path);
}

QRect KeyMapWidget::cellRect(int keyIndex) const {
    const int slot = slotOf(keyIndex);
    // toAlignedRect rounds outwards, so the rectangle holds the whole path.
    return slot < 0 ? QRect() : cellPath(slot).boundingRect().toAlignedRect();
}

int KeyMapWidget::cellAt(const QPoint& point) const {
    // The first hit wins, so slot order decides where zones overlap. The point 45, 15 of the mouse
    // box lies in both MWHEELUP and MOUSE1, and the wheel answers because its slot comes first.
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        if (cellPath(static_cast<int>(i)).contains(QPointF(point)))
            return m_shapes[i].keyIndex;
    }
    return -1;
}

QString KeyMapWidget::stateText(int keyIndex) const {
    const KeyCell& cell = m_keys.cell(keyIndex);
    // Used when no texts are set. It has to live as long as the reference t, hence a local outside
    // the expression.
    const Texts english;
    const Texts& t = m_texts ? *m_texts : english;
    // The reserved reasons come before the general test, as these cells are not bindable either
    // and would get its vaguer text. The console key is missing here because it is bindable and
    // reports its binding like any other.
    if (cell.reserve == KeyReserve::GameMenu)
        return qs(t(texts::kKeyReservedMenu));
    if (cell.reserve == KeyReserve::NoKeyName)
        return qs(t(texts::kKeyNoGameName));
    if (!cell.bindable())
        return qs(t(texts::kKeyNotBindable));
    if (!cell.marked)
        return qs(t(texts::kKeyFree));
    // Marked with an empty command, so there is nothing to quote.
    if (cell.command.empty())
        return qs(t(texts::kKeyBound));
    // The command and script are the user's bytes: decoded on their own, then put into the
    // wording in one step, so that a "%2" among them stays as it is.
    if (cell.script.empty())
        return qs(t(texts::kKeyBoundTo)).arg(decodeConsole(cell.command));
    return qs(t(texts::kKeyBoundRuns)).arg(decodeConsole(cell.command), decodeConsole(cell.script));
}

QString KeyMapWidget::legend(int keyIndex) const {
    const std::string& caption = m_keys.cell(keyIndex).caption;
    // The caption is the search key, so one that differs from the English wording in kKeyLegends,
    // even in letter case, stays untranslated. `PgUp` is found; `Q` has no entry and is shown as
    // it is.
    const Text* word = texts::textWorded(texts::kKeyLegends, caption);
    if (!word)
        return qs(caption);
    const Texts english;
    return qs((m_texts ? *m_texts : english)(*word));
}

void KeyMapWidget::setTexts(const Texts* texts) {
    // Just the pointer is kept, so the object has to outlive its use here. Null goes back to
    // English.
    m_texts = texts;
    const Texts english;
    const Texts& t = m_texts ? *m_texts : english;
    // The parameter texts does not hide the namespace here: a name before :: is never looked up as
    // a variable.
    setAccessibleName(
        qs(t(m_drawing == Drawing::Keyboard ? texts::kKeyboardName : texts::kMouseName)));
    update();  // the legends
}

QString KeyMapWidget::toolTipText(int keyIndex) const {
    // cellAt gives -1 between the keys, and cell() would throw for it.
    if (keyIndex < 0 || keyIndex >= m_keys.size())
        return {};
    const KeyCell& cell = m_keys.cell(keyIndex);
    const Texts english;
    const Texts& t = m_texts ? *m_texts : english;
    QStringList lines;
    // A free key adds no line, and from the empty result event() knows to show no tip. The console
    // key gets its notice and, if bound, its command below it.
    if (cell.reserve == KeyReserve::Console)
        lines << qs(t(texts::kKeyReservedConsole));
    else if (!cell.bindable())
        lines << stateText(keyIndex);
    if (!cell.command.empty()) {
        if (cell.script.empty()) {
            lines << decodeConsole(cell.command);
        } else {
            // One command of the script per line: a buy script is long.
            QStringList commands =
                decodeConsole(cell.script).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            // split has removed the semicolons, so each command gets its own back: `a; b` becomes
            // the lines `a;` and `b;`.
            for (QString& c : commands) c = c.trimmed() + QLatin1Char(';');
            lines << decodeConsole(cell.command) + QStringLiteral(" runs:\n") +
                         commands.join(QLatin1Char('\n'));
        }
        // A cell marked without an origin has an empty file name and gets no such line.
        if (cell.origin.known())
            lines << qs(
                t(texts::kKeyBoundIn, {cell.origin.file, std::to_string(cell.origin.line)}));
    }
    return lines.join(QLatin1Char('\n'));
}

// The names are spelled as the key map's cells are, so KeyMap::find can take them unchanged. An
// empty result means the key has no name here, as with Esc.
std::string KeyMapWidget::keyNameOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    // The keypad has to be sorted out first, since the same Qt key means something else outside
    // it: Key_Asterisk is `*` on the keypad but the 8 key with Shift, and Key_Plus is KP_PLUS or
    // the `=` key.
    if (modifiers & Qt::KeypadModifier) {
        // The game names a keypad key by its arrow or page sign whether Num Lock is on or not.
        static const std::map<int, const char*> keypad = {
            {Qt::Key_Slash, "KP_SLASH"},  {Qt::Key_Asterisk, "*"},
            {Qt::Key_Minus, "KP_MINUS"},  {Qt::Key_Plus, "KP_PLUS"},
            {Qt::Key_Enter, "KP_ENTER"},  {Qt::Key_Return, "KP_ENTER"},
            {Qt::Key_7, "KP_HOME"},       {Qt::Key_Home, "KP_HOME"},
            {Qt::Key_8, "KP_UPARROW"},    {Qt::Key_Up, "KP_UPARROW"},
            {Qt::Key_9, "KP_PGUP"},       {Qt::Key_PageUp, "KP_PGUP"},
            {Qt::Key_4, "KP_LEFTARROW"},  {Qt::Key_Left, "KP_LEFTARROW"},
            {Qt::Key_5, "KP_5"},          {Qt::Key_Clear, "KP_5"},
            {Qt::Key_6, "KP_RIGHTARROW"}, {Qt::Key_Right, "KP_RIGHTARROW"},
            {Qt::Key_1, "KP_END"},        {Qt::Key_End, "KP_END"},
            {Qt::Key_2, "KP_DOWNARROW"},  {Qt::Key_Down, "KP_DOWNARROW"},
            {Qt::Key_3, "KP_PGDN"},       {Qt::Key_PageDown, "KP_PGDN"},
            {Qt::Key_0, "KP_INS"},        {Qt::Key_Insert, "KP_INS"},
            {Qt::Key_Period, "KP_DEL"},   {Qt::Key_Comma, "KP_DEL"},
            {Qt::Key_Delete, "KP_DEL"},
        };
        const auto found = keypad.find(qtKey);
        return found == keypad.end() ? std::string() : found->second;
    }
    // Qt numbers the letters in sequence, so the distance is enough: Key_C is 2 past Key_A and
    // gives `c`. The result is lower case with or without Shift, as the cells are.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return std::string(1, char('a' + (qtKey - Qt::Key_A)));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return std::string(1, char('0' + (qtKey - Qt::Key_0)));
    // Key_F5 is 4 past Key_F1, and 1 more gives F5. F13 and above go on to the table, which has no
    // entry for them.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return "F" + std::to_string(qtKey - Qt::Key_F1 + 1);
    static const std::map<int, const char*> names = {
        {Qt::Key_Pause, "PAUSE"},
        {Qt::Key_Backspace, "BACKSPACE"},
        {Qt::Key_Insert, "INS"},
        {Qt::Key_Delete, "DEL"},
        {Qt::Key_Home, "HOME"},
        {Qt::Key_PageUp, "PGUP"},
        {Qt::Key_PageDown, "PGDN"},
        {Qt::Key_End, "END"},
        {Qt::Key_Tab, "TAB"},
        {Qt::Key_CapsLock, "CAPSLOCK"},
        {Qt::Key_Return, "ENTER"},
        {Qt::Key_Enter, "ENTER"},
        {Qt::Key_Shift, "SHIFT"},
        {Qt::Key_Control, "CTRL"},
        {Qt::Key_Alt, "ALT"},
        {Qt::Key_Space, "SPACE"},
        {Qt::Key_Up, "UPARROW"},
        {Qt::Key_Down, "DOWNARROW"},
        {Qt::Key_Left, "LEFTARROW"},
        {Qt::Key_Right, "RIGHTARROW"},
        {Qt::Key_QuoteLeft, "~"},
        {Qt::Key_AsciiTilde, "~"},
        {Qt::Key_Minus, "-"},
        {Qt::Key_Equal, "="},
        {Qt::Key_BracketLeft, "["},
        {Qt::Key_BracketRight, "]"},
        {Qt::Key_Backslash, "\\"},
        {Qt::Key_Semicolon, ";"},
        {Qt::Key_Apostrophe, "'"},
        {Qt::Key_Comma, ","},
        {Qt::Key_Period, "."},
        {Qt::Key_Slash, "/"},
        // With Shift held the key reports its upper sign (US layout); the cell is the key's.
        {Qt::Key_Exclam, "1"},
        {Qt::Key_At, "2"},
        {Qt::Key_NumberSign, "3"},
        {Qt::Key_Dollar, "4"},
        {Qt::Key_Percent, "5"},
        {Qt::Key_AsciiCircum, "6"},
        {Qt::Key_Ampersand, "7"},
        {Qt::Key_Asterisk, "8"},
        {Qt::Key_ParenLeft, "9"},
        {Qt::Key_ParenRight, "0"},
        {Qt::Key_Underscore, "-"},
        {Qt::Key_Plus, "="},
        {Qt::Key_BraceLeft, "["},
        {Qt::Key_BraceRight, "]"},
        {Qt::Key_Bar, "\\"},
        {Qt::Key_Colon, ";"},
        {Qt::Key_QuoteDbl, "'"},
        {Qt::Key_Less, ","},
        {Qt::Key_Greater, "."},
        {Qt::Key_Question, "/"}};
    const auto found = names.find(qtKey);
    return found == names.end() ? std::string() : found->second;
}

int KeyMapWidget::accessibleCellCount() const {
    return static_cast<int>(m_indices.size());
}

AccessibleCell KeyMapWidget::accessibleCell(int cell) const {
    // cell has to be below accessibleCellCount(), as operator[] does not check it.
    const int key = m_indices[static_cast<size_t>(cell)];
    const KeyCell& keyCell = m_keys.cell(key);
    // The console name tells the two keys with a 7 on them apart, `7` and `KP_HOME`; keys without
    // one go by their legend. `~` comes out disabled but still checkable, so its binding shows.
    return {.name = keyCell.bindable() ? qs(keyCell.name) : legend(key),
            .state = stateText(key),
            .enabled = keyCell.takesClicks(),
            .checkable = keyCell.bindable(),
            .checked = keyCell.marked};
}

QRect KeyMapWidget::accessibleCellRect(int cell) const {
    const QRect r = cellRect(m_indices[static_cast<size_t>(cell)]);
    // cellRect is in widget coordinates, while accessibility works in screen coordinates; the size
    // is the same in both.
    return QRect(mapToGlobal(r.topLeft()), r.size());
}

int KeyMapWidget::accessibleCellAt(const QPoint& screenPoint) const {
    const int key = cellAt(mapFromGlobal(screenPoint));
    return key < 0 ? -1 : slotOf(key);  // cells are numbered in drawing order, as the slots
}

int KeyMapWidget::accessibleCurrentCell() const {
    return m_focusSlot;
}

void KeyMapWidget::pressAccessibleCell(int cell) {
    pressCell(m_indices[static_cast<size_t>(cell)]);
}

void KeyMapWidget::pressCell(int keyIndex) {
    // The range is tested first because cell() throws outside it. `~` and the cells that cannot be
    // bound stop here without a signal.
    if (keyIndex < 0 || keyIndex >= m_keys.size() || !m_keys.cell(keyIndex).takesClicks())
        return;
    emit cellClicked(keyIndex);
}

void KeyMapWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_drawing == Drawing::Keyboard) {
        paintKeyboard(painter);
    } else {
        paintMouse(painter);
    }
}

void KeyMapWidget::paintKeyboard(QPainter& painter) {
    const double scale = toWidget().m11();
    QFont font = painter.font();
    // About a third of the key's height, but at least 7 pixels: scale 26 gives 8, and scale 20
    // gives 6, which is raised to 7.
    font.setPixelSize(std::max(7, static_cast<int>(scale * 0.34)));
    painter.setFont(font);
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        const KeyCell& cell = m_keys.cell(m_shapes[i].keyIndex);
        const QPainterPath path = cellPath(static_cast<int>(i));
        const QColor fill = !cell.bindable() ? notBindableColor()
                            : cell.marked    ? boundColor()
                                             : freeColor();
        painter.setPen(QPen(QColor(120, 120, 120), 1));
        painter.setBrush(fill);
        painter.drawPath(path);
        painter.setPen(cell.bindable() ? QColor(20, 20, 20) : QColor(150, 150, 150));
        const QRectF box = path.boundingRect().adjusted(1, 1, -1, -1);
        const QString caption = legend(m_shapes[i].keyIndex);
        // Long captions shrink to fit their key rather than being cut.
        QFont fitted = font;
        // The width is measured with word wrap on, so `Caps Lock` may break into two lines while a
        // single long word has to shrink. At 6 pixels it stops, even if the caption is still too
        // wide.
        while (fitted.pixelSize() > 6 &&
               QFontMetricsF(fitted)
                       .boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, caption)
                       .width() > box.width()) {
            fitted.setPixelSize(fitted.pixelSize() - 1);
        }
        // fitted starts from font again for each key, so one shrunken caption does not affect the
        // next.
        painter.setFont(fitted);
        painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, caption);
        if (hasFocus() && static_cast<int>(i) == m_focusSlot) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }
}

void KeyMapWidget::paintMouse(QPainter& painter) {
    const QTransform t = toWidget();
    painter.setPen(QPen(QColor(110, 110, 110), 1.5));
    painter.setBrush(QColor(238, 238, 238));
    // The body comes first, as everything below is painted on top of it.
    painter.drawPath(t.map(mouseBody()));
    // The seam between the two buttons and the line under them.
    painter.drawLine(t.map(QLineF(50, 0, 50, 68)));
    painter.drawLine(t.map(QLineF(2, 68, 98, 68)));
    // The buttons first, then the wheel and middle button that lie over them.
    for (size_t i = m_shapes.size(); i-- > 0;) {
        // Going from the last slot to the first is the reverse of cellAt, so what is painted on
        // top is also what a click finds first.
        const KeyCell& cell = m_keys.cell(m_shapes[i].keyIndex);
        const QPainterPath path = cellPath(static_cast<int>(i));
        // The two large buttons take the body's own grey when free; the small parts are darker to
        // stand out from it.
        const bool small = cell.name != "MOUSE1" && cell.name != "MOUSE2";
        if (cell.marked) {
            painter.setPen(QPen(QColor(200, 60, 60), 2));
            painter.setBrush(boundColor());
        } else {
            painter.setPen(QPen(QColor(110, 110, 110), 1.2));
            painter.setBrush(small ? QColor(200, 200, 200) : QColor(238, 238, 238));
        }
        painter.drawPath(path);
        if (hasFocus() && static_cast<int>(i) == m_focusSlot) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }
}

void KeyMapWidget::mouseReleaseEvent(QMouseEvent* event) {
    // The release alone counts; where the button went down is not looked at.
    if (event->button() != Qt::LeftButton)
        return;
    const int key = cellAt(event->position().toPoint());
    if (key < 0)
        return;
    // The focus moves before the signal goes out, so a handler of cellClicked already finds it on
    // this key. It also moves to keys that take no clicks.
    const int slot = slotOf(key);
    if (slot >= 0)
        m_focusSlot = slot;
    pressCell(key);
}

void KeyMapWidget::moveFocus(int dx, int dy) {
    const int count = static_cast<int>(m_shapes.size());
    if (dy == 0) {
        // Adding count keeps the sum from going negative: left from slot 0 of 104 gives (0 - 1 +
        // 104) % 104 = 103. The step follows slot order, so it runs on from the end of one
        // keyboard row to the start of the next.
        m_focusSlot = (m_focusSlot + dx + count) % count;
    } else {
        // Nearest cell by centre in the next row up or down.
        const QPointF from = m_shapes[static_cast<size_t>(m_focusSlot)].unitRect.center();
        int best = -1;
        double bestDistance = 0;
        for (int i = 0; i < count; ++i) {
            const QPointF c = m_shapes[static_cast<size_t>(i)].unitRect.center();
            // Positive for cells on the side asked for, as dy is -1 or 1. The small threshold
            // leaves out cells level with the current one.
            const double dyUnits = (c.y() - from.y()) * dy;
            if (dyUnits <= 0.01)
                continue;
            // One row of distance weighs as much as four key widths sideways. Down from F1, with
            // its centre at 2.5, the 2 key scores 1.25 x 4 + 0 = 5 and the 1 key 5 + 1 = 6, so 2
            // gets the focus.
            const double d = dyUnits * 4 + std::abs(c.x() - from.x());
            if (best < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        // Up from the top row or down from the bottom row nothing qualifies, and the focus stays
        // where it is.
        if (best >= 0)
            m_focusSlot = best;
    }
    update();
    if (QAccessible::isActive()) {
        // Tells a screen reader where the focus went. The child number is the slot, the same
        // number accessibleCell takes.
        QAccessibleEvent ev(this, QAccessible::Focus);
        ev.setChild(m_focusSlot);
        QAccessible::updateAccessibility(&ev);
    }
}

void KeyMapWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            moveFocus(-1, 0);
            break;
        case Qt::Key_Right:
            moveFocus(1, 0);
            break;
        case Qt::Key_Up:
            moveFocus(0, -1);
            break;
        case Qt::Key_Down:
            moveFocus(0, 1);
            break;
        case Qt::Key_Space:
            pressCell(m_shapes[static_cast<size_t>(m_focusSlot)].keyIndex);
            break;
        default:
            // The base class ignores keys it has no use for, which passes them on to the parent.
            // Returning here keeps the accept() below from claiming them.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

bool KeyMapWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The key's rectangle goes along to showText, so the tip closes once the pointer leaves
        // that key.
        auto* help = static_cast<QHelpEvent*>(event);
        const int key = cellAt(help->pos());
        const QString tip = toolTipText(key);
        if (tip.isEmpty()) {
            // Between keys or over a free key there is nothing to say, so a tip still open is
            // taken down.
            QToolTip::hideText();
            event->ignore();
        } else {
            // The command comes from the user's file: shown as text, never as markup.
            QToolTip::showText(
                help->globalPos(),
                QStringLiteral("<p style='white-space:pre'>%1</p>").arg(tip.toHtmlEscaped()), this,
                cellRect(key));
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace zephlin
