#include "util/file_io.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <fstream>
#include <string_view>
#include <system_error>

#include "util/file_texts.h"

namespace fs = std::filesystem;

namespace zephlin {

#ifdef _WIN32
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

// Windows refuses a path of MAX_PATH (260) characters or more, a folder's from 248 on, unless it
// carries the \\?\ prefix, which also turns off the rewriting of "/" and "..": so a long
// absolute path gets the prefix on its normalised form.
fs::path longPathForm(const fs::path& path) {
    const std::wstring& text = path.native();
    if (text.size() < 248 || text.rfind(kLongPrefix, 0) == 0 || !path.is_absolute())
        return path;
    const std::wstring full = path.lexically_normal().make_preferred().native();
    if (full.rfind(L"\\\\", 0) == 0)
        return fs::path(std::wstring(kLongUncPrefix) + full.substr(2));
    return fs::path(std::wstring(kLongPrefix) + full);
}

}  // namespace
#endif

fs::path toPath(const std::string& utf8) {
    fs::path path(std::u8string(utf8.begin(), utf8.end()));
#ifdef _WIN32
    path = longPathForm(path);
#endif
    return path;
}

std::string fromPath(const fs::path& path) {
#ifdef _WIN32
    // Shown and kept without the long-path prefix; toPath puts it back.
    const std::wstring& text = path.native();
    if (text.rfind(kLongUncPrefix, 0) == 0)
        return fromPath(fs::path(L"\\\\" + text.substr(kLongUncPrefix.size())));
    if (text.rfind(kLongPrefix, 0) == 0)
        return fromPath(fs::path(text.substr(kLongPrefix.size())));
#endif
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

const std::string& separator() {
    static const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
    return sep;
}

std::string nativeRelative(const std::string& backslashed) {
    std::string out = backslashed;
    for (char& c : out) {
        if (c == '\\' || c == '/')
            c = separator()[0];
    }
    return out;
}

static Message reasonOf(int err) {
    return err ? Message(texts::kReasonSystem, {std::string(std::strerror(err))})
               : Message(texts::kReasonUnknown);
}

static Message diskRefused(int err) {
    return Message(texts::kReasonDiskRefused, {reasonOf(err)});
}

bool readFileBytes(const std::string& path, std::string& bytes, Message* error) {
    std::error_code ec;
    const fs::path p = toPath(path);
    // A pipe or a device would block the read or never end; only plain files hold a config.
    if (Message refusal = notAFileReason(path); !refusal.empty()) {
        if (error)
            *error = std::move(refusal);
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        if (error)
            *error = reasonOf(errno);
        return false;
    }
    std::string data;
    // Straight into place for the usual case, then whatever the file grew by meanwhile.
    if (const auto expected = fs::file_size(p, ec); !ec && expected > 0) {
        data.resize(size_t(expected));
        in.read(data.data(), std::streamsize(expected));
        data.resize(size_t(in.gcount()));
    }
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) data.append(chunk, size_t(in.gcount()));
    if (in.bad()) {
        if (error)
            *error = Message(texts::kReasonShortRead);
        return false;
    }
    bytes = std::move(data);
    return true;
}

namespace {

constexpr const char* kTempMark = ".zeptmp";

// Numbers the temporary files and staging folders of this process.
std::atomic<unsigned> g_tempCounter{0};

}  // namespace

long long currentProcessId() {
#ifdef _WIN32
    return static_cast<long long>(GetCurrentProcessId());
#else
    return static_cast<long long>(::getpid());
#endif
}

bool processRunning(long long pid) {
    if (pid <= 0)
        return false;
#ifdef _WIN32
    if (pid > 0xffffffffLL)
        return false;
#ifndef PROCESS_QUERY_LIMITED_INFORMATION
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
#endif
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;  // there, but another user's
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    if (pid > 0x7fffffffLL)
        return false;
    // EPERM: running, as another user.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
#endif
}

