/*
 * Takes the real main window through its pages and dialogs in each language of kLanguageNames and
 * checks three things at the stops: texts have the room they need, controls stay apart and inside
 * their page, and no English wording is left. expectWhole lets the layout settle and then runs the
 * three checks in turn. The translation check works by place: shownTexts gives each text a key
 * built from widget names, the English pass stores those texts in englishTexts, and other
 * languages are compared under the same keys. A language visited before English therefore has
 * nothing to be compared with. A text equal to the English one is excused if it is a name of the
 * game or stands on the language's own list of shared words.
 */
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings_dialog.h"
#include "base/nav_bar_widget.h"
#include "base/qt_text.h"
#include "base/qt_work_progress.h"
#include "binds/bind_dialog.h"
#include "binds/bind_items.h"
#include "binds/item_texts.h"
#include "binds/key_map_widget.h"
#include "config/option_catalogue.h"
#include "config/options_page.h"
#include "skins/download_progress_dialog.h"
#include "skins/qt_http_downloader.h"
#include "skins/qt_skin_view.h"
#include "skins/skin_catalogue.h"
#include "skins/skins_texts.h"
#include "support/qt_find.h"
#include "support/qt_http_server.h"
#include "support/qt_window_fixture.h"

namespace zephlin {
namespace {

using test::findControl;
using test::WindowFixture;

// Handling posted events can post further ones, such as a layout request after a caption change,
// so the loop runs three rounds. Activating the layout applies pending geometry at once; without
// it the checks could read sizes that belong to the previous texts. A root without a layout just
// has its events handled.
void settle(QWidget* root) {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (root->layout())
            root->layout()->activate();
    }
}

// An unnamed widget goes by its class name, so unnamed siblings of one class share a name; addText
// keeps their keys apart.
std::string nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                     : w->objectName().toStdString();
}

// qobject_cast accepts subclasses too: a QToolButton counts as a QAbstractButton and a QTreeView
// as a QAbstractItemView. Containers such as QGroupBox or QTabWidget are left out on purpose of
// the overlap check, because they must enclose the controls inside them.
bool isControl(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QSlider*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The controls a user sees on root: visible, and not a part of another control.
std::vector<QWidget*> visibleControls(QWidget* root) {
    // findChildren searches all levels, so the result is one flat list of controls from different
    // parents.
    std::vector<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // isVisibleTo judges as if root itself were shown: a control on a page that is not current
        // in a stack drops out, while root need not be on screen.
        if (!w->isVisibleTo(root) || !isControl(w) || w->isWindow())
            continue;
        // Looks at the parents up to root. The line edit within a spin box has the spin box above
        // it, so it is inner and the spin box alone is kept; otherwise the two would be reported
        // as overlapping. Children of a separate window are dropped as well, since they do not lie
        // on root's surface.
        bool inner = false;
        for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
            inner = inner || isControl(p) || p->isWindow();
        if (!inner)
            out.push_back(w);
    }
    return out;
}

