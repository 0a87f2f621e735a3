#include "skins/install_record.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "base/dialogs.h"
#include "base/instance_lock.h"
#include "skins/install_texts.h"
#include "util/file_io.h"
#include "util/sha256.h"

namespace zephlin {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordFile = "record.txt";
constexpr const char* kObjectsFolder = "objects";
constexpr const char* kFirstLine = "zephlin-installs 1";

const char* stageName(InstallRecord::Stage stage) {
    switch (stage) {
        case InstallRecord::Stage::Installing:
            return "installing";
        case InstallRecord::Stage::Installed:
            return "installed";
        case InstallRecord::Stage::Removing:
            return "removing";
    }
    return "";
}

std::optional<InstallRecord::Stage> stageFrom(const std::string& name) {
    for (auto stage : {InstallRecord::Stage::Installing, InstallRecord::Stage::Installed,
                       InstallRecord::Stage::Removing})
        if (name == stageName(stage))
            return stage;
    return std::nullopt;
}

// Fields are separated by tabs; a tab, line break or backslash inside one is escaped.
std::string escaped(const std::string& field) {
    std::string out;
    for (char c : field) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

bool isDigest(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<std::uint64_t> numberFrom(const std::string& text) {
    if (text.empty() || text.size() > 19 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoull(text);
}

// The install's entry for place, or null.
InstallRecord::File* fileAt(InstallRecord::Install& install, const std::string& place) {
    for (InstallRecord::File& file : install.files)
        if (file.place == place)
            return &file;
    return nullptr;
}

bool fail(Message* error, Message reason) {
    if (error)
        *error = std::move(reason);
    return false;
}

}  // namespace

InstallRecord::InstallRecord(std::string folder, std::string gameDir)
    : m_folder(std::move(folder)), m_gameDir(std::move(gameDir)) {}

std::string InstallRecord::pathOf(const std::string& place) const {
    // Places keep "/"; the path is shown to the user, so it takes the system's separators.
    return fromPath((toPath(m_gameDir) / toPath(place)).make_preferred());
}

std::string InstallRecord::objectPath(const std::string& digest) const {
    return fromPath(toPath(m_folder) / kObjectsFolder / digest);
}

const InstallRecord::Install* InstallRecord::find(std::uint64_t id) const {
    for (const Install& install : m_installs)
        if (install.id == id)
            return &install;
    return nullptr;
}

InstallRecord::Install* InstallRecord::findMutable(std::uint64_t id) {
    return const_cast<Install*>(find(id));
}

bool InstallRecord::load(Message* error) {
    const std::string path = fromPath(toPath(m_folder) / kRecordFile);
    std::string bytes;
    if (!fs::exists(toPath(path))) {
        m_installs.clear();
        m_nextId = 1;
        return true;
    }
    Message reason;
    if (!readFileBytes(path, bytes, &reason))
        return fail(error, Message(texts::kRecordUnreadable, {path, reason}));

    std::vector<Install> installs;
    std::uint64_t nextId = 1;
    std::istringstream in(bytes);
    std::string line;
    int number = 0;
    auto damaged = [&] { return fail(error, Message(texts::kRecordDamaged, {path, number})); };
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) {
            if (line != kFirstLine)
                return damaged();
            continue;
        }
        if (line.empty())
            continue;
        const std::vector<std::string> f = fieldsOf(line);
        if (f[0] == "install" && f.size() == 5) {
            const auto id = numberFrom(f[1]);
            const auto stage = stageFrom(f[2]);
            const auto time = numberFrom(f[3]);
            if (!id || !stage || !time ||
                std::any_of(installs.begin(), installs.end(),
                            [&](const Install& i) { return i.id == *id; }))
                return damaged();
            installs.push_back({*id, f[4], static_cast<std::int64_t>(*time), *stage, {}});
            nextId = std::max(nextId, *id + 1);
        } else if (f[0] == "file" && f.size() == 4 && !installs.empty() && !f[1].empty() &&
                   isDigest(f[2]) && (f[3].empty() || isDigest(f[3]))) {
            installs.back().files.push_back({f[1], f[2], f[3]});
        } else {
            return damaged();
        }
    }
    if (number == 0)
        return damaged();
    m_installs = std::move(installs);
    m_nextId = nextId;
    return true;
}

bool InstallRecord::save(Message* error) {
    std::string text = std::string(kFirstLine) + "\n";
    for (const Install& install : m_installs) {
        text += "install\t" + std::to_string(install.id) + "\t" + stageName(install.stage) + "\t" +
                std::to_string(install.time) + "\t" + escaped(install.skin) + "\n";
        for (const File& file : install.files)
            text +=
                "file\t" + escaped(file.place) + "\t" + file.written + "\t" + file.previous + "\n";
    }
    std::error_code ec;
    fs::create_directories(toPath(m_folder), ec);
    const std::string path = fromPath(toPath(m_folder) / kRecordFile);
    Message reason;
    if (!writeFileAtomic(path, text, &reason))
        return fail(error, saveFailedMessage(path, reason));
    return true;
}

bool InstallRecord::keepCopy(const std::string& path, const std::string& digest, Message* error) {
    const std::string copy = objectPath(digest);
    if (fileDigest(copy) == digest)
        return true;
    std::error_code ec;
    fs::create_directories(toPath(copy).parent_path(), ec);
    AtomicFileWriter writer(copy);
    Message reason;
    if (!writer.open(&reason) || !writer.copyFrom(path, &reason) || !writer.commit(&reason))
        return fail(error, saveFailedMessage(copy, reason));
    return true;
}

std::optional<std::uint64_t> InstallRecord::begin(
    const std::string& skin, std::int64_t time,
    const std::vector<std::pair<std::string, std::string>>& written, Message* error) {
    Install install{m_nextId, skin, time, Stage::Installing, {}};
    for (const auto& [place, digest] : written) {
        const std::string path = pathOf(place);
        std::string previous;
        if (fileExists(path)) {
            previous = fileDigest(path);
            if (previous.empty() || !keepCopy(path, previous, error))
                return std::nullopt;
        }
        install.files.push_back({place, digest, previous});
    }
    m_installs.push_back(std::move(install));
    if (!save(error)) {
        m_installs.pop_back();
        return std::nullopt;
    }
    return m_nextId++;
}

bool InstallRecord::finish(std::uint64_t id, Message* error) {
    Install* install = findMutable(id);
    if (!install)
        return true;
    install->stage = Stage::Installed;
    return save(error);
}

bool InstallRecord::finish(std::uint64_t id, const std::vector<std::string>& published,
                           Message* error) {
    Install* install = findMutable(id);
    if (!install)
        return true;
    auto& files = install->files;
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&](const File& f) {
                                   return std::find(published.begin(), published.end(), f.place) ==
                                          published.end();
                               }),
                files.end());
    if (files.empty()) {
        m_installs.erase(m_installs.begin() + (install - m_installs.data()));
        if (!save(error))
            return false;
        dropUnusedCopies();
        return true;
    }
    return finish(id, error);
}