Message systemReason(int err) {
    return reasonOf(err);
}

Message systemReason(const std::error_code& ec) {
#ifdef _WIN32
    // The C++ library asks Windows for these words in the ANSI code page (on a Russian Windows,
    // Cyrillic in code page 1251), and every text here is UTF-8: ask for UTF-16 instead.
    if (ec.category() == std::system_category()) {
        wchar_t* buffer = nullptr;
        const DWORD size = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, DWORD(ec.value()), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
        std::wstring words = size > 0 && buffer ? std::wstring(buffer, size) : std::wstring();
        if (buffer)
            LocalFree(buffer);
        while (!words.empty() && std::iswspace(words.back())) words.pop_back();
        if (!words.empty()) {
            const int length = WideCharToMultiByte(CP_UTF8, 0, words.data(), int(words.size()),
                                                   nullptr, 0, nullptr, nullptr);
            std::string text(size_t(length), '\0');
            WideCharToMultiByte(CP_UTF8, 0, words.data(), int(words.size()), text.data(), length,
                                nullptr, nullptr);
            return Message(texts::kReasonSystem, {text});
        }
    }
#endif
    return Message(texts::kReasonSystem, {ec.message()});
}

AtomicFileWriter::AtomicFileWriter(const std::string& path, const std::string& stagingFolder)
    : m_target(toPath(path))
    , m_staging(stagingFolder.empty() ? fs::path() : toPath(stagingFolder)) {}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

// Creates path for writing; fails when anything is there already (never follows a link there).
static std::FILE* createNew(const fs::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wbx");
#else
    return std::fopen(path.c_str(), "wbx");
#endif
}

bool AtomicFileWriter::open(Message* error) {
    std::error_code ec;
    if (!m_staging.empty()) {
        // A staging folder is ours alone: a short name, whatever the target is called.
        do {
            m_temp = m_staging / ("f" + std::to_string(++g_tempCounter));
        } while (fs::exists(fs::symlink_status(m_temp, ec)));
        m_file = createNew(m_temp);
        if (!m_file) {
            if (error)
                *error = reasonOf(errno);
            m_temp.clear();
            return false;
        }
        m_closed = false;
        m_writeErrno = 0;
        return true;
    }
    // The writer's process id in the name tells the clean-up whether its writer is still at
    // work, in this Zephlin or another.
    static const std::string owner = std::to_string(currentProcessId());
    // The temporary name carries the target's name so a left-over file says what it was; a name
    // already near the system's limit gets a short one in the same folder.
    for (bool shortName : {false, true}) {
        do {
            const std::string suffix = kTempMark + owner + "-" + std::to_string(++g_tempCounter);
            if (shortName) {
                m_temp = m_target.parent_path() / suffix;
            } else {
                m_temp = m_target;
                m_temp += suffix;
            }
#ifdef _WIN32
            m_temp = longPathForm(m_temp);  // the suffix may take it past the limit
#endif
        } while (fs::exists(fs::symlink_status(m_temp, ec)));
        // A file name has at most 255 characters (bytes on Linux, UTF-16 units on Windows).
        if (!shortName && m_temp.filename().native().size() > 255)
            continue;
        m_file = createNew(m_temp);
        if (m_file)
            break;
        if (errno != ENAMETOOLONG || shortName) {
            if (error)
                *error = reasonOf(errno);
            m_temp.clear();
            return false;
        }
    }
    m_closed = false;
    m_writeErrno = 0;
    return true;
}

bool AtomicFileWriter::write(const char* data, size_t size) {
    if (!m_file || std::fwrite(data, 1, size, m_file) != size) {
        m_writeErrno = m_writeErrno ? m_writeErrno : (errno ? errno : EIO);
        return false;
    }
    return true;
}

