#include "app/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/about_dialog.h"
#include "app/app_texts.h"
#include "app/game_location.h"
#include "app/help_window.h"
#include "app/qt_game_launch.h"
#include "app/qt_icons.h"
#include "app/sample_game.h"
#include "app/settings_dialog.h"
#include "app/welcome_dialog.h"
#include "base/base_texts.h"
#include "base/nav_bar_widget.h"
#include "base/page_widget.h"
#include "base/program_dir.h"
#include "base/qt_program_dir.h"
#include "base/qt_settings_store.h"
#include "base/qt_text.h"
#include "base/qt_widgets.h"
#include "binds/bind_dialog.h"
#include "binds/binder_page.h"
#include "config/config_texts.h"
#include "config/new_config.h"
#include "config/options_page.h"
#include "config/review_changes_dialog.h"
#include "lang/qt_translation_target.h"
#include "maps/map_rotations_page.h"
#include "skins/default_page.h"
#include "skins/downloaded_page.h"
#include "skins/install_record.h"
#include "skins/installed_page.h"
#include "skins/qt_backup_run.h"
#include "skins/qt_skin_view.h"
#include "skins/skin_backup.h"
#include "skins/skin_browser_widget.h"
#include "util/file_io.h"
#include "util/form_texts.h"

namespace zephlin {

namespace {

// The language the user's session asks for (LC_ALL, then LC_MESSAGES, then LANG), when it is one
// of the six.
std::string systemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return languageOfLocale(value.toStdString());
    }
    return {};
}

const QSize kToolBarIconSize(22, 22);

}  // namespace

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint)
    , m_session(session)
    , m_lang(session.paths, session.dialogs)
    , m_documents(session)
    , m_qtTranslators(session.texts()) {
    // The program directory is seeded with the files that ship with the program while the
    // widgets are built: the copies wait on the disk, the widgets on the processor. Nothing
    // reads the folder before start-up, which waits for the copies. The data folder, which only
    // the skin view and the pages built later read, is filled once the window is on screen (or
    // sooner, when one of them needs it), so that it does not compete with the window coming up.
    GamePaths& paths = m_session.paths;
    paths.programDir =
        chooseProgramDir(readSetting(m_session.store, "zep_path"), perUserProgramDir());
    m_seeding = std::make_unique<ProgramDirSeeding>(shippedDataDir(), paths.programDir);

    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zephlin 1.0"));
    setWindowIcon(pictureIcon(Picture::Bindings));

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(m_client);
    setFixedSize(739, 561);

    buildToolBars();
    buildMenu();
    buildNavigation();
    buildViews();

    // A plain row rather than a QStatusBar, which measures its font as each item is added: the
    // window measures no text before it is shown (see WarmUp, app/qt_warm_up.h).
    m_statusBar = new QWidget(m_client);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setGeometry(0, 542, 739, 19);
    auto* statusRow = new QHBoxLayout(m_statusBar);
    statusRow->setContentsMargins(2, 0, 2, 0);
    // The game profile, composed from the Game menu's translated captions; unnamed, because its
    // text is set as the program runs, not by language files.
    m_gameStatus = new QLabel(m_statusBar);
    statusRow->addWidget(m_gameStatus, 1);
    // What just went well (an installation): shown for a while, needing no answer.
    auto* notice = new QLabel(m_statusBar);
    notice->setObjectName(QStringLiteral("StatusNotice"));
    statusRow->addWidget(notice, 2);
    auto* noticeTimer = new QTimer(notice);
    noticeTimer->setSingleShot(true);
    connect(noticeTimer, &QTimer::timeout, notice, &QLabel::clear);
    m_session.dialogs.setNoticeListener([notice, noticeTimer](const std::string& text) {
        notice->setText(QString::fromStdString(text));
        noticeTimer->start(15000);
    });
    auto* statusPanel = new QLabel(m_statusBar);
    statusPanel->setObjectName(QStringLiteral("StatusPanel0"));
    statusPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusRow->addWidget(statusPanel);

    m_launch = startLaunchPlan;
    m_openUrl = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
    m_runModal = [](QDialog& dialog) { dialog.exec(); };

    // The message names the file and why. Only a file the user chose to open, at start-up or
    // through Open, is followed by the Open dialog; a save, a binding or a page names the file
    // it needed and stops there.
    m_session.buffer.setLoadFailureHandler([this](const Message& message) {
        m_session.dialogs.error(message);
        if (m_offerOpenOnLoadFailure) {
            m_offerOpenOnLoadFailure = false;
            openConfig();
        }
    });
    m_session.buffer.setSaveFailureHandler(
        [this](const Message& message) { m_session.dialogs.error(message); });

    // A slow look at the files besides the one when the window becomes active: a stamp that did
    // not change costs one stat per file, no read. (A file system watcher, which would need no
    // timer, is not used: its thread outlived the window at exit.)
    auto* fileCheck = new QTimer(this);
    fileCheck->setObjectName(QStringLiteral("FileCheckTimer"));
    connect(fileCheck, &QTimer::timeout, this, &MainWindow::checkFilesOnDisk);
    fileCheck->start(5000);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &MainWindow::checkFilesOnDisk);
    return QMainWindow::event(event);
}

