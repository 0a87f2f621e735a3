#include "lang/ini_file.h"

#include <optional>

#include "util/file_io.h"
#include "util/text.h"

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
    const std::string t = trimmed(line);
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    const size_t close = t.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return trimmed(t.substr(1, close - 1));
}

// Key and raw value when the line is an entry; comments and lines without "=" are not entries.
std::optional<IniFile::Entry> entryOf(const std::string& line) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    std::string key = trimmed(line.substr(0, eq));
    if (key.empty() || key[0] == ';')
        return std::nullopt;
    std::string value = trimmed(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return IniFile::Entry{std::move(key), std::move(value)};
}

}  // namespace

bool IniFile::load(const std::string& path, std::string* error) {
    m_lines.clear();
    if (!fileExists(path))
        return true;
    std::string bytes;
    if (!readFileBytes(path, bytes, error))
        return false;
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
        start = end + 1;
    }
    return true;
}

bool IniFile::save(const std::string& path, std::string* error) const {
    std::string bytes;
    for (const std::string& line : m_lines) bytes += line + "\r\n";
    return writeFileAtomic(path, bytes, error);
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

std::string IniFile::read(const std::string& section, const std::string& key,
                          const std::string& fallback) const {
    for (const Entry& entry : this->section(section)) {
        if (equalsIgnoringCase(entry.first, key))
            return entry.second;
    }
    return fallback;
}

void IniFile::write(const std::string& section, const std::string& key, const std::string& value) {
    const std::string line = key + "=" + value;
    bool inside = false;
    std::optional<size_t>
        lastOfSection;  // insertion point: after the section's last non-blank line
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto header = headerName(m_lines[i])) {
            if (inside)
                break;
            inside = equalsIgnoringCase(*header, section);
            if (inside)
                lastOfSection = i;
            continue;
        }
        if (!inside)
            continue;
        if (const auto entry = entryOf(m_lines[i]); entry && equalsIgnoringCase(entry->first, key)) {
            m_lines[i] = line;
            return;
        }
        if (!trimmed(m_lines[i]).empty())
            lastOfSection = i;
    }
    if (lastOfSection) {
        m_lines.insert(m_lines.begin() + std::ptrdiff_t(*lastOfSection + 1), line);
        return;
    }
    m_lines.push_back("[" + section + "]");
    m_lines.push_back(line);
}

std::vector<IniFile::Entry> readIniSection(const std::string& path, const std::string& section) {
    IniFile file;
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
                    const std::string& value, std::string* error) {
    IniFile file;
    if (!file.load(path, error))
        return false;
    file.write(section, key, value);
    return file.save(path, error);
}

}  // namespace zephlin
