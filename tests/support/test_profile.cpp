#include "support/test_profile.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "base/settings_store.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zephlin::test {
namespace {

void setVariable(const std::string& name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

void unsetVariable(const std::string& name) {
#ifdef _WIN32
    _putenv_s(name.c_str(), "");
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
        const char* old = std::getenv(name);
        m_saved.push_back({name, old != nullptr, old ? old : ""});
        std::error_code ec;
        std::filesystem::create_directories(value, ec);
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
    return (m_dir.path() / "config").string();
}
std::string TestProfile::dataHome() const {
    return (m_dir.path() / "data").string();
}
std::string TestProfile::home() const {
    return (m_dir.path() / "home").string();
}

}  // namespace zephlin::test