void MainWindow::checkFilesOnDisk() {
    if (!m_watchingFiles || m_checkingFiles)
        return;
    const std::string changed = m_documents.fileChangedOnDisk();
    if (changed.empty()) {
        m_keptOverDisk.clear();
        return;
    }
    const std::string state = m_documents.diskState();
    if (state == m_keptOverDisk)
        return;
    m_checkingFiles = true;
    const bool keepMine = m_documents.hasUnsavedChanges() &&
                          ConfigBuffer::keepMineAfterChangeOnDisk(m_session.dialogs, changed);
    if (keepMine) {
        m_keptOverDisk = state;  // the save merges, keeping the user's where both changed
        m_documents.keepMineOverDisk();
    } else {
        m_keptOverDisk.clear();
        m_documents.reloadFromDisk();
        if (m_mapsPage && m_documents.mapCycle().filled())
            m_mapsPage->loadMapList();
        if (m_binderPage && m_consolePages->isVisible() &&
            m_consolePages->currentIndex() == BinderIndex)
            m_binderPage->refreshBindings();
    }
    m_checkingFiles = false;
}

MainWindow::~MainWindow() {
    m_session.dialogs.setNoticeListener({});  // the status bar goes with the window
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (!m_firstPaintSeen) {
        m_firstPaintSeen = true;
        // Once this first picture of the window has reached the screen.
        QTimer::singleShot(0, this, [this] { m_seeding->releaseDataDir(); });
    }
}

std::vector<std::pair<Picture, QSize>> MainWindow::picturesShownAtStart() {
    // The tool bar's, and the open Console panel's.
    std::vector<std::pair<Picture, QSize>> shown;
    for (Picture p : {Picture::New, Picture::Open, Picture::Save, Picture::Launch, Picture::Update})
        shown.emplace_back(p, kToolBarIconSize);
    for (Picture p : {Picture::Console, Picture::Bindings, Picture::MapRotations})
        shown.emplace_back(p, NavBarWidget::kButtonIconSize);
    return shown;
}

void MainWindow::buildToolBars() {
    auto* coolBar = new QFrame(m_client);
    coolBar->setObjectName(QStringLiteral("CoolBar1"));
    coolBar->setGeometry(0, 0, 739, 66);
    coolBar->setFrameShape(QFrame::StyledPanel);
    auto* bands = new QVBoxLayout(coolBar);
    bands->setContentsMargins(2, 1, 2, 1);
    bands->setSpacing(0);

    // Band 1 carries the main menu.
    m_menuBand = new QWidget(coolBar);
    m_menuBand->setObjectName(QStringLiteral("ToolBar2"));
    m_menuBand->setFixedHeight(24);
    auto* menuBand = new QHBoxLayout(m_menuBand);
    menuBand->setContentsMargins(0, 0, 0, 0);
    bands->addWidget(m_menuBand);

    m_commandBar = new QToolBar(coolBar);
    m_commandBar->setObjectName(QStringLiteral("ToolBar1"));
    m_commandBar->setMovable(false);
    m_commandBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_commandBar->setIconSize(kToolBarIconSize);
    bands->addWidget(m_commandBar);

    struct ToolButton {
        const char* name;
        const char* caption;
        const char* hint;  // what it does, with the menu's shortcut for it
        Picture picture;
        void (MainWindow::*command)();
        int separatorsAfter;
    };
    const ToolButton buttons[] = {
        {"ToolButton3", "New", "New config (Ctrl+N)", Picture::New, &MainWindow::newConfig, 0},
        {"OpenBar", "Open", "Open a config (Ctrl+O)", Picture::Open, nullptr, 0},
        {"SaveBar", "Save CFG", "Save the config (F2)", Picture::Save, nullptr, 2},
        {"ToolButton5", "Launch CS", "Start Counter-Strike", Picture::Launch,
         &MainWindow::launchGame, 1},
        {"ToolButton1", "Update", "Look for a newer Zephlin on its web site", Picture::Update,
         &MainWindow::openUpdatePage, 0},
    };
    for (const auto& b : buttons) {
        auto* button = new QToolButton(m_commandBar);
        button->setObjectName(QLatin1String(b.name));
        button->setText(QLatin1String(b.caption));
        button->setToolTip(QLatin1String(b.hint));
        button->setIcon(pictureIcon(b.picture));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setMinimumSize(60, 36);
        m_commandBar->addWidget(button);
        if (b.command)
            connect(button, &QToolButton::clicked, this, b.command);
        for (int i = 0; i < b.separatorsAfter; ++i) m_commandBar->addSeparator();
    }
    connect(m_commandBar->findChild<QToolButton*>(QStringLiteral("OpenBar")), &QToolButton::clicked,
            this, [this] { openConfig(); });
    connect(m_commandBar->findChild<QToolButton*>(QStringLiteral("SaveBar")), &QToolButton::clicked,
            this, [this] { saveConfig(); });
}

