// What a reader of each language expects beyond the words: numbers in its form, Qt's own dialogs
// in the same variant of the language, nothing cut or shrunk.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <fstream>

#include <gtest/gtest.h>

#include "base/nav_bar_widget.h"
#include "base/qt_dialogs.h"
#include "config/number_box_widget.h"
#include "config/options_page.h"
#include "support/qt_find.h"
#include "support/qt_window_fixture.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

using test::findControl;
using test::WindowFixture;

NumberBoxWidget* numberBox(WindowFixture& f, const char* name) {
    OptionsPage* page = f.window->optionsPage();
    for (int i = 0; i < page->pages()->count(); ++i) page->ensurePageBuilt(i);
    return findControl<NumberBoxWidget>(f.window.get(), name);
}

// The box shows the number; a value it cannot hold stays in the file as the game wrote it until
// the user types.
TEST(LanguageForms, NumberBoxesShowTheNumberInTheLanguagesForm) {
    WindowFixture f;
    std::ofstream(toPath(f.gameFile("config.cfg")), std::ios::app)
        << "mp_c4timer \"35.000000\"\r\nsv_restartround \"2.5\"\r\n";
    ASSERT_TRUE(f.start());
    NumberBoxWidget* c4 = numberBox(f, "SpinEdit1");
    NumberBoxWidget* restart = numberBox(f, "fresh");
    EXPECT_EQ(c4->text(), QStringLiteral("35"));
    EXPECT_EQ(restart->text(), QStringLiteral("2.5"));

    findControl<QAction>(f.window.get(), "French")->trigger();
    EXPECT_EQ(c4->text(), QStringLiteral("35"));
    EXPECT_EQ(restart->text(), QStringLiteral("2,5"));
    QTest::mouseClick(findControl<QToolButton>(f.window.get(), "SaveBar"), Qt::LeftButton);
    std::string file = f.readGameFile("config.cfg");
    EXPECT_NE(file.find("mp_c4timer \"35"), std::string::npos) << file;
    EXPECT_NE(file.find("sv_restartround \"2.5\""), std::string::npos) << file;

    // Typed with the French comma, or with the point the number pad gives: the file takes the
    // game's point.
    f.window->optionsPage()->pages()->setCurrentIndex(41);
    for (const char* typed : {"7,5", "7.5"}) {
        SCOPED_TRACE(typed);
        restart->clear();
        QTest::keyClicks(restart, QString::fromLatin1(typed));
        EXPECT_EQ(restart->text(), QStringLiteral("7,5"));
        QTest::mouseClick(findControl<QToolButton>(f.window.get(), "SaveBar"), Qt::LeftButton);
        // A server option the game does not archive lasts in autoexec.cfg.
        file = f.readGameFile("autoexec.cfg");
        EXPECT_NE(file.find("sv_restartround \"7.5\""), std::string::npos) << file;
    }
}

// A reader looks for their language under its own name, whatever the window speaks.
TEST(LanguageForms, LanguageMenuNamesEachLanguageInItself) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    const struct {
        const char* action;
        QString shown;
    } names[] = {{"English", QStringLiteral("English")},
                 {"French", QStringLiteral("Français")},
                 {"Russian", QStringLiteral("Русский")},
                 {"Portuguese", QStringLiteral("Português (Brasil)")},
                 {"Swedish", QStringLiteral("Svenska")},
                 {"Dutch", QStringLiteral("Nederlands")}};
    for (const char* language : {"Russian", "English"}) {
        findControl<QAction>(f.window.get(), language)->trigger();
        for (const auto& name : names)
            EXPECT_EQ(findControl<QAction>(f.window.get(), name.action)->text(), name.shown);
    }
}

// Qt's buttons and dialogs speak the Portuguese of Brazil, like the program's own texts.
TEST(LanguageForms, QtSpeaksBrazilianPortuguese) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    findControl<QAction>(f.window.get(), "Portuguese")->trigger();
    // Europe saves with "Guardar" and calls a file a "ficheiro"; Brazil says "Salvar", "arquivo".
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Salvar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"),
              QStringLiteral("&Nome do arquivo:"));
    findControl<QAction>(f.window.get(), "English")->trigger();
}

// Qt's own Open dialog shows each column of its details whole, headers included, in a language
// with long headers.
TEST(LanguageForms, FileDialogShowsItsColumnsWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows shows its own file dialog, not Qt's";
#endif
    WindowFixture f;
    ASSERT_TRUE(f.start());
    findControl<QAction>(f.window.get(), "French")->trigger();
    QFileDialog dialog(f.window.get(), QStringLiteral("Ouvrir"),
                       QString::fromStdString(f.gameDir()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    fitFileDialog(dialog);
    dialog.show();
    QCoreApplication::processEvents();
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    QHeaderView* header = details->header();
    int columns = 0;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const QString title = header->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << title.toStdString();
        columns += header->sectionSize(i);
    }
    EXPECT_LE(columns, details->viewport()->width()) << "the last columns are cut off";
    dialog.hide();
    findControl<QAction>(f.window.get(), "English")->trigger();
}

// A long caption in a narrow bar wraps onto more lines, in the bar's own font.
TEST(LanguageForms, NarrowBarCaptionsWrapInsteadOfShrinking) {
    NavBarWidget bar;
    bar.setFixedWidth(82);
    const int panel = bar.addPanel(QStringLiteral("Skins"));
    const QString captions[] = {
        QStringLiteral("Armes principales du terroriste"),
        QStringLiteral("Дополнительное снаряжение"),
        QStringLiteral("Equipamento"),
        QStringLiteral("Uitrustingsonderdelen"),
        QStringLiteral("Secondaires"),
        QStringLiteral("Équipements"),
        QStringLiteral("Снаряжение"),
    };
    std::vector<QToolButton*> buttons;
    for (const QString& caption : captions) buttons.push_back(bar.addButton(panel, caption, {}));
    bar.resize(82, 477);
    bar.show();
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&bar, &change);
    QCoreApplication::processEvents();
    for (size_t i = 0; i < buttons.size(); ++i) {
        QToolButton* button = buttons[i];
        SCOPED_TRACE(captions[i].toStdString());
        EXPECT_EQ(button->font(), bar.font()) << "the caption shrank";
        EXPECT_LE(button->sizeHint().width(), bar.width()) << button->text().toStdString();
        // Every word is there, only broken into lines.
        QString words = button->text();
        words.replace(QStringLiteral("-\n"), QString())
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        EXPECT_EQ(words, captions[i]);
        // A word breaks between syllables: the next line opens with a consonant and its vowel
        // ("Secon-/daires"), never with the end of a vowel pair ("Secondair-/es").
        const QStringList pieces = button->text().split(QStringLiteral("-\n"));
        for (qsizetype p = 1; p < pieces.size(); ++p) {
            const QString next = pieces[p].normalized(QString::NormalizationForm_D).toLower();
            static const QString vowels = QStringLiteral("aeiouyаеёиоуыэюя");
            EXPECT_TRUE(next.size() >= 2 && !vowels.contains(next[0]) && vowels.contains(next[1]))
                << button->text().toStdString();
        }
    }
    // Fitting again, as a second language change does, gives the same lines.
    const QString first = buttons[1]->text();
    QCoreApplication::sendEvent(&bar, &change);
    EXPECT_EQ(buttons[1]->text(), first);
}

}  // namespace
}  // namespace zephlin
