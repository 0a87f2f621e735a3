#include "base/game_profile.h"

#include "base/config_buffer.h"
#include "util/file_io.h"
#include "util/letter_case.h"

namespace zephlin {
namespace {

constexpr const char* kGameHeader =
    "// This file is overwritten whenever you change your user settings in the game.";

std::string trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = line.find_last_not_of(" \t");
    return line.substr(first, last - first + 1);
}

// A folder below <library>/steamapps/common/, in either separator.
bool inSteamLibrary(const std::string& gameDir) {
    std::string path = asciiLower(gameDir);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    return path.find("/steamapps/common/") != std::string::npos;
}

const char* storedWord(GameProfile profile) {
    switch (profile) {
        case GameProfile::Steam:
            return "cs16";
        case GameProfile::Xash:
            return "xash";
        case GameProfile::Classic:
            break;
    }
    return "classic";
}

}  // namespace

std::string profileCaption(GameProfile profile) {
    switch (profile) {
        case GameProfile::Steam:
            return "Counter-Strike 1.6 (Steam)";
        case GameProfile::Xash:
            return "Counter-Strike (Xash3D FWGS)";
        case GameProfile::Classic:
            break;
    }
    return "Counter-Strike 1.x (classic)";
}

bool looksLikeXashGame(const std::string& configBytes) {
    const std::vector<std::string> lines = splitConsoleLines(configBytes);
    // The engine's banner: a comment among the first lines naming its makers.
    for (size_t i = 0; i < lines.size() && i < 4; ++i) {
        const std::string line = trimmed(lines[i]);
        if (line.rfind("//", 0) == 0 && line.find("Flying With Gauss") != std::string::npos)
            return true;
    }
    for (const std::string& line : lines) {
        if (equalsIgnoringCase(trimmed(line), std::string("exec ") + kKeyboardConfig))
            return true;
    }
    return false;
}

bool looksLikeSteamGame(const std::string& gameDir, const std::string& configBytes) {
    if (inSteamLibrary(gameDir))
        return true;
    const std::vector<std::string> lines = splitConsoleLines(configBytes);
    if (!lines.empty() && trimmed(lines.front()) == kGameHeader)
        return true;
    for (const std::string& line : lines) {
        if (equalsIgnoringCase(trimmed(line), "exec userconfig.cfg"))
            return true;
    }
    return false;
}

GameProfile detectProfile(const std::string& gameDir) {
    std::string bytes;
    readFileBytes(gameDir + "config.cfg", bytes);
    if (looksLikeXashGame(bytes))
        return GameProfile::Xash;
    return looksLikeSteamGame(gameDir, bytes) ? GameProfile::Steam : GameProfile::Classic;
}

std::string profileSettingName(const std::string& gameDir) {
    static const char* const hex = "0123456789ABCDEF";
    std::string name = "profile_";
    for (const char c : gameDir) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '.' || byte == '-' ||
                           byte == '_';
        if (plain) {
            name += c;
        } else {
            name += '%';
            name += hex[byte >> 4];
            name += hex[byte & 0x0F];
        }
    }
    return name;
}

GameProfile profileFor(SettingsStore& store, const std::string& gameDir) {
    const std::string stored = readSetting(store, profileSettingName(gameDir));
    if (stored == storedWord(GameProfile::Steam))
        return GameProfile::Steam;
    if (stored == storedWord(GameProfile::Classic))
        return GameProfile::Classic;
    if (stored == storedWord(GameProfile::Xash))
        return GameProfile::Xash;
    return detectProfile(gameDir);
}

void rememberProfile(SettingsStore& store, const std::string& gameDir, GameProfile profile) {
    writeSetting(store, profileSettingName(gameDir), storedWord(profile));
}

}  // namespace zephlin