bool InstallRecord::putBack(const std::string& place, const std::string& previous, Message* error) {
    const std::string path = pathOf(place);
    Message reason;
    if (previous.empty()) {
        std::error_code ec;
        if (fs::remove(toPath(path), ec) || !ec)
            return true;
        return fail(error, Message(texts::kRecordPutBackFailed, {path, systemReason(ec)}));
    }
    const std::string copy = objectPath(previous);
    if (fileDigest(copy) != previous)
        return fail(error, Message(texts::kRecordPutBackFailed,
                                   {path, Message(texts::kRecordCopyMissing)}));
    AtomicFileWriter writer(path);
    if (!writer.open(&reason) || !writer.copyFrom(copy, &reason) || !writer.commit(&reason))
        return fail(error, Message(texts::kRecordPutBackFailed, {path, reason}));
    return true;
}

bool InstallRecord::rollBack(std::uint64_t id, Message* error) {
    const Install* install = find(id);
    if (!install)
        return true;
    for (const File& file : install->files)
        if (fileDigest(pathOf(file.place)) == file.written &&
            !putBack(file.place, file.previous, error))
            return false;
    m_installs.erase(m_installs.begin() + (install - m_installs.data()));
    if (!save(error))
        return false;
    dropUnusedCopies();
    return true;
}

bool InstallRecord::recover(Message* error) {
    std::vector<std::uint64_t> underWay, removing;
    for (const Install& install : m_installs) {
        if (install.stage == Stage::Installing)
            underWay.push_back(install.id);
        else if (install.stage == Stage::Removing)
            removing.push_back(install.id);
    }
    // The newest first, so that each one finds the files as it left them.
    for (auto it = underWay.rbegin(); it != underWay.rend(); ++it)
        if (!rollBack(*it, error))
            return false;
    for (std::uint64_t id : removing) {
        // A removal goes on where it stopped; files it already put back count as changed since
        // and stay as they are now.
        if (!remove(planRemoval(id), false, error))
            return false;
    }
    return true;
}

InstallRecord::FileOwner InstallRecord::ownerOf(const std::string& place) const {
    for (auto it = m_installs.rbegin(); it != m_installs.rend(); ++it) {
        if (it->stage != Stage::Installed)
            continue;
        for (const File& file : it->files) {
            if (file.place != place)
                continue;
            const bool same = fileDigest(pathOf(place)) == file.written;
            return {same ? FileState::Installed : FileState::ChangedOutside, &*it};
        }
    }
    return {};
}