bool AtomicFileWriter::copyFrom(const std::string& source, Message* error) {
    const auto failed = [&](int err) {
        m_writeErrno = m_writeErrno ? m_writeErrno : (err ? err : EIO);
        if (error)
            *error = reasonOf(err);
        return false;
    };
    if (!m_file)
        return failed(EBADF);
    if (std::fflush(m_file) != 0)
        return failed(errno);
#ifdef __linux__
    const int in = ::open(toPath(source).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failed(errno);
    const int out = fileno(m_file);
    bool kernel = true;
    for (;;) {
        const ssize_t n =
            kernel ? ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0) : 0;
        if (n > 0)
            continue;
        if (n == 0 && kernel)
            break;
        if (kernel && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                       errno == EOPNOTSUPP || errno == EPERM)) {
            kernel = false;  // a file system that cannot: copy through a buffer
        }
        if (kernel) {
            const int err = errno;
            ::close(in);
            return failed(err);
        }
        char chunk[65536];
        ssize_t got;
        while ((got = ::read(in, chunk, sizeof chunk)) > 0) {
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::write(out, chunk + done, size_t(got - done));
                if (put < 0) {
                    const int err = errno;
                    ::close(in);
                    return failed(err);
                }
                done += put;
            }
        }
        if (got < 0) {
            const int err = errno;
            ::close(in);
            return failed(err);
        }
        break;
    }
    ::close(in);
    return true;
#else
    std::ifstream in(toPath(source), std::ios::binary);
    if (!in)
        return failed(errno);
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        if (!write(chunk, size_t(in.gcount())))
            return failed(m_writeErrno);
    }
    if (in.bad())
        return failed(EIO);
    return true;
#endif
}

bool AtomicFileWriter::close(bool sync, Message* error) {
    if (!m_file)
        return false;
    bool ok = m_writeErrno == 0 && std::fflush(m_file) == 0;
    if (ok && sync) {
#ifdef _WIN32
        ok = _commit(_fileno(m_file)) == 0;
#else
        ok = fsync(fileno(m_file)) == 0;
#endif
    }
#ifdef __linux__
    if (ok && !sync) {
        // Start writing now, so the later sync over the batch finds little left to do.
        ::sync_file_range(fileno(m_file), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
#endif
    const int writeErrno = m_writeErrno ? m_writeErrno : (errno ? errno : EIO);
    ok = std::fclose(m_file) == 0 && ok;
    if (!ok && !m_writeErrno)
        m_writeErrno = writeErrno;
    m_file = nullptr;
    if (!ok) {
        if (error)
            *error = diskRefused(writeErrno);
        discard();
        return false;
    }
    m_closed = true;
    return true;
}

bool AtomicFileWriter::publish(Message* error) {
    if (!m_closed || m_temp.empty())
        return false;
    std::error_code ec;
    // Keep the permissions of the file we replace (not of a file a link points to).
    const auto status = fs::symlink_status(m_target, ec);
    if (!ec && fs::is_regular_file(status))
        fs::permissions(m_temp, status.permissions() | fs::perms::owner_write, ec);
#ifdef _WIN32
    // One step on NTFS: the target is the old file or the new one, never neither; written
    // through, so the new name is on disk when this returns.
    ec.clear();
    if (!MoveFileExW(m_temp.c_str(), m_target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ec = std::error_code(int(GetLastError()), std::system_category());
#else
    fs::rename(m_temp, m_target, ec);
#endif
    if (ec) {
        if (error)
            *error = systemReason(ec);
        discard();
        return false;
    }
    m_temp.clear();
    m_closed = false;
    return true;
}

void AtomicFileWriter::discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty()) {
        std::error_code ec;
        fs::remove(m_temp, ec);
        m_temp.clear();
    }
    m_closed = false;
}

bool syncTempFiles(const std::vector<const AtomicFileWriter*>& writers, Message* error) {
#ifdef __linux__
    // Many files on one file system: one flush of that file system is one wait for the disk
    // (and one journal commit) instead of one per file.
    if (writers.size() >= 8) {
        std::vector<dev_t> done;
        bool all = true;
        for (const AtomicFileWriter* w : writers) {
            struct stat st {};
            if (w->tempPath().empty() || ::stat(w->tempPath().c_str(), &st) != 0) {
                all = false;
                break;
            }
            if (std::find(done.begin(), done.end(), st.st_dev) != done.end())
                continue;
            const int fd = ::open(w->tempPath().c_str(), O_RDONLY | O_CLOEXEC);
            const bool ok = fd >= 0 && ::syncfs(fd) == 0;
            const int err = errno;
            if (fd >= 0)
                ::close(fd);
            if (!ok) {
                if (error)
                    *error = diskRefused(err ? err : EIO);
                return false;
            }
            done.push_back(st.st_dev);
        }
        if (all)
            return true;
    }
#endif
    for (const AtomicFileWriter* w : writers) {
        if (w->tempPath().empty())
            continue;
        int err = 0;
#ifdef _WIN32
        std::FILE* f = _wfopen(w->tempPath().c_str(), L"r+b");
        if (!f || _commit(_fileno(f)) != 0)
            err = errno ? errno : EIO;
        if (f)
            std::fclose(f);
#else
        const int fd = ::open(w->tempPath().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0)
            err = errno ? errno : EIO;
        if (fd >= 0)
            ::close(fd);
#endif
        if (err) {
            if (error)
                *error = diskRefused(err);
            return false;
        }
    }
    return true;
}

namespace {

// "<pid>-<n>", both whole numbers, the process id of at most ten digits; the id, or nothing.
std::optional<long long> ownerOf(const std::string& text) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 10 || dash + 1 == text.size() ||
        text.size() - dash > 11)
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != dash && !std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    }
    return std::stoll(text.substr(0, dash));
}

}  // namespace