// Every text shows whole: a label or button as large as its text needs, a wrapped label as high
// as its lines, a frame title within its frame, a number box wide enough for the game's notation.
void expectTextsFit(QWidget* root, const std::string& where) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->isWindow())
            continue;
        // Names the place and the widget in a failure message, since one run visits many pages in
        // many languages.
        const std::string at = where + " / " + nameOf(w);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty())
                continue;
            // A wrapped label trades width for height, so its present width is taken as given and
            // the height its lines need at that width is compared with the height it has.
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << at << ": lines cut off: " << label->text().toStdString();
            } else {
                // The size hint copes with rich text and line breaks. The font measure further
                // down would count markup as characters, so it is kept to labels set to
                // Qt::PlainText; a label left at the default Qt::AutoText gets this check alone.
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << at << ": text cut off: " << label->text().toStdString();
                // A plain one-line text fits the room the label has, whatever its size hint says.
                if (label->textFormat() == Qt::PlainText && !label->text().contains('\n')) {
                    // contentsRect leaves out the frame and margins, so this compares the text
                    // with the room really left for it.
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                              label->contentsRect().width())
                        << at << ": text cut off: " << label->text().toStdString();
                }
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A button showing just an icon has no caption to cut off.
            if (button->text().isEmpty())
                continue;
            // The hint includes the style's padding around the caption, so this asks for more than
            // the bare width of the text.
            EXPECT_GE(button->width(), button->sizeHint().width())
                << at << ": caption cut off: " << button->text().toStdString();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            // The title needs 16 pixels beyond its own width: a title 100 pixels wide passes in a
            // frame of 116 and fails in one of 115.
            EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 16, group->width())
                << at << ": title cut off: " << group->title().toStdString();
        } else if (auto* tree = qobject_cast<QTreeView*>(w); tree && tree->model()) {
            // Every row whole with every branch open.
            tree->expandAll();
            // The opened rows must be laid out before visualRect is read below.
            settle(tree);
            const QFontMetrics metrics = tree->fontMetrics();
            // The style's focus margin plus one pixel, on both sides of the text: a margin of 2
            // gives 2 * (2 + 1) = 6.
            const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            // A stack of rows still to check, started with the top level. Each row taken off puts
            // its children on, so all depths are reached without recursion; the order of the
            // visits does not matter to the check.
            std::vector<QModelIndex> rows;
            for (int r = 0; r < tree->model()->rowCount(); ++r)
                rows.push_back(tree->model()->index(r, 0));
            while (!rows.empty()) {
                const QModelIndex row = rows.back();
                rows.pop_back();
                for (int r = 0; r < tree->model()->rowCount(row); ++r)
                    rows.push_back(tree->model()->index(r, 0, row));
                const QString text = row.data().toString();
                // The x of the rectangle already holds the indentation, so deeper rows have less
                // room. A row at x 40 with a text of 100 pixels and margins of 6 needs a viewport
                // at least 146 wide.
                EXPECT_LE(tree->visualRect(row).x() + metrics.horizontalAdvance(text) + margins,
                          tree->viewport()->width())
                    << at << ": row cut off: " << text.toStdString();
            }
            // Leaves all branches closed, whatever was open before. The translation check reads
            // rows from the model, so it still sees the closed ones.
            tree->collapseAll();
        } else if (auto* box = qobject_cast<QAbstractSpinBox*>(w)) {
            // The box draws its number in an inner line edit, whose width is what remains beside
            // the step buttons.
            const QLineEdit* edit = box->findChild<QLineEdit*>();
            // A failed ASSERT returns from this function, so the widgets after this one go
            // unchecked; going on would use a null pointer.
            ASSERT_NE(edit, nullptr);
            // Measures a fixed sample instead of the present value, so a box showing a short
            // number must still have room for a long one. Four pixels of the edit's width are held
            // back.
            EXPECT_LE(box->fontMetrics().horizontalAdvance(QStringLiteral("120.000000")),
                      edit->width() - 4)
                << at << ": too narrow for a value the game writes";
        }
    }
}

// Rectangles are mapped to root's coordinates, because controls with different parents could not
// be compared otherwise. Touching is allowed: a control at x 0 with width 10 covers 0 to 9 and
// does not intersect one starting at x 10.
void expectNoOverlap(QWidget* root, const std::string& where) {
    const std::vector<QWidget*> controls = visibleControls(root);
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRect a(controls[i]->mapTo(root, QPoint(0, 0)), controls[i]->size());
        // The whole rectangle must lie within root; a control sticking out by one pixel fails.
        EXPECT_TRUE(root->rect().contains(a))
            << where << " / " << nameOf(controls[i]) << ": outside its page";
        // Starting after i compares each pair once and no control with itself.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const QRect b(controls[j]->mapTo(root, QPoint(0, 0)), controls[j]->size());
            EXPECT_FALSE(a.intersects(b))
                << where << ": " << nameOf(controls[i]) << " overlaps " << nameOf(controls[j]);
        }
    }
}

// Every text a user reads or hears on root, by where it stands: captions, hints, screen-reader
// names, placeholders, list and tree rows, tab and menu captions.
using ShownTexts = std::map<std::string, QString>;

// Keeps duplicates by adding a quote mark until the key is free: three rows of one list become "x
// row", "x row'" and "x row''". The marks follow the order of the visit, and a blank text takes no
// key, so duplicates line up between languages as long as the same ones are blank.
void addText(ShownTexts& out, std::string key, const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    while (out.count(key)) key += "'";
    out.emplace(std::move(key), text);
}

// Walks the model and not the view, so closed branches and the rows of an unopened combo box are
// read too. A role without data gives an empty string, which addText drops.
void addRows(ShownTexts& out, const std::string& at, const QAbstractItemModel* model,
             const QModelIndex& parent) {
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            addText(out, at + " row", model->data(index, Qt::DisplayRole).toString());
            addText(out, at + " row name", model->data(index, Qt::AccessibleTextRole).toString());
            addText(out, at + " row hint", model->data(index, Qt::ToolTipRole).toString());
        }
        // Children are looked up under column 0, where Qt's tree models and views keep them. The
        // recursion ends at rows without children.
        addRows(out, at, model, model->index(row, 0, parent));
    }
}

