#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/dialogs.h"

namespace zephlin::test {

// Answers every dialog from queues set up by the test and records what was shown. An unexpected
// question (empty queue) is answered No / Cancel and recorded, so a test never blocks.
class ScriptedDialogs : public Dialogs {
  public:
    // Notices are recorded too, until a window takes them for its status bar.
    ScriptedDialogs() {
        setNoticeListener([this](const std::string& text) { shown.push_back({"notice", text}); });
    }
    struct Shown {
        // "message", "error", "confirm", "choice", "list", "input", "openFile", "report", "notice"
        std::string kind;
        std::string text;  // the message, question, prompt, title or a report's heading
        std::vector<std::string> lines = {};  // a report's lines
    };

    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    bool ask(const std::string& text) override;
    // Recorded as a "confirm" like confirm(); the title is kept in lastConfirmTitle.
    bool askTitled(const std::string& title, const std::string& text) override;
    // Recorded as a "confirm" with the details as its one line.
    bool askWithDetails(const std::string& text, const std::string& details) override;
    // Recorded as a "choice" with the two choices as its lines; answered from choices, the
    // second choice when that is empty.
    bool askChoice(const std::string& text, const std::string& first,
                   const std::string& second) override;
    void showReport(const std::string& heading, const std::vector<std::string>& lines) override;
    // Recorded as a "list" with the entries as its lines (the choices in lastChoices); answered
    // from listChoices, closed (no choice) when that is empty.
    int askOverList(const std::string& text, const std::vector<std::string>& lines,
                    const std::vector<std::string>& choices) override;
    std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                     const std::string& defaultText) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& filter,
                                        const std::string& defaultExtension,
                                        const std::string& initialFolder) override;

    std::deque<bool> confirms;
    std::deque<bool> choices;  // true: the first choice
    std::deque<int> listChoices;
    std::deque<std::optional<std::string>> inputs;
    std::deque<std::optional<std::string>> openFiles;

    std::vector<Shown> shown;
    // Details of the last openFile call.
    std::string lastConfirmTitle;
    std::vector<std::string> lastChoices;
    std::string lastFilter, lastDefaultExtension, lastInitialFolder;
    // Texts of everything shown of one kind.
    std::vector<std::string> texts(const std::string& kind) const;
    void reset();
};

}  // namespace zephlin::test
