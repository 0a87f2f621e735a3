#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "util/texts.h"

namespace zephlin {

// Every message, question, input box and file dialog of the program goes through this interface,
// so that core rules can ask the user and tests can answer from a script. Texts are UTF-8. It also
// holds the wordings of the current language: a message is rendered there once, when it is shown,
// and shows in English where the language has no wording for it.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    Texts& texts() { return m_texts; }
    const Texts& texts() const { return m_texts; }

    // An information box with an OK button.
    void message(const Message& message) { showMessage(m_texts(message)); }
    void message(const Text& text, std::initializer_list<MessageArg> args = {}) {
        message(Message(text, args));
    }
    // An error box with an OK button.
    void error(const Message& message) { showError(m_texts(message)); }
    void error(const Text& text, std::initializer_list<MessageArg> args = {}) {
        error(Message(text, args));
    }
    // An error box for a text that is already in the user's language (one that Qt worded).
    void errorInUserLanguage(const std::string& text) { showError(text); }
    // A confirmation with Yes and No; true on Yes.
    bool confirm(const Message& question) { return ask(m_texts(question)); }
    bool confirm(const Text& text, std::initializer_list<MessageArg> args = {}) {
        return confirm(Message(text, args));
    }
    // A question whose details (a console script) the user may open: shown under it where the
    // toolkit offers no such button.
    bool confirmWithDetails(const Message& question, const std::string& details) {
        return askWithDetails(m_texts(question), details);
    }
    // A question answered by one of two named choices (Reload / Keep mine); true for the first.
    bool choose(const Message& question, const Message& first, const Message& second) {
        return askChoice(m_texts(question), m_texts(first), m_texts(second));
    }
    // The same question under a title of its own.
    bool confirmTitled(const Message& title, const Message& question) {
        return askTitled(m_texts(title), m_texts(question));
    }
    // A report over many entries (files skipped, failed, not deleted, ...): the heading, which
    // counts them, above a list the user can scroll with one line per entry, and an OK button.
    void report(const Message& heading, const std::vector<MessageArg>& entries) {
        std::vector<std::string> lines;
        lines.reserve(entries.size());
        for (const MessageArg& entry : entries) lines.push_back(m_texts(entry));
        showReport(m_texts(heading), lines);
    }
    void report(const Report& report) { this->report(report.heading, report.lines); }
    // A question over a list of entries (the files it concerns), answered by one of the named
    // choices: the index of the choice, or nothing when the user closed the box.
    std::optional<int> chooseOverList(const Message& question,
                                      const std::vector<MessageArg>& entries,
                                      const std::vector<Message>& choices) {
        std::vector<std::string> lines, named;
        for (const MessageArg& entry : entries) lines.push_back(m_texts(entry));
        for (const Message& choice : choices) named.push_back(m_texts(choice));
        const int answer = askOverList(m_texts(question), lines, named);
        if (answer < 0 || answer >= int(choices.size()))
            return std::nullopt;
        return answer;
    }
    // A short note that needs no answer (an installation that went well), shown where the window
    // shows its state without stopping the user; not shown while nobody listens.
    void notice(const Message& message) {
        if (m_onNotice)
            m_onNotice(m_texts(message));
    }
    void notice(const Text& text, std::initializer_list<MessageArg> args = {}) {
        notice(Message(text, args));
    }
    void setNoticeListener(std::function<void(const std::string&)> listener) {
        m_onNotice = std::move(listener);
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
    virtual void showReport(const std::string& heading, const std::vector<std::string>& lines) = 0;
    virtual bool askWithDetails(const std::string& text, const std::string& details) {
        return ask(text + "\n\n" + details);
    }
    // By default a Yes / No question, Yes for the first choice.
    virtual bool askChoice(const std::string& text, const std::string& first,
                           const std::string& second) {
        (void)first;
        (void)second;
        return ask(text);
    }

    // By default a Yes / No question with the entries below it, Yes for the first choice.
    virtual int askOverList(const std::string& text, const std::vector<std::string>& lines,
                            const std::vector<std::string>& choices) {
        (void)choices;
        std::string all = text + "\n";
        for (const std::string& line : lines) all += "\n" + line;
        return ask(all) ? 0 : -1;
    }

  private:
    Texts m_texts;
    std::function<void(const std::string&)> m_onNotice;
};

}  // namespace zephlin
