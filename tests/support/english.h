#pragma once

#include <string>
#include <vector>

#include "util/texts.h"

namespace zephlin::test {

// Messages and reports as a user of the built-in English reads them.
inline std::string english(const MessageArg& message) {
    return Texts()(message);
}

inline std::vector<std::string> english(const std::vector<MessageArg>& lines) {
    std::vector<std::string> out;
    for (const MessageArg& line : lines) out.push_back(english(line));
    return out;
}

inline std::vector<std::string> english(const std::vector<Message>& messages) {
    std::vector<std::string> out;
    for (const Message& message : messages) out.push_back(english(message));
    return out;
}

}  // namespace zephlin::test
