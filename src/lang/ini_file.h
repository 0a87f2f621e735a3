#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "util/texts.h"

namespace zephlin {

// A sectioned key-value text file: "[Section]" headers and "key=value" lines. Section and key names
// match without regard to letter case; blanks around a value and one pair of enclosing quotes are
// dropped when it is read. Lines before the first section belong to no section and are kept as they
// are. Edits change the file's lines in memory; save() writes them back in one go. Look-ups and
// edits go through an index of sections and keys built once per load.
class IniFile {
  public:
    using Entry = std::pair<std::string, std::string>;

    // Reads the file. A missing file gives an empty one and counts as success; a file that exists
    // but cannot be read gives false with the reason in error.
    bool load(const std::string& path, Message* error = nullptr);
    // Takes the file's lines from bytes already in memory.
    void parse(std::string bytes);
    // The bytes save() writes.
    std::string bytes() const;
    // Writes the file through a temporary file renamed over it; a file that already holds these
    // bytes is left alone. Without flush the write is not waited for (see writeFileAtomic).
    bool save(const std::string& path, Message* error = nullptr, bool flush = true) const;

    // Every entry of the section, in file order, values as read (trimmed, unquoted).
    std::vector<Entry> section(const std::string& name) const;
    // The value of the first entry of that key in the section, or fallback when there is none.
    std::string read(const std::string& section, const std::string& key,
                     const std::string& fallback = {}) const;
    // Sets the key's value: an existing entry gets the new value in its place, a new one goes to
    // the end of its section, and a missing section is added at the end of the file.
    void write(const std::string& section, const std::string& key, const std::string& value);

  private:
    // The first occurrence of a section: its header line and the line new keys go after.
    struct SectionLines {
        size_t header;
        size_t last;
    };
    void buildIndex() const;
    void shiftFrom(size_t line);

    std::vector<std::string> m_lines;  // without line ends
    mutable bool m_indexed = false;
    // Keyed by the lower-case section name; entries by that, a line feed and the lower-case key.
    mutable std::unordered_map<std::string, SectionLines> m_sections;
    mutable std::unordered_map<std::string, size_t> m_entries;       // in a section's first part
    mutable std::unordered_map<std::string, size_t> m_laterEntries;  // in a repeated section
};

// Single operations on a file, each reading it afresh.
std::vector<IniFile::Entry> readIniSection(const std::string& path, const std::string& section);
std::string readIniString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& fallback);
bool writeIniString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value, Message* error = nullptr);

}  // namespace zephlin
