#include "skins/qt_skin_view.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "base/nav_bar_widget.h"
#include "base/page_widget.h"
#include "base/qt_settings_store.h"
#include "base/qt_text.h"
#include "base/qt_widgets.h"
#include "base/session.h"
#include "skins/download_progress_dialog.h"
#include "skins/qt_http_downloader.h"
#include "skins/skin_browser.h"
#include "skins/skin_browser_widget.h"
#include "skins/skin_catalogue.h"
#include "skins/skin_transfers.h"
#include "skins/skins_texts.h"
#include "util/file_io.h"

namespace zephlin {

namespace {

constexpr const char* kDownloadButtons[] = {"BitBtn2", "BitBtn6", "BitBtn3", "BitBtn7", "BitBtn8"};

}  // namespace

QtSkinView::QtSkinView(Session& session, QWidget* area, QWidget* window, const QPixmap& arrow,
                       const QIcon& categoryIcon)
    : QObject(window), m_session(session), m_window(window) {
    buildContainers(area, arrow, categoryIcon);
    m_browser = new SkinBrowserWidget(area);
    m_downloader = new QtHttpDownloader(this);
    m_browser->setGeometry(263, 100, 473, 441);
    m_browser->setTexts(&m_session.texts());
    followLanguage(m_browser, [this] {
        m_browser->setAccessibleName(qs(m_session.texts()(texts::kPreviewsName)));
    });
    for (int page = PrimaryPage; page <= MiscPage; ++page) buildChooserPage(Page(page));
    buildDownloadPage();

    // skin_panel buttons, top to bottom: Primary, Secondary, Equipment, Miscellaneus, Players.
    const Page panelPages[] = {PrimaryPage, SecondaryPage, EquipmentPage, MiscPage, PlayersPage};
    for (int i = 0; i < 5; ++i) {
        const Page page = panelPages[i];
        connect(m_skinPanel->button(0, i), &QToolButton::clicked, this,
                [this, page] { showCategoryPage(page); });
    }
}

QtSkinView::~QtSkinView() = default;

void QtSkinView::buildContainers(QWidget* area, const QPixmap& arrow, const QIcon& categoryIcon) {
    m_arrow = new QLabel(area);
    m_arrow->setObjectName(QStringLiteral("skin_arrow"));
    m_arrow->setGeometry(136, 134, 55, 105);
    m_arrow->setPixmap(arrow);

    m_skinPanel = new NavBarWidget(area);
    m_skinPanel->setObjectName(QStringLiteral("skin_panel"));
    m_skinPanel->setGeometry(180, 65, 82, 477);
    QFont narrow = m_skinPanel->font();  // the panel is narrow: its captions must fit whole
    narrow.setPointSizeF(narrow.pointSizeF() * 0.85);
    m_skinPanel->setFont(narrow);
    const int browser = m_skinPanel->addPanel(QStringLiteral("Skin Browser"));
    for (const char* caption : {"Primary", "Secondary", "Equipment", "Miscellaneus", "Players"})
        m_skinPanel->addButton(browser, QLatin1String(caption), categoryIcon)
            ->setIconSize(QSize(28, 28));

    m_pages = pageContainer(area, "PageControl2");
    m_pages->setGeometry(261, 65, 478, 477);
    struct PageDef {
        const char* name;
        const char* caption;
    };
    // In the order of Page.
    const PageDef pages[] = {{"PrimarySheet", "Primary weapon"},
                             {"SecondarySheet", "Secondary weapon"},
                             {"EquipmentSheet", "Equipment"},
                             {"PlayersSheet", "Players"},
                             {"MiscSheet", "Misc"},
                             {"DownloadSheet", "Download"}};
    for (const auto& def : pages) {
        auto* page = new PageWidget(m_pages);
        page->setObjectName(QLatin1String(def.name));
        m_pages->addTab(page, QLatin1String(def.caption));
    }
}

std::array<QWidget*, 4> QtSkinView::widgets() const {
    return {m_arrow, m_skinPanel, m_pages, m_browser};
}

void QtSkinView::hide() {
    for (QWidget* w : widgets()) w->hide();
}

void QtSkinView::showFirstPage() {
    m_arrow->show();
    m_skinPanel->show();
    m_pages->setCurrentIndex(0);
    m_pages->show();
    loadPrimaryCategory();
    m_browser->show();
    m_browser->raise();
}

void QtSkinView::buildChooserPage(Page page) {
    const SkinChooser& def = skinChoosers().at(size_t(page));
    QWidget* sheet = m_pages->widget(page);
    auto* combo = new QComboBox(sheet);
    combo->setObjectName(qs(def.objectName));
    for (const SkinCategory& c : def.positions) combo->addItem(qs(c.chooserText));
    // Rows that are words of ours follow the language; names of the game stay.
    // The chooser is named for screen readers by its page's (translated) tab.
    followLanguage(combo, [this, combo, sheet, &def] {
        for (int row = 0; row < combo->count(); ++row)
            combo->setItemText(
                row, qs(m_session.texts()(def.positions[size_t(row)].shownChooserText())));
        if (const int tab = m_pages->indexOf(sheet); tab >= 0)
            combo->setAccessibleName(m_pages->tabText(tab).remove(QLatin1Char('&')));
    });
    // The Players chooser opens on its first team, not on the "CT:" heading.
    combo->setCurrentIndex(page == PlayersPage ? 1 : 0);

    m_choosers[size_t(page)] = combo;
    connect(combo, &QComboBox::activated, this, [this, page] { loadChosenCategory(page); });

    auto* download = new QPushButton(QStringLiteral("Download >>"), sheet);
    download->setObjectName(QLatin1String(kDownloadButtons[page]));
    // One row above the grid, which lies over the rest of the page; the button takes the room
    // its caption needs in the chosen language.
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(combo, 1);
    row->addWidget(download);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(4, 5, 8, 0);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(download, &QPushButton::clicked, this, &QtSkinView::showDownloadPage);
}

void QtSkinView::buildDownloadPage() {
    auto* sheet = static_cast<PageWidget*>(m_pages->widget(DownloadPage));
    QLabel* text = pageText(
        QStringLiteral("DownloadText"),
        QStringLiteral("Click 'Download' to launch Zephlin downloader, witch will download all "
                       "selected skins. After download, you can choose some of them to install. "
                       "All downloaded files can be installed anytime."),
        sheet);

    m_downloadList = new QListWidget(sheet);
    m_downloadList->setObjectName(QStringLiteral("DloadList"));
    m_downloadList->setFixedWidth(230);
    // A language change rewrites the list and the total in the new wording.
    followLanguage(m_downloadList, [this] {
        m_downloadList->setAccessibleName(qs(m_session.texts()(texts::kToDownloadName)));
        if (m_totalLabel)
            listMarkedSkins();
    });

    m_download = new QPushButton(QStringLiteral("Download"), sheet);
    m_download->setObjectName(QStringLiteral("BitBtn1"));
    m_download->setMinimumWidth(138);
    connect(m_download, &QPushButton::clicked, this, &QtSkinView::downloadMarkedSkins);

    m_totalLabel = namedLabel(QStringLiteral("TotalLabel"), QStringLiteral("Total : "), sheet);
    m_totalLabel->setWordWrap(true);

    // The text above grows with its translation; list, button and total sit below it.
    auto* side = new QVBoxLayout;
    side->addWidget(m_download, 0, Qt::AlignLeft);
    side->addWidget(m_totalLabel);
    side->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    columns->addWidget(m_downloadList);
    columns->addLayout(side, 1);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addWidget(text);
    layout->addLayout(columns, 1);

    connect(sheet, &PageWidget::shown, this, &QtSkinView::fillDownloadList);
}

bool QtSkinView::showCategory(const std::string& title, const std::string& folder) {
    // Until the category is read whole the grid shows one empty cell.
    m_browser->setGrid(1, 1, m_browser->columnWidth(), m_browser->rowHeight());
    m_browser->clearSkins();

    CategoryFile file;
    Message error;
    if (!loadCategory(m_session.paths, title, folder, m_selection, file, error)) {
        m_session.dialogs.error(error);
        return false;
    }
    m_browser->setGrid(file.columns, file.rows, file.width, file.rowHeight());
    CategoryMarks& record = m_selection.slot(file.slot);

    std::vector<QPixmap> previews;
    for (int i = 1; i <= file.count; ++i) {
        const QString picture = qs(previewPath(m_session.paths, folder, i));
        QImageReader reader(picture);
        QImage image = reader.read();
        if (image.isNull()) {
            m_session.dialogs.error(texts::kPreviewUnreadable,
                                    {ss(picture), ss(reader.errorString())});
            return false;
        }
        if (image.size() != QSize(file.width, file.height))
            image = image.scaled(file.width, file.height, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
        previews.push_back(QPixmap::fromImage(image));
    }
    m_browser->setSkins(std::move(previews), file.sizesKb, qs(title), &record);
    return true;
}

void QtSkinView::loadChosenCategory(Page page) {
    const SkinChooser& def = skinChoosers().at(size_t(page));
    const SkinCategory* category = categoryAt(def.objectName, chooser(page)->currentIndex());
    if (category)
        showCategory(category->title, category->folder);
}

void QtSkinView::showCategoryPage(Page page) {
    m_browser->show();
    m_browser->raise();
    m_pages->setCurrentIndex(page);
    loadChosenCategory(page);
}

void QtSkinView::showDownloadPage() {
    m_pages->setCurrentIndex(DownloadPage);
}

void QtSkinView::fillDownloadList() {
    m_browser->hide();
    listMarkedSkins();
}

void QtSkinView::listMarkedSkins() {
    m_downloadList->clear();
    const Texts& t = m_session.texts();
    int totalKb = 0;
    for (const MarkedSkin& s : markedSkins(m_selection)) {
        m_downloadList->addItem(
            qs(t(texts::kListedSkin, {shownCategoryTitle(s.folder, s.title), s.sizeKb})));
        totalKb += s.sizeKb;
    }
    m_totalLabel->setText(qs(t(texts::kTotal, {std::to_string(totalKb)})));
}

void QtSkinView::downloadMarkedSkins() {
    const Transfer transfer = [this](const std::vector<DownloadItem>& items) {
        m_window->hide();
        // The caption comes back as the user's language has it, not as built.
        const QString caption = m_download->text();
        m_download->setText(qs(m_session.texts()(texts::kDownloading)));
        DownloadProgressDialog progress(*m_downloader, m_session.texts());
        progress.setWindowTitle(qs(m_session.texts()(texts::kDownloadTitle)));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.show();
        QCoreApplication::processEvents();
        m_downloader->run(items);
        progress.hide();
        m_download->setText(caption);
        m_window->show();
        QCoreApplication::processEvents();
        return TransferOutcome{m_downloader->failures(), m_downloader->notStartedCount(),
                               m_downloader->wasCancelled()};
    };
    // With no server set this is said, and then on to the Downloaded page as after any download.
    zephlin::downloadMarkedSkins(
        m_selection, m_session.paths, readSetting(m_session.store, "skin_server"),
        m_session.dialogs,
        QtSettingsStore::missingSettingMessage(Message(texts::kNoSkinServer), "skin_server"),
        transfer);
    if (m_afterDownload)
        m_afterDownload();
}

}  // namespace zephlin
