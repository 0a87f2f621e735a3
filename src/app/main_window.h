#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/game_documents.h"
#include "app/game_launch.h"
#include "app/game_location.h"
#include "app/qt_icons.h"
#include "base/instance_lock.h"
#include "base/program_dir.h"
#include "base/session.h"
#include "lang/lang.h"
#include "lang/qt_translators.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenuBar;
class QTabWidget;
class QToolBar;

namespace zephlin {

class BinderPage;
class DefaultPage;
class InstalledPage;
class DownloadedPage;
class HelpWindow;
class MapRotationsPage;
class NavBarWidget;
class OptionsPage;
class PageWidget;
class QtSkinView;

// The main window: tool bars and menu, the navigation bar, and the two views (the console pages
// and the skin view) with the commands that switch between them.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The pictures the window shows as it opens, at their sizes (drawn ahead at start-up).
    static std::vector<std::pair<Picture, QSize>> picturesShownAtStart();
    enum ConsolePage {
        OptionsIndex = 0,
        BinderIndex,
        DownloadedIndex,
        DefaultIndex,
        MapsIndex,
        InstalledIndex
    };

    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up steps, in order. Returns false when the user chose to quit instead of picking a
    // config file.
    bool startUp();
    // A config file to open at start in place of locating the game (from the command line).
    void setStartupConfig(const std::string& path) { m_startupConfig = path; }
    // Asked once start-up knows the game folder, before anything there is cleaned or loaded:
    // Refused ends the start-up. Without it, start-up goes on as if the folder were held.
    void setGameFolderClaim(std::function<GameFolderClaim(const std::string&)> claim) {
        m_claimGameFolder = std::move(claim);
    }
    // Creates the bind dialog (and the Binder page it belongs to) if need be, so that it is
    // translated whenever it shows.
    void createBindDialog();

    // Commands.
    void openConsolePanel();     // header "Console"
    void openSkinsPanel();       // header "Skins"
    void showOptions();          // Console
    void showBindings();         // Bindings
    void showMapRotation();      // Map rotations
    void showSkinBrowser();      // Skin browser
    void showDownloadedSkins();  // Downloaded skins
    void showDefaultSkins();     // Reset to defaults
    void showInstalledSkins();   // Installed skins
    bool openConfig();           // Open config; false when cancelled
    bool saveConfig();           // Save CFG; false when a write failed
    // File > Review changes...: shows what Save CFG writes into the option files, and saves
    // exactly that on Save. False when cancelled or a write failed.
    bool reviewAndSave();
    void newConfig();       // New config
    void launchGame();      // Launch CS
    void openUpdatePage();  // Update
    void openWebSite();     // Zephlin on the Web
    void showHelp();        // Help
    void showAbout();       // About Zephlin
    void showSettings();    // File > Settings...
    void mailBugReport();   // Help > Mail us about any bugs/suggestions
    // Game menu: the profile of this game folder, remembered for it.
    void chooseGameProfile(GameProfile profile);
    // Shows the help window at the anchor named topic (Help uses "Scribble10").
    void showHelpTopic(const QString& topic);

    // The language choice: "load" restores the stored one (start-up), a language name chooses it.
    void chooseLanguage(const std::string& name);
    // Translates a window (this one, the about box, the bind dialog) into the current language.
    void translateWindow(QWidget& window);
    // The same for a part of this window built after start-up (a page shown the first time).
    void translatePart(QWidget& part);
    Lang& lang() { return m_lang; }

    // Seams for tests and for platforms: how programs are started (false when nothing could be),
    // addresses opened and modal dialogs run.
    void setLaunchStarter(std::function<bool(const LaunchPlan&)> starter);
    void setUrlOpener(std::function<void(const QString&)> opener);
    void setModalRunner(std::function<void(QDialog&)> runner);

