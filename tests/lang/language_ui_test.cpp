#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "app/settings_dialog.h"
#include "binds/bind_dialog.h"
#include "config/options_page.h"
#include "lang/ini_file.h"
#include "skins/qt_skin_view.h"
#include "skins/skin_browser_widget.h"
#include "support/qt_find.h"
#include "support/qt_http_server.h"
#include "support/qt_window_fixture.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;
using test::findControl;
using test::WindowFixture;

QString checkedLanguage(const MainWindow& window) {
    for (const char* name : kLanguageNames) {
        if (findControl<QAction>(&window, name)->isChecked())
            return QLatin1String(name);
    }
    return {};
}

// The texts a few well-known controls show, one of each kind.
struct Shown {
    QString menu, action, toolButton, label, tab, hint;
};
Shown shownTexts(MainWindow& w) {
    w.page(MainWindow::BinderIndex);  // built now unless it was shown already
    return {findControl<QMenu>(&w, "File1")->title(),
            findControl<QAction>(&w, "Openconfig1")->text(),
            findControl<QToolButton>(&w, "SaveBar")->text(),
            findControl<QLabel>(&w, "Label5")->text(),
            w.consolePages()->tabText(MainWindow::MapsIndex),
            findControl<QWidget>(&w, "BitBtn4")->toolTip()};
}

TEST(Language, ChoiceTranslatesTheMainWindowAndSurvivesARestart) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    EXPECT_EQ(checkedLanguage(*f.window), QStringLiteral("English"));
    EXPECT_EQ(shownTexts(*f.window).menu, QStringLiteral("&File"));

    f.window->createBindDialog();
    auto* bind = f.window->findChild<BindDialog*>();
    ASSERT_NE(bind, nullptr);
    bind->show();
    bind->hide();
    EXPECT_EQ(bind->applyButton()->text(), QStringLiteral("Apply"));

    findControl<QAction>(f.window.get(), "French")->trigger();
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(checkedLanguage(*f.window), QStringLiteral("French"));
    const Shown french = shownTexts(*f.window);
    EXPECT_EQ(french.menu, QStringLiteral("&Fichier"));
    EXPECT_EQ(french.action, QStringLiteral("Ouvrir une config"));
    EXPECT_EQ(french.toolButton, QStringLiteral("Enregistrer"));
    EXPECT_EQ(french.label, QStringLiteral("Raccourcis"));
    EXPECT_EQ(french.tab, QStringLiteral("Rotation des cartes"));
    EXPECT_TRUE(french.hint.startsWith(QStringLiteral("Supprime les raccourcis")));
    EXPECT_EQ(f.dir.read("program/zephlin.ini").substr(0, 8), "French\r\n");

    // The dialogs take the new language the next time they show, not before.
    EXPECT_EQ(bind->applyButton()->text(), QStringLiteral("Apply"));
    bind->show();
    bind->hide();
    EXPECT_EQ(bind->applyButton()->text(), QStringLiteral("Appliquer"));
    QString credits;
    f.window->setModalRunner(
        [&](QDialog& d) { credits = findControl<QLabel>(&d, "Credits")->text(); });
    f.window->showAbout();
    EXPECT_EQ(credits, QStringLiteral("Zephlin 1.0, par les développeurs de Zephlin"));

    // The next start shows the stored choice.
    f.window.reset();
    ASSERT_TRUE(f.start());
    EXPECT_EQ(checkedLanguage(*f.window), QStringLiteral("French"));
    EXPECT_EQ(shownTexts(*f.window).toolButton, french.toolButton);

    // Back to English restores every text.
    findControl<QAction>(f.window.get(), "English")->trigger();
    const Shown english = shownTexts(*f.window);
    EXPECT_EQ(english.menu, QStringLiteral("&File"));
    EXPECT_EQ(english.action, QStringLiteral("Open config"));
    EXPECT_EQ(english.toolButton, QStringLiteral("Save CFG"));
    EXPECT_EQ(english.tab, QStringLiteral("MapRotations"));
    EXPECT_TRUE(f.dialogs.shown.empty());
}

