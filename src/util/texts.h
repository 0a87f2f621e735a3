#pragma once

#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zephlin {

// A text a user reads that no window control carries: a message or question, a list row, a text
// the program sets as it runs. Its key addresses it in the [Texts] section of the language files;
// english is its built-in wording, where %1, %2, ... stand for values filled in when it is shown.
// Declare each one once, as an inline constant in its subsystem's *_texts.h: declaring it lists it
// for the translation template, and a text that no language file has yet shows in English.
struct Text {
    Text(const char* key, const char* english);
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    const char* const key;
    const char* const english;
};

// Every declared text, ordered by key.
std::vector<const Text*> declaredTexts();

class Message;

// One value a message shows: plain text shown as it is (a file name, a number, what the operating
// system said), or a message of its own, shown in the language like the one it is part of.
class MessageArg {
  public:
    MessageArg() = default;  // an empty value
    MessageArg(std::string value) : m_value(std::move(value)) {}
    MessageArg(const char* value) : m_value(value) {}
    template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number>>>
    MessageArg(Number number) : m_value(std::to_string(number)) {}
    MessageArg(const Message& message);
    MessageArg(Message&& message);

    // Null for a plain value.
    const Message* message() const { return m_message.get(); }
    // The plain value; empty for a message.
    const std::string& value() const { return m_value; }

    friend bool operator==(const MessageArg& a, const MessageArg& b);

  private:
    std::string m_value;
    std::shared_ptr<const Message> m_message;
};

// What core code tells the user: a declared text and the values for its %1, %2, ... Words of a
// language come in only when Texts renders it, at the edge that shows it. An empty message (no
// text) stands for "nothing to tell".
class Message {
  public:
    Message() = default;
    Message(const Text& text, std::initializer_list<MessageArg> args = {})
        : m_text(&text), m_args(args) {}
    Message(const Text& text, std::vector<MessageArg> args)
        : m_text(&text), m_args(std::move(args)) {}

    bool empty() const { return m_text == nullptr; }
    explicit operator bool() const { return !empty(); }
    // Whether this is the given declared text, whatever its values.
    bool is(const Text& text) const { return m_text == &text; }
    const Text* text() const { return m_text; }
    const std::vector<MessageArg>& args() const { return m_args; }

    friend bool operator==(const Message& a, const Message& b) {
        return a.m_text == b.m_text && a.m_args == b.m_args;
    }

  private:
    const Text* m_text = nullptr;
    std::vector<MessageArg> m_args;
};

inline MessageArg::MessageArg(const Message& message)
    : m_message(std::make_shared<const Message>(message)) {}
inline MessageArg::MessageArg(Message&& message)
    : m_message(std::make_shared<const Message>(std::move(message))) {}

inline bool operator==(const MessageArg& a, const MessageArg& b) {
    if (a.message() || b.message())
        return a.message() && b.message() && *a.message() == *b.message();
    return a.value() == b.value();
}

// The wordings of the current language. A text without a wording of its own shows in English.
class Texts {
  public:
    using Entry = std::pair<std::string, std::string>;

    // Replaces the wordings: entries as a language file's [Texts] section holds them (keys match
    // without regard to letter case, "~~" stands for a line break). Empty: English.
    void setWordings(const std::vector<Entry>& entries);

    // The text in the current language, with %1, %2, ... replaced by args in order.
    std::string operator()(const Text& text, std::initializer_list<MessageArg> args = {}) const {
        return (*this)(Message(text, args));
    }
    // The message in the current language, its values that are messages rendered in turn. An
    // empty message renders as nothing.
    std::string operator()(const Message& message) const;
    // A value of a message as shown.
    std::string operator()(const MessageArg& arg) const;

  private:
    std::map<std::string, std::string> m_wordings;  // by lower-case key
};

// A report over many entries (files skipped, failed, not deleted, ...): a heading that counts
// them, then one line per entry. Empty (no heading) when there is nothing to report.
struct Report {
    Message heading;
    std::vector<MessageArg> lines;

    bool empty() const { return heading.empty(); }
};

// For logs and test output: the message in English.
std::ostream& operator<<(std::ostream& out, const Message& message);

// Fills %1 to %9 of pattern with args; a marker without an argument stays as it is.
std::string fillPlaceholders(const std::string& pattern, std::initializer_list<std::string> args);
std::string fillPlaceholders(const std::string& pattern, const std::vector<std::string>& args);

}  // namespace zephlin
