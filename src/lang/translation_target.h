#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace zephlin {

// A window seen as a list of named controls whose texts can be read and set by property name.
// Properties are "Caption", "Hint" and "Text" (names matched without regard to letter case); texts
// are UTF-8 with line breaks as CR LF.
class TranslationTarget {
  public:
    virtual ~TranslationTarget() = default;

    virtual std::string windowName() const = 0;
    // The controls the window owns, in creation order.
    virtual size_t controlCount() const = 0;
    virtual std::string controlName(size_t index) const = 0;
    // The property's text; nothing when the control has no text property of that name.
    virtual std::optional<std::string> text(size_t index, const std::string& property) const = 0;
    // Sets the property; false when the control has no text property of that name.
    virtual bool setText(size_t index, const std::string& property, const std::string& value) = 0;
};

}  // namespace zephlin
