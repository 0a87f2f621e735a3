#pragma once

#include <functional>

#include "base/page_widget.h"
#include "binds/binder.h"

class QPushButton;

namespace zephlin {

class BindDialog;
class KeyMapWidget;
class Session;

// The Binder page: the keyboard and the mouse in their key states, the legend, and Clear all.
class BinderPage : public PageWidget {
    Q_OBJECT
  public:
    // A view of the bindings, which the window owns.
    BinderPage(Binder& binder, QWidget* parent);

    // The dialog opened for a free cell; the page makes its own when none is given.
    void setBindDialog(BindDialog* form);
    BindDialog* bindDialog();
    // How the dialog is shown; modal by default. Tests drive it without a modal loop.
    void setDialogRunner(std::function<void(BindDialog&)> runner) {
        m_runDialog = std::move(runner);
    }

    // Reads the key states from the config file and redraws.
    void refreshBindings();
    // Clicks on a keyboard and on a mouse cell (indices into the key map).
    void pressKeyboardKey(int keyIndex);
    void pressMouseButton(int keyIndex);
    void clearAllBindings();

    const Binder& binder() const { return m_binder; }
    Binder& binder() { return m_binder; }
    KeyMapWidget* keyboard() const { return m_keyboard; }
    KeyMapWidget* mouse() const { return m_mouse; }

  protected:
    // A key pressed on the page selects that key as a click on its cell would; Escape does not.
    // Shift, Ctrl and Alt are selected when released alone, so that Shift+1 selects 1.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void pressKey(const std::string& key, int keyIndex);
    // The cell a key event selects, or -1.
    int cellForKey(const QKeyEvent& event) const;
    void redraw();

    Session& m_session;
    Binder& m_binder;
    BindDialog* m_form = nullptr;
    std::function<void(BindDialog&)> m_runDialog;
    KeyMapWidget* m_keyboard = nullptr;
    KeyMapWidget* m_mouse = nullptr;
    QPushButton* m_clearAll = nullptr;
    int m_loneModifier = 0;  // the Qt key of a modifier pressed with no other key yet
};

}  // namespace zephlin
