#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/texts.h"

namespace zephlin {

class Dialogs;
class IniFile;
class TranslationTarget;
struct GamePaths;

// The six languages the windows can be shown in, in the order of the Language menu.
extern const std::array<const char*, 6> kLanguageNames;
// The same six, each as its own speakers write it ("Français"), in UTF-8.
extern const std::array<const char*, 6> kLanguageOwnNames;
bool isLanguageName(const std::string& name);
// The one of the six that a POSIX locale setting names ("fr_FR.UTF-8" is French), or "" when it
// names none of them. Give the first set of LC_ALL, LC_MESSAGES and LANG.
std::string languageOfLocale(const std::string& locale);

// The language component: the current language, the language settings file zephlin.ini, the
// translation template Language.lng and the language files, all in the program directory.
class Lang {
  public:
    Lang(const GamePaths& paths, Dialogs& dialogs);
    ~Lang();

    std::string settingsFile() const;
    std::string templateFile() const;
    std::string languageFile(const std::string& name) const;
    const std::string& language() const { return m_language; }

    // "load" restores the stored choice; a language name chooses that language. Marks the choice
    // through markItem, stores it and translates the main window. False when a step failed (the
    // failure has been reported).
    bool chooseLanguage(const std::string& name, TranslationTarget& mainForm,
                        const std::function<void(const std::string&)>& markItem);

    // Records the window's current texts in the template, then applies the language file the
    // settings file names for the window. False when a step failed (reported).
    bool translateWindow(TranslationTarget& window);

    // From holdSettingsWrites() on, changes to the settings file stay in memory (and are read back
    // from there) until releaseSettingsWrites() writes them in one go, waited for on disk. A first
    // start changes the file more than once. False when that write failed (reported).
    void holdSettingsWrites() { m_holdingSettings = true; }
    bool releaseSettingsWrites();

    // The section of a language file that holds the texts no control carries (messages, list
    // rows, texts set while running); the older files lack it and show those in English.
    static const char* const kTextsSection;

  private:
    bool writeTemplate(const TranslationTarget& window);
    void loadTexts(const std::string& path);
    bool applyLanguageFile(const std::string& path, TranslationTarget& window);
    // The language file at path, read, its sections taken from what the last read kept when the
    // bytes are the same (start-up reads the same file several times over).
    bool readLanguageFile(const std::string& path, Message* reason);
    bool loadSettings(IniFile& settings, Message* reason) const;
    bool saveSettings(const std::string& bytes, Message* reason);

    const GamePaths& m_paths;
    Dialogs& m_dialogs;
    std::string m_language = "English";
    struct LanguageFile {
        std::string path, bytes;
        std::vector<std::pair<std::string, std::string>> translations, texts;
    };
    std::optional<LanguageFile> m_languageFile;
    // The template as last written, so that the next write need not read it anew.
    struct TemplateEntry;
    struct Template;
    std::unique_ptr<Template> m_template;
    bool m_holdingSettings = false;
    std::optional<std::string> m_heldSettings;
};

}  // namespace zephlin
