#include "base/program_dir.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#elif defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "util/file_io.h"

namespace fs = std::filesystem;

namespace zephlin {

std::string chooseProgramDir(const std::string& zepPath, const std::string& perUserDir) {
    std::string dir = zepPath.empty() ? perUserDir : zepPath;
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

namespace {

// What the program folder remembers of each shipped file it holds: the shipped file's size and
// time when it was last seen, and the copy's size and time when it was made. A copy whose size
// and time are still those it was made with is one the user has not changed.
struct Seeded {
    long long shippedSize = -1, shippedTime = 0;
    long long copySize = -1, copyTime = 0;
};
constexpr const char* kSeededList = ".zephlin-seeded";

bool stampOf(const fs::path& file, long long& size, long long& time) {
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    if (ec)
        return false;
    const auto written = fs::last_write_time(file, ec);
    if (ec)
        return false;
    size = static_cast<long long>(bytes);
    time = static_cast<long long>(written.time_since_epoch().count());
    return true;
}

std::map<std::string, Seeded> readSeededList(const fs::path& file) {
    std::map<std::string, Seeded> list;
    std::string bytes;
    if (!readFileBytes(fromPath(file), bytes))
        return list;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        Seeded s;
        std::istringstream numbers(line.substr(tab + 1));
        if (numbers >> s.shippedSize >> s.shippedTime >> s.copySize >> s.copyTime)
            list[line.substr(0, tab)] = s;
    }
    return list;
}

std::string seededListText(const std::map<std::string, Seeded>& list) {
    std::string text;
    for (const auto& [name, s] : list) {
        text += name + '\t' + std::to_string(s.shippedSize) + ' ' + std::to_string(s.shippedTime) +
                ' ' + std::to_string(s.copySize) + ' ' + std::to_string(s.copyTime) + '\n';
    }
    return text;
}

bool sameBytes(const fs::path& a, const fs::path& b) {
    std::string x, y;
    return readFileBytes(fromPath(a), x) && readFileBytes(fromPath(b), y) && x == y;
}

}  // namespace

int seedProgramDir(const std::string& shippedDir, const std::string& programDir,
                   const std::vector<std::string>& except) {
    std::error_code ec;
    const fs::path from = toPath(shippedDir);
    const fs::path to = toPath(programDir);
    fs::create_directories(to, ec);
    if (!fs::is_directory(from, ec) || fs::equivalent(from, to, ec))
        return 0;
    const fs::path listFile = to / kSeededList;
    std::map<std::string, Seeded> list = readSeededList(listFile);
    int copied = 0;
    fs::path madeFolder;  // made only when the walk moves on to another folder
    std::vector<fs::path> left;
    for (const std::string& name : except) left.push_back(from / toPath(name));
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        // One file that cannot be copied must not stop the others.
        std::error_code fileEc;
        if (it.depth() == 0 && std::find(left.begin(), left.end(), it->path()) != left.end()) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(fileEc))
            continue;
        // Lexically: the walk's paths all start with from, and resolving each one would cost
        // a look-up per folder of its path on every start.
        const fs::path relative = it->path().lexically_relative(from);
        const fs::path target = to / relative;
        Seeded shipped;
        if (!stampOf(it->path(), shipped.shippedSize, shipped.shippedTime))
            continue;
        const std::string name = relative.generic_string();
        const auto known = list.find(name);
        if (known != list.end() && known->second.shippedSize == shipped.shippedSize &&
            known->second.shippedTime == shipped.shippedTime)
            continue;  // the usual start: nothing shipped has changed
        if (target.parent_path() != madeFolder) {
            madeFolder = target.parent_path();
            fs::create_directories(madeFolder, fileEc);
        }
        Seeded& entry = list[name];
        if (fs::copy_file(it->path(), target, fs::copy_options::skip_existing, fileEc)) {
            ++copied;
        } else if (fs::is_regular_file(target, fileEc)) {
            // A newer version shipped this file. The user's copy is replaced only when it is
            // still as it was made: the one they changed stays theirs. A copy made before the
            // folder kept this record is taken as made when it equals what is shipped now.
            long long size = 0, time = 0;
            const bool haveStamp = stampOf(target, size, time);
            const bool untouched =
                known != list.end() ? haveStamp && size == entry.copySize && time == entry.copyTime
                                    : sameBytes(it->path(), target);
            if (!untouched) {
                entry.shippedSize = shipped.shippedSize;
                entry.shippedTime = shipped.shippedTime;
                continue;  // the user's own file: left as it is
            }
            if (known != list.end() && !copyFileAtomic(fromPath(it->path()), fromPath(target)))
                continue;  // tried again at the next start
        } else {
            continue;  // a folder or the like in the way: left alone
        }
        entry.shippedSize = shipped.shippedSize;
        entry.shippedTime = shipped.shippedTime;
        stampOf(target, entry.copySize, entry.copyTime);
    }
    // Not waited for on its way to the disk: a lost record only makes the next start compare the
    // copies with what is shipped.
    writeFileAtomicIfChanged(fromPath(listFile), seededListText(list), nullptr, false);
    return copied;
}

int cleanStaleTempFiles(const std::string& programDir, const std::string& gameDir) {
    int removed = 0;
    std::vector<fs::path> folders;
    if (!programDir.empty()) {
        const fs::path program = toPath(programDir);
        folders = {program, program / "backup", program / "data" / "downloaded"};
    }
    if (!gameDir.empty()) {
        const fs::path game = toPath(gameDir);
        folders.push_back(game);
        folders.push_back(game / "models");
        std::error_code ec;
        for (fs::directory_iterator it(game / "models" / "player", ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code typeEc;
            if (it->is_directory(typeEc) && !it->is_symlink(typeEc))
                folders.push_back(it->path());
        }
    }
    for (const auto& folder : folders) removed += removeStaleTempFiles(fromPath(folder));
    // Installs, backups and restores stage their files below these two.
    for (const std::string& root : {programDir, gameDir}) {
        if (!root.empty())
            removed += removeStaleStaging(root);
    }
    return removed;
}

void lowerThreadPriority() {
#ifdef _WIN32
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
#elif defined(__linux__)
    // On Linux the nice value belongs to the thread.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}

ProgramDirSeeding::ProgramDirSeeding(const std::string& shippedDir, const std::string& programDir) {
    std::promise<void> seeded;
    m_programDirSeeded = seeded.get_future();
    m_dataDirSeeded =
        std::async(std::launch::async, [shippedDir, programDir, seeded = std::move(seeded),
                                        wanted = m_dataWanted.get_future()]() mutable {
            // The sample game folder is copied only when the user asks for it.
            seedProgramDir(shippedDir, programDir, {"data", kSampleGameFolder});
            seeded.set_value();
            lowerThreadPriority();  // the rest must not hold up the window coming up
            wanted.wait();
            return shippedDir.empty() ? 0
                                      : seedProgramDir(shippedDir + "/data", programDir + "/data");
        });
}

ProgramDirSeeding::~ProgramDirSeeding() {
    waitForDataDir();  // a window closed before it showed still leaves the folder filled
}

void ProgramDirSeeding::waitForProgramDir() {
    m_programDirSeeded.wait();
}

void ProgramDirSeeding::releaseDataDir() {
    if (m_released)
        return;
    m_released = true;
    m_dataWanted.set_value();
}

void ProgramDirSeeding::waitForDataDir() {
    releaseDataDir();
    if (m_dataDirSeeded.valid())
        m_dataDirSeeded.wait();
}

}  // namespace zephlin
