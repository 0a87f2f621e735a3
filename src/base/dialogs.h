#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "util/texts.h"

namespace zephlin {

// Every message, question, input box and file dialog of the program goes through this interface,
// so that core rules can ask the user and tests can answer from a script. Texts are UTF-8. It also
// holds the wordings of the current language: a message given as a Text is looked up there, and
// one given as English words (as lower layers give them) is shown in the language when it is a
// declared text; either shows in English when the language has no wording for it.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    Texts& texts() { return m_texts; }
    const Texts& texts() const { return m_texts; }
    void message(const Text& text, std::initializer_list<std::string> args = {}) {
        showMessage(m_texts(text, args));
    }
    void error(const Text& text, std::initializer_list<std::string> args = {}) {
        showError(m_texts(text, args));
    }
    bool confirm(const Text& text, std::initializer_list<std::string> args = {}) {
        return ask(m_texts(text, args));
    }

    // An information box with an OK button.
    void message(const std::string& text) { showMessage(m_texts.plain(text)); }
    // An error box with an OK button.
    void error(const std::string& text) { showError(m_texts.plain(text)); }
    // A confirmation with Yes and No; true on Yes.
    bool confirm(const std::string& text) { return ask(m_texts.plain(text)); }
    // The same question under a title of its own.
    bool confirmTitled(const std::string& title, const std::string& text) {
        return askTitled(m_texts.plain(title), m_texts.plain(text));
    }
    // An input box; nothing when cancelled.
    virtual std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                             const std::string& defaultText) = 0;
    // A file-open dialog. filter is "description (*.ext)|*.ext"; nothing when cancelled.
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& filter,
                                                const std::string& defaultExtension,
                                                const std::string& initialFolder) = 0;

  protected:
    // The boxes themselves, given the text in the current language.
    virtual void showMessage(const std::string& text) = 0;
    virtual void showError(const std::string& text) = 0;
    virtual bool ask(const std::string& text) = 0;
    // By default the title is not shown.
    virtual bool askTitled(const std::string& title, const std::string& text) {
        (void)title;
        return ask(text);
    }

  private:
    Texts m_texts;
};

}  // namespace zephlin