// Pages are built the first time they are shown, after the window was translated: they must come
// up in the window's language all the same, and with their texts in the template.
TEST(Language, PagesBuiltLaterShowTheChosenLanguage) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    findControl<QAction>(f.window.get(), "French")->trigger();
    f.window->showMapRotation();  // first time
    EXPECT_EQ(findControl<QPushButton>(f.window.get(), "ListAllMaps")->text(),
              QStringLiteral("Lister toutes les cartes"));
    EXPECT_EQ(f.window->consolePages()->tabText(MainWindow::MapsIndex),
              QStringLiteral("Rotation des cartes"));
    f.window->optionsPage()->pages()->setCurrentIndex(6);
    EXPECT_EQ(findControl<QRadioButton>(f.window.get(), "p1_0")->text(), QStringLiteral("Droite"));
    const auto tmpl = readIniSection(f.dir.file("program") + "/Language.lng", "Translations");
    for (const char* key : {"MainForm.ListAllMaps.Caption", "MainForm.p1_0.Caption"}) {
        EXPECT_TRUE(std::any_of(tmpl.begin(), tmpl.end(), [&](const auto& e) {
            return e.first == key;
        })) << key;
    }
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(Language, MissingLanguageFileKeepsTheTextsWithoutAMessage) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    fs::remove(f.dir.path() / "program" / "Languages" / "Dutch.lng");
    findControl<QAction>(f.window.get(), "Dutch")->trigger();
    EXPECT_EQ(checkedLanguage(*f.window), QStringLiteral("Dutch"));
    EXPECT_EQ(shownTexts(*f.window).toolButton, QStringLiteral("Save CFG"));
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(f.dir.read("program/zephlin.ini").substr(0, 7), "Dutch\r\n");
}

TEST(Language, UnreadableSettingsFileIsReportedAndStartUpGoesOn) {
    WindowFixture f;
    // A folder where the language settings file should be: it can be neither read nor written.
    fs::create_directories(f.dir.path() / "program" / "zephlin.ini");
    ASSERT_TRUE(f.start());
    const auto errors = f.dialogs.texts("error");
    ASSERT_FALSE(errors.empty());
    for (const std::string& e : errors) EXPECT_NE(e.find("zephlin.ini"), std::string::npos) << e;
    EXPECT_EQ(checkedLanguage(*f.window), QStringLiteral("English"));
    EXPECT_EQ(f.session.buffer.readValue("name"), "Player");  // the rest of start-up ran
}

// A language change must not wipe what the program has put into a control as it runs, and a
// caption the program sets back must come back in the chosen language.
TEST(Language, TextsSetWhileRunningSurviveALanguageChange) {
    WindowFixture f;
    test::QtHttpServer server;
    server.serveFile("/weapons/xm1014/xm1014_1.zep", "PK\x03\x04 xm1014 one");
    writeSetting(f.store, "skin_server", server.baseUrl().toStdString());
    ASSERT_TRUE(f.start());
    findControl<QAction>(f.window.get(), "Russian")->trigger();
    f.window->showSkinBrowser();
    // One XM 1014 skin marked.
    QComboBox* chooser = f.window->skinView()->chooser(QtSkinView::PrimaryPage);
    chooser->setCurrentIndex(chooser->findText(QStringLiteral("XM 1014 Auto Shotgun")));
    emit chooser->activated(chooser->currentIndex());
    SkinBrowserWidget* grid = f.window->skinView()->browser();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1).center());
    findControl<QPushButton>(f.window.get(), "BitBtn2")->click();  // to the Download page
    auto* total = findControl<QLabel>(f.window.get(), "TotalLabel");
    const QString shown = total->text();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Всего: "))) << shown.toStdString();
    const QString kb = shown.section(QLatin1Char(' '), 1, 1);

    // The total stays, now in the new language's wording.
    findControl<QAction>(f.window.get(), "French")->trigger();
    EXPECT_EQ(total->text(), QStringLiteral("Total\u00a0: %1 ko").arg(kb));

    auto* download = findControl<QPushButton>(f.window.get(), "BitBtn1");
    download->click();
    EXPECT_EQ(f.dir.read("program/data/downloaded/xm1014_1.zep"), "PK\x03\x04 xm1014 one");
    EXPECT_EQ(download->text(), QStringLiteral("Télécharger"));
}