bool isOurTempFileName(const std::string& fileName, long long* owner) {
    const size_t mark = fileName.rfind(kTempMark);
    if (mark == std::string::npos)
        return false;
    const auto pid = ownerOf(fileName.substr(mark + std::strlen(kTempMark)));
    if (pid && owner)
        *owner = *pid;
    return pid.has_value();
}

int removeStaleTempFiles(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(toPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        long long owner = 0;
        if (!isOurTempFileName(fromPath(it->path().filename()), &owner) ||
            !it->is_regular_file(fileEc) || it->is_symlink(fileEc) || processRunning(owner))
            continue;
        if (fs::remove(it->path(), fileEc))
            ++removed;
    }
    return removed;
}

std::optional<unsigned long long> deviceOf(const fs::path& path) {
#ifdef _WIN32
    // The volume's serial number: the C runtime's st_dev is only the drive letter read from the
    // path, which a long path (\\?\Z:\...) does not give it in the same way.
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return static_cast<unsigned long long>(info.dwVolumeSerialNumber);
#else
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<unsigned long long>(st.st_dev);
#endif
}

namespace {

// The list in a staging folder of the staging folders it made on other disks.
constexpr const char* kElsewhereList = "elsewhere";

// The nearest folder of path (itself included) that exists.
fs::path existingFolderOf(fs::path path) {
    std::error_code ec;
    while (!path.empty() && !fs::is_directory(path, ec)) {
        if (path == path.parent_path())
            return {};
        path = path.parent_path();
    }
    return path;
}

// Removes a staging folder, and then the folder of staging folders when that is left empty.
void removeStagingFolder(const fs::path& folder) {
    std::error_code ec;
    // remove_all does not follow links: a link put in a staging folder goes, not what it names.
    fs::remove_all(folder, ec);
    fs::remove(folder.parent_path(), ec);  // only when empty
}

// A staging folder's own folders on other disks, as written down in it; only paths that are
// staging folders of the same name.
std::vector<fs::path> elsewhereOf(const fs::path& home) {
    std::vector<fs::path> folders;
    std::string bytes;
    if (!readFileBytes(fromPath(home / kElsewhereList), bytes))
        return folders;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            break;  // a line cut short by a kill was never used
        const fs::path folder = toPath(bytes.substr(start, end - start));
        start = end + 1;
        if (folder.is_absolute() && folder.filename() == home.filename() &&
            folder.parent_path().filename() == kStagingFolder)
            folders.push_back(folder);
    }
    return folders;
}

}  // namespace

