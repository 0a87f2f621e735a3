/*
 * Keeps the program's texts in the chosen language. A choice is stored as the first line of the
 * settings file, followed by entries that name a language file per window. Translating a window
 * then runs in a fixed order: record its present texts in the template, look up its entry, apply
 * the file named there. Settings pass through loadSettings and saveSettings, which use a copy in
 * memory instead of the disk while writes are held. The last language file and the last template
 * are also kept in memory, and are reused only while their bytes equal those on disk.
 */
#include "lang/lang.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/base_texts.h"
#include "base/dialogs.h"
#include "base/game_paths.h"
#include "lang/ini_file.h"
#include "lang/lang_texts.h"
#include "lang/translation_target.h"
#include "util/file_io.h"
#include "util/letter_case.h"

namespace zephlin {

// These names are also data: the chosen one is the first line of the settings file and part of the
// language file's name ("French" gives "French.lng"), so a changed spelling would no longer match
// a stored choice.
const std::array<const char*, 6> kLanguageNames = {"English",    "French",  "Russian",
                                                   "Portuguese", "Swedish", "Dutch"};
// Same order as kLanguageNames, so one index fits both.
const std::array<const char*, 6> kLanguageOwnNames = {"English",
                                                      "Fran\u00e7ais",
                                                      "\u0420\u0443\u0441\u0441\u043a\u0438\u0439",
                                                      "Portugu\u00eas (Brasil)",
                                                      "Svenska",
                                                      "Nederlands"};

namespace {

const char* const kLanguageSection = "Language";
const char* const kTranslationsSection = "Translations";
// Asked of each control in this order; a control without the property gives no value and gets no
// entry.
const char* const kProperties[] = {"Caption", "Hint", "Text"};

// The search resumes behind the inserted text, so a replacement is not itself searched again. from
// must not be empty, or the loop would not end. With "~~" replaced, "a~~~b" becomes "a", the
// replacement, then "~b".
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

const char* const Lang::kTextsSection = "Texts";

std::string languageOfLocale(const std::string& locale) {
    static const std::pair<const char*, const char*> codes[] = {
        {"en", "English"},    {"fr", "French"},  {"ru", "Russian"},
        {"pt", "Portuguese"}, {"sv", "Swedish"}, {"nl", "Dutch"}};
    // Cuts at the first separator: "pt_BR.UTF-8" gives "pt", "nl" is taken whole, and "C" becomes
    // "c", which matches no code.
    const std::string code = asciiLower(locale.substr(0, locale.find_first_of("_.@-")));
    for (const auto& [prefix, name] : codes) {
        if (code == prefix)
            return name;
    }
    return {};
}

// The match is exact, letter case included: a settings file that starts with "french" loads as
// English.
bool isLanguageName(const std::string& name) {
    return std::any_of(kLanguageNames.begin(), kLanguageNames.end(),
                       [&](const char* known) { return name == known; });
}

struct Lang::TemplateEntry {
    const char* section;
    std::string key, value;
    bool operator==(const TemplateEntry& other) const {
        // section is compared by address, which works because writeTemplate passes only the shared
        // constants kTranslationsSection and kTextsSection.
        return section == other.section && key == other.key && value == other.value;
    }
};

// bytes is the text form of file, kept beside it so the next write can tell whether the disk still
// holds this version.
struct Lang::Template {
    std::string bytes;
    IniFile file;
    std::vector<TemplateEntry> entries;  // what the last write put in
};

Lang::Lang(const GamePaths& paths, Dialogs& dialogs) : m_paths(paths), m_dialogs(dialogs) {}
// Defined here, where Template is complete: the unique_ptr member needs the full type to delete
// it.
Lang::~Lang() = default;

namespace {

// A missing file reads as empty.
bool readIfPresent(const std::string& path, std::string& bytes, Message* reason) {
    bytes.clear();
    return !fileExists(path) || readFileBytes(path, bytes, reason);
}

bool hasLineBreak(const std::string& text) {
    return text.find('\n') != std::string::npos || text.find('\r') != std::string::npos;
}

}  // namespace

// After true, m_languageFile holds the sections for this path, both empty for a missing file;
// applyLanguageFile and loadTexts rely on that. After false it is empty, so another file's texts
// cannot be taken for this one's.
bool Lang::readLanguageFile(const std::string& path, Message* reason) {
    std::string bytes;
    if (!readIfPresent(path, bytes, reason)) {
        m_languageFile.reset();
        return false;
    }
    // The file itself is read on every call and only the parsing is saved, so a file edited while
    // the program runs is noticed.
    if (m_languageFile && m_languageFile->path == path && m_languageFile->bytes == bytes)
        return true;
    IniFile file;
    file.parse(bytes);
    m_languageFile = LanguageFile{path, std::move(bytes), file.section(kTranslationsSection),
                                  file.section(kTextsSection)};
    return true;
}

std::string Lang::settingsFile() const {
    return m_paths.inProgramDir("zephlin.ini");
}

std::string Lang::templateFile() const {
    return m_paths.inProgramDir("Language.lng");
}

std::string Lang::languageFile(const std::string& name) const {
    return m_paths.inProgramDir("Languages\\" + name + ".lng");
}

bool Lang::chooseLanguage(const std::string& name, TranslationTarget& mainForm,
                          const std::function<void(const std::string&)>& markItem) {
    std::string chosen = name;
    if (name == "load") {
        std::string bytes;
        Message reason;
        // Held settings are newer than the file on disk, so they are asked first.
        if (m_heldSettings) {
            bytes = *m_heldSettings;
        } else if (!readFileBytes(settingsFile(), bytes, &reason)) {
            m_dialogs.error(texts::kReadFailed, {settingsFile(), reason});
            return false;
        }
        std::string first = bytes.substr(0, bytes.find('\n'));
        // The cut is made at LF but the file is written with CR LF: "French\r" would match no
        // language and end up as English.
        if (!first.empty() && first.back() == '\r')
            first.pop_back();
        chosen = isLanguageName(first) ? first : "English";
    }
    // Set before the steps that can fail, so language() already gives the new choice even when
    // false is returned.
    m_language = chosen;
    if (markItem)
        markItem(chosen);

    const std::string path = languageFile(chosen);
    // Built anew rather than edited: entries of windows other than these three are dropped, and
    // translateWindow adds one again when such a window is translated.
    std::string settings = chosen + "\r\n[Language]\r\n";
    for (const char* window : {"MainForm", "AboutForm", "BindForm"})
        settings += std::string(window) + "=" + path + "\r\n";
    Message reason;
    if (!saveSettings(settings, &reason)) {
        m_dialogs.error(texts::kSaveFailed, {settingsFile(), reason});
        return false;
    }
    // The template takes the texts as they were before the change, so they follow the window.
    const bool translated = translateWindow(mainForm);
    loadTexts(path);
    return translated;
}

bool Lang::translateWindow(TranslationTarget& window) {
    // Has to come before the language file is applied, which overwrites the texts to be recorded.
    // On failure the window is left untouched.
    if (!writeTemplate(window))
        return false;
    const std::string name = window.windowName();
    IniFile settings;
    Message reason;
    const bool settingsRead = loadSettings(settings, &reason);
    // The fallback is the template just written, so a window without an entry is given its own
    // texts again.
    const std::string path = settings.read(kLanguageSection, name, templateFile());
    bool ok = true;
    // A missing language file is no failure; the window keeps its texts.
    if (fileExists(path))
        ok = applyLanguageFile(path, window);
    // A window without an entry gets one, so the settings file always names its language file.
    if (settingsRead) {
        // Done only after a successful read, so that a settings file that could not be read is not
        // overwritten with this one entry.
        settings.write(kLanguageSection, name, path);
        if (saveSettings(settings.bytes(), &reason))
            return ok;
    }
    // Reached when reading or saving the settings failed, with the reason from that step. The
    // window's texts may have changed by then all the same.
    m_dialogs.error(texts::kSaveFailed, {settingsFile(), reason});
    return false;
}

bool Lang::loadSettings(IniFile& settings, Message* reason) const {
    if (!m_heldSettings)
        return settings.load(settingsFile(), reason);
    settings.parse(*m_heldSettings);
    return true;
}

bool Lang::saveSettings(const std::string& bytes, Message* reason) {
    if (m_holdingSettings) {
        // Each save carries the whole file, so the latest replaces the one before. Edits add up
        // because loadSettings starts from this copy.
        m_heldSettings = bytes;
        return true;
    }
    return writeFileAtomicIfChanged(settingsFile(), bytes, reason);
}

bool Lang::releaseSettingsWrites() {
    // Cleared first, or saveSettings below would put the bytes back in memory instead of writing
    // them.
    m_holdingSettings = false;
    const std::optional<std::string> held = std::move(m_heldSettings);
    // A moved-from optional still counts as holding a value; without the reset, loadSettings would
    // go on reading the leftover.
    m_heldSettings.reset();
    Message reason;
    if (!held || saveSettings(*held, &reason))
        return true;
    m_dialogs.error(texts::kSaveFailed, {settingsFile(), reason});
    return false;
}

void Lang::loadTexts(const std::string& path) {
    // A missing or unreadable file leaves every text in English; the window's own translation
    // reports an unreadable file.
    Message reason;
    m_dialogs.texts().setWordings(readLanguageFile(path, &reason) ? m_languageFile->texts
                                                                  : std::vector<IniFile::Entry>());
}

bool Lang::writeTemplate(const TranslationTarget& window) {
    std::string before;
    Message reason;
    // Taken out of the member, so a return that does not put it back leaves none and the next call
    // parses the file from disk.
    std::unique_ptr<Template> last = std::move(m_template);
    if (!readIfPresent(templateFile(), before, &reason)) {
        m_dialogs.error(texts::kSaveFailed, {templateFile(), reason});
        return false;
    }
    // A line break inside a text would read back as two lines: such a file is not kept in memory.
    bool keep = true;
    std::vector<TemplateEntry> entries;
    const auto put = [&](const char* section, std::string key, std::string value) {
        keep = keep && !hasLineBreak(key) && !hasLineBreak(value);
        entries.push_back({section, std::move(key), std::move(value)});
    };
    const std::string windowName = window.windowName();
    for (size_t i = 0; i < window.controlCount(); ++i) {
        const std::string control = window.controlName(i);
        for (const char* property : kProperties) {
            const std::optional<std::string> text = window.text(i, property);
            if (!text)
                continue;
            // An entry has to fit on one line: "Open\r\nfile" is stored as "Open~~file", and
            // applyLanguageFile turns it back.
            std::string value = replaceAll(*text, "\r\n", "~~");
            if (value.empty() || value == "-")  // "-" is a menu separator
                continue;
            put(kTranslationsSection, windowName + "." + control + "." + property,
                std::move(value));
        }
    }
    // The texts no control carries belong to the whole program; they go in with the main window.
    if (windowName == "MainForm") {
        for (const Text* text : declaredTexts())
            put(kTextsSection, text->key, replaceAll(m_dialogs.texts()(*text), "\n", "~~"));
    }
    // Different bytes mean the file was changed since the last write; it is then parsed again, so
    // that lines not written below keep those changes.
    const bool lastIsOnDisk = last && last->bytes == before;
    // The same texts again into the file as this program last wrote it change nothing (the
    // second language step at start-up, when the first changed no text).
    if (lastIsOnDisk && last->entries == entries) {
        m_template = std::move(last);
        return true;
    }
    // The file as this program last wrote it needs no reading again.
    IniFile file;
    if (lastIsOnDisk)
        file = std::move(last->file);
    else
        file.parse(before);
    // Replaces values in place and adds new keys, so entries of other windows stay in the
    // template.
    for (const TemplateEntry& entry : entries) file.write(entry.section, entry.key, entry.value);
    // The template is made anew at every start whenever it differs, so a crash cannot cost it:
    // its writes are not waited for.
    std::string after = file.bytes();
    if (after != before && !writeFileAtomic(templateFile(), after, &reason, false)) {
        m_dialogs.error(texts::kSaveFailed, {templateFile(), reason});
        return false;
    }
    if (keep) {
        m_template = std::make_unique<Template>(
            Template{std::move(after), std::move(file), std::move(entries)});
    }
    return true;
}

bool Lang::applyLanguageFile(const std::string& path, TranslationTarget& window) {
    Message reason;
    if (!readLanguageFile(path, &reason)) {
        m_dialogs.error(texts::kLeadAndDetail,
                        {Message(texts::kReadFailed, {path, reason}), Message(texts::kTextsStay)});
        return false;
    }
    const std::string windowName = window.windowName();
    // Each control's name once, not once per entry: the first control of a name wins.
    std::unordered_map<std::string, size_t> controls;
    for (size_t i = 0; i < window.controlCount(); ++i)
        controls.try_emplace(asciiLower(window.controlName(i)), i);
    // Entries are applied in file order, so of a key given twice the later value stays.
    for (const auto& [key, raw] : m_languageFile->translations) {
        // "MainForm.OpenButton.Caption" has its dots at 8 and 19, which gives the control
        // "OpenButton" (10 characters from 9) and the property "Caption".
        const size_t firstDot = key.find('.');
        // The window's name must match in letter case too, unlike the control's, which is compared
        // in lower case.
        if (firstDot == std::string::npos || key.substr(0, firstDot) != windowName)
            continue;
        const size_t secondDot = key.find('.', firstDot + 1);
        if (secondDot == std::string::npos)
            continue;
        const std::string control = key.substr(firstDot + 1, secondDot - firstDot - 1);
        const std::string property = key.substr(secondDot + 1);
        // Entries for controls the window lacks are passed over, and setText's result is not
        // looked at, so one unusable entry does not stop the rest.
        if (const auto found = controls.find(asciiLower(control)); found != controls.end())
            window.setText(found->second, property, replaceAll(raw, "~~", "\r\n"));
    }
    return true;
}

}  // namespace zephlin