// Every shipped language covers every text the windows show, and English gives them back as they
// are built, so switching languages never leaves a text behind.
TEST(Language, ShippedLanguagesCoverEveryWindowText) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    f.window->createBindDialog();
    f.window->findChild<BindDialog*>()->show();
    f.window->findChild<BindDialog*>()->hide();
    f.window->showAbout();
    f.window->showSettings();
    // Pages and the skin view are built, and their texts recorded, the first time they are
    // needed.
    f.window->skinView();
    for (int i = 0; i < f.window->consolePages()->count(); ++i)
        f.window->page(MainWindow::ConsolePage(i));
    for (int i = 0; i < f.window->optionsPage()->pages()->count(); ++i)
        f.window->optionsPage()->ensurePageBuilt(i);
    const std::string program = f.dir.file("program");
    // Left alone: edits (they hold the user's values), texts the program sets as it runs (values,
    // the smoke word, the price, the download total, the console sample), numbers, and the
    // language names.
    const auto translatable = [](const std::string& key, const std::string& value) {
        static const std::set<std::string> running = {
            "MainForm.smsprites.Caption", "MainForm.Color.Caption", "MainForm.TotalLabel.Caption",
            "BindForm.price.Caption"};
        const auto dot = key.rfind('.');
        const std::string control = key.substr(key.find('.') + 1, dot - key.find('.') - 1);
        // The notes under kept options (Kept1 to Kept42) are filled in from KeptNote.
        const bool keptNote = control.rfind("Kept", 0) == 0 && control != "KeptNote";
        return key.substr(dot) != ".Text" && !running.count(key) && !isLanguageName(control) &&
               !keptNote &&
               std::any_of(value.begin(), value.end(), [](char c) { return std::isalpha(c); });
    };
    std::map<std::string, std::string> builtIn;
    for (const auto& [key, value] : readIniSection(program + "/Language.lng", "Translations")) {
        if (translatable(key, value))
            builtIn[key] = value;
    }
    for (const char* w : {"MainForm.", "AboutForm.", "BindForm."}) {
        EXPECT_TRUE(std::any_of(builtIn.begin(), builtIn.end(), [&](const auto& e) {
            return e.first.rfind(w, 0) == 0;
        })) << w;
    }
    for (const char* language : kLanguageNames) {
        SCOPED_TRACE(language);
        std::map<std::string, std::string> file;
        for (const auto& [key, value] :
             readIniSection(program + "/Languages/" + language + ".lng", "Translations"))
            file[key] = value;
        for (const auto& [key, value] : builtIn) {
            const auto found = file.find(key);
            if (found == file.end()) {
                ADD_FAILURE() << "no translation for " << key;
            } else if (std::string(language) == "English") {
                EXPECT_EQ(found->second, value) << key;
            }
        }
        for (const auto& [key, value] : file)
            EXPECT_TRUE(builtIn.count(key)) << "translates no text of ours: " << key;

        // The texts no control carries: every one has its wording, and nothing else is there.
        std::map<std::string, std::string> texts;
        for (const auto& [key, value] :
             readIniSection(program + "/Languages/" + language + ".lng", Lang::kTextsSection))
            texts[key] = value;
        for (const Text* text : declaredTexts()) {
            const auto found = texts.find(text->key);
            if (found == texts.end()) {
                ADD_FAILURE() << "no wording for " << text->key;
            } else if (std::string(language) == "English") {
                std::string english = text->english;
                for (size_t at = english.find('\n'); at != std::string::npos;
                     at = english.find('\n'))
                    english.replace(at, 1, "~~");
                EXPECT_EQ(found->second, english) << text->key;
            } else {
                // Every value filled in when shown has its place in the wording.
                for (const char* marker : {"%1", "%2", "%3"}) {
                    EXPECT_EQ(std::string(text->english).find(marker) == std::string::npos,
                              found->second.find(marker) == std::string::npos)
                        << text->key << " " << marker;
                }
            }
        }
        const std::vector<const Text*> declared = declaredTexts();
        for (const auto& [key, value] : texts) {
            EXPECT_TRUE(std::any_of(declared.begin(), declared.end(),
                                    [&](const Text* t) { return key == t->key; }))
                << "no such text: " << key;
        }
    }
}

// A language file of an earlier version has no [Texts]: it loads without a word, its controls
// are translated, and the texts it lacks show in English.
TEST(Language, FileWithoutTheNewTextsLoadsAndShowsThemInEnglish) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    const fs::path french = f.dir.path() / "program" / "Languages" / "French.lng";
    std::string bytes = f.dir.read("program/Languages/French.lng");
    bytes.erase(bytes.find("[Texts]"));
    std::ofstream(french, std::ios::binary | std::ios::trunc) << bytes;

    findControl<QAction>(f.window.get(), "French")->trigger();
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(shownTexts(*f.window).menu, QStringLiteral("&Fichier"));
    EXPECT_EQ(f.window->optionsPage()->tree()->topLevelItem(0)->text(0),
              QStringLiteral("Client Options"));

    // With the whole file, the same row and the messages follow the language.
    // Removed first: MinGW's copy_file takes two files of one drive for the same file when asked
    // to overwrite (Windows gives no inode number).
    fs::remove(french);
    fs::copy_file(fs::path(ZEPHLIN_SOURCE_DIR) / "data" / "Languages" / "French.lng", french);
    findControl<QAction>(f.window.get(), "French")->trigger();
    EXPECT_EQ(f.window->optionsPage()->tree()->topLevelItem(0)->text(0),
              QStringLiteral("Options du client"));
    f.dialogs.confirms.push_back(false);
    findControl<QPushButton>(f.window.get(), "BitBtn4")->click();
    EXPECT_EQ(
        f.dialogs.texts("confirm").back(),
        "Retirer les raccourcis créés avec Zephlin (leurs alias Zephlin_ et les lignes bind "
        "qui les lancent) de config.cfg et autoexec.cfg\u00a0?\nVos propres raccourcis et toutes "
        "les autres lignes restent tels quels.");
}

