/*
 * Shows the binder's key states on a keyboard map and a mouse map, and turns clicks and key
 * presses into calls of Binder::pressKey. Both kinds of input meet in BinderPage::pressKey, which
 * redraws after a deletion or opens the bind dialog. The binder holds the states, so
 * refreshBindings has it reread them before the maps are repainted. The dialog reports back
 * through its applied signal, which leads to the same refresh.
 */
#include "binds/binder_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/qt_widgets.h"
#include "base/session.h"
#include "binds/bind_dialog.h"
#include "binds/key_map_widget.h"

namespace zephlin {
namespace {

// A legend swatch, owned by parent. A label does not paint its own background by default, so
// without setAutoFillBackground the palette colour would not show.
QWidget* sample(QWidget* parent, const QColor& colour) {
    auto* s = new QLabel(parent);
    s->setFixedSize(22, 16);
    s->setAutoFillBackground(true);
    s->setFrameShape(QFrame::Box);
    QPalette p = s->palette();
    p.setColor(QPalette::Window, colour);
    s->setPalette(p);
    return s;
}

bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt;
}

}  // namespace

BinderPage::BinderPage(Binder& binder, QWidget* parent)
    : PageWidget(parent), m_session(binder.session()), m_binder(binder) {
    setObjectName(QStringLiteral("TabSheet2"));
    // Lets the page take the focus by click and by Tab, since keyPressEvent gets keys only while
    // the page, or a child that passes them up, has it.
    setFocusPolicy(Qt::StrongFocus);
    // Set here so that pressKey has something to call: calling an empty std::function throws.
    m_runDialog = [](BindDialog& form) { form.exec(); };

    auto* heading = pageHeading(QStringLiteral("Label5"), QStringLiteral("Bindings"), this);

    auto* text = pageText(
        QStringLiteral("Label6"),
        QStringLiteral("You can associate keys or combinations of keys with certain actions : at "
                       "first, select apropriate key (click on it or press this key) - the dialog "
                       "window will appear and You will be prompted to select an action, "
                       "associated with this key."),
        this);

    // Both maps are built on the same key map, so an index from either one can go straight to
    // Binder::pressKey.
    m_keyboard = new KeyMapWidget(m_binder.keys(), KeyMapWidget::Drawing::Keyboard, this);
    m_keyboard->setObjectName(QStringLiteral("Keyboard"));
    m_mouse = new KeyMapWidget(m_binder.keys(), KeyMapWidget::Drawing::Mouse, this);
    m_mouse->setObjectName(QStringLiteral("Mouse"));
    m_mouse->setFixedSize(96, 150);
    // The maps' screen-reader names follow the language.
    followLanguage(this, [this] {
        m_keyboard->setTexts(&m_session.texts());
        m_mouse->setTexts(&m_session.texts());
    });

    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(6);
    const struct {
        const char* name;
        const char* text;
        QColor colour;
    } samples[] = {{"Label7", "- non-bindabe key", KeyMapWidget::notBindableColor()},
                   {"Label8", "- free", KeyMapWidget::freeColor()},
                   {"Label9", "- already binded", KeyMapWidget::boundColor()}};
    int row = 0;
    for (const auto& s : samples) {
        legend->addWidget(sample(this, s.colour), row, 0);
        legend->addWidget(namedLabel(QLatin1String(s.name), QLatin1String(s.text), this), row, 1);
        ++row;
    }
    legend->setColumnStretch(1, 1);

    m_clearAll = new QPushButton(QStringLiteral("Clear all Zephlin bindings"), this);
    m_clearAll->setObjectName(QStringLiteral("BitBtn4"));
    m_clearAll->setToolTip(
        QStringLiteral("Removes the bindings and aliases Zephlin wrote; your own lines stay."));

    auto* leftColumn = new QVBoxLayout;
    leftColumn->addLayout(legend);
    leftColumn->addStretch();
    leftColumn->addWidget(m_clearAll, 0, Qt::AlignLeft);

    auto* mouseArea = new QGridLayout;
    mouseArea->addWidget(namedLabel(QLatin1String("Label10"), QStringLiteral("Left Button"), this),
                         0, 0, Qt::AlignRight | Qt::AlignTop);
    mouseArea->addWidget(
        namedLabel(QLatin1String("Label13"), QStringLiteral("Middle Button"), this), 1, 0,
        Qt::AlignRight | Qt::AlignTop);
    // The thumb buttons lie on the mouse's left side, below the two labels there.
    mouseArea->addWidget(
        namedLabel(QLatin1String("Label14"), QStringLiteral("Buttons 4 and 5"), this), 2, 0,
        Qt::AlignRight | Qt::AlignTop);
    // The mouse spans four rows: the three that hold labels and the empty row 3, which takes the
    // spare height and so keeps the labels at the top.
    mouseArea->addWidget(m_mouse, 0, 1, 4, 1);
    mouseArea->addWidget(namedLabel(QLatin1String("Label11"), QStringLiteral("Right Button"), this),
                         0, 2, Qt::AlignLeft | Qt::AlignTop);
    mouseArea->addWidget(namedLabel(QLatin1String("Label12"), QStringLiteral("Wheel"), this), 1, 2,
                         Qt::AlignLeft | Qt::AlignTop);
    mouseArea->setRowStretch(3, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(leftColumn, 1);
    bottom->addLayout(mouseArea);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addWidget(m_keyboard, 1);
    layout->addLayout(bottom);

    connect(this, &PageWidget::shown, this, &BinderPage::refreshBindings);
    connect(m_keyboard, &KeyMapWidget::cellClicked, this, &BinderPage::pressKeyboardKey);
    connect(m_mouse, &KeyMapWidget::cellClicked, this, &BinderPage::pressMouseButton);
    connect(m_clearAll, &QPushButton::clicked, this, &BinderPage::clearAllBindings);
}

// The page does not take ownership of a form passed in, so it must stay alive until it is
// replaced. Passing the current form again returns early, or one applied signal would refresh
// twice. Null is allowed: the next bindDialog call then makes a form.
void BinderPage::setBindDialog(BindDialog* form) {
    if (m_form == form)
        return;
    if (m_form != nullptr)
        disconnect(m_form, &BindDialog::applied, this, nullptr);
    m_form = form;
    if (m_form != nullptr)
        connect(m_form, &BindDialog::applied, this, &BinderPage::refreshBindings);
}

BindDialog* BinderPage::bindDialog() {
    // Going through setBindDialog connects the new form's applied signal; setting m_form directly
    // would leave the maps stale after a binding.
    if (m_form == nullptr)
        setBindDialog(new BindDialog(m_binder, this));
    return m_form;
}

void BinderPage::redraw() {
    m_keyboard->update();
    m_mouse->update();
}

void BinderPage::refreshBindings() {
    m_binder.refresh();
    redraw();
    // Key presses go to the page, so that pressing a key selects it (the drawing keeps the
    // arrow keys for moving between cells once Tab has reached it).
    if (isVisible() && !hasFocus())
        setFocus(Qt::OtherFocusReason);
}

// Auto-repeat is dropped so that a held key does not ask or open the dialog again and again. The
// index is tested before cell() uses it, as find gives a negative one for a key without a cell.
int BinderPage::cellForKey(const QKeyEvent& event) const {
    if (event.key() == Qt::Key_Escape || event.isAutoRepeat())
        return -1;
    const int cell = m_binder.keys().find(KeyMapWidget::keyNameOf(event.key(), event.modifiers()));
    return cell >= 0 && m_binder.keys().cell(cell).takesClicks() ? cell : -1;
}

void BinderPage::keyPressEvent(QKeyEvent* event) {
    const int cell = cellForKey(*event);
    // A modifier is only remembered here; its release decides. With Shift+1, Shift sets
    // m_loneModifier, 1 clears it and selects its own cell, and the release of Shift then selects
    // nothing. An auto-repeated modifier press has no cell, so it clears the memory too.
    if (isModifierKey(event->key())) {
        m_loneModifier = cell >= 0 ? event->key() : 0;
        event->accept();
        return;
    }
    m_loneModifier = 0;
    if (cell < 0) {
        // Keys the page has no use for go on to the base class, so that its own handling still
        // applies.
        PageWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    pressKeyboardKey(cell);
}

void BinderPage::keyReleaseEvent(QKeyEvent* event) {
    // Worked out before m_loneModifier is cleared below, since the comparison needs the remembered
    // key.
    const bool lone = event->key() == m_loneModifier && !event->isAutoRepeat();
    if (isModifierKey(event->key()))
        m_loneModifier = 0;
    const int cell = lone ? cellForKey(*event) : -1;
    if (cell < 0) {
        PageWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    pressKeyboardKey(cell);
}

void BinderPage::pressKeyboardKey(int keyIndex) {
    pressKey(m_binder.keys().cell(keyIndex).name, keyIndex);
}

void BinderPage::pressMouseButton(int keyIndex) {
    pressKey(m_binder.keys().cell(keyIndex).name, keyIndex);
}

// Ignored and Kept change nothing on the page. After Deleted a repaint is enough, without reading
// the files again as refreshBindings would.
void BinderPage::pressKey(const std::string& key, int keyIndex) {
    switch (m_binder.pressKey(keyIndex)) {
        case Binder::ClickResult::Deleted:
            redraw();
            break;
        case Binder::ClickResult::OpenDialog: {
            BindDialog& form = *bindDialog();
            // Must come before the runner: the default one is modal and returns only once the
            // dialog has closed. Nothing is refreshed here afterwards, as the applied signal does
            // that.
            form.prepare(key);
            m_runDialog(form);
            break;
        }
        default:
            break;
    }
}

void BinderPage::clearAllBindings() {
    // When the user declines or the files cannot be changed, the maps keep their present states.
    if (m_binder.clearAllBindings())
        refreshBindings();
}

}  // namespace zephlin
