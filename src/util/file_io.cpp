#include "util/file_io.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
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

// Files of ours older than this were left by an earlier run.
const fs::file_time_type kProcessStart = fs::file_time_type::clock::now();

constexpr const char* kTempMark = ".zeptmp";

}  // namespace

Message systemReason(int err) {
    return reasonOf(err);
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : m_target(toPath(path)) {}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

bool AtomicFileWriter::open(Message* error) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    // The temporary name carries the target's name so a left-over file says what it was; a name
    // already near the system's limit gets a short one in the same folder.
    for (bool shortName : {false, true}) {
        do {
            const std::string suffix = kTempMark + std::to_string(std::random_device{}() % 100000) +
                                       "-" + std::to_string(++counter);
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
#ifdef _WIN32
        m_file = _wfopen(m_temp.c_str(), L"wbx");
#else
        m_file = std::fopen(m_temp.c_str(), "wbx");
#endif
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
            *error = Message(texts::kReasonSystem, {ec.message()});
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

bool isOurTempFileName(const std::string& fileName) {
    const size_t mark = fileName.rfind(kTempMark);
    if (mark == std::string::npos)
        return false;
    const std::string rest = fileName.substr(mark + std::strlen(kTempMark));
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 5 || dash + 1 == rest.size())
        return false;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (i != dash && !std::isdigit(static_cast<unsigned char>(rest[i])))
            return false;
    }
    return true;
}

int removeStaleTempFiles(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(toPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!isOurTempFileName(fromPath(it->path().filename())) || !it->is_regular_file(fileEc) ||
            it->is_symlink(fileEc))
            continue;
        const auto written = it->last_write_time(fileEc);
        if (fileEc || written >= kProcessStart)
            continue;
        if (fs::remove(it->path(), fileEc))
            ++removed;
    }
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