// The first start speaks the system's language when it is one of the six; later starts keep the
// stored choice.
TEST(Language, FirstStartFollowsTheSystemLanguage) {
    const QByteArray saved = qgetenv("LANG"), all = qgetenv("LC_ALL"),
                     messages = qgetenv("LC_MESSAGES");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", "sv_SE.UTF-8");
    WindowFixture f;
    const bool started = f.start();
    const QString first = checkedLanguage(*f.window);
    findControl<QAction>(f.window.get(), "Dutch")->trigger();
    f.window.reset();
    f.start();
    const QString second = checkedLanguage(*f.window);
    qputenv("LANG", saved);
    if (!all.isEmpty())
        qputenv("LC_ALL", all);
    if (!messages.isEmpty())
        qputenv("LC_MESSAGES", messages);
    ASSERT_TRUE(started);
    EXPECT_EQ(first, QStringLiteral("Swedish"));
    EXPECT_EQ(f.dir.read("program/zephlin.ini").substr(0, 7), "Dutch\r\n");
    EXPECT_EQ(second, QStringLiteral("Dutch"));
    EXPECT_EQ(languageOfLocale("pt_BR.UTF-8"), "Portuguese");
    EXPECT_EQ(languageOfLocale("de_DE.UTF-8"), "");
    EXPECT_EQ(languageOfLocale("C.UTF-8"), "");
}

// The window has a fixed size, so a longer translation must never push a control out of its page.
TEST(Language, SkinPagesKeepEveryControlInsideInEveryLanguage) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    for (const char* language : kLanguageNames) {
        SCOPED_TRACE(language);
        findControl<QAction>(f.window.get(), language)->trigger();
        for (auto show : {&MainWindow::showDownloadedSkins, &MainWindow::showDefaultSkins}) {
            (f.window.get()->*show)();
            QWidget* page = f.window->consolePages()->currentWidget();
            QCoreApplication::sendPostedEvents();  // the layouts settle
            ASSERT_TRUE(page->isVisible());
            for (QWidget* control : page->findChildren<QWidget*>()) {
                if (!control->isVisible() ||
                    !(qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)))
                    continue;
                const QRect inPage(control->mapTo(page, QPoint(0, 0)), control->size());
                EXPECT_TRUE(page->rect().contains(inPage))
                    << page->objectName().toStdString() << "."
                    << control->objectName().toStdString();
                if (qobject_cast<QAbstractButton*>(control)) {
                    EXPECT_GE(control->width(), control->sizeHint().width())
                        << control->objectName().toStdString();
                }
            }
        }
    }
}

}  // namespace
}  // namespace zephlin

namespace zephlin {
namespace {

// Messages that lower layers word in English reach the user in the chosen language, values and
// reasons included.
TEST(Language, MessagesOfEveryLayerFollowTheLanguage) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    f.dir.write("program/data/downloaded/zz_broken.zep", "this is no archive");
    findControl<QAction>(f.window.get(), "French")->trigger();
    MainWindow& w = *f.window;
    const struct {
        const char* what;
        std::function<void()> act;
        const char* kind;
        std::string shown;
    } cases[] = {
        {"a missing setting", [&] { w.openUpdatePage(); }, "message",
         "Aucune adresse de site web n'est définie.\nÀ régler dans Fichier > Paramètres... "
         "(valeur conservée sous «\u00a0web_site\u00a0» dans "},
        {"an archive that is none",
         [&] {
             w.showDownloadedSkins();
             auto* list = findControl<QListWidget>(&w, "DownloadedSkins");
             list->setCurrentRow(list->count() - 1);
             findControl<QPushButton>(&w, "Button3")->click();
         },
         "error",
         "Impossible d'installer «\u00a0" + f.dir.file("program/data/downloaded/zz_broken.zep") +
             "\u00a0»\u00a0: ce n'est pas une archive ZIP.\nRien n'a été installé."},
        {"an address of the wrong kind",
         [&] {
             w.setModalRunner([](QDialog& d) {
                 auto& settings = static_cast<SettingsDialog&>(d);
                 settings.skinServerEdit()->setText(QStringLiteral("ftp://skins.example/"));
                 settings.store();
             });
             w.showSettings();
         },
         "error",
         "L'adresse du serveur de skins doit commencer par http://, https:// ou file:// (pour un "
         "dossier de cet ordinateur)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.dialogs.reset();
        c.act();
        const std::vector<std::string> shown = f.dialogs.texts(c.kind);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().substr(0, c.shown.size()), c.shown)
            << ::testing::PrintToString(shown);
    }
}

}  // namespace
}  // namespace zephlin
