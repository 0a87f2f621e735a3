#pragma once

#include <optional>
#include <string>

namespace zephlin {

// Reads a console value as a whole number: optional leading blanks, then an optional sign and
// decimal digits, or a hexadecimal number after "$", "x", "X", "0x" or "0X"; nothing may follow
// and the number must fit 32 bits. The game itself writes numbers as "120.000000", so a decimal
// number whose fraction is all zeros also counts. Anything else, "" included, gives nothing.
std::optional<int> toWholeNumber(const std::string& text);

// A value as the game reads a number: a whole number as above, or a decimal number such as
// "2.5", "-0.75" or ".5" (optional blanks and sign, digits with one point). Anything else gives
// nothing.
std::optional<double> toGameNumber(const std::string& text);

// A value the game wrote as "1.000000" is the whole number "1"; anything else is returned as
// it is. For values that are compared as text ("0", "1").
std::string withoutZeroFraction(const std::string& text);

}  // namespace zephlin