InstallRecord::RemovalPlan InstallRecord::planRemoval(std::uint64_t id) const {
    RemovalPlan plan;
    plan.id = id;
    const Install* install = find(id);
    if (!install)
        return plan;
    for (const File& file : install->files) {
        const Install* later = nullptr;
        for (const Install* next = install + 1; next != m_installs.data() + m_installs.size();
             ++next)
            for (const File& other : next->files)
                if (other.place == file.place)
                    later = next;
        if (later) {
            plan.coveredByLater.emplace_back(file.place, later->id);
        } else if (fileDigest(pathOf(file.place)) != file.written) {
            plan.changedOutside.push_back(file.place);
        } else {
            plan.restored.push_back(file.place);
        }
    }
    return plan;
}

bool InstallRecord::remove(const RemovalPlan& plan, bool overwriteChanged, Message* error) {
    Install* install = findMutable(plan.id);
    if (!install)
        return true;
    if (install->stage != Stage::Removing) {
        install->stage = Stage::Removing;
        if (!save(error))
            return false;
    }
    std::vector<std::string> toPutBack = plan.restored;
    if (overwriteChanged)
        toPutBack.insert(toPutBack.end(), plan.changedOutside.begin(), plan.changedOutside.end());
    for (const std::string& place : toPutBack) {
        const File* file = fileAt(*install, place);
        if (file && !putBack(place, file->previous, error))
            return false;
    }
    // The later installation that covers a file now stands on what this one replaced.
    for (const auto& covered : plan.coveredByLater) {
        const File* mine = fileAt(*install, covered.first);
        if (!mine)
            continue;
        // The first later installation that wrote the file replaced this one's bytes.
        for (Install* next = install + 1; next != m_installs.data() + m_installs.size(); ++next) {
            if (File* theirs = fileAt(*next, covered.first)) {
                theirs->previous = mine->previous;
                break;
            }
        }
    }
    m_installs.erase(m_installs.begin() + (install - m_installs.data()));
    if (!save(error))
        return false;
    dropUnusedCopies();
    return true;
}

void InstallRecord::dropUnusedCopies() {
    std::set<std::string> used;
    for (const Install& install : m_installs)
        for (const File& file : install.files)
            if (!file.previous.empty())
                used.insert(file.previous);
    std::error_code ec;
    for (fs::directory_iterator it(toPath(m_folder) / kObjectsFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = fromPath(it->path().filename());
        if (isDigest(name) && !used.count(name))
            fs::remove(it->path(), ec);
    }
}

std::string installRecordFolder(const GamePaths& paths) {
    return fromPath(toPath(paths.inProgramDir("installs")) / gameFolderKey(paths.gameDir));
}

std::optional<InstallRecord> loadInstallRecord(const GamePaths& paths, Dialogs& dialogs) {
    InstallRecord record(installRecordFolder(paths), paths.gameDir);
    Message error;
    if (!record.load(&error)) {
        dialogs.error(error);
        return std::nullopt;
    }
    return record;
}

void recoverInstalls(const GamePaths& paths, Dialogs& dialogs) {
    Message error;
    if (auto record = loadInstallRecord(paths, dialogs); record && !record->recover(&error))
        dialogs.error(error);
}

std::string recordedPlace(const std::string& nativeRelative) {
    std::string place = nativeRelative;
    if (separator() != "/")
        std::replace(place.begin(), place.end(), separator()[0], '/');
    return place;
}

RecordingJournal::RecordingJournal(std::string recordFolder, std::string gameDir, std::string skin,
                                   std::int64_t time)
    : m_record(std::move(recordFolder), std::move(gameDir))
    , m_skin(std::move(skin))
    , m_time(time) {}

bool RecordingJournal::beforePublish(const std::vector<std::pair<std::string, std::string>>& files,
                                     Message& reason) {
    if (!m_record.load(&reason))
        return false;
    // A file that gets the bytes it has already is not changed, and keeps its owner.
    std::vector<std::pair<std::string, std::string>> places;
    for (const auto& [place, digest] : files) {
        const std::string recorded = recordedPlace(place);
        if (fileDigest(m_record.pathOf(recorded)) != digest)
            places.emplace_back(recorded, digest);
    }
    if (places.empty())
        return true;
    m_id = m_record.begin(m_skin, m_time, places, &reason);
    return m_id.has_value();
}

void RecordingJournal::afterPublish(const std::vector<std::string>& published) {
    if (!m_id)
        return;
    std::vector<std::string> places;
    for (const std::string& place : published) places.push_back(recordedPlace(place));
    m_record.finish(*m_id, places, &m_failure);
}

}  // namespace zephlin