QAction* MainWindow::menuAction(QMenu* menu, const char* name, const QString& caption,
                                const QKeySequence& shortcut, void (MainWindow::*command)()) {
    auto* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        addAction(action);  // the menu bar lives in a tool bar: shortcuts must belong to the window
    }
    if (command)
        connect(action, &QAction::triggered, this, command);
    return action;
}

void MainWindow::buildMenu() {
    m_menu = new QMenuBar(m_menuBand);
    m_menu->setObjectName(QStringLiteral("MainMenu1"));
    m_menu->setNativeMenuBar(false);
    m_menuBand->layout()->addWidget(m_menu);

    auto addMenu = [this](const char* name, const char* caption) {
        QMenu* menu = m_menu->addMenu(QLatin1String(caption));
        menu->setObjectName(QLatin1String(name));
        return menu;
    };

    QMenu* file = addMenu("File1", "&File");
    menuAction(file, "N11", QStringLiteral("New config"), QKeySequence(Qt::CTRL | Qt::Key_N),
               &MainWindow::newConfig);
    connect(menuAction(file, "Openconfig1", QStringLiteral("Open config"),
                       QKeySequence(Qt::CTRL | Qt::Key_O), nullptr),
            &QAction::triggered, this, [this] { openConfig(); });
    connect(menuAction(file, "Save1", QStringLiteral("Save"), QKeySequence(Qt::Key_F2), nullptr),
            &QAction::triggered, this, [this] { saveConfig(); });
    connect(menuAction(file, "ReviewItem", QStringLiteral("Review changes..."), {}, nullptr),
            &QAction::triggered, this, [this] {
                if (!m_documents.options().hasUnsavedChanges()) {
                    m_session.dialogs.message(texts::kReviewNothing);
                    return;
                }
                reviewAndSave();
            });
    file->addSeparator();
    menuAction(file, "SettingsItem", QStringLiteral("Settings..."), {}, &MainWindow::showSettings);

    QMenu* console = addMenu("Console1", "&Console");
    menuAction(console, "N12", QStringLiteral("Edit game options"), {}, &MainWindow::showOptions);
    menuAction(console, "Editbindings1", QStringLiteral("Edit bindings"), {},
               &MainWindow::showBindings);
    menuAction(console, "EditMaprotations1", QStringLiteral("Edit Map rotations"), {},
               &MainWindow::showMapRotation);
    console->addSeparator()->setObjectName(QStringLiteral("N13"));
    m_gameMenu = console->addMenu(QStringLiteral("Game"));
    QMenu* game = m_gameMenu;
    game->setObjectName(QStringLiteral("Game1"));
    auto* profiles = new QActionGroup(this);
    profiles->setExclusive(true);
    m_steamProfile =
        menuAction(game, "GameSteam1", qs(profileCaption(GameProfile::Steam)), {}, nullptr);
    m_classicProfile =
        menuAction(game, "GameClassic1", qs(profileCaption(GameProfile::Classic)), {}, nullptr);
    QAction* xashProfile =
        menuAction(game, "GameXash1", qs(profileCaption(GameProfile::Xash)), {}, nullptr);
    for (QAction* item : {m_steamProfile, m_classicProfile, xashProfile}) {
        item->setCheckable(true);
        profiles->addAction(item);
    }
    connect(m_steamProfile, &QAction::triggered, this,
            [this] { chooseGameProfile(GameProfile::Steam); });
    connect(m_classicProfile, &QAction::triggered, this,
            [this] { chooseGameProfile(GameProfile::Classic); });
    connect(xashProfile, &QAction::triggered, this,
            [this] { chooseGameProfile(GameProfile::Xash); });

    QMenu* skins = addMenu("Skins", "&Skins");
    menuAction(skins, "N31", QStringLiteral("Skin browser"), {}, &MainWindow::showSkinBrowser);
    menuAction(skins, "Installdownloaded1", QStringLiteral("Install downloaded"), {},
               &MainWindow::showDownloadedSkins);
    menuAction(skins, "Resetbackupskins1", QStringLiteral("Reset/backup skins"), {},
               &MainWindow::showDefaultSkins);
    menuAction(skins, "Installedskins1", QStringLiteral("Installed skins"), {},
               &MainWindow::showInstalledSkins);

    QMenu* language = addMenu("Language1", "&Language");
    m_languages = new QActionGroup(this);
    m_languages->setExclusive(true);
    for (size_t i = 0; i < kLanguageNames.size(); ++i) {
        const char* name = kLanguageNames[i];
        // Each language by its own name: the one a reader of it looks for.
        QAction* item = menuAction(language, name, qs(kLanguageOwnNames[i]), {}, nullptr);
        connect(item, &QAction::triggered, this, [this, name] { chooseLanguage(name); });
        item->setCheckable(true);
        item->setChecked(i == 0);
        m_languages->addAction(item);
    }

    QMenu* help = addMenu("Help1", "&Help");
    menuAction(help, "Help2", QStringLiteral("Help"), QKeySequence(Qt::Key_F1),
               &MainWindow::showHelp)
        ->setIcon(pictureIcon(Picture::Help));
    menuAction(help, "AboutZephlin1", QStringLiteral("About Zephlin"), {}, &MainWindow::showAbout);
    help->addSeparator()->setObjectName(QStringLiteral("N1"));
    menuAction(help, "ZephlinontheWeb1", QStringLiteral("Zephlin on the Web"), {},
               &MainWindow::openWebSite);
    menuAction(help, "Mailusaboutany1", QStringLiteral("Mail us about any bugs/suggestions"), {},
               &MainWindow::mailBugReport);
}

