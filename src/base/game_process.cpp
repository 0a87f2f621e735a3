#include "base/game_process.h"

#include <cctype>
#include <filesystem>

#include "base/base_texts.h"
#include "base/dialogs.h"
#include "util/file_io.h"
#include "util/letter_case.h"

#ifdef _WIN32
#include <windows.h>

// Needs windows.h first.
#include <tlhelp32.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zephlin {

#ifndef _WIN32
namespace {

// The last part of a path in either separator, as Wine shows Windows programs.
std::string baseName(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool allDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

}  // namespace
#endif

bool isGameProgramName(const std::string& name) {
    for (const char* game : {"hl_linux", "hl.exe", "cstrike", "cstrike.exe"}) {
        if (equalsIgnoringCase(name, game))
            return true;
    }
    return false;
}

#ifndef _WIN32
std::optional<GameProcess> findGameProcessIn(const std::string& procRoot) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(toPath(procRoot), ec);
    if (ec)
        return std::nullopt;
    const uid_t me = getuid();
    for (const fs::directory_entry& entry : it) {
        const std::string pid = fromPath(entry.path().filename());
        if (!allDigits(pid))
            continue;
        struct stat info {};
        if (stat(fromPath(entry.path()).c_str(), &info) != 0 || info.st_uid != me)
            continue;
        // comm is the kernel's name (at most 15 bytes); cmdline's first word the program
        // started, which is the one that names a game run through Wine.
        std::string comm, cmdline;
        readFileBytes(fromPath(entry.path() / "comm"), comm);
        readFileBytes(fromPath(entry.path() / "cmdline"), cmdline);
        while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\r')) comm.pop_back();
        const std::string program = baseName(cmdline.substr(0, cmdline.find('\0')));
        for (const std::string& name : {comm, program}) {
            if (isGameProgramName(name))
                return GameProcess{std::stol(pid), name};
        }
    }
    return std::nullopt;
}
#endif

std::optional<GameProcess> findRunningGame() {
#ifdef _WIN32
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return std::nullopt;
    DWORD mySession = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &mySession);
    std::optional<GameProcess> found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry)) {
        // Only ASCII matters for the names looked for; the rest is folded to '?'.
        std::string name;
        for (const wchar_t* c = entry.szExeFile; *c; ++c)
            name += *c < 128 ? static_cast<char>(*c) : '?';
        DWORD session = 0;
        // The user's own desktop session: another user's game does not rewrite these files.
        if (isGameProgramName(name) && ProcessIdToSessionId(entry.th32ProcessID, &session) &&
            session == mySession) {
            found = GameProcess{static_cast<long>(entry.th32ProcessID), name};
        }
    }
    CloseHandle(snapshot);
    return found;
#else
    return findGameProcessIn("/proc");
#endif
}

Message GameRunningWarning::message() {
    return Message(texts::kGameRunning);
}

void GameRunningWarning::warnIfRunning(Dialogs& dialogs) {
    const std::optional<GameProcess> game = m_find ? m_find() : std::nullopt;
    if (!game) {
        m_warnedPid = 0;  // a game started later gets its own warning
        return;
    }
    if (game->pid == m_warnedPid)
        return;
    m_warnedPid = game->pid;
    dialogs.message(message());
}

}  // namespace zephlin
