/*
 * Keeps settings as text, in the registry on Windows and in an ini file elsewhere. The first read
 * or write opens the store; close() writes it out and drops it, and the next access opens it
 * again.
 */
#include "base/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "base/base_texts.h"
#include "base/qt_text.h"

namespace zephlin {

static std::unique_ptr<QSettings> openStore() {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\") + qs(settingsKeyName()),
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
        // Opening a file for writing does not create its folders, so they are made first.
        QDir().mkpath(file.absolutePath());
        QFile(file.absoluteFilePath()).open(QIODevice::WriteOnly);
    }
#endif
}

std::string QtSettingsStore::read(const std::string& name) {
    if (!m_settings)
        open();
    // A name that is not stored reads as an empty string, just like a stored empty value.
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
    // Uses a store of its own, so it works whether or not m_settings is open and leaves that as it
    // was.
    return openStore()->fileName();
}

Message QtSettingsStore::missingSettingMessage(const Message& lead, const std::string& name) {
    return Message(
        texts::kLeadAndDetail,
        {lead, Message(texts::kNoSettingLead, {name, ss(QDir::toNativeSeparators(location()))})});
}

}  // namespace zephlin
