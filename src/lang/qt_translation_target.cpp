/*
 * Presents a Qt window as a numbered list of named controls whose texts can be read and replaced
 * as plain strings. The constructors walk the object tree once and keep guarded pointers, so an
 * index stays with its control, and a control deleted later yields no text. Reading and writing
 * both turn the property name into a Property and then choose the accessor by the control's class.
 * Strings are converted on the way out by toFile and on the way in by fromFile.
 */
#include "lang/qt_translation_target.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>

#include "base/qt_text.h"
#include "util/letter_case.h"

namespace zephlin {
namespace {

enum class Property { Caption, Hint, Text, None };

// Letter case is ignored, so "HINT" gives Hint. An unknown name gives None, which text answers
// with no value and setText with false.
Property propertyOf(const std::string& name) {
    for (auto [text, property] :
         {std::pair{"caption", Property::Caption}, std::pair{"hint", Property::Hint},
          std::pair{"text", Property::Text}}) {
        if (equalsIgnoringCase(name, text))
            return property;
    }
    return Property::None;
}

// Qt shows line breaks as LF; language files and the template carry CR LF.
std::string toFile(const QString& text) {
    if (!text.contains(QLatin1Char('\n')))
        return ss(text);
    QString t = text;
    // Existing CR LF pairs are reduced first: "a\r\nb\nc" becomes "a\r\nb\r\nc", while replacing
    // LF directly would double the CR after "a".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return ss(t);
}

QString fromFile(const std::string& text) {
    QString t = decodeConsole(text);  // a user's file in Latin-1 reads as such
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

// The tab widget and index when the widget is a page of one.
QTabWidget* tabOf(const QWidget* widget, int& index) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is two parents up.
    // A widget without a parent leaves at the next test, as qobject_cast passes null through.
    const QWidget* stack = widget->parentWidget();
    if (!qobject_cast<const QStackedWidget*>(stack))
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    if (!tabs)
        return nullptr;
    index = tabs->indexOf(const_cast<QWidget*>(widget));
    // indexOf gives -1 for a widget that is not one of the pages.
    return index >= 0 ? tabs : nullptr;
}

// An action's tool tip falls back to its text; only a tip of its own counts as a hint.
QString ownToolTip(const QAction* action) {
    // The fallback tip carries no mnemonic mark: "&Copy" shows "Copy". The empty result for such a
    // tip makes writeTemplate skip the hint, so the caption is not recorded a second time.
    QString plain = action->text();
    plain.remove(QLatin1Char('&'));
    return action->toolTip() == plain ? QString() : action->toolTip();
}

// No value means the control has no caption, which differs from an empty one. QWidget is tested
// last because menus, buttons, labels and group boxes are widgets too; a group box used as a tab
// page therefore gives its own title, not the tab's text.
std::optional<QString> caption(const QObject* control) {
    if (auto* action = qobject_cast<const QAction*>(control))
        return action->text();
    if (auto* menu = qobject_cast<const QMenu*>(control))
        return menu->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (auto* widget = qobject_cast<const QWidget*>(control)) {
        int index = -1;
        if (QTabWidget* tabs = tabOf(widget, index))
            return tabs->tabText(index);
    }
    return std::nullopt;
}

// Tests the classes in the same order as caption, so a text goes back to the place it was read
// from. False means there is no such place.
bool setCaption(QObject* control, const QString& value) {
    if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(value);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(value);
    } else {
        auto* widget = qobject_cast<QWidget*>(control);
        int index = -1;
        QTabWidget* tabs = widget ? tabOf(widget, index) : nullptr;
        if (!tabs)
            return false;
        tabs->setTabText(index, value);
    }
    return true;
}

}  // namespace

// Lists what the window owns, not the window itself.
QtTranslationTarget::QtTranslationTarget(QWidget* window) : m_window(window) {
    collect(window);
}

QtTranslationTarget::QtTranslationTarget(QWidget* window, QWidget* part) : m_window(window) {
    collectPart(part);
}

QtTranslationTarget::QtTranslationTarget(QWidget* window, std::initializer_list<QWidget*> parts)
    : m_window(window) {
    // Parts must not lie inside one another, or the inner one's controls are listed twice.
    for (QWidget* part : parts) collectPart(part);
}

// Unlike the window, the part can be a control itself. It must not be null; without a usable name
// it is left out, but what it owns is still listed.
void QtTranslationTarget::collectPart(QWidget* part) {
    const QString name = part->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
        m_controls.emplace_back(part);
    collect(part);
}

// Goes depth first, so a control comes before those inside it. Controls created after this walk
// are not in the list.
void QtTranslationTarget::collect(QObject* parent) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Other windows (dialogs, the help window) are translated on their own; menus are popups
        // but belong to this window.
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            continue;
        const QString name = child->objectName();
        // Qt names its own inner parts "qt_..."; they are not the program's controls.
        if ((widget || qobject_cast<QAction*>(child)) && !name.isEmpty() &&
            !name.startsWith(QLatin1String("qt_")))
            m_controls.emplace_back(child);
        // Also goes below objects that were not listed: tab pages lie under an inner "qt_..."
        // stack and would be missed otherwise.
        collect(child);
    }
}

std::string QtTranslationTarget::windowName() const {
    return m_window ? ss(m_window->objectName()) : std::string();
}

std::string QtTranslationTarget::controlName(size_t index) const {
    // at() throws for an index not below controlCount(). A deleted control keeps its place with a
    // null pointer, so the other indexes do not shift.
    const QObject* control = m_controls.at(index);
    return control ? ss(control->objectName()) : std::string();
}

std::optional<std::string> QtTranslationTarget::text(size_t index,
                                                     const std::string& property) const {
    const QObject* control = m_controls.at(index);
    if (!control)
        return std::nullopt;
    switch (propertyOf(property)) {
        case Property::Caption:
            if (auto value = caption(control))
                return toFile(*value);
            return std::nullopt;
        case Property::Hint:
            // An action is not a QWidget, so its tool tip needs a branch of its own.
            if (auto* action = qobject_cast<const QAction*>(control))
                return toFile(ownToolTip(action));
            if (auto* widget = qobject_cast<const QWidget*>(control))
                return toFile(widget->toolTip());
            return std::nullopt;
        case Property::Text:
            if (auto* edit = qobject_cast<const QLineEdit*>(control))
                return toFile(edit->text());
            return std::nullopt;
        case Property::None:
            break;
    }
    return std::nullopt;
}

bool QtTranslationTarget::setText(size_t index, const std::string& property,
                                  const std::string& value) {
    QObject* control = m_controls.at(index);
    if (!control)
        return false;
    // Converted once for all properties; line breaks arrive as CR LF and are LF from here on.
    const QString text = fromFile(value);
    switch (propertyOf(property)) {
        case Property::Caption:
            return setCaption(control, text);
        case Property::Hint:
            if (auto* action = qobject_cast<QAction*>(control)) {
                // From here on the action has a tip of its own, which no longer follows its text.
                action->setToolTip(text);
                return true;
            }
            if (auto* widget = qobject_cast<QWidget*>(control)) {
                widget->setToolTip(text);
                return true;
            }
            return false;
        case Property::Text:
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                // QLineEdit emits textChanged here when the text differs, so connected handlers
                // run during translation.
                edit->setText(text);
                return true;
            }
            return false;
        case Property::None:
            break;
    }
    return false;
}

}  // namespace zephlin
