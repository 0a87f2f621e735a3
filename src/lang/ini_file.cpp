/*
 * Keeps an INI file as a list of lines and changes single lines, so comments, blank lines and the
 * order of entries survive a load and a save. parse fills the list; read and write find their line
 * through an index of line numbers, built on first use and discarded by the next load or parse.
 * write keeps that index in step with the lines it adds, or marks it stale. section walks the
 * lines directly and needs no index. The free functions at the end load the file anew for each
 * call.
 */
#include "lang/ini_file.h"

#include <optional>

#include "util/file_io.h"
#include "util/letter_case.h"

namespace zephlin {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string trimmed(const std::string& s) {
    size_t first = 0, last = s.size();
    while (first < last && isBlank(s[first])) ++first;
    while (last > first && isBlank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

// The section name when the line is a header, nothing otherwise.
std::optional<std::string> headerName(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] != '[')
        return std::nullopt;  // most lines: no copy made
    const std::string t = trimmed(line);
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    // The name ends at the first "]"; whatever follows on the line is ignored.
    const size_t close = t.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return trimmed(t.substr(1, close - 1));
}

// Key and raw value when the line is an entry; comments and lines without "=" are not entries.
std::optional<IniFile::Entry> entryOf(const std::string& line) {
    // Only the first "=" separates, so "a=b=c" gives the key "a" and the value "b=c".
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    std::string key = trimmed(line.substr(0, eq));
    if (key.empty() || key[0] == ';')
        return std::nullopt;
    std::string value = trimmed(line.substr(eq + 1));
    // One pair of matching quotes is removed, which keeps blanks inside them. The size check stops
    // a lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return IniFile::Entry{std::move(key), std::move(value)};
}

// Index key, lowered so that lookups ignore ASCII case. Lines are split at "\n", so none read from
// a file contains the separator, and "ab" + "c" cannot collide with "a" + "bc".
std::string entryKey(const std::string& section, const std::string& key) {
    return asciiLower(section) + '\n' + asciiLower(key);
}

}  // namespace

bool IniFile::load(const std::string& path, Message* error) {
    m_lines.clear();
    // The index holds positions in m_lines, so it must go whenever the lines do, even if the read
    // below fails.
    m_indexed = false;
    // A missing file counts as an empty one, which lets a first write create it.
    if (!fileExists(path))
        return true;
    std::string bytes;
    if (!readFileBytes(path, bytes, error))
        return false;
    parse(std::move(bytes));
    return true;
}

void IniFile::parse(std::string bytes) {
    m_lines.clear();
    m_indexed = false;
    // With the UTF-8 byte order mark left in place, a header on the first line would not start
    // with "[" and would be missed.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_lines.push_back(std::move(line));
        // For a last line without a newline, end is the size, so start passes it and the loop
        // stops. A final newline adds no empty line.
        start = end + 1;
    }
}

