/*
 * Changes options through the document's model, then saves by way of the review window and
 * compares what it showed with what reached the files. f.answerModal plays the user: it must be
 * set before the action that opens a dialog, and it runs while that dialog is open. The tests
 * cover saving in each listed language, cancelling, the setting that makes an ordinary save ask,
 * and a review with nothing to show.
 */
#include "config/review_changes_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

#include <gtest/gtest.h>

#include "app/settings_dialog.h"
#include "config/config_texts.h"
#include "config/options_page.h"
#include "support/qt_find.h"
#include "support/qt_window_fixture.h"
#include "util/line_diff.h"

namespace zephlin {
namespace {

using test::findControl;
using test::WindowFixture;

// The words of the window in each language, to see that it is translated.
struct Wording {
    // Also the object name of the menu action that switches to this language.
    const char* language;
    QString title;
    // Includes the & that marks the shortcut letter, as the button's text() returns it.
    QString saveButton;
};

TEST(ReviewChanges, TheWindowShowsTheDiffThatSaveThenWritesInEveryLanguage) {
    const Wording wordings[] = {
        {"English", QStringLiteral("Review changes"), QStringLiteral("&Save")},
        {"Dutch", QStringLiteral("Wijzigingen bekijken"), QStringLiteral("&Opslaan")},
        {"French", QStringLiteral("Vérifier les modifications"), QStringLiteral("&Enregistrer")},
        {"Portuguese", QStringLiteral("Revisar alterações"), QStringLiteral("&Salvar")},
        {"Russian", QStringLiteral("Просмотр изменений"), QStringLiteral("&Сохранить")},
        {"Swedish", QStringLiteral("Granska ändringar"), QStringLiteral("&Spara")},
    };
    for (const Wording& w : wordings) {
        SCOPED_TRACE(w.language);
        WindowFixture f;
        ASSERT_TRUE(f.start());
        findControl<QAction>(f.window.get(), w.language)->trigger();
        // Both files are read before the save: they are the old side of the diffs compared below.
        const std::string config = f.readGameFile("config.cfg");
        const std::string autoexec = f.readGameFile("autoexec.cfg");  // the sample's bindings
        OptionModel& model = f.window->optionsPage()->document().model();
        model.choose("p13_1");             // gl_monolights: kept in config.cfg
        model.setSlider("TrackBar3", 60);  // mp_c4timer: lasts in autoexec.cfg

        // Filled by the handler through references and checked once the dialog has closed, so they
        // must outlive the trigger call.
        std::vector<QString> files, shown;
        QString title, saveCaption;
        f.answerModal = [&](QDialog& dialog) {
            auto* review = dynamic_cast<ReviewChangesDialog*>(&dialog);
            // A failed ASSERT leaves only the lambda, not the test. The title and caption then
            // stay empty and fail their own checks below.
            ASSERT_NE(review, nullptr);
            title = review->windowTitle();
            saveCaption = review->saveButton()->text();
            shown = review->shownFiles();
            // Nothing is written while the window shows.
            EXPECT_EQ(f.readGameFile("config.cfg"), config);
            // The click comes last, after everything needed from the dialog has been copied out.
            review->saveButton()->click();
        };
        findControl<QAction>(f.window.get(), "ReviewItem")->trigger();
        EXPECT_EQ(f.modalDialogs, (std::vector<QString>{QStringLiteral("ReviewForm")}));
        EXPECT_EQ(title, w.title);
        EXPECT_EQ(saveCaption, w.saveButton);
        EXPECT_TRUE(f.dialogs.texts("error").empty());
        EXPECT_FALSE(f.window->optionsPage()->document().hasUnsavedChanges());

        // What the window showed is the difference between the files before and after.
        const std::vector<std::string> autoexecAfter =
            splitConsoleLines(f.readGameFile("autoexec.cfg"));
        // The order counts, as the vectors are compared entry by entry: the autoexec.cfg diff
        // first, then config.cfg.
        const std::vector<QString> written = {
            QString::fromStdString(numberedDiff(splitConsoleLines(autoexec), autoexecAfter)),
            QString::fromStdString(numberedDiff(splitConsoleLines(config),
                                                splitConsoleLines(f.readGameFile("config.cfg")))),
        };
        EXPECT_EQ(shown, written);
        const auto c4 = std::find(autoexecAfter.begin(), autoexecAfter.end(), "mp_c4timer \"60\"");
        ASSERT_NE(c4, autoexecAfter.end());
        // Lines are numbered from 1 in the file after the save: an entry at index 4 is looked for
        // as 5, two spaces, then the text.
        const int c4Line = int(c4 - autoexecAfter.begin()) + 1;
        EXPECT_TRUE(shown[0].contains(QStringLiteral("%1  mp_c4timer \"60\"").arg(c4Line)));

        // The C4 page says where its value comes from now, in the window's language.
        OptionsPage* page = f.window->optionsPage();
        // Page 39 has not come to the front here, so its label does not exist until the page is
        // built.
        page->ensurePageBuilt(39);
        const auto* origin = findControl<QLabel>(f.window.get(), "Origin39");
        // isVisible() would be false on a page that is not in front; isVisibleTo() asks whether
        // the label would show if its page did.
        EXPECT_TRUE(origin->isVisibleTo(page->pages()->widget(39)));
        EXPECT_EQ(origin->text().toStdString(),
                  f.session.texts()(texts::kFromFileLine, {"autoexec.cfg", c4Line}));
    }
}

TEST(ReviewChanges, CancelWritesNothingAndTheSettingMakesSaveAsk) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    const std::string config = f.readGameFile("config.cfg");
    // Switched on in File > Settings...
    f.answerModal = [](QDialog& dialog) {
        auto* settings = dynamic_cast<SettingsDialog*>(&dialog);
        ASSERT_NE(settings, nullptr);
        settings->reviewSavesBox()->setChecked(true);
        // store() is called directly, so the setting is written without pressing a button of the
        // dialog.
        settings->store();
    };
    findControl<QAction>(f.window.get(), "SettingsItem")->trigger();
    EXPECT_EQ(readSetting(f.store, kReviewSavesSetting), "1");

    f.window->optionsPage()->document().model().choose("p13_1");
    // Replaces the handler above, which accepts only a SettingsDialog.
    f.answerModal = [](QDialog& dialog) { dialog.reject(); };
    // A cancelled review makes saveConfig() return false, and the edit stays in the document as
    // unsaved.
    EXPECT_FALSE(f.window->saveConfig());
    // The settings dialog is in this list too, so the review window is the last entry, not the
    // only one.
    EXPECT_EQ(f.modalDialogs.back(), QStringLiteral("ReviewForm"));
    EXPECT_EQ(f.readGameFile("config.cfg"), config);
    EXPECT_TRUE(f.window->optionsPage()->document().hasUnsavedChanges());

    // Nothing changed: the menu item says so instead of showing an empty window.
    f.window->optionsPage()->document().reload();
    // The reload has dropped the p13_1 edit. The count is taken now because two dialogs have
    // already been shown, and a further window would raise it.
    const size_t windows = f.modalDialogs.size();
    findControl<QAction>(f.window.get(), "ReviewItem")->trigger();
    EXPECT_EQ(f.modalDialogs.size(), windows);
    // The count covers the whole test, so neither the settings dialog nor the cancelled save may
    // have shown a message.
    EXPECT_EQ(f.dialogs.texts("message").size(), 1u);
}

}  // namespace
}  // namespace zephlin
