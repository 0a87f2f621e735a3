#include "base/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "base/base_texts.h"
#include "base/qt_text.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace zephlin {

static std::unique_ptr<QSettings> openStore() {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Zephlin"),
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Zephlin"), QStringLiteral("Zephlin"));
#endif
}

QtSettingsStore::QtSettingsStore() = default;
QtSettingsStore::~QtSettingsStore() = default;

void QtSettingsStore::open() {
    m_settings = openStore();
#ifndef Q_OS_WIN
    // The store exists from its first access on, even when only read.
    const QFileInfo file(m_settings->fileName());
    if (!file.exists()) {
        QDir().mkpath(file.absolutePath());
        QFile(file.absoluteFilePath()).open(QIODevice::WriteOnly);
    }
#endif
}

std::string QtSettingsStore::read(const std::string& name) {
    if (!m_settings)
        open();
    return ss(m_settings->value(qs(name)).toString());
}

void QtSettingsStore::write(const std::string& name, const std::string& value) {
    if (!m_settings)
        open();
    m_settings->setValue(qs(name), qs(value));
}

void QtSettingsStore::close() {
    if (m_settings)
        m_settings->sync();
    m_settings.reset();
}

QString QtSettingsStore::location() {
    return openStore()->fileName();
}

Message QtSettingsStore::missingSettingMessage(const Message& lead, const std::string& name) {
    return Message(
        texts::kLeadAndDetail,
        {lead, Message(texts::kNoSettingLead, {name, ss(QDir::toNativeSeparators(location()))})});
}

std::string readUninstallString() {
#ifdef Q_OS_WIN
    // Opened for reading only: the record is never created. The game's installer is a 32-bit
    // program, so its record usually sits in the 32-bit view; the 64-bit view is asked second.
    const wchar_t* key =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Half-Life: Counter-Strike";
    for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | view, &handle) !=
            ERROR_SUCCESS) {
            continue;
        }
        wchar_t buffer[2048] = {};
        DWORD size = sizeof(buffer) - sizeof(wchar_t);
        DWORD type = 0;
        const LONG result = RegQueryValueExW(handle, L"UninstallString", nullptr, &type,
                                             reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(handle);
        if (result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
            return ss(QString::fromWCharArray(buffer));
        }
    }
    return {};
#else
    return {};
#endif
}

}  // namespace zephlin
