/*
 * Finds the game folder and keeps it, with the config file's name, in the settings and in
 * GamePaths. locateGame uses a stored folder if there is one; otherwise findInstalledGame tries
 * the uninstall record and then Steam, and only if both fail is the user asked. The searches hand
 * their result over through the SettingsStore, which locateGame reads again at the end. Folders
 * are kept with a closing separator, which other code relies on when it appends or cuts names.
 */
#include "app/game_location.h"

#include <filesystem>

#include "util/file_io.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace zephlin {

#ifdef _WIN32
namespace {

std::string fromWide(const std::wstring& wide) {
    if (wide.empty())
        return {};
    // The first call only measures. The length is passed explicitly, so no closing null is counted
    // and the string gets exactly the bytes of the text.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string text(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), size, nullptr,
                        nullptr);
    return text;
}

// A text value of a registry key, opened for reading only (nothing is ever created); "" when the
// key or the value is missing or holds something else than text.
std::string readRegistryText(HKEY root, const wchar_t* key, const wchar_t* value, DWORD view) {
    DWORD size = 0;
    // REG_EXPAND_SZ values come expanded, as REG_SZ.
    const DWORD flags = RRF_RT_REG_SZ | view;
    // Sizes here are in bytes; a value too small for one wide character counts as missing.
    if (RegGetValueW(root, key, value, flags, nullptr, nullptr, &size) != ERROR_SUCCESS ||
        size < sizeof(wchar_t))
        return {};
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(root, key, value, flags, nullptr, text.data(), &size) != ERROR_SUCCESS)
        return {};
    // The size includes the closing null, which must not end up in the string: "C:\HL" comes as 12
    // bytes, 6 characters, and is cut to 5.
    text.resize(wcsnlen(text.c_str(), size / sizeof(wchar_t)));
    return fromWide(text);
}

}  // namespace
#endif

std::string readUninstallString() {
#ifdef _WIN32
    // The game's installer is a 32-bit program, so its record usually sits in the 32-bit view;
    // the 64-bit view is asked second.
    const wchar_t* key =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Half-Life: Counter-Strike";
    for (const DWORD view : {DWORD(RRF_SUBKEY_WOW6432KEY), DWORD(RRF_SUBKEY_WOW6464KEY)}) {
        std::string text = readRegistryText(HKEY_LOCAL_MACHINE, key, L"UninstallString", view);
        if (!text.empty())
            return text;
    }
    return {};
#else
    return {};
#endif
}

