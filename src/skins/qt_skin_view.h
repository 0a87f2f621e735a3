#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <string>

#include "skins/selection_table.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zephlin {

class NavBarWidget;
class QtHttpDownloader;
class Session;
class SkinBrowserWidget;

// The behaviour of the skin view: the five category choosers on their pages of PageControl2, the
// skin_panel buttons that switch pages, the preview grid, and the Download page with its list,
// total and the download run. The main window creates the containers and switches views; this
// class fills them and does the rest.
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

    // pages: PageControl2 with its six pages already added; gridParent: where the grid lies over
    // the pages; window: hidden while a download runs.
    QtSkinView(Session& session, NavBarWidget* skinPanel, QTabWidget* pages, QWidget* gridParent,
               QWidget* window);
    ~QtSkinView() override;

    SkinBrowserWidget* browser() const { return m_browser; }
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
    void buildChooserPage(Page page);
    void buildDownloadPage();
    void listMarkedSkins();

    Session& m_session;
    SelectionTable m_selection;
    NavBarWidget* m_skinPanel;
    QTabWidget* m_pages;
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
