#include "util/texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>

#include "util/text.h"

namespace zephlin {
namespace {

std::vector<const Text*>& registry() {
    static std::vector<const Text*> texts;
    return texts;
}

std::string withLineBreaks(std::string text) {
    for (size_t at = text.find("~~"); at != std::string::npos; at = text.find("~~", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

using Values = std::array<std::optional<std::string>, 9>;

// Whether text from t on reads as pattern from p on, each %n standing for a non-empty value that
// reads the same wherever the same n stands; the values go into values. Shortest values first.
bool matches(const std::string& pattern, size_t p, const std::string& text, size_t t,
             Values& values) {
    if (p == pattern.size())
        return t == text.size();
    if (pattern[p] == '%' && p + 1 < pattern.size() && pattern[p + 1] >= '1' &&
        pattern[p + 1] <= '9') {
        std::optional<std::string>& value = values[size_t(pattern[p + 1] - '1')];
        if (value)
            return text.compare(t, value->size(), *value) == 0 &&
                   matches(pattern, p + 2, text, t + value->size(), values);
        for (size_t end = t + 1; end <= text.size(); ++end) {
            value = text.substr(t, end - t);
            if (matches(pattern, p + 2, text, end, values))
                return true;
        }
        value.reset();
        return false;
    }
    return t < text.size() && pattern[p] == text[t] && matches(pattern, p + 1, text, t + 1, values);
}

// The letters a text has besides its %n markers: a pattern with few of them (such as "%1kb")
// would read almost any text, so only those with enough are matched against a text with values.
size_t fixedLetters(const char* english) {
    size_t letters = 0;
    for (const char* c = english; *c; ++c) {
        if (*c == '%' && c[1] >= '1' && c[1] <= '9')
            ++c;
        else if (std::isalpha(static_cast<unsigned char>(*c)))
            ++letters;
    }
    return letters;
}

bool hasPlaceholder(const char* english) {
    for (const char* c = english; *c && c[1]; ++c) {
        if (*c == '%' && c[1] >= '1' && c[1] <= '9')
            return true;
    }
    return false;
}

constexpr size_t kLettersToMatch = 6;

}  // namespace

Text::Text(const char* key, const char* english) : key(key), english(english) {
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

std::string Texts::operator()(const Text& text, std::initializer_list<std::string> args) const {
    const auto found = m_wordings.find(asciiLower(text.key));
    return fillPlaceholders(found == m_wordings.end() ? std::string(text.english) : found->second,
                            args);
}

std::string Texts::plain(const std::string& english) const {
    if (m_wordings.empty() || english.empty())
        return english;
    for (const Text* text : registry()) {
        if (english == text->english)
            return (*this)(*text);
    }
    // A declared text with its values filled in: the one that fixes the most of the text wins,
    // and the values, often reasons of their own, are translated in turn.
    const Text* best = nullptr;
    Values bestValues;
    size_t bestFixed = 0;
    for (const Text* text : registry()) {
        if (!hasPlaceholder(text->english) || fixedLetters(text->english) < kLettersToMatch)
            continue;
        const std::string pattern = text->english;
        Values values;
        size_t valueSize = 0;
        if (!matches(pattern, 0, english, 0, values))
            continue;
        for (const auto& value : values) valueSize += value ? value->size() : 0;
        if (english.size() - valueSize > bestFixed) {
            best = text;
            bestValues = values;
            bestFixed = english.size() - valueSize;
        }
    }
    if (best) {
        std::vector<std::string> values;
        for (size_t n = 0; n < bestValues.size(); ++n)
            values.push_back(bestValues[n] ? plain(*bestValues[n]) : "%" + std::to_string(n + 1));
        return fillPlaceholders((*this)(*best), values);
    }
    // A message made of lines (a heading, then names): each line on its own.
    if (english.find('\n') != std::string::npos) {
        std::string out;
        size_t start = 0;
        for (size_t end; (end = english.find('\n', start)) != std::string::npos; start = end + 1)
            out += plain(english.substr(start, end - start)) + '\n';
        return out + plain(english.substr(start));
    }
    return english;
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
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const size_t n = size_t(pattern[i + 1] - '1');
            if (n < args.size()) {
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