void MainWindow::buildNavigation() {
    m_bar = new NavBarWidget(m_client);
    m_bar->setObjectName(QStringLiteral("Bar"));
    m_bar->setGeometry(0, 66, 137, 476);
    using Command = void (MainWindow::*)();
    auto addButton = [this](int panel, const QString& caption, Picture picture, Command command) {
        connect(m_bar->addButton(panel, caption, pictureIcon(picture)), &QToolButton::clicked, this,
                command);
    };
    const int console = m_bar->addPanel(QStringLiteral("Console"));
    addButton(console, QStringLiteral("Console"), Picture::Console, &MainWindow::showOptions);
    addButton(console, QStringLiteral("Bindings"), Picture::Bindings, &MainWindow::showBindings);
    addButton(console, QStringLiteral("Map rotations"), Picture::MapRotations,
              &MainWindow::showMapRotation);
    const int skins = m_bar->addPanel(QStringLiteral("Skins"));
    addButton(skins, QStringLiteral("Skin browser"), Picture::SkinBrowser,
              &MainWindow::showSkinBrowser);
    addButton(skins, QStringLiteral("Downloaded skins"), Picture::Downloaded,
              &MainWindow::showDownloadedSkins);
    addButton(skins, QStringLiteral("Reset to defaults"), Picture::ResetSkins,
              &MainWindow::showDefaultSkins);
    addButton(skins, QStringLiteral("Installed skins"), Picture::Installed,
              &MainWindow::showInstalledSkins);
    m_bar->setOpenPanel(console);

    connect(m_bar, &NavBarWidget::headerClicked, this, [this](int panel) {
        if (panel == 0) {
            openConsolePanel();
        } else {
            openSkinsPanel();
        }
    });
}

