#include "maps/map_list.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <system_error>
#include <utility>

#include "base/base_texts.h"
#include "base/config_buffer.h"
#include "maps/maps_texts.h"
#include "util/file_io.h"
#include "util/letter_case.h"

namespace fs = std::filesystem;

namespace zephlin {

namespace {}  // namespace

std::vector<std::string> parseMapCycle(const std::string& bytes) {
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> entries;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            entries.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        entries.push_back(std::move(line));
    return entries;
}

std::string formatMapCycle(const std::vector<std::string>& entries) {
    std::string out;
    for (const auto& entry : entries) {
        out += entry;
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> listMapFiles(const std::string& mapsDir) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(toPath(mapsDir), ec);
    if (ec)
        return names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const std::string name = fromPath(it->path().filename());
        // A line break inside a name (possible on some file systems) would turn one entry into
        // several lines of the map cycle file, so such a name cannot be an entry.
        if (name.find_first_of("\r\n") != std::string::npos)
            continue;
        if (endsWithIgnoringCase(name, ".bsp"))
            names.push_back(name.substr(0, name.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string MapList::mapCyclePath() const {
    return m_paths.inGameDir("mapcycle.txt");
}

void MapList::load() {
    const std::string path = mapCyclePath();
    std::string bytes;
    Message error;
    if (!readFileBytes(path, bytes, &error)) {
        m_filledFor.clear();
        m_edited = false;
        m_diskPath = path;
        m_disk = signatureOf(path);
        m_keptOverDisk.clear();
        // A missing file is the usual case; anything else is named with its reason.
        if (nothingAt(path))
            m_dialogs.message(texts::kMapCycleMissing);
        else
            m_dialogs.error(texts::kReadFailed, {path, error});
        return;
    }
    replaceEntries(parseMapCycle(bytes));
    m_filledFor = path;
    m_edited = false;
    m_diskPath = path;
    m_disk = signatureOfBytes(path, bytes);
    m_keptOverDisk.clear();
}

std::string MapList::diskState() const {
    if (m_diskPath.empty())
        return {};
    const FileSignature now = signatureOf(m_diskPath, &m_disk);
    return std::to_string(now.size) + ':' + std::to_string(now.hash);
}

bool MapList::changedOnDisk() const {
    if (m_diskPath.empty() || m_diskPath != mapCyclePath())
        return false;
    return !signatureOf(m_diskPath, &m_disk).sameContent(m_disk);
}

void MapList::listAllMaps() {
    replaceEntries(listMapFiles(m_paths.inGameDir("maps\\")));
    m_filledFor = mapCyclePath();
    m_edited = true;
}

void MapList::replaceEntries(std::vector<std::string> entries) {
    // A stable sort puts each entry where a sorted insertion one by one would.
    if (m_sorted)
        std::stable_sort(entries.begin(), entries.end(), lessIgnoringCase);
    m_entries = std::move(entries);
    m_selected.assign(m_entries.size(), false);
}

void MapList::moveUp() {
    if (m_entries.empty() || m_selected.front())
        return;
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        if (!m_selected[i])
            continue;
        std::swap(m_entries[i], m_entries[i - 1]);
        std::vector<bool>::swap(m_selected[i], m_selected[i - 1]);
        m_edited = true;
    }
}

void MapList::moveDown() {
    if (m_entries.empty() || m_selected.back())
        return;
    for (std::size_t i = m_entries.size() - 1; i-- > 0;) {
        if (!m_selected[i])
            continue;
        std::swap(m_entries[i], m_entries[i + 1]);
        std::vector<bool>::swap(m_selected[i], m_selected[i + 1]);
        m_edited = true;
    }
}

void MapList::removeSelected() {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_selected[i])
            kept.push_back(std::move(m_entries[i]));
    }
    m_edited = m_edited || kept.size() != m_entries.size();
    m_entries = std::move(kept);
    m_selected.assign(m_entries.size(), false);
}

void MapList::setSorted(bool on) {
    m_sorted = on;
    if (!on)
        return;
    std::vector<std::size_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return lessIgnoringCase(m_entries[a], m_entries[b]);
    });
    for (std::size_t i = 0; i < order.size(); ++i) m_edited = m_edited || order[i] != i;
    std::vector<std::string> entries;
    std::vector<bool> selected;
    for (const std::size_t i : order) {
        entries.push_back(std::move(m_entries[i]));
        selected.push_back(m_selected[i]);
    }
    m_entries = std::move(entries);
    m_selected = std::move(selected);
}

void MapList::setSelection(std::vector<bool> selected) {
    selected.resize(m_entries.size(), false);
    m_selected = std::move(selected);
}

bool MapList::save() {
    if (!filled())
        return true;
    const std::string path = mapCyclePath();
    if (Message refusal = notAFileMessage(path); !refusal.empty()) {
        m_dialogs.error(refusal);
        return false;
    }
    if (changedOnDisk()) {
        // Someone else wrote the rotation since it was read. A list is one whole: what the user
        // did here (a new listing, moves, removals) cannot be laid over their order, so only a
        // list the user edited is written, and only when they keep it.
        const bool kept = !m_keptOverDisk.empty() && diskState() == m_keptOverDisk;
        if (!m_edited ||
            (!kept && !ConfigBuffer::keepMineAfterChangeOnDisk(m_dialogs, "mapcycle.txt"))) {
            load();
            return true;
        }
    }
    Message error;
    const std::string bytes = formatMapCycle(m_entries);
    if (!writeFileAtomic(path, bytes, &error)) {
        m_dialogs.error(texts::kSaveFailed, {path, error});
        return false;
    }
    m_edited = false;
    m_diskPath = path;
    m_disk = signatureOfBytes(path, bytes);
    m_keptOverDisk.clear();
    return true;
}

}  // namespace zephlin
