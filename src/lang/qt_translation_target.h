#pragma once

#include <QPointer>
#include <initializer_list>
#include <vector>

#include "lang/translation_target.h"

class QObject;
class QWidget;

namespace zephlin {

// A window's QObject tree as a list of named controls: every named widget, menu and menu action
// the window owns, in creation order, stopping at other windows (dialogs owned by this one have
// their own translation). Caption is the visible caption (a button's or label's text, a group box's
// or menu's title, a tab page's tab text, an action's text), Hint the tool tip, Text an edit's
// text.
class QtTranslationTarget : public TranslationTarget {
  public:
    explicit QtTranslationTarget(QWidget* window);
    // Only part of the window: the part itself and what it owns, under the window's name (for a
    // page built after the window was translated).
    QtTranslationTarget(QWidget* window, QWidget* part);
    // Several such parts at once, in the order given.
    QtTranslationTarget(QWidget* window, std::initializer_list<QWidget*> parts);

    std::string windowName() const override;
    size_t controlCount() const override { return m_controls.size(); }
    std::string controlName(size_t index) const override;
    std::optional<std::string> text(size_t index, const std::string& property) const override;
    bool setText(size_t index, const std::string& property, const std::string& value) override;

  private:
    void collectPart(QWidget* part);
    void collect(QObject* parent);

    QPointer<QWidget> m_window;
    std::vector<QPointer<QObject>> m_controls;
};

}  // namespace zephlin