StagingArea::StagingArea(std::string root)
    : m_root(toPath(root).lexically_normal())
    , m_name(std::to_string(currentProcessId()) + "-" + std::to_string(++g_tempCounter)) {
    if (!m_root.has_filename() && m_root.has_relative_path())
        m_root = m_root.parent_path();  // the game folder is kept with a separator at its end
}

StagingArea::~StagingArea() {
    clear();
}

void StagingArea::clear() {
    for (const auto& [device, folder] : m_byDevice) {
        if (folder != m_home)
            removeStagingFolder(folder);
    }
    if (!m_home.empty())
        removeStagingFolder(m_home);
    m_byDevice.clear();
    m_home.clear();
}

fs::path StagingArea::ownFolder(const fs::path& base, Message* error) {
    std::error_code ec;
    const fs::path parent = base / kStagingFolder;
    fs::create_directory(parent, ec);
    // Not through a link of that name: what the clean-up removes must be where it looks.
    if (ec || fs::is_symlink(fs::symlink_status(parent, ec)) || !fs::is_directory(parent, ec)) {
        if (error)
            *error = ec ? systemReason(ec) : Message(texts::kReasonFolderInTheWay);
        return {};
    }
    const fs::path folder = parent / toPath(m_name);
    ec.clear();
    if (!fs::create_directory(folder, ec)) {
        if (error)
            *error = ec ? systemReason(ec) : Message(texts::kReasonFolderInTheWay);
        return {};
    }
    return folder;
}

std::string StagingArea::folderFor(const std::string& target, Message* error) {
    std::error_code ec;
    const fs::path targetFolder = existingFolderOf(toPath(target).parent_path());
    const auto device = deviceOf(targetFolder);
    if (!device) {
        if (error)
            *error = reasonOf(errno);
        return {};
    }
    for (const auto& [known, folder] : m_byDevice) {
        if (known == *device)
            return fromPath(folder);
    }
    if (m_home.empty()) {
        m_home = ownFolder(m_root, error);
        if (m_home.empty())
            return {};
        if (const auto rootDevice = deviceOf(m_home))
            m_byDevice.emplace_back(*rootDevice, m_home);
        if (deviceOf(m_home) == device)
            return fromPath(m_home);
    }
    // Another disk, behind a folder link: staged in the folder the outermost link below root
    // leads to when that is on the target's disk, else in the target's own folder.
    fs::path base = targetFolder;
    fs::path walked = m_root;
    const fs::path relative = targetFolder.lexically_relative(m_root);
    if (!relative.empty() && *relative.begin() != "..") {
        for (const auto& part : relative) {
            walked /= part;
            if (fs::is_symlink(fs::symlink_status(walked, ec))) {
                const fs::path resolved = fs::canonical(walked, ec);
                if (!ec && deviceOf(resolved) == device)
                    base = resolved;
                break;
            }
        }
    }
    // Written down before it is made, so that a kill in between leaves nothing unlisted.
    const fs::path folder = base / kStagingFolder / toPath(m_name);
    {
        std::FILE* list = nullptr;
        const fs::path listPath = m_home / kElsewhereList;
#ifdef _WIN32
        list = _wfopen(listPath.c_str(), L"ab");
#else
        list = std::fopen(listPath.c_str(), "ab");
#endif
        const std::string line = fromPath(folder) + "\n";
        const bool listed = list && std::fwrite(line.data(), 1, line.size(), list) == line.size();
        const bool closed = list && std::fclose(list) == 0;
        if (!listed || !closed) {
            if (error)
                *error = diskRefused(errno);
            return {};
        }
    }
    const fs::path made = ownFolder(base, error);
    if (made.empty())
        return {};
    m_byDevice.emplace_back(*device, made);
    return fromPath(made);
}

