#include "app/game_location.h"

#include <filesystem>

#include "util/file_io.h"

namespace fs = std::filesystem;

namespace zephlin {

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
        if (lineEnd != std::string::npos && open > lineEnd)
            continue;
        std::string value;
        size_t i = open + 1;
        for (; i < vdf.size() && vdf[i] != '"'; ++i) {
            if (vdf[i] == '\\' && i + 1 < vdf.size())
                ++i;  // \\ and \" are escapes
            value.push_back(vdf[i]);
        }
        if (!value.empty())
            paths.push_back(value);
        pos = i;
    }
    return paths;
}

std::vector<std::string> steamGameDirs(const std::string& homeDir) {
    std::vector<fs::path> libraries;
    const fs::path home = toPath(homeDir);
    for (const char* root : {".steam/steam", ".local/share/Steam"}) {
        const fs::path steam = home / root;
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
        const fs::path game = lib / "steamapps" / "common" / "Half-Life" / "cstrike";
        if (!fs::is_directory(game, ec))
            continue;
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

bool findInstalledGame(SettingsStore& store, const GameLocationSources& sources) {
    const std::string uninstall = sources.uninstallString ? sources.uninstallString() : "";
    const std::string steam =
        uninstall.empty() && sources.steamGameDir ? sources.steamGameDir() : "";
    if (!uninstall.empty()) {
        writeSetting(store, "dir", gameDirFromUninstallString(uninstall));
    } else if (!steam.empty()) {
        writeSetting(store, "dir", steam);
        if (readSetting(store, "file").empty())
            writeSetting(store, "file", "config.cfg");
    } else {
        return false;
    }
    return true;
}

LocateResult locateGame(SettingsStore& store, GamePaths& paths,
                        const GameLocationSources& sources) {
    const std::string dir = readSetting(store, "dir");
    if ((dir == "default" || dir.empty()) && !findInstalledGame(store, sources)) {
        paths.gameDir.clear();
        while (paths.gameDir.empty()) {
            if (!sources.openCommand()) {
                if (sources.confirmQuit && sources.confirmQuit())
                    return LocateResult::Quit;
            }
        }
    }
    paths.gameDir = readSetting(store, "dir");
    paths.configFile = readSetting(store, "file");
    return LocateResult::Located;
}

void applyChosenConfig(const std::string& chosenPath, SettingsStore& store, GamePaths& paths) {
    const fs::path chosen = toPath(chosenPath);
    paths.configFile = fromPath(chosen.filename());
    paths.gameDir = fromPath(chosen.parent_path());
    if (paths.gameDir.empty() || paths.gameDir.back() != separator()[0])
        paths.gameDir += separator();
    writeSetting(store, "file", paths.configFile);
    writeSetting(store, "dir", paths.gameDir);
}

std::string openDialogStartFolder(const GamePaths& paths, const std::string& homeDir) {
    std::error_code ec;
    if (!paths.gameDir.empty() && fs::is_directory(toPath(paths.gameDir), ec))
        return paths.gameDir;
    return homeDir;
}

}  // namespace zephlin