void MainWindow::buildViews() {
    // Console view.
    m_consolePages = pageContainer(m_client, "PageControl1");
    m_consolePages->setGeometry(136, 65, 603, 477);
    m_options = new OptionsPage(m_session, m_documents.options(), m_consolePages);
    m_options->setPageBuiltStep([this](QWidget& page) { translatePart(page); });
    m_consolePages->addTab(m_options, QStringLiteral("Options"));
    // The other pages are built the first time they are needed; until then a stand-in of the same
    // name holds the tab and its (translated) caption.
    const std::pair<const char*, const char*> later[] = {{"TabSheet2", "Binder"},
                                                         {"InstallSheet", "Downloaded"},
                                                         {"Default", "Default"},
                                                         {"MapRotations", "MapRotations"},
                                                         {"InstalledSheet", "Installed"}};
    for (const auto& [name, caption] : later) {
        auto* standIn = new PageWidget(m_consolePages);
        standIn->setObjectName(QLatin1String(name));
        m_consolePages->addTab(standIn, QLatin1String(caption));
    }

    // The skin view is built the first time it is needed (skinView()).
}

QTabWidget* MainWindow::skinPages() {
    return skinView()->pages();
}

QtSkinView* MainWindow::skinView() {
    if (m_skinView)
        return m_skinView;
    m_seeding->waitForDataDir();
    m_skinView = new QtSkinView(m_session, m_client, this,
                                skinArrowPixmap(QSize(44, 105), devicePixelRatioF()),
                                pictureIcon(Picture::SkinBrowser));
    m_skinView->setAfterDownload([this] { showDownloadedSkins(); });
    m_skinView->hide();
    // No skin is marked for download at start.
    m_skinView->selection().clearMarks();
    // The language step, as for a page built later: the view's texts reach the template and
    // show in the current language, and the panel fits its captions to them.
    const auto parts = m_skinView->widgets();
    QtTranslationTarget target(this, {parts[0], parts[1], parts[2], parts[3]});
    m_lang.translateWindow(target);
    for (QWidget* w : parts) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &change);
    }
    return m_skinView;
}

PageWidget* MainWindow::page(ConsolePage index) {
    return ensurePage(index);
}

DownloadedPage* MainWindow::downloadedPage() {
    ensurePage(DownloadedIndex);
    return m_downloadedPage;
}

PageWidget* MainWindow::ensurePage(ConsolePage index) {
    PageWidget* built = nullptr;
    if (index != OptionsIndex)
        m_seeding->waitForDataDir();  // the skin pages read it
    switch (index) {
        case OptionsIndex:
            return m_options;
        case BinderIndex:
            if (m_binderPage)
                return m_binderPage;
            built = m_binderPage = new BinderPage(m_documents.bindings(), m_consolePages);
            // The bind dialog runs through the window's one modal seam.
            m_binderPage->setDialogRunner([this](BindDialog& form) {
                createBindDialog();  // makes sure the dialog is translated when it shows
                m_runModal(form);
            });
            break;
        case DownloadedIndex:
            if (m_downloadedPage)
                return m_downloadedPage;
            built = m_downloadedPage = new DownloadedPage(m_session, m_consolePages);
            connect(m_downloadedPage, &DownloadedPage::helpRequested, this,
                    &MainWindow::showHelpTopic);
            break;
        case DefaultIndex:
            if (m_defaultPage)
                return m_defaultPage;
            built = m_defaultPage =
                new DefaultPage(m_session, m_documents.skinBackup(), m_consolePages);
            break;
        case InstalledIndex:
            if (m_installedPage)
                return m_installedPage;
            built = m_installedPage = new InstalledPage(m_session, m_consolePages);
            break;
        case MapsIndex:
            if (m_mapsPage)
                return m_mapsPage;
            built = m_mapsPage =
                new MapRotationsPage(m_session, m_documents.mapCycle(), m_consolePages);
            break;
    }
    // The page takes its stand-in's place and caption; the current page stays in front.
    QWidget* standIn = m_consolePages->widget(index);
    const QString caption = m_consolePages->tabText(index);
    const bool wasCurrent = m_consolePages->currentIndex() == index;
    m_consolePages->insertTab(index, built, caption);
    if (wasCurrent)
        m_consolePages->setCurrentIndex(index);
    m_consolePages->removeTab(index + 1);
    delete standIn;
    translatePart(*built);
    return built;
}

bool MainWindow::inSkinView() const {
    return m_consolePages->isHidden();
}

void MainWindow::createBindDialog() {
    ensurePage(BinderIndex);
    BindDialog* form = m_binderPage->bindDialog();
    form->setShowStep([this, form] { translateWindow(*form); });
}

void MainWindow::setLaunchStarter(std::function<bool(const LaunchPlan&)> starter) {
    m_launch = std::move(starter);
}
void MainWindow::setUrlOpener(std::function<void(const QString&)> opener) {
    m_openUrl = std::move(opener);
}
void MainWindow::setModalRunner(std::function<void(QDialog&)> runner) {
    m_runModal = std::move(runner);
}

