#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "skins/selection_table.h"

class QComboBox;
class QIcon;
class QLabel;
class QListWidget;
class QPixmap;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zephlin {

class NavBarWidget;
class QtHttpDownloader;
class Session;
class SkinBrowserWidget;

// The skin view: the arrow, the skin_panel with its five category buttons, PageControl2 with the
// five category choosers and the Download page (its list, total and the download run), and the
// preview grid. It builds and owns all of them in the area it is given; the main window only
// switches between it and the console pages.
class QtSkinView : public QObject {
    Q_OBJECT
  public:
    enum Page {
        PrimaryPage = 0,
        SecondaryPage,
        EquipmentPage,
        PlayersPage,
        MiscPage,
        DownloadPage
    };

    // area: where the view's parts lie (the main window's client area); window: hidden while a
    // download runs; arrow and categoryIcon: the arrow beside the panel and its buttons' picture.
    QtSkinView(Session& session, QWidget* area, QWidget* window, const QPixmap& arrow,
               const QIcon& categoryIcon);
    ~QtSkinView() override;

    SkinBrowserWidget* browser() const { return m_browser; }
    QTabWidget* pages() const { return m_pages; }
    // The view's parts, for translation and for showing and hiding them together.
    std::array<QWidget*, 4> widgets() const;
    void hide();
    // Shows the view on its first page with the first category loaded.
    void showFirstPage();
    QComboBox* chooser(Page page) const { return m_choosers.at(size_t(page)); }
    QtHttpDownloader& downloader() { return *m_downloader; }
    // The download marks, held for the run.
    SelectionTable& selection() { return m_selection; }

    // Runs after every download run: the main window's Downloaded skins command.
    void setAfterDownload(std::function<void()> step) { m_afterDownload = std::move(step); }

    // Loads a category into the grid; false (after a message) when it could not be read, and the
    // grid then shows no skins.
    bool showCategory(const std::string& title, const std::string& folder);
    // The change step of a page's chooser: loads the category at its position (headings load
    // nothing).
    void loadChosenCategory(Page page);
    void loadPrimaryCategory() { loadChosenCategory(PrimaryPage); }
    // A skin_panel button: shows the grid, opens the page and runs its chooser's change step.
    void showCategoryPage(Page page);
    // "Download >>": opens the Download page.
    void showDownloadPage();
    // Fills the download list and the total; runs each time the Download page is shown.
    void fillDownloadList();
    // Downloads every marked skin, then runs the after-download step.
    void downloadMarkedSkins();

  private:
    void buildContainers(QWidget* area, const QPixmap& arrow, const QIcon& categoryIcon);
    void buildChooserPage(Page page);
    void buildDownloadPage();
    void listMarkedSkins();

    Session& m_session;
    SelectionTable m_selection;
    QLabel* m_arrow = nullptr;
    NavBarWidget* m_skinPanel = nullptr;
    QTabWidget* m_pages = nullptr;
    QWidget* m_window;
    SkinBrowserWidget* m_browser;
    std::array<QComboBox*, 5> m_choosers{};
    QListWidget* m_downloadList = nullptr;
    QLabel* m_totalLabel = nullptr;
    QPushButton* m_download = nullptr;
    QtHttpDownloader* m_downloader;
    std::function<void()> m_afterDownload;
};

}  // namespace zephlin