// Keys are built from the object names of the actions, with a submenu's items under the key of its
// action. Captions could not serve, as they change with the language.
void addMenu(ShownTexts& out, const std::string& at, const QList<QAction*>& actions) {
    for (const QAction* action : actions) {
        const std::string item = at + " / " + action->objectName().toStdString();
        addText(out, item, action->text());
        // QAction makes a tooltip from its text when none is set. "&Open" with the tooltip "Open"
        // has no hint of its own, so an empty text is passed and the caption is not reported
        // twice.
        addText(out, item + " hint",
                action->toolTip() == QString(action->text()).remove('&') ? QString()
                                                                         : action->toolTip());
        if (action->menu())
            addMenu(out, item, action->menu()->actions());
    }
}

// Reads root itself and the widgets visible on it, each under a key that stays the same from one
// language to the next.
ShownTexts shownTexts(QWidget* root, const std::string& where) {
    ShownTexts out;
    std::vector<QWidget*> widgets{root};
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isVisibleTo(root) && !w->isWindow())
            widgets.push_back(w);
    }
    for (QWidget* w : widgets) {
        std::string at = where;
        // The path runs from the widget outwards, innermost name first, and stops below root.
        for (const QWidget* p = w; p && p != root; p = p->parentWidget()) at += " / " + nameOf(p);
        if (w == root)
            addText(out, at + " title", w->windowTitle());
        addText(out, at + " hint", w->toolTip());
        addText(out, at + " name", w->accessibleName());
        // A widget goes to the first type that matches. A line edit gives its placeholder and not
        // its contents.
        if (auto* label = qobject_cast<QLabel*>(w))
            addText(out, at, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            addText(out, at, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            addText(out, at, group->title());
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            addText(out, at + " placeholder", edit->placeholderText());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            addRows(out, at, combo->model(), {});
        else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model())
            addRows(out, at, view->model(), {});
        else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // Reads the captions of all tabs, though just the current tab's page is visible.
            for (int i = 0; i < tabs->count(); ++i) addText(out, at + " tab", tabs->tabText(i));
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            addMenu(out, at, bar->actions());
        } else if (auto* keys = qobject_cast<KeyMapWidget*>(w)) {
            for (int key : keys->cellIndices()) addText(out, at + " legend", keys->legend(key));
        }
    }
    return out;
}

// Names no language changes: the game's items, radio messages, keys, models and teams, the
// language names of the Language menu, the game's console sample; texts without letters.
bool isNameOfTheGame(const QString& text) {
    // Built on the first call and kept for the rest of the run, so later changes to the tables
    // would not be noticed.
    static const std::set<QString> names = [] {
        std::set<QString> out = {QStringLiteral("OK"),
                                 QStringLiteral("Zephlin"),
                                 QStringLiteral("Counter-Strike 1.6 (Steam)"),
                                 QStringLiteral("NetGraph"),
                                 QStringLiteral("CT:"),
                                 QStringLiteral("ISDN => 5000")};
        // Names are trimmed here and the text is trimmed at the lookup, so spaces at either end
        // make no difference.
        const auto add = [&out](const std::string& name) { out.insert(qs(name).trimmed()); };
        // Each language's own name, the same in every language.
        for (const char* language : kLanguageOwnNames) add(language);
        // Weapons keep their makers' names; the equipment is worded in each language.
        for (const BuyItem& item : itemTable()) {
            if (!texts::textWorded(texts::kEquipmentNames, item.Caption))
                add(item.Caption);
        }
        for (const std::string& key : bindKeyNames()) add(key);
        for (const auto* models :
             {&primaryModels(), &secondaryModels(), &playerModels(), &hostageModels()}) {
            for (const ModelName& model : *models) {
                if (!model.words)
                    add(model.caption);
            }
        }
        // Chooser rows that are not words of ours.
        std::set<std::string> ours;
        // A chooser text found among the English originals of declaredTexts is wording that needs
        // a translation, so it must stay out of the names; otherwise a row left in English would
        // pass.
        for (const Text* text : declaredTexts()) ours.insert(text->english);
        for (const SkinChooser& chooser : skinChoosers()) {
            for (const SkinCategory& position : chooser.positions) {
                if (!ours.count(position.chooserText))
                    add(position.chooserText);
            }
        }
        return out;
    }();
    // A text such as "100 %" has no letters and so nothing to translate.
    bool letters = false;
    for (const QChar c : text) letters = letters || c.isLetter();
    // Console names (maps, keys) and addresses are written one way everywhere, and so are the
    // legends of letter and function keys.
    const bool consoleName = !text.contains(QLatin1Char(' ')) && text.contains(QLatin1Char('_'));
    // The anchors make the whole text match: "F12" is a key legend, "F12 key" is not.
    const bool keyLegend =
        text.size() == 1 || QRegularExpression(QStringLiteral("^F[0-9]+$")).match(text).hasMatch();
    // One of these is enough. "de_dust2" passes by its underscore without a space, and the server
    // entry is known by its first line, whatever follows it.
    return !letters || consoleName || keyLegend || text.contains(QLatin1String("://")) ||
           text.startsWith(QLatin1String("Server #1\n")) || names.count(text.trimmed()) > 0;
}

