#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zephlin {

// A sectioned key-value text file: "[Section]" headers and "key=value" lines. Section and key names
// match without regard to letter case; blanks around a value and one pair of enclosing quotes are
// dropped when it is read. Lines before the first section belong to no section and are kept as they
// are. Edits change the file's lines in memory; save() writes them back in one go.
class IniFile {
  public:
    using Entry = std::pair<std::string, std::string>;

    // Reads the file. A missing file gives an empty one and counts as success; a file that exists
    // but cannot be read gives false with the reason in error.
    bool load(const std::string& path, std::string* error = nullptr);
    // Writes the file through a temporary file renamed over it.
    bool save(const std::string& path, std::string* error = nullptr) const;

    // Every entry of the section, in file order, values as read (trimmed, unquoted).
    std::vector<Entry> section(const std::string& name) const;
    // The value of the first entry of that key in the section, or fallback when there is none.
    std::string read(const std::string& section, const std::string& key,
                     const std::string& fallback = {}) const;
    // Sets the key's value: an existing entry gets the new value in its place, a new one goes to
    // the end of its section, and a missing section is added at the end of the file.
    void write(const std::string& section, const std::string& key, const std::string& value);

  private:
    std::vector<std::string> m_lines;  // without line ends
};

// Single operations on a file, each reading it afresh.
std::vector<IniFile::Entry> readIniSection(const std::string& path, const std::string& section);
std::string readIniString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& fallback);
bool writeIniString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value, std::string* error = nullptr);

}  // namespace zephlin