// Every line gets CRLF, whichever ending parse removed.
std::string IniFile::bytes() const {
    std::string bytes;
    for (const std::string& line : m_lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

bool IniFile::save(const std::string& path, Message* error, bool flush) const {
    return writeFileAtomicIfChanged(path, bytes(), error, flush);
}

std::vector<IniFile::Entry> IniFile::section(const std::string& name) const {
    std::vector<Entry> entries;
    bool inside = false;
    for (const std::string& line : m_lines) {
        if (const auto header = headerName(line)) {
            inside = equalsIgnoringCase(*header, name);  // a section may appear more than once
            continue;
        }
        if (inside) {
            if (auto entry = entryOf(line))
                entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

// Records where each section's first part begins and ends, and where each key stands. Keys of a
// repeated section go into m_laterEntries, because write changes or adds keys only in the first
// part. Lines before the first header belong to no section and are skipped.
void IniFile::buildIndex() const {
    m_sections.clear();
    m_entries.clear();
    m_laterEntries.clear();
    std::string section;
    bool inSection = false, firstPart = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const std::string& line = m_lines[i];
        if (const auto header = headerName(line)) {
            section = asciiLower(*header);
            inSection = true;
            // try_emplace inserts only for a name not met before, so its result tells the first
            // part from a repeat.
            firstPart = m_sections.try_emplace(section, SectionLines{i, i}).second;
            continue;
        }
        if (!inSection)
            continue;
        if (firstPart && line.find_first_not_of(" \t") != std::string::npos)
            m_sections[section].last = i;  // new keys go after the part's last non-blank line
        if (const auto entry = entryOf(line)) {
            // The first of duplicate keys wins, since try_emplace leaves an existing position
            // alone.
            const std::string key = section + '\n' + asciiLower(entry->first);
            (firstPart ? m_entries : m_laterEntries).try_emplace(key, i);
        }
    }
    m_indexed = true;
}

// Moves every stored position at or after a newly inserted line down by one. Call it before
// storing the new line's own position, which would otherwise be shifted too.
void IniFile::shiftFrom(size_t line) {
    for (auto& [name, lines] : m_sections) {
        if (lines.header >= line)
            ++lines.header;
        if (lines.last >= line)
            ++lines.last;
    }
    for (auto* entries : {&m_entries, &m_laterEntries}) {
        for (auto& [key, at] : *entries) {
            if (at >= line)
                ++at;
        }
    }
}

std::string IniFile::read(const std::string& section, const std::string& key,
                          const std::string& fallback) const {
    if (!m_indexed)
        buildIndex();
    const std::string full = entryKey(section, key);
    auto found = m_entries.find(full);
    if (found == m_entries.end()) {
        // A key in the section's first part takes precedence; later parts are searched only when
        // it is missing there.
        found = m_laterEntries.find(full);
        if (found == m_laterEntries.end())
            return fallback;
    }
    // buildIndex stores only lines that entryOf accepted, so parsing such a line again gives a
    // value.
    return entryOf(m_lines[found->second])->second;
}

void IniFile::write(const std::string& section, const std::string& key, const std::string& value) {
    if (!m_indexed)
        buildIndex();
    std::string line = key + "=" + value;
    const std::string full = entryKey(section, key);
    if (const auto found = m_entries.find(full); found != m_entries.end()) {
        // The line count stays the same, so the index remains valid.
        m_lines[found->second] = std::move(line);
        return;
    }
    if (const auto part = m_sections.find(asciiLower(section)); part != m_sections.end()) {
        const size_t at = part->second.last + 1;
        m_lines.insert(m_lines.begin() + std::ptrdiff_t(at), std::move(line));
        shiftFrom(at);
        part->second.last = at;
        m_entries[full] = at;
        return;
    }
    // The header as it will be read back; a name with blanks around it reads trimmed.
    const std::string header = "[" + section + "]";
    const std::string name = asciiLower(*headerName(header));
    // Both positions are taken before the lines are appended: in a file of 10 lines the header
    // becomes 10 and the entry 11.
    if (m_sections.try_emplace(name, SectionLines{m_lines.size(), m_lines.size() + 1}).second)
        m_entries[name + '\n' + asciiLower(key)] = m_lines.size() + 1;
    else
        m_indexed = false;  // a second part of a section after all: index afresh when needed
    m_lines.push_back(header);
    m_lines.push_back(std::move(line));
}

std::vector<IniFile::Entry> readIniSection(const std::string& path, const std::string& section) {
    IniFile file;
    // The result can be ignored: a failed load leaves no lines, so the section comes back empty.
    file.load(path);
    return file.section(section);
}

std::string readIniString(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& fallback) {
    IniFile file;
    if (!file.load(path))
        return fallback;
    return file.read(section, key, fallback);
}

bool writeIniString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value, Message* error) {
    IniFile file;
    // Stopping here keeps a file that exists but cannot be read from being replaced by one holding
    // just this entry.
    if (!file.load(path, error))
        return false;
    file.write(section, key, value);
    return file.save(path, error);
}

}  // namespace zephlin
