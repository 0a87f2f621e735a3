#pragma once

#include <string>

namespace zephlin {

// Letter case rules for names in files and folders: only ASCII letters fold, so that the result
// never depends on the machine's locale and other bytes keep their value.
std::string asciiLower(std::string text);
bool equalsIgnoringCase(const std::string& a, const std::string& b);
// Ascending order ignoring ASCII letter case; other bytes compare by value.
bool lessIgnoringCase(const std::string& a, const std::string& b);
bool endsWithIgnoringCase(const std::string& text, const std::string& ending);

}  // namespace zephlin
