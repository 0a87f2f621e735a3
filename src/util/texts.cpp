/*
 * Keeps the list of declared texts and renders messages in the current language. Each Text enters
 * itself in the registry as it is constructed, and declaredTexts returns a sorted copy. Texts
 * looks up a wording by lower-case key, falls back to the built-in English, and lets
 * fillPlaceholders put in the values.
 */
#include "util/texts.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "util/letter_case.h"

namespace zephlin {
namespace {

std::vector<const Text*>& registry() {
    // Created on first use, because Text constants in different source files are constructed in no
    // fixed order and each needs the list.
    static std::vector<const Text*> texts;
    return texts;
}

std::string withLineBreaks(std::string text) {
    for (size_t at = text.find("~~"); at != std::string::npos; at = text.find("~~", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

}  // namespace

Text::Text(const char* key, const char* english) : key(key), english(english) {
    // The registry keeps the address, so a Text has to live as long as the list is used.
    registry().push_back(this);
}

std::vector<const Text*> declaredTexts() {
    std::vector<const Text*> texts = registry();
    std::sort(texts.begin(), texts.end(),
              [](const Text* a, const Text* b) { return std::strcmp(a->key, b->key) < 0; });
    return texts;
}

void Texts::setWordings(const std::vector<Entry>& entries) {
    m_wordings.clear();
    for (const auto& [key, value] : entries)
        m_wordings.emplace(asciiLower(key), withLineBreaks(value));  // the first entry counts
}

std::string Texts::operator()(const Message& message) const {
    if (message.empty())
        return {};
    std::vector<std::string> args;
    args.reserve(message.args().size());
    // Values that are messages are rendered first, by recursion through the MessageArg overload.
    for (const MessageArg& arg : message.args()) args.push_back((*this)(arg));
    const auto found = m_wordings.find(asciiLower(message.text()->key));
    return fillPlaceholders(
        found == m_wordings.end() ? std::string(message.text()->english) : found->second, args);
}

std::string Texts::operator()(const MessageArg& arg) const {
    return arg.message() ? (*this)(*arg.message()) : arg.value();
}

std::ostream& operator<<(std::ostream& out, const Message& message) {
    // A Texts without wordings finds no key, which leaves the English.
    return out << Texts()(message);
}

std::string fillPlaceholders(const std::string& pattern, std::initializer_list<std::string> args) {
    if (args.size() == 0)
        return pattern;  // every marker stays as it is
    return fillPlaceholders(pattern, std::vector<std::string>(args));
}

std::string fillPlaceholders(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // One digit is read, so "%12" means the first value followed by "2".
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const size_t n = size_t(pattern[i + 1] - '1');
            if (n < args.size()) {
                // The value goes straight to the output and is not scanned, so a file name
                // containing "%1" stays intact.
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace zephlin