// ---- start-up and closing ----

bool MainWindow::startUp() {
    // The program directory, seeded with the files that ship with the program.
    GamePaths& paths = m_session.paths;
    m_seeding->waitForProgramDir();
    // The help file.
    m_helpFile = qs(paths.inProgramDir("Help.html"));
    // The window in the language of the previous run, then the stored choice restored. A failure
    // has been reported; start-up goes on in whatever language the window shows.
    // The very first start speaks the system's language when it is one of ours.
    const bool firstStart = !fileExists(m_lang.settingsFile());
    // Both steps change a new settings file; it is written once, after them.
    if (firstStart)
        m_lang.holdSettingsWrites();
    translateWindow(*this);
    const std::string system = systemLanguage();
    chooseLanguage(firstStart && !system.empty() ? system : "load");
    m_lang.releaseSettingsWrites();
    // No scratch picture for the skin browser: Qt decodes each preview straight into an image
    // that becomes the grid's pixmap, so there is no bitmap to convert through.
    // Locate the game; dir and file into the game paths.
    GameLocationSources sources;
    sources.uninstallString = readUninstallString;
    sources.steamGameDir = [] {
        const auto dirs = steamGameDirs(steamInstallDirs(ss(QDir::homePath())));
        return dirs.empty() ? std::string() : dirs.front();
    };
    sources.openCommand = [this, &sources] { return welcomeWithoutGame(sources); };
    sources.confirmQuit = [this] { return m_session.dialogs.confirm(texts::kNeedConfigQuit); };
    if (!m_startupConfig.empty())
        applyChosenConfig(m_startupConfig, m_session.store, paths);  // as Open would
    else if (locateGame(m_session.store, paths, sources) == LocateResult::Quit)
        return false;
    // One Zephlin per game folder; the clean-up only while holding it.
    const GameFolderClaim claim =
        m_claimGameFolder ? m_claimGameFolder(paths.gameDir) : GameFolderClaim::Held;
    if (claim == GameFolderClaim::Refused)
        return false;
    // Temporary files and staging folders that an ended run left behind.
    if (claim == GameFolderClaim::Held) {
        cleanStaleTempFiles(paths.programDir, paths.gameDir);
        // An installation or removal of a skin that a crash cut short.
        recoverInstalls(paths, m_session.dialogs);
    }
    takeGameProfile();
    // Load the config file and fill the option pages: one load, so that a file that cannot be
    // read is reported (and Open offered) once. A value that cannot be read has been reported
    // and skipped; the rest of start-up goes on.
    m_offerOpenOnLoadFailure = true;
    const bool optionsLoaded = m_documents.options().load();
    m_offerOpenOnLoadFailure = false;
    m_watchingFiles = true;
    // The first-run skin backup offer; not on a start whose options could not all be read.
    if (optionsLoaded) {
        offerFirstRunBackup(
            m_session.store,
            [this](const Message& question) { return m_session.dialogs.confirm(question); },
            [this] { backUpAllWithProgress(this, m_session, m_documents.skinBackup()); },
            m_documents.skinBackup().backupBytes());
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (saveBeforeClosing()) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool MainWindow::hasUnsavedChanges() const {
    return m_documents.hasUnsavedChanges();
}

bool MainWindow::saveBeforeClosing() {
    // Closing saves what the user changed since the last load or save, in either view; with no
    // change it writes nothing, so untouched files stay exactly as they are.
    if (m_closeWithoutSaving || !hasUnsavedChanges())
        return true;
    if (saveConfig())
        return true;
    // The failure has been reported. The window stays so that the user can act on it; closing
    // again closes without saving, and the user is told both.
    m_session.dialogs.message(texts::kCloseSaveFailed);
    m_closeWithoutSaving = true;
    return false;
}

bool MainWindow::welcomeWithoutGame(const GameLocationSources& sources) {
    for (;;) {
        WelcomeDialog welcome(this);
        translateWindow(welcome);
        m_runModal(welcome);
        switch (welcome.choice()) {
            case WelcomeDialog::Choice::None:
                return false;
            case WelcomeDialog::Choice::FindGame:
                if (findInstalledGame(m_session.store, sources)) {
                    m_session.paths.gameDir = readSetting(m_session.store, "dir");
                    return true;
                }
                m_session.dialogs.message(texts::kGameNotFound);
                break;
            case WelcomeDialog::Choice::ChooseConfig:
                if (openConfig())
                    return true;
                break;
            case WelcomeDialog::Choice::TrySample: {
                const std::string shipped = shippedDataDir();
                const auto config = copySampleGame(shipped, m_session.paths.programDir);
                if (config) {
                    applyChosenConfig(*config, m_session.store, m_session.paths);
                    return true;
                }
                m_session.dialogs.error(texts::kSampleMissing,
                                        {shipped.empty() ? std::string("?") : shipped});
                break;
            }
        }
    }
}

// ---- commands ----

bool MainWindow::openConfig() {
#ifdef Q_OS_WIN
    const std::string initial = "c:\\Sierra\\Half-Life\\cstrike";
#else
    const std::string initial = openDialogStartFolder(m_session.paths, ss(QDir::homePath()));
#endif
    const Texts& t = m_session.texts();
    const auto chosen = m_session.dialogs.openFile(
        t(texts::kOpenConfigTitle), t(texts::kOpenConfigFilter) + "|*.cfg", "cfg", initial);
    if (!chosen)
        return false;
    // Not onto a game folder that another Zephlin works on (which has come to the front).
    if (m_claimGameFolder &&
        m_claimGameFolder(fromPath(toPath(*chosen).parent_path())) == GameFolderClaim::Refused)
        return false;
    applyChosenConfig(*chosen, m_session.store, m_session.paths);
    takeGameProfile();
    m_session.buffer.load();
    m_documents.options().reload();
    return true;
}

void MainWindow::newConfig() {
    newConfigCommand(m_session.paths, m_session.dialogs);
}

bool MainWindow::saveConfig() {
    if (readSetting(m_session.store, kReviewSavesSetting) == "1")
        return reviewAndSave();
    showOptions();
    m_session.gameRunning.warnIfRunning(m_session.dialogs);
    // A failed write has been reported and ends the command there.
    if (!m_documents.saveAll())
        return false;
    m_closeWithoutSaving = false;
    return true;
}

bool MainWindow::reviewAndSave() {
    showOptions();
    m_session.gameRunning.warnIfRunning(m_session.dialogs);
    OptionsDocument& options = m_documents.options();
    const std::unique_ptr<OptionsSave> prepared = options.prepareSave();
    if (!prepared)
        return false;
    const std::vector<FileEdit> edits = prepared->edits();
    if (!edits.empty()) {
        ReviewChangesDialog review(m_session.texts(), edits, this);
        translatePart(review);
        m_runModal(review);
        if (review.result() != QDialog::Accepted || !options.writeSave(*prepared))
            return false;
    }
    // The options are saved now; the rest of Save CFG follows.
    if (!m_documents.saveAll())
        return false;
    m_closeWithoutSaving = false;
    return true;
}

void MainWindow::takeGameProfile() {
    m_session.profile = profileFor(m_session.store, m_session.paths.gameDir);
    showGameProfile();
}

void MainWindow::showGameProfile() {
    QAction* item = m_session.profile == GameProfile::Steam ? m_steamProfile
                    : m_session.profile == GameProfile::Xash
                        ? m_gameMenu->findChild<QAction*>(QStringLiteral("GameXash1"))
                        : m_classicProfile;
    item->setChecked(true);
    QString title = m_gameMenu->title();
    title.remove(QLatin1Char('&'));
    m_gameStatus->setText(qs(m_session.texts()(texts::kLabelled, {ss(title), ss(item->text())})));
}

QString MainWindow::gameStatusText() const {
    return m_gameStatus->text();
}

void MainWindow::chooseGameProfile(GameProfile profile) {
    rememberProfile(m_session.store, m_session.paths.gameDir, profile);
    if (profile == m_session.profile) {
        showGameProfile();
        return;
    }
    m_session.profile = profile;
    showGameProfile();
    m_documents.options().followGameProfile();
    if (m_binderPage && m_consolePages->isVisible() &&
        m_consolePages->currentIndex() == BinderIndex)
        m_binderPage->refreshBindings();
}

void MainWindow::showConsolePage(ConsolePage page) {
    ensurePage(page);
    m_consolePages->show();  // shows the page that was active first: its on-show step runs
    if (m_skinView)
        m_skinView->hide();
    m_consolePages->setCurrentIndex(page);
    // Map rotations: the list is loaded after the page is showing.
    if (page == MapsIndex)
        m_mapsPage->loadMapList();
}

void MainWindow::openConsolePanel() {
    m_bar->setOpenPanel(0);
    showOptions();
}

void MainWindow::openSkinsPanel() {
    m_bar->setOpenPanel(1);
    // What the user changed is saved first; with nothing changed there is nothing to write.
    if (hasUnsavedChanges() && !saveConfig())
        return;  // the failed write has been reported; stay where we are
    showSkinBrowser();
}

void MainWindow::showOptions() {
    showConsolePage(OptionsIndex);
}
void MainWindow::showBindings() {
    showConsolePage(BinderIndex);
}
void MainWindow::showMapRotation() {
    showConsolePage(MapsIndex);
}
void MainWindow::showDownloadedSkins() {
    showConsolePage(DownloadedIndex);
}
void MainWindow::showDefaultSkins() {
    showConsolePage(DefaultIndex);
}

void MainWindow::showInstalledSkins() {
    showConsolePage(InstalledIndex);
}

void MainWindow::showSkinBrowser() {
    skinView();
    m_consolePages->hide();
    m_skinView->showFirstPage();
}

void MainWindow::launchGame() {
    const LaunchPlan plan = planGameLaunch(m_session.paths.gameDir, fileExists);
    if (!m_launch(plan)) {
        // The window stays: the user can fix the game folder and try again.
        m_session.dialogs.error(launchFailureMessage(m_session.paths.gameDir, plan));
        return;
    }
    close();
}

bool MainWindow::openSetAddress(const char* setting, const Text& missingLead) {
    if (readSetting(m_session.store, setting).empty()) {
        m_session.dialogs.message(
            QtSettingsStore::missingSettingMessage(Message(missingLead), setting));
        return false;
    }
    return true;
}

void MainWindow::openWebAddress(const std::string& address) {
    if (openSetAddress("web_site", texts::kNoWebSite))
        m_openUrl(qs(address));
}

void MainWindow::mailBugReport() {
    if (openSetAddress("bug_reports", texts::kNoBugAddress))
        m_openUrl(qs(readSetting(m_session.store, "bug_reports")));
}

void MainWindow::showSettings() {
    SettingsDialog settings(m_session, this);
    // Its texts live with the main window's in the language files.
    translatePart(settings);
    m_runModal(settings);
}

void MainWindow::openUpdatePage() {
    openWebAddress(updatePageAddress(readSetting(m_session.store, "web_site")));
}

void MainWindow::openWebSite() {
    openWebAddress(readSetting(m_session.store, "web_site"));
}

void MainWindow::showHelp() {
    showHelpTopic(QStringLiteral("Scribble10"));
}

HelpWindow* MainWindow::helpWindow() {
    if (!m_help) {
        m_help = new HelpWindow(this);  // made when first asked for
        m_help->setWindowTitle(qs(m_session.texts()(texts::kHelpTitle)));
    }
    return m_help;
}

void MainWindow::showHelpTopic(const QString& topic) {
    // The help in the chosen language where there is one, the English help otherwise.
    const QString translated =
        qs(m_session.paths.inProgramDir("Help." + m_lang.language() + ".html"));
    helpWindow()->showTopic(QFileInfo::exists(translated) ? translated : m_helpFile, topic,
                            qs(m_session.texts()(texts::kHelpMissing)));
}

void MainWindow::showAbout() {
    AboutDialog about(this);
    about.setWindowTitle(qs(m_session.texts()(texts::kAboutTitle)));
    translateWindow(about);
    m_runModal(about);
}

void MainWindow::chooseLanguage(const std::string& name) {
    QtTranslationTarget target(this);
    m_lang.chooseLanguage(name, target, [this](const std::string& chosen) {
        if (auto* item = findChild<QAction*>(qs(chosen)))
            item->setChecked(true);
    });
    m_qtTranslators.load(m_lang.language());
    // Everything that shows texts no language file addresses (list rows, run-time texts) takes
    // the new wordings now.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(this, &change);
    m_options->showTranslatedTexts();
    if (m_help)
        m_help->setWindowTitle(qs(m_session.texts()(texts::kHelpTitle)));
    showGameProfile();  // composed from captions that may have changed
}

void MainWindow::translateWindow(QWidget& window) {
    QtTranslationTarget target(&window);
    m_lang.translateWindow(target);
}

void MainWindow::translatePart(QWidget& part) {
    QtTranslationTarget target(this, &part);
    m_lang.translateWindow(target);
    // What the part composes from its translated captions (screen-reader names) follows them.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&part, &change);
}

}  // namespace zephlin