int removeStaleStaging(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    const fs::path parent = toPath(folder) / kStagingFolder;
    if (!fs::is_directory(fs::symlink_status(parent, ec)))
        return 0;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryEc;
        const auto owner = ownerOf(fromPath(it->path().filename()));
        if (!owner || it->is_symlink(entryEc) || !it->is_directory(entryEc) ||
            processRunning(*owner))
            continue;
        for (const fs::path& elsewhere : elsewhereOf(it->path())) {
            if (fs::is_directory(fs::symlink_status(elsewhere, entryEc)))
                removeStagingFolder(elsewhere);
        }
        fs::remove_all(it->path(), entryEc);
        if (!entryEc)
            ++removed;
    }
    fs::remove(parent, ec);  // only when empty
    return removed;
}

bool writeFileAtomic(const std::string& path, const std::string& bytes, Message* error,
                     bool flush) {
    std::error_code ec;
    fs::path target = toPath(path);
    // A linked file is written through its link: the link stays and its target changes.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    if (fs::is_directory(target, ec)) {
        if (error)
            *error = Message(texts::kReasonFolderInTheWay);
        return false;
    }
    if (fs::exists(target, ec) &&
        (fs::status(target, ec).permissions() & fs::perms::owner_write) == fs::perms::none) {
        if (error)
            *error = Message(texts::kReasonReadOnly);
        return false;
    }
    AtomicFileWriter writer(fromPath(target));
    if (!writer.open(error))
        return false;
    if (!writer.write(bytes.data(), bytes.size())) {
        const int err = errno;
        if (error)
            *error = diskRefused(err);
        return false;
    }
    return writer.close(flush, error) && writer.publish(error);
}

bool writeFileAtomicIfChanged(const std::string& path, const std::string& bytes, Message* error,
                              bool flush) {
    std::error_code ec;
    const fs::path target = toPath(path);
    // A size that differs tells without reading.
    if (fs::is_regular_file(target, ec) && fs::file_size(target, ec) == bytes.size() && !ec) {
        std::string current;
        if (readFileBytes(path, current) && current == bytes)
            return true;
    }
    return writeFileAtomic(path, bytes, error, flush);
}

Message saveFailedMessage(const std::string& path, const Message& reason) {
    return Message(texts::kSaveFailed, {path, reason});
}

Message replaceRefusal(const std::string& target) {
    std::error_code ec;
    const auto status = fs::symlink_status(toPath(target), ec);
    if (fs::is_directory(status))
        return Message(texts::kReasonFolderInTheWay);
    if (fs::is_regular_file(status) &&
        (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return Message(texts::kReasonReadOnly);
    return {};
}

bool copyFileAtomic(const std::string& source, const std::string& target) {
    if (!fileExists(source) || !replaceRefusal(target).empty())
        return false;
    AtomicFileWriter writer(target);
    return writer.open() && writer.copyFrom(source) && writer.commit();
}

Message notAFileReason(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(toPath(path), ec);
    if (ec || !fs::exists(status) || fs::is_regular_file(status))
        return {};
    if (fs::is_directory(status))
        return Message(texts::kReasonFolder);
    if (fs::is_fifo(status))
        return Message(texts::kReasonNamedPipe);
    if (fs::is_block_file(status) || fs::is_character_file(status))
        return Message(texts::kReasonDevice);
    return Message(texts::kReasonNotRegular);
}

Message notAFileMessage(const std::string& path) {
    Message reason = notAFileReason(path);
    if (reason.empty())
        return {};
    return Message(texts::kNothingSaved, {path, std::move(reason)});
}

bool nothingAt(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(toPath(path), ec).type() == fs::file_type::not_found;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(toPath(path), ec);
}

}  // namespace zephlin
