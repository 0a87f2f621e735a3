#include "base/settings_store.h"

namespace zephlin {
namespace {

std::string& keyName() {
    static std::string name = "Zephlin";
    return name;
}

}  // namespace

const std::string& settingsKeyName() {
    return keyName();
}

void setSettingsKeyName(const std::string& name) {
    keyName() = name;
}

void runSettingOperation(SettingsStore& store, const std::string& operation,
                         const std::string& name, std::string& out, const std::string& in) {
    store.open();
    if (operation == "read") {
        out = store.read(name);
    } else if (operation == "write") {
        store.write(name, in);
    }
    store.close();
}

std::string readSetting(SettingsStore& store, const std::string& name) {
    std::string value;
    runSettingOperation(store, "read", name, value);
    return value;
}

void writeSetting(SettingsStore& store, const std::string& name, const std::string& value) {
    std::string unused;
    runSettingOperation(store, "write", name, unused, value);
}

std::string MemorySettingsStore::read(const std::string& name) {
    const auto it = m_values.find(name);
    return it == m_values.end() ? std::string() : it->second;
}

void MemorySettingsStore::write(const std::string& name, const std::string& value) {
    m_values[name] = value;
    m_writeOrder.push_back(name);
}

}  // namespace zephlin
