#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/texts.h"

namespace zephlin {

// A number as the language writes it: value rounded to the given count of decimals, with the
// language's decimal separator. A whole number is a plain value.
MessageArg decimalNumber(double value, int decimals);
// "350 KB", "1.5 MB": whole kilobytes below a megabyte, one decimal above; bytes below 1 KB.
Message byteSize(std::uint64_t bytes);
// "12.5 KB/s".
Message transferRate(double bytesPerSecond);
// "a", "a and b", "a, b and c" in the language's list form; empty for no items.
MessageArg listOf(const std::vector<MessageArg>& items);

// The decimal separator of the current language ("." or ",").
std::string decimalSeparator(const Texts& texts);
// A number as a console file writes it ("120.000000", "1.50") as a number box shows it: no
// trailing zeros of the fraction, the language's separator ("120", "1,5"). Any other text is
// shown as it is.
std::string numberOnScreen(const std::string& fileText, const Texts& texts);
// What the user typed in a number box, in the form a console file takes: the language's
// separator back to the game's dot.
std::string numberForFile(const std::string& shown, const Texts& texts);

}  // namespace zephlin
