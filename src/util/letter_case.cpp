/*
 * Folds the letters A to Z byte by byte and builds the comparisons on that one rule, so equality,
 * order and endings agree with each other.
 */
#include "util/letter_case.h"

#include <algorithm>

namespace zephlin {

namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string asciiLower(std::string text) {
    for (char& c : text) c = lower(c);
    return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Where plain char is signed, bytes from 0x80 up would sort before the letters without
        // these casts.
        return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
    });
}

bool endsWithIgnoringCase(const std::string& text, const std::string& ending) {
    // The length test comes first because the unsigned subtraction would wrap for a shorter text.
    return text.size() >= ending.size() &&
           equalsIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

}  // namespace zephlin
