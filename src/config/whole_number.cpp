/*
 * Parses console values character by character, so a text with something left over at the end is
 * refused instead of being cut short. toWholeNumber carries the strict rules and the other two
 * functions build on it. toGameNumber asks it first, which is how hexadecimal text reaches a
 * double, and scans the text again as a decimal only when it gives nothing. No state is kept
 * between calls.
 */
#include "config/whole_number.h"

#include <charconv>
#include <cstdint>

namespace zephlin {
namespace {

// Gives 0 to 15 for a hex digit in either case and -1 for any other character, on which the caller
// refuses the whole text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<int> toWholeNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size())
        return std::nullopt;

    // With a 64-bit value checked after each digit, the sum cannot overflow however long the text
    // is.
    const int64_t limit = INT32_MAX;
    int64_t value = 0;
    // Hexadecimal: "$", "x", "X", "0x" or "0X" followed by at least one hex digit.
    size_t hexStart = std::string::npos;
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
        hexStart = i + 1;
    } else if (text[i] == '0' && i + 1 < text.size() &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hexStart = i + 2;
    }
    if (hexStart != std::string::npos) {
        // A prefix alone, such as "0x", is not a number.
        if (hexStart == text.size())
            return std::nullopt;
        for (size_t k = hexStart; k < text.size(); ++k) {
            const int d = hexDigit(text[k]);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + d;
            if (value > limit)
                return std::nullopt;
        }
        return static_cast<int>(value);
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    const size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // One past the limit may go on because the sign is applied later: 2147483648 fails the
        // last check, while -2147483648 passes it.
        if (value > limit + 1)
            return std::nullopt;
        ++i;
    }
    if (i == digitsStart)
        return std::nullopt;
    // The game's own notation: a point and nothing but zeros after it.
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (i == text.size())
            return std::nullopt;
        while (i < text.size() && text[i] == '0') ++i;
    }
    if (i != text.size())
        return std::nullopt;
    if (negative)
        value = -value;
    if (value > limit || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> toGameNumber(const std::string& text) {
    if (const auto whole = toWholeNumber(text))
        return *whole;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // from_chars accepts no leading "+", so parsing starts after the sign and the minus is applied
    // to the result.
    const size_t start = i;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // The digit count refuses a lone "." or "-", which the loop above lets through.
    if (digits == 0 || i != text.size() || digits > 30)
        return std::nullopt;
    // from_chars, unlike strtod, does not depend on the user's locale.
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::string withoutZeroFraction(const std::string& text) {
    if (text.find('.') == std::string::npos)
        return text;
    // "007.0" becomes "7", while "2.50" is no whole number and comes back unchanged.
    const auto whole = toWholeNumber(text);
    return whole ? std::to_string(*whole) : text;
}

}  // namespace zephlin