std::vector<std::string> steamInstallDirs(const std::string& homeDir) {
#ifdef _WIN32
    (void)homeDir;
    // Steam writes the path with forward slashes ("c:/program files (x86)/steam").
    std::string steam =
        readRegistryText(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath", 0);
    if (steam.empty())
        return {};
    return {fromPath(toPath(steam).make_preferred())};
#else
    const fs::path home = toPath(homeDir);
    // Neither folder is checked here; steamGameDirs drops those without the game.
    return {fromPath(home / ".steam" / "steam"), fromPath(home / ".local" / "share" / "Steam")};
#endif
}

std::string gameDirFromUninstallString(const std::string& text) {
    std::string rest = text;
    // A second path ("uninst.exe D:\...\install.log") is cut off from the blank before its
    // drive letter; a colon at the start (position 1 or 2) belongs to the first path and stays.
    const size_t colon = rest.rfind(':');
    if (colon != std::string::npos && colon >= 2)
        rest.erase(colon - 2);
    const size_t slash = rest.rfind('\\');
    rest = slash == std::string::npos ? std::string() : rest.substr(0, slash + 1);
    return rest + "cstrike\\";
}

std::vector<std::string> parseLibraryFolders(const std::string& vdf) {
    std::vector<std::string> paths;
    // Entries look like:  "path"		"/home/me/games/SteamLibrary"
    size_t pos = 0;
    const std::string key = "\"path\"";
    while ((pos = vdf.find(key, pos)) != std::string::npos) {
        pos += key.size();
        const size_t open = vdf.find('"', pos);
        if (open == std::string::npos)
            break;
        const size_t lineEnd = vdf.find('\n', pos);
        // The next quote is on a later line, so this key has no value; the search goes on after
        // the key without taking another line's text for a path.
        if (lineEnd != std::string::npos && open > lineEnd)
            continue;
        std::string value;
        size_t i = open + 1;
        for (; i < vdf.size() && vdf[i] != '"'; ++i) {
            if (vdf[i] == '\\' && i + 1 < vdf.size())
                ++i;  // \\ and \" are escapes
            // Adds the character after a backslash as it stands, so "D:\\Games" in the file
            // becomes "D:\Games".
            value.push_back(vdf[i]);
        }
        if (!value.empty())
            paths.push_back(value);
        // Goes on from the closing quote, so text inside the value is not searched for a key.
        pos = i;
    }
    return paths;
}

std::vector<std::string> steamGameDirs(const std::vector<std::string>& steamDirs) {
    std::vector<fs::path> libraries;
    for (const std::string& dir : steamDirs) {
        const fs::path steam = toPath(dir);
        // The Steam folder is itself a library and goes first, so it is searched even when
        // libraryfolders.vdf cannot be read.
        libraries.push_back(steam);
        std::string vdf;
        if (readFileBytes(fromPath(steam / "steamapps" / "libraryfolders.vdf"), vdf)) {
            for (const std::string& lib : parseLibraryFolders(vdf))
                libraries.push_back(toPath(lib));
        }
    }
    std::vector<std::string> found;
    std::vector<fs::path> seen;
    for (const fs::path& lib : libraries) {
        std::error_code ec;
        // Windows takes either separator; the folder is kept with the native one.
        const fs::path game =
            (lib / "steamapps" / "common" / "Half-Life" / "cstrike").make_preferred();
        // With the error code, a missing or unreachable library is passed over instead of
        // throwing.
        if (!fs::is_directory(game, ec))
            continue;
        // Resolves links, so one game reached through both ~/.steam/steam and ~/.local/share/Steam
        // is listed once. The path as first found is returned, not the resolved one.
        const fs::path canonical = fs::weakly_canonical(game, ec);
        bool duplicate = false;
        for (const fs::path& s : seen) duplicate = duplicate || s == canonical;
        if (duplicate)
            continue;
        seen.push_back(canonical);
        found.push_back(fromPath(game) + separator());
    }
    return found;
}

// Steam is asked only when the uninstall record gives nothing, and a source that is not set counts
// as having found nothing. On success the folder is in the store; on failure the store is
// untouched.
bool findInstalledGame(SettingsStore& store, const GameLocationSources& sources) {
    const std::string uninstall = sources.uninstallString ? sources.uninstallString() : "";
    const std::string steam =
        uninstall.empty() && sources.steamGameDir ? sources.steamGameDir() : "";
    if (!uninstall.empty()) {
        writeSetting(store, "dir", gameDirFromUninstallString(uninstall));
    } else if (!steam.empty()) {
        writeSetting(store, "dir", steam);
        // A config file the user chose earlier is kept; the usual name only fills a gap.
        if (readSetting(store, "file").empty())
            writeSetting(store, "file", "config.cfg");
    } else {
        return false;
    }
    return true;
}

// A stored folder other than "default" is taken as it is, without looking whether it still exists.
LocateResult locateGame(SettingsStore& store, GamePaths& paths,
                        const GameLocationSources& sources) {
    const std::string dir = readSetting(store, "dir");
    if ((dir == "default" || dir.empty()) && !findInstalledGame(store, sources)) {
        paths.gameDir.clear();
        // Ends only when openCommand has filled this same paths object, as applyChosenConfig does,
        // or when the user confirms quitting. Declining to quit brings the open command up again.
        while (paths.gameDir.empty()) {
            if (!sources.openCommand()) {
                if (sources.confirmQuit && sources.confirmQuit())
                    return LocateResult::Quit;
            }
        }
    }
    // Read from the store whichever way the folder was found, so openCommand has to write its
    // choice there as well as into paths.
    paths.gameDir = readSetting(store, "dir");
    paths.configFile = readSetting(store, "file");
    return LocateResult::Located;
}

void applyChosenConfig(const std::string& chosenPath, SettingsStore& store, GamePaths& paths) {
    const fs::path chosen = toPath(chosenPath);
    paths.configFile = fromPath(chosen.filename());
    paths.gameDir = fromPath(chosen.parent_path());
    // A root folder such as "/" already ends in a separator and must not get a second;
    // "/games/cstrike" gets one.
    if (paths.gameDir.empty() || paths.gameDir.back() != separator()[0])
        paths.gameDir += separator();
    writeSetting(store, "file", paths.configFile);
    writeSetting(store, "dir", paths.gameDir);
}

std::string openDialogStartFolder(const GamePaths& paths, const std::string& homeDir) {
    std::error_code ec;
    // The stored folder may have been removed or be on a drive that is not there; the dialog then
    // starts in the home folder.
    if (!paths.gameDir.empty() && fs::is_directory(toPath(paths.gameDir), ec))
        return paths.gameDir;
    return homeDir;
}

}  // namespace zephlin
