#pragma once

#include <map>
#include <string>
#include <vector>

namespace zephlin {

// The per-user store of named text values. A value never written reads as the empty text.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Opens the store, creating it when it does not exist yet.
    virtual void open() = 0;
    virtual std::string read(const std::string& name) = 0;
    virtual void write(const std::string& name, const std::string& value) = 0;
    // Writes everything to disk; each access closes the store again.
    virtual void close() = 0;
};

// The name of the program's settings key on Windows (HKEY_CURRENT_USER\Software\<name>):
// "Zephlin". A throw-away test profile sets a name of its own, so that no test reaches the real
// settings.
const std::string& settingsKeyName();
void setSettingsKeyName(const std::string& name);

// "read" puts the named value into out, "write" stores in; any other word only opens the store.
void runSettingOperation(SettingsStore& store, const std::string& operation,
                         const std::string& name, std::string& out, const std::string& in = {});

// Convenience forms of runSettingOperation.
std::string readSetting(SettingsStore& store, const std::string& name);
void writeSetting(SettingsStore& store, const std::string& name, const std::string& value);

// A store kept in memory: for tests, and wherever nothing must reach the disk.
class MemorySettingsStore : public SettingsStore {
  public:
    void open() override { m_opened = true; }
    std::string read(const std::string& name) override;
    void write(const std::string& name, const std::string& value) override;
    void close() override {}

    bool opened() const { return m_opened; }
    // Names in the order they were written.
    const std::vector<std::string>& writeOrder() const { return m_writeOrder; }

  private:
    std::map<std::string, std::string> m_values;
    std::vector<std::string> m_writeOrder;
    bool m_opened = false;
};

}  // namespace zephlin
