#include "base/instance_lock.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <cwctype>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "util/file_io.h"
#include "util/file_texts.h"

namespace fs = std::filesystem;

namespace zephlin {

std::string lockFolderFor(const std::string& xdgRuntimeDir, const std::string& programDir) {
    if (!xdgRuntimeDir.empty())
        return fromPath(toPath(xdgRuntimeDir) / "Zephlin");
    return programDir;
}

std::string GameFolderLock::fileNameFor(const std::string& gameDir) {
    return gameFolderKey(gameDir) + ".lock";
}

std::string gameFolderKey(const std::string& gameDir) {
    std::error_code ec;
    fs::path folder = fs::weakly_canonical(toPath(gameDir), ec);
    if (ec)
        folder = toPath(gameDir).lexically_normal();
    if (!folder.has_filename() && folder.has_relative_path())
        folder = folder.parent_path();
    auto text = fromPath(folder);
#ifdef _WIN32
    // The same folder in any letter case.
    std::wstring wide = folder.native();
    for (wchar_t& c : wide) c = wchar_t(std::towlower(c));
    text = fromPath(fs::path(wide));
#endif
    // FNV-1a over the path's bytes: a short name, whatever the path's length and letters.
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("game-") + hex;
}

GameFolderLock::~GameFolderLock() {
    release();
}

bool GameFolderLock::held() const {
#ifdef _WIN32
    return m_handle != nullptr;
#else
    return m_fd >= 0;
#endif
}

void GameFolderLock::release() {
    // The file stays: removing it could let a third process lock a file that a second one
    // has open but not yet locked, and both would think they hold the folder.
#ifdef _WIN32
    if (m_handle) {
        OVERLAPPED at{};
        UnlockFileEx(static_cast<HANDLE>(m_handle), 0, 1, 0, &at);
        CloseHandle(static_cast<HANDLE>(m_handle));
        m_handle = nullptr;
    }
#else
    if (m_fd >= 0) {
        ::close(m_fd);  // lets go of the lock
        m_fd = -1;
    }
#endif
}

std::string GameFolderLock::lockFileFor(const std::string& gameDir, const std::string& lockFolder) {
    return fromPath(toPath(lockFolder) / fileNameFor(gameDir));
}

GameFolderClaim GameFolderLock::acquire(const std::string& gameDir, const std::string& lockFolder,
                                        Message* error) {
    const std::string file = lockFileFor(gameDir, lockFolder);
    if (held() && file == m_file)
        return GameFolderClaim::Held;
    std::error_code ec;
    const bool made = fs::create_directories(toPath(lockFolder), ec);
#ifndef _WIN32
    if (made)  // a folder made for the locks is the user's alone; one that was there stays as it is
        fs::permissions(toPath(lockFolder), fs::perms::owner_all, ec);
#else
    (void)made;
#endif
    const fs::path path = toPath(file);
    // The folder held so far stays held until the new one is: a refusal changes nothing.
#ifdef _WIN32
    // Not inherited by the game or any other program this one starts.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (error)
            *error = systemReason(std::error_code(int(GetLastError()), std::system_category()));
        return GameFolderClaim::Unlocked;
    }
    OVERLAPPED at{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD err = GetLastError();
        CloseHandle(handle);
        if (err == ERROR_LOCK_VIOLATION || err == ERROR_IO_PENDING)
            return GameFolderClaim::Refused;
        if (error)
            *error = systemReason(std::error_code(int(err), std::system_category()));
        return GameFolderClaim::Unlocked;
    }
    release();
    m_handle = handle;
#else
    // Close-on-exec: a game started from here must not hold the lock after Zephlin ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error)
            *error = systemReason(errno);
        return GameFolderClaim::Unlocked;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return GameFolderClaim::Refused;
        if (error)
            *error = systemReason(err);
        return GameFolderClaim::Unlocked;
    }
    release();
    m_fd = fd;
    // Who holds it, for a person looking; nothing reads it.
    const std::string pid = std::to_string(currentProcessId()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) < 0) {
        // only a note
    }
#endif
    m_file = file;
    return GameFolderClaim::Held;
}

}  // namespace zephlin
