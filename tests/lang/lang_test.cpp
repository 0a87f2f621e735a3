/*
 * Drives Lang with a fake window, scripted dialogs and a program folder in a temporary directory,
 * then checks the window's texts, the files and the messages. The settings file zephlin.ini names
 * a language file per window. A translation pass first records the window's present texts in the
 * template Language.lng and then applies the entries of the named file, so a failure to write the
 * template leaves the window as it was. chooseLanguage stores the choice in the settings, reports
 * it through a callback and translates the main window; other windows follow when they are next
 * translated.
 */
#include "lang/lang.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "base/game_paths.h"
#include "lang/translation_target.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace zephlin {
namespace {

using test::ScriptedDialogs;
using test::TempDir;

std::string lowered(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A window as a list of named controls with whichever text properties each one has.
class FakeWindow : public TranslationTarget {
  public:
    // A property missing from texts means the control does not have it; an empty string means it
    // has it but shows nothing.
    struct Control {
        std::string name;
        std::map<std::string, std::string> texts;  // property -> text
    };
    FakeWindow(std::string name, std::vector<Control> controls)
        : m_name(std::move(name)), controls(std::move(controls)) {}

    std::string windowName() const override { return m_name; }
    size_t controlCount() const override { return controls.size(); }
    std::string controlName(size_t i) const override { return controls[i].name; }
    std::optional<std::string> text(size_t i, const std::string& property) const override {
        const auto* slot = find(i, property);
        return slot ? std::optional<std::string>(*slot) : std::nullopt;
    }
    // Returns false when the control lacks the property. The cast is allowed because find returns
    // a pointer into controls, which this method may change.
    bool setText(size_t i, const std::string& property, const std::string& value) override {
        auto* slot = const_cast<std::string*>(find(i, property));
        if (slot)
            *slot = value;
        return slot != nullptr;
    }
    // Unlike find, this matches the spelling exactly; a property the control lacks makes at()
    // throw, which fails the test.
    std::string get(const std::string& control, const std::string& property) const {
        for (const auto& c : controls) {
            if (c.name == control)
                return c.texts.at(property);
        }
        return "<no control>";
    }

  private:
    // Ignores the case of the property name, so an entry written caption reaches Caption. The
    // pointer goes straight into controls and lasts until that text is removed.
    const std::string* find(size_t i, const std::string& property) const {
        for (const auto& [name, text] : controls[i].texts) {
            if (lowered(name) == lowered(property))
                return &text;
        }
        return nullptr;
    }
    std::string m_name;

  public:
    std::vector<Control> controls;
};

// Of these ten texts five belong in the template: N1's "-" is a separator and four hints are
// empty. Label5 has a line break to be written as "~~", and Panel has no caption at all.
FakeWindow mainForm() {
    return FakeWindow("MainForm", {{"File1", {{"Caption", "&File"}}},
                                   {"N11", {{"Caption", "New config"}, {"Hint", ""}}},
                                   {"N1", {{"Caption", "-"}, {"Hint", ""}}},
                                   {"Label5", {{"Caption", "One\r\nTwo"}, {"Hint", "Tip"}}},
                                   {"name", {{"Text", "Player"}, {"Hint", ""}}},
                                   {"Panel", {{"Hint", ""}}}});
}

// The order of the members matters: paths needs dir, and lang is built from paths and dialogs.
// They are destroyed in reverse, so the folder outlives the objects that use it.
struct LangFixture {
    TempDir dir;
    GamePaths paths{dir.file("program"), "", ""};
    ScriptedDialogs dialogs;
    Lang lang{paths, dialogs};
    FakeWindow window = mainForm();
    std::vector<std::string> marks;
    // Captures this, so a fixture must stay where it was built; the tests keep it as a local
    // variable and never copy it.
    std::function<void(const std::string&)> mark = [this](const std::string& n) {
        marks.push_back(n);
    };

    // The settings and the template are written to program and the language files to Languages
    // below it, so both folders are made here.
    LangFixture() { std::filesystem::create_directories(dir.path() / "program" / "Languages"); }
    std::string read(const std::string& relative) const { return dir.read("program/" + relative); }
    // The heading line stands before the section and is no entry. The caller ends each translation
    // with CRLF, and a second call for the same name replaces the file.
    void writeLanguage(const std::string& name, const std::string& translations) {
        dir.write("program/Languages/" + name + ".lng",
                  name + " translations\r\n[Translations]\r\n" + translations);
    }
    std::string settingsFor(const std::string& language) const {
        const std::string path = lang.languageFile(language);
        return language + "\r\n[Language]\r\nMainForm=" + path + "\r\nAboutForm=" + path +
               "\r\nBindForm=" + path + "\r\n";
    }
};

TEST(Lang, FirstStartCreatesTheSettingsFileAndChoosesEnglish) {
    LangFixture f;
    // Start-up translates the main window before the stored choice is read.
    ASSERT_TRUE(f.lang.translateWindow(f.window));
    // With no choice stored, the main window is pointed at the template itself, and no language
    // name is written yet.
    EXPECT_EQ(f.read("zephlin.ini"), "[Language]\r\nMainForm=" + f.lang.templateFile() + "\r\n");
    // The template holds the texts as they were; separators and empty texts are left out.
    // With the main window come the texts no control carries, in English, line breaks as "~~".
    std::string texts = "[Texts]\r\n";
    for (const Text* text : declaredTexts()) {
        std::string english = text->english;
        for (size_t at = english.find('\n'); at != std::string::npos; at = english.find('\n'))
            english.replace(at, 1, "~~");
        texts += std::string(text->key) + "=" + english + "\r\n";
    }
    EXPECT_EQ(f.read("Language.lng"),
              "[Translations]\r\n"
              "MainForm.File1.Caption=&File\r\n"
              "MainForm.N11.Caption=New config\r\n"
              "MainForm.Label5.Caption=One~~Two\r\n"
              "MainForm.Label5.Hint=Tip\r\n"
              "MainForm.name.Text=Player\r\n" +
                  texts);

    // "load" is no language but asks for the stored choice. The file so far starts with
    // [Language], not with a name, so English is taken, and all three windows are entered.
    ASSERT_TRUE(f.lang.chooseLanguage("load", f.window, f.mark));
    EXPECT_EQ(f.lang.language(), "English");
    EXPECT_EQ(f.marks, std::vector<std::string>{"English"});
    EXPECT_EQ(f.read("zephlin.ini"), f.settingsFor("English"));
    EXPECT_TRUE(f.dialogs.shown.empty());
}

// A first start changes the settings file in two steps; held, it reaches the disk once, with what
// both steps made of it, and each step reads back what the one before it left.
TEST(Lang, HeldSettingsWritesReachTheDiskOnceOnRelease) {
    // The last case differs from the second only in that the file cannot be written: the window is
    // translated all the same, and the failure shows at release.
    const struct {
        const char* choice;
        std::string settings;  // "" when the file cannot be written
        const char* caption;
    } cases[] = {
        {"load", "English", "&File"},
        {"French", "French", "&Fichier"},
        {"French", "", "&Fichier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " -> " + c.settings);
        LangFixture f;
        f.writeLanguage("French", "MainForm.File1.Caption=&Fichier\r\n");
        // Holding has to start before the first pass, which would otherwise create the settings
        // file.
        f.lang.holdSettingsWrites();
        EXPECT_TRUE(f.lang.translateWindow(f.window));
        EXPECT_TRUE(f.lang.chooseLanguage(c.choice, f.window, f.mark));
        EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "program" / "zephlin.ini"));
        EXPECT_EQ(f.window.get("File1", "Caption"), c.caption);
        EXPECT_TRUE(f.dialogs.shown.empty());
        if (c.settings.empty())  // a folder in the way of the one write
            std::filesystem::create_directories(f.dir.path() / "program" / "zephlin.ini");

        EXPECT_EQ(f.lang.releaseSettingsWrites(), !c.settings.empty());
        if (c.settings.empty()) {
            ASSERT_EQ(f.dialogs.texts("error").size(), 1u);
            EXPECT_NE(f.dialogs.texts("error")[0].find(f.lang.settingsFile()), std::string::npos);
        } else {
            EXPECT_EQ(f.read("zephlin.ini"), f.settingsFor(c.settings));
            EXPECT_TRUE(f.dialogs.shown.empty());
        }
        // Released, the next change goes straight to the disk.
        f.dialogs.shown.clear();
        // In the failing case the folder is still in the way, so a further change is tried just in
        // the others.
        if (!c.settings.empty()) {
            EXPECT_TRUE(f.lang.chooseLanguage("English", f.window, f.mark));
            EXPECT_EQ(f.read("zephlin.ini"), f.settingsFor("English"));
        }
    }
}

TEST(Lang, LoadAcceptsOnlyAnExactLanguageName) {
    // The first line has to be a language name to the letter: "french" and "French " with a blank
    // at the end both fall back to English. The line may end with the file, as for Swedish.
    const struct {
        std::string firstLine;
        std::string chosen;
    } cases[] = {{"French\r\n[Language]\r\n", "French"},
                 {"Swedish", "Swedish"},
                 {"french\r\n", "English"},
                 {"French \r\n", "English"},
                 {"[Language]\r\n", "English"},
                 {"", "English"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstLine);
        LangFixture f;
        f.dir.write("program/zephlin.ini", c.firstLine);
        ASSERT_TRUE(f.lang.chooseLanguage("load", f.window, f.mark));
        EXPECT_EQ(f.lang.language(), c.chosen);
        EXPECT_EQ(f.marks, std::vector<std::string>{c.chosen});
        // The fallback is stored as well, so the file is rewritten in full either way.
        EXPECT_EQ(f.read("zephlin.ini"), f.settingsFor(c.chosen));
    }
}

TEST(Lang, ChoosingALanguageAppliesItsFileToTheMainWindowOnly) {
    LangFixture f;
    // Control and property names are matched without regard to case, so file1.caption reaches
    // File1. The window name is not, and four of these lines mention N11 without being allowed to
    // change it.
    f.writeLanguage("French",
                    "MainForm.file1.caption=&Fichier\r\n"
                    "MainForm.Label5.Caption = \"Un~~Deux\" \r\n"
                    "MainForm.Label5.Hint=Astuce\r\n"
                    "MainForm.Label5.Text=no such property\r\n"
                    "MainForm.Missing.Caption=no such control\r\n"
                    "mainform.N11.Caption=window names count letter case\r\n"
                    "BindForm.N11.Caption=another window\r\n"
                    "MainForm.N11\r\n"
                    "MainForm.N11=no property\r\n");
    ASSERT_TRUE(f.lang.chooseLanguage("French", f.window, f.mark));
    EXPECT_EQ(f.window.get("File1", "Caption"), "&Fichier");
    EXPECT_EQ(f.window.get("Label5", "Caption"), "Un\r\nDeux");
    EXPECT_EQ(f.window.get("Label5", "Hint"), "Astuce");
    EXPECT_EQ(f.window.get("N11", "Caption"), "New config");
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(f.read("zephlin.ini"), f.settingsFor("French"));

    // A text the next language does not cover keeps the previous language's wording; the template
    // records what the window showed just before.
    f.writeLanguage("Swedish", "MainForm.File1.Caption=&Arkiv\r\n");
    ASSERT_TRUE(f.lang.chooseLanguage("Swedish", f.window, f.mark));
    EXPECT_EQ(f.window.get("File1", "Caption"), "&Arkiv");
    EXPECT_EQ(f.window.get("Label5", "Caption"), "Un\r\nDeux");
    EXPECT_NE(f.read("Language.lng").find("MainForm.File1.Caption=&Fichier\r\n"),
              std::string::npos);

    // The about box and the bind dialog take the language when they are next translated.
    FakeWindow bind("BindForm", {{"N11", {{"Caption", "Apply"}}}});
    // chooseLanguage has already pointed BindForm at Swedish.lng, so the rewritten file is picked
    // up without another choice.
    f.writeLanguage("Swedish", "BindForm.N11.Caption=Verkställ\r\n");
    ASSERT_TRUE(f.lang.translateWindow(bind));
    EXPECT_EQ(bind.get("N11", "Caption"), "Verkställ");
}

// Start-up reads the template and the language file more than once; a change made on disk in
// between, even one that keeps the size, is what the next pass works from.
TEST(Lang, FilesChangedOnDiskBetweenPassesAreReadAgain) {
    LangFixture f;
    f.writeLanguage("French", "MainForm.File1.Caption=&Fichier\r\n");
    f.dir.write("program/zephlin.ini", f.settingsFor("French"));
    ASSERT_TRUE(f.lang.translateWindow(f.window));
    ASSERT_EQ(f.window.get("File1", "Caption"), "&Fichier");

    // One letter differs and the length is the same, so a check by size alone would miss it.
    f.writeLanguage("French", "MainForm.File1.Caption=&Fichiez\r\n");
    f.dir.write("program/Language.lng", f.read("Language.lng") + "Added=by hand\r\n");
    ASSERT_TRUE(f.lang.translateWindow(f.window));
    EXPECT_EQ(f.window.get("File1", "Caption"), "&Fichiez");
    // The line breaks on both sides require the added line to survive whole in the rewritten
    // template.
    EXPECT_NE(f.read("Language.lng").find("\r\nAdded=by hand\r\n"), std::string::npos);
    // What the window showed before this pass.
    EXPECT_NE(f.read("Language.lng").find("MainForm.File1.Caption=&Fichier\r\n"),
              std::string::npos);
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(Lang, ATextChangedBetweenPassesReachesTheTemplate) {
    LangFixture f;
    ASSERT_TRUE(f.lang.translateWindow(f.window));
    const std::string first = f.read("Language.lng");
    ASSERT_TRUE(f.lang.translateWindow(f.window));
    // A pass over unchanged texts must give the same bytes and not add entries twice.
    EXPECT_EQ(f.read("Language.lng"), first);

    // The settings name the template as this window's language file, so the new text has to be
    // recorded before the file is applied; the other way round the old caption would come back.
    f.window.controls[0].texts["Caption"] = "&Archive";
    ASSERT_TRUE(f.lang.translateWindow(f.window));
    EXPECT_NE(f.read("Language.lng").find("MainForm.File1.Caption=&Archive\r\n"),
              std::string::npos);
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(Lang, MissingLanguageFileMarksTheChoiceAndKeepsTheTexts) {
    LangFixture f;
    ASSERT_TRUE(f.lang.chooseLanguage("Dutch", f.window, f.mark));
    EXPECT_EQ(f.marks, std::vector<std::string>{"Dutch"});
    EXPECT_EQ(f.lang.language(), "Dutch");
    EXPECT_EQ(f.read("zephlin.ini"), f.settingsFor("Dutch"));
    EXPECT_EQ(f.window.get("File1", "Caption"), "&File");
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(Lang, FilesThatCannotBeReadOrWrittenAreReported) {
    const std::string settings = "zephlin.ini";
    {
        SCOPED_TRACE("settings file unreadable on load: nothing changes");
        LangFixture f;
        // A folder under the file's name can be neither read nor replaced, and the blocks below
        // use the same means to make a write fail.
        std::filesystem::create_directories(f.dir.path() / "program" / settings);
        EXPECT_FALSE(f.lang.chooseLanguage("load", f.window, f.mark));
        ASSERT_EQ(f.dialogs.texts("error").size(), 1u);
        EXPECT_NE(f.dialogs.texts("error")[0].find(f.lang.settingsFile()), std::string::npos);
        EXPECT_TRUE(f.marks.empty());
        EXPECT_EQ(f.lang.language(), "English");
    }
    {
        SCOPED_TRACE("settings file cannot be rewritten: marked, not translated");
        LangFixture f;
        f.writeLanguage("French", "MainForm.File1.Caption=&Fichier\r\n");
        std::filesystem::create_directories(f.dir.path() / "program" / settings);
        EXPECT_FALSE(f.lang.chooseLanguage("French", f.window, f.mark));
        EXPECT_EQ(f.dialogs.texts("error").size(), 1u);
        // A choice made by name is marked even though storing it failed, unlike the failed load
        // above.
        EXPECT_EQ(f.marks, std::vector<std::string>{"French"});
        EXPECT_EQ(f.window.get("File1", "Caption"), "&File");
    }
    {
        SCOPED_TRACE("template cannot be written: not translated");
        LangFixture f;
        f.writeLanguage("French", "MainForm.File1.Caption=&Fichier\r\n");
        // The settings are readable here, so the template is what fails.
        f.dir.write("program/zephlin.ini", f.settingsFor("French"));
        std::filesystem::create_directories(f.dir.path() / "program" / "Language.lng");
        EXPECT_FALSE(f.lang.translateWindow(f.window));
        ASSERT_EQ(f.dialogs.texts("error").size(), 1u);
        EXPECT_NE(f.dialogs.texts("error")[0].find(f.lang.templateFile()), std::string::npos);
        EXPECT_EQ(f.window.get("File1", "Caption"), "&File");
    }
}

}  // namespace
}  // namespace zephlin
