#include "support/scripted_dialogs.h"

namespace zephlin::test {

void ScriptedDialogs::showMessage(const std::string& text) {
    shown.push_back({"message", text});
}

void ScriptedDialogs::showError(const std::string& text) {
    shown.push_back({"error", text});
}

void ScriptedDialogs::showReport(const std::string& heading,
                                 const std::vector<std::string>& lines) {
    shown.push_back({"report", heading, lines});
}

bool ScriptedDialogs::ask(const std::string& text) {
    shown.push_back({"confirm", text});
    if (confirms.empty())
        return false;
    const bool answer = confirms.front();
    confirms.pop_front();
    return answer;
}

bool ScriptedDialogs::askTitled(const std::string& title, const std::string& text) {
    lastConfirmTitle = title;
    return ask(text);
}

bool ScriptedDialogs::askWithDetails(const std::string& text, const std::string& details) {
    const bool answer = ask(text);
    shown.back().lines = {details};
    return answer;
}

bool ScriptedDialogs::askChoice(const std::string& text, const std::string& first,
                                const std::string& second) {
    shown.push_back({"choice", text, {first, second}});
    if (choices.empty())
        return false;
    const bool answer = choices.front();
    choices.pop_front();
    return answer;
}

int ScriptedDialogs::askOverList(const std::string& text, const std::vector<std::string>& lines,
                                 const std::vector<std::string>& choices) {
    shown.push_back({"list", text, lines});
    lastChoices = choices;
    if (listChoices.empty())
        return -1;
    const int answer = listChoices.front();
    listChoices.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::input(const std::string&, const std::string& prompt,
                                                  const std::string&) {
    shown.push_back({"input", prompt});
    if (inputs.empty())
        return std::nullopt;
    auto answer = inputs.front();
    inputs.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::openFile(const std::string& title,
                                                     const std::string& filter,
                                                     const std::string& defaultExtension,
                                                     const std::string& initialFolder) {
    shown.push_back({"openFile", title});
    lastFilter = filter;
    lastDefaultExtension = defaultExtension;
    lastInitialFolder = initialFolder;
    if (openFiles.empty())
        return std::nullopt;
    auto answer = openFiles.front();
    openFiles.pop_front();
    return answer;
}

std::vector<std::string> ScriptedDialogs::texts(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& s : shown) {
        if (s.kind == kind)
            out.push_back(s.text);
    }
    return out;
}

void ScriptedDialogs::reset() {
    confirms.clear();
    choices.clear();
    listChoices.clear();
    inputs.clear();
    openFiles.clear();
    shown.clear();
    lastConfirmTitle.clear();
    lastChoices.clear();
}

}  // namespace zephlin::test
