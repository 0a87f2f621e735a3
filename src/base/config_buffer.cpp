#include "base/config_buffer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <set>

#include "base/base_texts.h"
#include "base/console_line.h"
#include "base/dialogs.h"
#include "util/file_io.h"
#include "util/file_signature.h"

namespace zephlin {

namespace {

constexpr std::uint32_t kNoSlot = 0xffffffffu;
constexpr size_t kLinesPerChain = 8;

// How long after its last write a file's stamp is trusted to show the next one: longer than the
// coarsest time a file system keeps (two seconds).
constexpr std::int64_t kSettledAfter = std::int64_t(3) * 1000000000;

std::int64_t nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// What a load empties: a binding of an empty key name, in either quoting.
bool isEmptyKeyBind(std::string_view line) {
    return line.find("bind \"\"") != std::string_view::npos ||
           line.find("bind ''") != std::string_view::npos;
}

// Whether the first line break of the bytes is a LF without a CR before it.
bool endsLinesWithBareLf(std::string_view bytes) {
    const size_t lf = bytes.find('\n');
    return lf != std::string_view::npos && (lf == 0 || bytes[lf - 1] != '\r');
}

// The line change() writes.
std::string commandLine(const std::string& name, const std::string& value) {
    return name + " \"" + (value.empty() ? std::string(" ") : value) + "\"";
}

bool isLineOfCommand(std::string_view line, std::string_view name) {
    return line.size() >= name.size() && line.compare(0, name.size(), name) == 0 &&
           (line.size() == name.size() || line[name.size()] == ' ');
}

std::uint64_t firstWordHash(std::string_view line) {
    const std::string_view word = line.substr(0, line.find(' '));
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// Splits console-file bytes into views of its lines (see splitConsoleLines). A line that holds a
// CR besides the one before its LF gets a copy without CRs in ownLines. Tells whether the lines,
// saved and loaded again, could come out different (a lone CR, a line starting with Ctrl-Z once
// its CRs are gone).
std::vector<std::string_view> splitLines(std::string_view bytes, std::deque<std::string>& ownLines,
                                         bool& reloadMayDiffer) {
    std::vector<std::string_view> lines;
    lines.reserve(size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 2);
    const char* const data = bytes.data();
    const size_t size = bytes.size();
    size_t start = 0;
    while (start < size) {
        if (data[start] == '\x1a')
            break;
        const void* lf = std::memchr(data + start, '\n', size - start);
        const size_t end = lf ? size_t(static_cast<const char*>(lf) - data) : size;
        size_t length = end - start;
        if (length > 0 && data[end - 1] == '\r')
            --length;  // the usual CR LF
        std::string_view line(data + start, length);
        if (line.find('\r') != std::string_view::npos) {
            std::string& own = ownLines.emplace_back(line);
            std::erase(own, '\r');
            line = own;
            reloadMayDiffer = true;
        }
        if (!line.empty() && line[0] == '\x1a')
            reloadMayDiffer = true;
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

ConfigBuffer::ConfigBuffer(const GamePaths& paths) : m_paths(paths) {}

std::vector<std::string> splitConsoleLines(const std::string& bytes) {
    std::deque<std::string> own;
    bool reloadMayDiffer = false;
    std::vector<std::string> lines;
    for (const std::string_view line : splitLines(bytes, own, reloadMayDiffer))
        lines.emplace_back(line);
    return lines;
}

bool ConfigBuffer::keepMineAfterChangeOnDisk(Dialogs& dialogs, const std::string& fileName) {
    return !dialogs.choose(Message(texts::kChangedOnDisk, {fileName}),
                           Message(texts::kChoiceReload), Message(texts::kChoiceKeepMine));
}

ConfigBuffer::ConflictHandler ConfigBuffer::askingUser(Dialogs& dialogs) {
    return [&dialogs](const std::string& path) {
        return keepMineAfterChangeOnDisk(dialogs, fromPath(toPath(path).filename()));
    };
}

Message ConfigBuffer::loadFailedMessage(const std::string& path, const Message& reason) {
    return Message(texts::kReadFailed, {path, reason});
}

const std::vector<std::string>& ConfigBuffer::lines() const {
    if (!m_linesValid) {
        m_lines.assign(m_slots.begin(), m_slots.end());
        m_linesValid = true;
    }
    return m_lines;
}

void ConfigBuffer::changed() {
    m_linesValid = false;
    m_matchesFile = false;
}

bool ConfigBuffer::stampOf(const std::string& path, FileStamp& stamp) {
#ifdef _WIN32
    (void)path;
    (void)stamp;
    return false;  // no stamp to trust: every load reads
#else
    struct stat st {};
    if (::stat(toPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp.device = std::uint64_t(st.st_dev);
    stamp.inode = std::uint64_t(st.st_ino);
    stamp.size = std::uint64_t(st.st_size);
    stamp.modified = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changed = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
#endif
}

bool ConfigBuffer::load() {
    const std::string path = m_paths.configPath();
    // Loading the file that the slots already hold, untouched on both sides, would give them
    // back as they are: a file written in the meantime has a new stamp (a replaced file a new
    // inode, a file written in place a new time of change) and is read again.
    FileStamp before;
    const bool stamped = stampOf(path, before);
    if (m_matchesFile && stamped && path == m_loadedPath && before == m_fileStamp)
        return true;
    std::string bytes;
    Message error;
    m_journal.clear();
    if (!readFileBytes(path, bytes, &error)) {
        m_loadedPath.clear();
        m_stampValid = false;
        if (m_onLoadFailure)
            m_onLoadFailure(loadFailedMessage(path, error));
        dropEmptyKeyBinds();
        return false;
    }
    m_bareLineFeeds = endsLinesWithBareLf(bytes);
    rememberDisk(path, bytes);
    loadBytes(std::move(bytes));
    m_loadedPath = path;
    // Trusted only when nothing wrote the file while it was read, and when it was last written
    // long enough ago: a file system keeps times to a clock tick (or even to seconds), so a
    // write in the same tick as the one that made this content could leave the stamp as it is.
    FileStamp after;
    m_stampValid = false;
    if (stamped && stampOf(path, after) && after == before &&
        nowNanoseconds() - after.modified > kSettledAfter) {
        m_fileStamp = after;
        m_matchesFile = true;
        m_stampValid = true;
    }
    return true;
}

void ConfigBuffer::rememberDisk(const std::string& path, const std::string& bytes) {
    (void)path;
    m_diskSize = bytes.size();
    m_diskHash = contentHash(bytes);
}

bool ConfigBuffer::changedOnDisk() const {
    if (m_loadedPath.empty())
        return false;
    FileStamp now;
    if (m_stampValid && stampOf(m_loadedPath, now) && now == m_fileStamp)
        return false;
    std::string bytes;
    if (!readFileBytes(m_loadedPath, bytes))
        return true;  // gone, or no longer a file
    return bytes.size() != m_diskSize || contentHash(bytes) != m_diskHash;
}

bool ConfigBuffer::mergeWithDisk(const std::string& path) {
    std::string fresh;
    Message error;
    bool gone = false;
    if (!readFileBytes(path, fresh, &error)) {
        if (!nothingAt(path)) {
            if (m_onSaveFailure)
                m_onSaveFailure(saveFailedMessage(path, error));
            return false;
        }
        gone = true;  // removed meanwhile: what was changed here goes into a new file
    }
    std::vector<Edit> journal = std::move(m_journal);
    m_journal.clear();
    if (!fresh.empty())
        m_bareLineFeeds = endsLinesWithBareLf(fresh);
    rememberDisk(path, fresh);
    loadBytes(std::move(fresh));
    // A command changed here conflicts when its lines changed on disk too, to something other
    // than what is written here.
    std::map<std::string, std::pair<std::vector<std::string>, std::string>> changedHere;
    for (const Edit& edit : journal) {
        if (edit.name.empty())
            continue;
        const auto it = changedHere.try_emplace(edit.name, edit.was, std::string()).first;
        it->second.second = commandLine(edit.name, edit.value);
    }
    std::set<std::string> conflicting;
    for (const auto& [name, wasAndMine] : changedHere) {
        if (gone)
            break;  // nothing of theirs to keep
        const std::vector<std::string> now = linesOf(name);
        if (now != wasAndMine.first && !(now.size() == 1 && now[0] == wasAndMine.second))
            conflicting.insert(name);
    }
    const bool keepMine = conflicting.empty() || !m_onConflict || m_onConflict(path);
    std::vector<Edit> kept;
    m_replaying = true;
    for (Edit& edit : journal) {
        if (edit.name.empty()) {
            const std::set<std::string_view> dropped(edit.dropped.begin(), edit.dropped.end());
            dropViews([&dropped](std::string_view line) { return dropped.count(line) != 0; });
        } else if (keepMine || conflicting.count(edit.name) == 0) {
            change(edit.name, edit.value);
        } else {
            continue;  // the disk's line stays
        }
        kept.push_back(std::move(edit));
    }
    m_replaying = false;
    m_journal = std::move(kept);
    return true;
}

bool ConfigBuffer::stampWritten(const std::string& path) {
#ifdef _WIN32
    (void)path;
    return false;
#else
    // The file just written gets the precise time as its time of change. A later write by
    // anyone else gets the file system's own (coarser) time, which differs from it: the stamp
    // then shows the change however soon it comes. A file system that cannot keep the precise
    // time gives nothing to trust.
    const std::int64_t now = nowNanoseconds();
    const struct timespec times[2] = {{0, UTIME_OMIT}, {now / 1000000000, now % 1000000000}};
    if (::utimensat(AT_FDCWD, toPath(path).c_str(), times, 0) != 0)
        return false;
    return stampOf(path, m_fileStamp) && m_fileStamp.modified == now;
#endif
}

void ConfigBuffer::loadText(std::string bytes) {
    m_journal.clear();
    m_stampValid = false;
    m_bareLineFeeds = endsLinesWithBareLf(bytes);
    loadBytes(std::move(bytes));
    m_loadedPath.clear();
}

void ConfigBuffer::loadBytes(std::string bytes) {
    // Built beside the old content, which the bytes may have been made from (see settle).
    auto loaded = std::make_unique<const std::string>(std::move(bytes));
    std::deque<std::string> ownLines;
    bool reloadMayDiffer = false;
    std::vector<std::string_view> lines = splitLines(*loaded, ownLines, reloadMayDiffer);
    // Most files hold no empty-key binding: one search of the bytes spares a pass over the lines.
    // A lone CR can join the pattern only once it is gone, so such files take the pass too.
    bool dropped = false;
    if (reloadMayDiffer || isEmptyKeyBind(*loaded)) {
        for (std::string_view& line : lines) {
            if (isEmptyKeyBind(line)) {
                line = {};
                dropped = true;
            }
        }
    }
    lines.emplace_back();  // the extent is one more than the lines read
    m_slots = std::move(lines);
    m_loaded = std::move(loaded);
    m_ownLines = std::move(ownLines);
    m_reloadMayDiffer = reloadMayDiffer;
    m_droppedOnLoad = dropped;
    m_holes = false;
    m_indexed = false;
    changed();
}

void ConfigBuffer::dropEmptyKeyBinds() {
    m_droppedOnLoad = dropViews(isEmptyKeyBind) > 0;
}

int ConfigBuffer::dropViews(const std::function<bool(std::string_view)>& matches, bool journal) {
    int dropped = 0;
    Edit* edit = nullptr;
    if (journal && !m_replaying)
        edit = &m_journal.emplace_back();
    for (std::string_view& line : m_slots) {
        if (!line.empty() && matches(line)) {
            if (edit)
                edit->dropped.emplace_back(line);
            line = {};
            ++dropped;
        }
    }
    if (edit && edit->dropped.empty())
        m_journal.pop_back();
    if (dropped > 0)
        m_holes = true;
    changed();
    return dropped;
}

int ConfigBuffer::dropLinesIf(const std::function<bool(const std::string&)>& matches) {
    return dropViews([&matches](std::string_view line) { return matches(std::string(line)); },
                     true);
}

void ConfigBuffer::dropLines(const std::string& text) {
    if (text.empty())
        return;
    // Every line lies in the loaded bytes or in a line of its own: where the text occurs in
    // neither, no line holds it, and one fast search spares a pass over every line.
    const auto holds = [&text](std::string_view bytes) {
        return bytes.find(text) != std::string_view::npos;
    };
    if (!(m_loaded && holds(*m_loaded)) &&
        std::none_of(m_ownLines.begin(), m_ownLines.end(), holds))
        return;
    dropViews([&text](std::string_view line) { return line.find(text) != std::string_view::npos; },
              true);
}

bool ConfigBuffer::isLineOf(const std::string& line, const std::string& name) {
    return isLineOfCommand(line, name);
}

void ConfigBuffer::buildIndex() const {
    // About eight lines a chain: a look-up compares a few more lines, and the table stays small
    // enough to build from the cache.
    size_t chains = 64;
    while (chains * kLinesPerChain < m_slots.size()) chains *= 2;
    m_chainHead.assign(chains, kNoSlot);
    m_chainTail.assign(chains, kNoSlot);
    m_nextInChain.assign(m_slots.size(), kNoSlot);
    m_indexed = true;
    for (size_t slot = 0; slot < m_slots.size(); ++slot) addToIndex(std::uint32_t(slot));
}

void ConfigBuffer::addToIndex(std::uint32_t slot) const {
    if (m_slots[slot].empty())
        return;
    const size_t chain = size_t(firstWordHash(m_slots[slot])) & (m_chainHead.size() - 1);
    if (m_chainTail[chain] == kNoSlot) {
        m_chainHead[chain] = slot;
    } else {
        m_nextInChain[m_chainTail[chain]] = slot;
    }
    m_chainTail[chain] = slot;
}

template <typename Visit>
void ConfigBuffer::forEachLineOf(const std::string& name, Visit visit) const {
    if (!m_indexed)
        buildIndex();
    const size_t chain = size_t(firstWordHash(name)) & (m_chainHead.size() - 1);
    for (std::uint32_t slot = m_chainHead[chain]; slot != kNoSlot; slot = m_nextInChain[slot]) {
        const std::string_view line = m_slots[slot];
        if (!line.empty() && isLineOfCommand(line, name) && !visit(slot))
            return;
    }
}

void ConfigBuffer::change(const std::string& name, const std::string& value) {
    if (!m_replaying) {
        // The lines the command had at the load: an earlier change of it knows them.
        const auto earlier = std::find_if(m_journal.rbegin(), m_journal.rend(),
                                          [&name](const Edit& edit) { return edit.name == name; });
        m_journal.push_back(
            {name, value, earlier != m_journal.rend() ? earlier->was : linesOf(name), {}});
    }
    m_slots.emplace_back();  // every call takes one more slot, whether or not it appends
    const std::string_view newLine = m_ownLines.emplace_back(commandLine(name, value));
    if (newLine.find_first_of("\r\n") != std::string_view::npos || newLine[0] == '\x1a' ||
        isEmptyKeyBind(newLine))
        m_reloadMayDiffer = true;
    if (m_indexed) {
        m_nextInChain.push_back(kNoSlot);
        if (m_slots.size() > 2 * kLinesPerChain * m_chainHead.size())
            m_indexed = false;  // grown well past its table: rebuilt on the look-up below
    }
    bool replaced = false;
    forEachLineOf(name, [&](std::uint32_t slot) {
        m_slots[slot] = newLine;
        replaced = true;
        return true;
    });
    if (!replaced) {
        m_slots.back() = newLine;
        addToIndex(std::uint32_t(m_slots.size() - 1));
    }
    changed();
}

std::string ConfigBuffer::readValue(const std::string& name) const {
    std::string value;
    forEachLineOf(name, [&](std::uint32_t slot) {
        value = consoleTokenAt(std::string(m_slots[slot]), name.size());
        return false;  // the first line of the command
    });
    return value;
}

std::vector<std::string> ConfigBuffer::linesOf(const std::string& name) const {
    std::vector<std::string> found;
    forEachLineOf(name, [&](std::uint32_t slot) {
        found.emplace_back(m_slots[slot]);
        return true;
    });
    return found;
}

std::string ConfigBuffer::serialized() const {
    size_t size = 0;
    for (const std::string_view line : m_slots) size += line.size() + 2;
    std::string out(size, '\0');
    char* to = out.data();
    const size_t last = m_slots.empty() ? 0 : m_slots.size() - 1;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const std::string_view line = m_slots[i];
        if (line.empty())
            continue;
        std::memcpy(to, line.data(), line.size());
        to += line.size();
        if (i != last) {
            if (!m_bareLineFeeds)
                *to++ = '\r';
            *to++ = '\n';
        }
    }
    out.resize(size_t(to - out.data()));
    return out;
}

void ConfigBuffer::settle() {
    if (m_reloadMayDiffer) {
        loadBytes(serialized());  // rare: exactly what a load of the written bytes gives
        return;
    }
    // Usually the only empty slots are those that changes took at the end: no line moves, and
    // the index stays as it is.
    if (!m_holes) {
        const auto firstEmpty = std::find_if(m_slots.begin(), m_slots.end(),
                                             [](std::string_view line) { return line.empty(); });
        if (std::all_of(firstEmpty, m_slots.end(),
                        [](std::string_view line) { return line.empty(); })) {
            m_slots.erase(firstEmpty, m_slots.end());
            m_slots.emplace_back();
            if (m_indexed)
                m_nextInChain.resize(m_slots.size(), kNoSlot);
            m_droppedOnLoad = false;
            changed();
            return;
        }
    }
    // The written bytes are the non-empty lines joined by CR LF; loading them gives just those.
    // The index follows the lines to their new slots instead of hashing them all again.
    std::vector<std::uint32_t> movedTo(m_indexed ? m_slots.size() : 0, kNoSlot);
    size_t kept = 0;
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (m_slots[slot].empty())
            continue;
        if (m_indexed)
            movedTo[slot] = std::uint32_t(kept);
        m_slots[kept++] = m_slots[slot];
    }
    m_slots.resize(kept);
    m_slots.emplace_back();
    if (m_indexed) {
        std::vector<std::uint32_t> next(m_slots.size(), kNoSlot);
        for (size_t chain = 0; chain < m_chainHead.size(); ++chain) {
            std::uint32_t head = kNoSlot, tail = kNoSlot;
            for (std::uint32_t slot = m_chainHead[chain]; slot != kNoSlot;
                 slot = m_nextInChain[slot]) {
                const std::uint32_t to = movedTo[slot];
                if (to == kNoSlot)
                    continue;  // an emptied line leaves its chain
                (tail == kNoSlot ? head : next[tail]) = to;
                tail = to;
            }
            m_chainHead[chain] = head;
            m_chainTail[chain] = tail;
        }
        m_nextInChain = std::move(next);
    }
    m_holes = false;
    m_droppedOnLoad = false;
    changed();
}

void ConfigBuffer::reportNotLoaded() {
    if (m_onSaveFailure) {
        m_onSaveFailure(
            saveFailedMessage(m_paths.configPath(), Message(texts::kNotReadSoNotWritten)));
    }
}

bool ConfigBuffer::save() {
    Message error;
    const std::string path = m_paths.configPath();
    if (m_loadedPath.empty() || m_loadedPath != path) {
        reportNotLoaded();
        return false;
    }
    if (Message refusal = notAFileMessage(path); !refusal.empty()) {
        if (m_onSaveFailure)
            m_onSaveFailure(refusal);
        return false;
    }
    // Someone else wrote the file since the load (the game at its exit, another window, an
    // editor): their lines stay, and what was changed here goes onto them.
    if (changedOnDisk() && !mergeWithDisk(path))
        return false;
    const std::string bytes = serialized();
    if (!writeFileAtomic(path, bytes, &error)) {
        if (m_onSaveFailure) {
            m_onSaveFailure(saveFailedMessage(path, error));
        }
        return false;
    }
    rememberDisk(path, bytes);
    m_journal.clear();
    // The file now holds what the buffer does: no need to read it back, nor at the next load
    // while its stamp stays the same.
    settle();
    m_stampValid = stampWritten(path);
    m_matchesFile = m_stampValid;
    if (m_onSaved)
        m_onSaved();
    return true;
}

}  // namespace zephlin
