#pragma once

#include <QString>
#include <memory>

#include "base/settings_store.h"
#include "util/texts.h"

class QSettings;

namespace zephlin {

// The per-user settings store: HKEY_CURRENT_USER\Software\Zephlin on Windows, elsewhere the INI
// file $XDG_CONFIG_HOME/Zephlin/Zephlin.ini with the values under [General].
class QtSettingsStore : public SettingsStore {
  public:
    QtSettingsStore();
    ~QtSettingsStore() override;

    void open() override;
    std::string read(const std::string& name) override;
    void write(const std::string& name, const std::string& value) override;
    void close() override;

    // Where the store lives, for messages that tell the user where to change a setting.
    static QString location();
    // Tells the user that a setting is empty and where to put its value.
    static Message missingSettingMessage(const Message& lead, const std::string& name);

  private:
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace zephlin