// Words a language writes as English does: the list on its page in docs/languages.
bool isSameWordIn(const std::string& language, const QString& text) {
    // Each language's page is read once. The entry is made even when the page cannot be opened,
    // which leaves an empty list that excuses nothing.
    static std::map<std::string, std::set<QString>> same;
    if (!same.count(language)) {
        std::ifstream in(std::filesystem::path(ZEPHLIN_SOURCE_DIR) / "docs" / "languages" /
                         (language + ".md"));
        std::set<QString>& words = same[language];
        bool inList = false;
        for (std::string line; std::getline(in, line);) {
            // The list runs from its heading to the next "## " heading; a deeper "### " heading
            // does not end it.
            if (line.rfind("## ", 0) == 0)
                inList = line == "## Written as in English";
            // Takes the word between the backquotes: "- `Radio`" has 9 characters, and substr(3,
            // 5) gives "Radio". The size test shuts out "- ``", which would add an empty word. The
            // later lookup is exact, letter case included.
            if (inList && line.rfind("- `", 0) == 0 && line.size() > 4 && line.back() == '`')
                words.insert(qs(line.substr(3, line.size() - 4)));
        }
    }
    return same[language].count(text) > 0;
}

// The English texts, recorded when the English pass visits a place; every other language must
// show its own wording wherever English shows one.
ShownTexts englishTexts;

// Compares by key, so the same place must be given the same name in each language. A key that
// English never recorded passes unchecked.
void expectTranslated(QWidget* root, const std::string& where, const std::string& language) {
    const ShownTexts shown = shownTexts(root, where);
    if (language == "English") {
        // insert keeps an entry that is already there: when a place name is used twice, the first
        // recording stands.
        englishTexts.insert(shown.begin(), shown.end());
        return;
    }
    for (const auto& [at, text] : shown) {
        const auto english = englishTexts.find(at);
        // ADD_FAILURE does not stop the loop, so one run reports all the untranslated texts of a
        // place.
        if (english != englishTexts.end() && english->second == text && !isNameOfTheGame(text) &&
            !isSameWordIn(language, text))
            ADD_FAILURE() << language << " " << at << ": still English: " << text.toStdString();
    }
}

// Settling comes first because the fit and overlap checks read sizes that the layout sets, and a
// change of language has just altered the texts.
void expectWhole(QWidget* root, const std::string& where, const std::string& language) {
    settle(root);
    expectTextsFit(root, where);
    expectNoOverlap(root, where);
    expectTranslated(root, where, language);
}

