#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zephlin {

// A text a user reads that no window control carries: a message or question, a list row, a text
// the program sets as it runs. Its key addresses it in the [Texts] section of the language files;
// english is its built-in wording, where %1, %2, ... stand for values filled in when it is shown.
// Declare each one once, as an inline constant in its subsystem's *_texts.h: declaring it lists it
// for the translation template, and a text that no language file has yet shows in English.
// Messages and reasons that core code words in English are declared with the same wording: the
// Dialogs find them by it (Texts::plain), so a change of wording in one place needs the other.
struct Text {
    Text(const char* key, const char* english);
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    const char* const key;
    const char* const english;
};

// Every declared text, ordered by key.
std::vector<const Text*> declaredTexts();

// The wordings of the current language. A text without a wording of its own shows in English.
class Texts {
  public:
    using Entry = std::pair<std::string, std::string>;

    // Replaces the wordings: entries as a language file's [Texts] section holds them (keys match
    // without regard to letter case, "~~" stands for a line break). Empty: English.
    void setWordings(const std::vector<Entry>& entries);

    // The text in the current language, with %1, %2, ... replaced by args in order.
    std::string operator()(const Text& text, std::initializer_list<std::string> args = {}) const;
    // A plain English text (a message or reason a lower layer gave) in the current language: a
    // declared text word for word, or with its %n values filled in (the values translated in
    // turn), or else line by line; what matches no declared text stays as it is.
    std::string plain(const std::string& english) const;

  private:
    std::map<std::string, std::string> m_wordings;  // by lower-case key
};

// Fills %1 to %9 of pattern with args; a marker without an argument stays as it is.
std::string fillPlaceholders(const std::string& pattern, std::initializer_list<std::string> args);
std::string fillPlaceholders(const std::string& pattern, const std::vector<std::string>& args);

}  // namespace zephlin
