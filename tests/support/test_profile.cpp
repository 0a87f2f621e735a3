#include "support/test_profile.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "base/settings_store.h"
#include "util/file_io.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zephlin::test {
namespace {

#ifdef _WIN32
// The environment is kept in UTF-16: the narrow calls would pass the folders' UTF-8 names
// through the ANSI code page, which turns a user name like "Jörg" into something else.
std::wstring wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), size);
    return text;
}

std::string narrow(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}
#endif

std::optional<std::string> variable(const std::string& name) {
#ifdef _WIN32
    const wchar_t* value = _wgetenv(wide(name).c_str());
    if (!value)
        return std::nullopt;
    return narrow(value);
#else
    const char* value = std::getenv(name.c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
#endif
}

void setVariable(const std::string& name, const std::string& value) {
#ifdef _WIN32
    _wputenv_s(wide(name).c_str(), wide(value).c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

void unsetVariable(const std::string& name) {
#ifdef _WIN32
    _wputenv_s(wide(name).c_str(), L"");
#else
    unsetenv(name.c_str());
#endif
}

}  // namespace

TestProfile::TestProfile() {
    // Windows keeps the per-user folders in APPDATA and LOCALAPPDATA, and the home folder in
    // USERPROFILE; the settings go to a registry key of the profile's own.
    const std::pair<const char*, std::string> variables[] = {
        {"XDG_CONFIG_HOME", configHome()}, {"XDG_DATA_HOME", dataHome()},  {"HOME", home()},
#ifdef _WIN32
        {"APPDATA", dataHome()},           {"LOCALAPPDATA", configHome()}, {"USERPROFILE", home()},
#endif
    };
    for (const auto& [name, value] : variables) {
        const std::optional<std::string> old = variable(name);
        m_saved.push_back({name, old.has_value(), old.value_or("")});
        std::error_code ec;
        std::filesystem::create_directories(toPath(value), ec);
        setVariable(name, value);
    }
    m_savedKeyName = settingsKeyName();
    setSettingsKeyName("Zephlin-test-" + std::to_string(std::random_device{}()));
}

TestProfile::~TestProfile() {
#ifdef _WIN32
    const std::string key = "Software\\" + settingsKeyName();
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
#endif
    setSettingsKeyName(m_savedKeyName);
    for (const Saved& s : m_saved) {
        if (s.had)
            setVariable(s.name, s.value);
        else
            unsetVariable(s.name);
    }
}

std::string TestProfile::configHome() const {
    return fromPath(m_dir.path() / "config");
}
std::string TestProfile::dataHome() const {
    return fromPath(m_dir.path() / "data");
}
std::string TestProfile::home() const {
    return fromPath(m_dir.path() / "home");
}

}  // namespace zephlin::test