// For each language, every page and dialog: no text cut off, no two controls on top of each
// other, and no English left where the language has words of its own.
TEST(Language, EveryTextFitsAndIsTranslatedInEveryLanguage) {
    WindowFixture f;
    test::QtHttpServer server;  // answers the Settings window's test: not found
    ASSERT_TRUE(f.start());
    MainWindow& w = *f.window;
    // Made once, ahead of the loop, so the dialog must reword itself when the language changes.
    // The findChild further down relies on it being there.
    w.createBindDialog();
    for (const char* language : kLanguageNames) {
        SCOPED_TRACE(language);
        // Switches the running window, so the loop tests the rewording of existing widgets and not
        // just the making of new ones.
        findControl<QAction>(&w, language)->trigger();
        const auto whole = [language](QWidget* root, const std::string& where) {
            expectWhole(root, where, language);
        };

        // The menus, the navigation bar, the tool bar and the status bar.
        expectTranslated(findControl<QWidget>(&w, "MainMenu1"), "menu", language);
        expectTranslated(findControl<QWidget>(&w, "StatusBar1"), "status bar", language);
        w.openConsolePanel();
        whole(w.bar(), "navigation");
        // The second panel gets a place name of its own, which keeps its keys apart from those of
        // the first in englishTexts.
        w.bar()->setOpenPanel(1);
        whole(w.bar(), "navigation, skins");
        w.bar()->setOpenPanel(0);
        QWidget* toolBar = findControl<QWidget>(&w, "ToolBar1");
        // The tool bar gets the fit and translation checks without the overlap check.
        expectTextsFit(toolBar, "tool bar");
        expectTranslated(toolBar, "tool bar", language);

        // Every option page.
        w.showOptions();
        QStackedWidget* options = w.optionsPage()->pages();
        for (int i = 0; i < options->count(); ++i) {
            options->setCurrentIndex(i);
            whole(w.optionsPage(), "options page " + std::to_string(i));
        }
        // The controls only Counter-Strike 1.6 has.
        findControl<QAction>(&w, "GameSteam1")->trigger();
        // Takes the index in optionTree() as the page index, so the pages must stand in the stack
        // in the order of the tree.
        for (size_t i = 0; i < optionTree().size(); ++i) {
            if (optionTree()[i].caption == "NetGraph") {
                options->setCurrentIndex(int(i));
                whole(w.optionsPage(), "NetGraph page of 1.6");
            }
        }
        // Leaves this game chosen for the pages below and for the next language's pass.
        findControl<QAction>(&w, "GameClassic1")->trigger();
        // The other console pages.
        for (auto show : {&MainWindow::showBindings, &MainWindow::showMapRotation,
                          &MainWindow::showDownloadedSkins, &MainWindow::showDefaultSkins}) {
            (w.*show)();
            // Read after the command has run, so it is the page that the command brought up.
            QWidget* page = w.consolePages()->currentWidget();
            whole(page, nameOf(page));
        }
        // The skin view: its panel and each page.
        w.showSkinBrowser();
        whole(findControl<QWidget>(&w, "skin_panel"), "skin panel");
        for (int i = 0; i < w.skinPages()->count(); ++i) {
            w.skinPages()->setCurrentIndex(i);
            QWidget* page = w.skinPages()->currentWidget();
            whole(page, nameOf(page));
        }

        // The dialogs.
        auto* bind = w.findChild<BindDialog*>();
        // The dialog is shown so that it gets its real size, and hidden again before the next
        // stop.
        bind->show();
        whole(bind, "bind dialog");
        bind->hide();
        // Takes the place of the blocking run of a modal dialog: the dialog is shown, checked and
        // hidden, so showAbout and showSettings below return without a user. It holds whole by
        // reference, a local of this pass, so it has to be set anew for each language.
        w.setModalRunner([&](QDialog& d) {
            d.show();
            whole(&d, nameOf(&d));
            // The Settings window after a test, with the result on two lines.
            if (auto* settings = qobject_cast<SettingsDialog*>(&d)) {
                settings->skinServerEdit()->setText(server.baseUrl() + QStringLiteral("nothing/"));
                // The spy must be connected before the click, or it could miss the signal. wait
                // runs the event loop for at most 10 seconds.
                QSignalSpy finished(settings, &SettingsDialog::testFinished);
                findControl<QPushButton>(settings, "TestServerButton")->click();
                EXPECT_TRUE(finished.wait(10000));
                whole(settings, "settings after a test");
            }
            d.hide();
        });
        w.showAbout();
        w.showSettings();
        DownloadProgressDialog progress(w.skinView()->downloader(), f.session.texts());
        progress.show();
        whole(&progress, "download window");
        // A skin going deep into a long game folder.
        const QString folder = QStringLiteral(
            "/home/player/.local/share/Steam/steamapps/common/"
            "Half-Life/cstrike/models/player/");
        // Emits the downloader's signal by hand, so the window shows a long address and path
        // without any download.
        emit w.skinView()->downloader().itemStarted(
            0, 1, server.baseUrl() + QStringLiteral("players/arctic/arctic_counter_terrorist.zep"),
            folder + QStringLiteral("arctic_counter_terrorist_winter_edition.zep"));
        whole(&progress, "download window, long path");
        // The window of a backup, restore or installation, halfway through.
        const Texts& t = f.session.texts();
        const QString operation = qs(t(texts::kRestoringTicked));
        QProgressDialog work(&w);
        setUpWorkProgress(work, operation, operation, t);
        work.show();
        // Settles before the size is taken, so that before holds the finished layout without a
        // count. whole settles again once the label has grown to hold 12 and 345, and the size
        // must be the same.
        settle(&work);
        const QSize before = work.size();
        work.setLabelText(workProgressLabel(operation, 12, 345, t));
        whole(&work, "work window");
        EXPECT_EQ(work.size(), before) << "the window jumps when the count appears";
        work.hide();
    }
}

}  // namespace
}  // namespace zephlin