    bool inSkinView() const;
    NavBarWidget* bar() const { return m_bar; }
    QTabWidget* consolePages() const { return m_consolePages; }
    // The skin view's pages, built now if the view was not yet.
    QTabWidget* skinPages();
    // The page, built now if it was not yet (pages are built the first time they are needed).
    PageWidget* page(ConsolePage index);
    HelpWindow* helpWindow();
    // The game profile as the status bar shows it.
    QString gameStatusText() const;
    OptionsPage* optionsPage() const { return m_options; }
    DownloadedPage* downloadedPage();
    // The skin view, built the first time it is needed (in the current language).
    QtSkinView* skinView();

    // Looks whether someone else wrote the files the pages show (the game at its exit, another
    // window, an editor): with nothing unsaved here the pages read them again; otherwise the user
    // is asked whether to reload or keep their changes. Runs when the window becomes active and
    // every few seconds while it is open.
    void checkFilesOnDisk();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void buildToolBars();
    void buildMenu();
    void buildNavigation();
    void buildViews();
    QAction* menuAction(QMenu* menu, const char* name, const QString& caption,
                        const QKeySequence& shortcut, void (MainWindow::*command)());
    void showConsolePage(ConsolePage page);
    PageWidget* ensurePage(ConsolePage index);
    void openWebAddress(const std::string& address);
    bool openSetAddress(const char* setting, const Text& missingLead);
    // The first start without a game: the welcome window until one of its choices gives a config
    // file (true), or the user closes it (false).
    bool welcomeWithoutGame(const GameLocationSources& sources);
    // The closing step; false when the window must stay open (a save at closing failed).
    bool saveBeforeClosing();
    bool hasUnsavedChanges() const;
    // The profile of the game folder now in use, shown in the status bar and the Game menu.
    void takeGameProfile();
    void showGameProfile();

    Session& m_session;
    // The options of the config file; the Options page shows it.
    Lang m_lang;
    GameDocuments m_documents;
    QtTranslators m_qtTranslators;
    QWidget* m_client = nullptr;
    QToolBar* m_commandBar = nullptr;
    QWidget* m_menuBand = nullptr;
    QMenuBar* m_menu = nullptr;
    QActionGroup* m_languages = nullptr;
    NavBarWidget* m_bar = nullptr;
    QTabWidget* m_consolePages = nullptr;
    OptionsPage* m_options = nullptr;
    BinderPage* m_binderPage = nullptr;
    MapRotationsPage* m_mapsPage = nullptr;
    DefaultPage* m_defaultPage = nullptr;
    InstalledPage* m_installedPage = nullptr;
    DownloadedPage* m_downloadedPage = nullptr;
    QtSkinView* m_skinView = nullptr;
    QWidget* m_statusBar = nullptr;
    QLabel* m_gameStatus = nullptr;
    QMenu* m_gameMenu = nullptr;
    QAction* m_steamProfile = nullptr;
    QAction* m_classicProfile = nullptr;
    HelpWindow* m_help = nullptr;
    QString m_helpFile;

    // The program folder being seeded while the window is built; start-up waits for it. Its data
    // folder (the skins' pictures and lists) is seeded apart, waited for only by what reads it.
    std::unique_ptr<ProgramDirSeeding> m_seeding;
    bool m_firstPaintSeen = false;
    bool m_closeWithoutSaving = false;  // a save at closing failed and was reported
    // A failed load of the config file offers the Open dialog: only for the file the user chose,
    // while start-up loads it.
    bool m_offerOpenOnLoadFailure = false;
    // Start-up has loaded the documents: from then on the files are watched.
    bool m_watchingFiles = false;
    bool m_checkingFiles = false;  // a question about them is open
    // The change on disk the user chose to keep their work over; not asked about again.
    std::string m_keptOverDisk;
    std::string m_startupConfig;
    std::function<GameFolderClaim(const std::string&)> m_claimGameFolder;

    std::function<bool(const LaunchPlan&)> m_launch;
    std::function<void(const QString&)> m_openUrl;
    std::function<void(QDialog&)> m_runModal;
};

}  // namespace zephlin
