/*
 * Turns numbers, sizes and lists into messages, and converts numbers between a console file's form
 * and the language's. The message builders only nest declared texts and values, so the language is
 * chosen later, when Texts renders them. numberOnScreen and numberForFile take a Texts and give
 * finished strings; both depend on the same decimal pattern as decimalNumber.
 */
#include "util/numbers.h"

#include <cmath>
#include <cstdio>

#include "util/form_texts.h"

namespace zephlin {

MessageArg decimalNumber(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : decimals, value);
    const std::string text = buf;
    const size_t dot = text.find('.');
    if (dot == std::string::npos)
        return text;
    return Message(texts::kDecimalNumber, {text.substr(0, dot), text.substr(dot + 1)});
}

Message byteSize(std::uint64_t bytes) {
    constexpr std::uint64_t kKb = 1024, kMb = kKb * 1024, kGb = kMb * 1024;
    if (bytes < kKb)
        return Message(texts::kBytes, {std::to_string(bytes)});
    // Adding half a kilobyte before the integer division rounds to the nearest: 1535 bytes give 1
    // KB, 1536 give 2 KB.
    if (bytes < kMb)
        return Message(texts::kKilobytes, {std::to_string((bytes + kKb / 2) / kKb)});
    if (bytes < kGb)
        return Message(texts::kMegabytes, {decimalNumber(double(bytes) / double(kMb), 1)});
    return Message(texts::kGigabytes, {decimalNumber(double(bytes) / double(kGb), 1)});
}

Message transferRate(double bytesPerSecond) {
    // The comparison also fails for NaN, so that shows as zero, like a negative rate.
    return Message(texts::kKilobytesPerSecond,
                   {decimalNumber(bytesPerSecond > 0 ? bytesPerSecond / 1024.0 : 0.0, 1)});
}

MessageArg listOf(const std::vector<MessageArg>& items) {
    if (items.empty())
        return {};
    if (items.size() == 1)
        return items.front();
    // Built from the end: "b and c" comes first, then each earlier item is put before it, giving
    // "a, b and c". The loop starts at the third item from the end.
    MessageArg list = Message(texts::kListLastTwo, {items[items.size() - 2], items.back()});
    for (size_t i = items.size() - 2; i-- > 0;)
        list = Message(texts::kListOthers, {items[i], list});
    return list;
}

std::string decimalSeparator(const Texts& texts) {
    return texts(texts::kDecimalNumber, {"", ""});
}

namespace {

// Sign, digits, then at most one dot and digits: the form the game writes numbers in.
bool isGameNumber(const std::string& text) {
    size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    bool digits = false, dot = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digits = true;
        else if (text[i] == '.' && !dot)
            dot = true;
        else
            return false;
    }
    // At least one digit is required, so a lone sign or dot is no number, while ".5" and "5." are.
    return digits;
}

}  // namespace

std::string numberOnScreen(const std::string& fileText, const Texts& texts) {
    if (!isGameNumber(fileText))
        return fileText;
    const size_t dot = fileText.find('.');
    // Without a dot nothing is trimmed, so the zeros of "100" stay.
    if (dot == std::string::npos)
        return fileText;
    std::string whole = fileText.substr(0, dot), fraction = fileText.substr(dot + 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // ".5" becomes "0.5" and "-.5" becomes "-0.5", before the separator is put in.
    if (whole.empty() || whole == "-" || whole == "+")
        whole += '0';
    return fraction.empty() ? whole : texts(texts::kDecimalNumber, {whole, fraction});
}

std::string numberForFile(const std::string& shown, const Texts& texts) {
    const std::string separator = decimalSeparator(texts);
    std::string out = shown;
    // The loop below needs both tests: an empty separator matches everywhere, and a dot replaced
    // by a dot would be found again at the same place forever.
    if (separator.empty() || separator == ".")
        return out;
    for (size_t at = out.find(separator); at != std::string::npos; at = out.find(separator, at))
        out.replace(at, separator.size(), ".");
    return out;
}

}  // namespace zephlin
