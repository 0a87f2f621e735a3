#include "skins/default_page.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "base/base_texts.h"
#include "base/qt_text.h"
#include "base/qt_widgets.h"
#include "base/session.h"
#include "skins/installed_skins.h"
#include "skins/qt_backup_run.h"
#include "skins/skins_texts.h"

namespace zephlin {

namespace {

QListWidget* checkList(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(accessibleName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void addRows(QListWidget* list, const std::vector<ModelName>& models) {
    for (const ModelName& m : models) {
        auto* item = new QListWidgetItem(QString::fromUtf8(m.caption), list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Rows that are words of ours follow the language; makers' names stay.
void showRowTexts(QListWidget* list, const std::vector<ModelName>& models, int first,
                  const Texts& t) {
    for (size_t i = 0; i < models.size() && first + int(i) < list->count(); ++i) {
        if (models[i].words)
            list->item(first + int(i))->setText(qs(t(*models[i].words)));
    }
}

std::vector<bool> ticks(const QListWidget* list) {
    std::vector<bool> out(static_cast<size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i)
        out[size_t(i)] = list->item(i)->checkState() == Qt::Checked;
    return out;
}

void setTicks(QListWidget* list, const std::vector<bool>& ticked) {
    for (int i = 0; i < list->count() && size_t(i) < ticked.size(); ++i)
        list->item(i)->setCheckState(ticked[size_t(i)] ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

void DefaultPage::showModelNames() {
    const Texts& t = m_session.texts();
    showRowTexts(m_primaryList, primaryModels(), 0, t);
    showRowTexts(m_secondaryList, secondaryModels(), 0, t);
    showRowTexts(m_playerList, playerModels(), 0, t);
    showRowTexts(m_playerList, hostageModels(), int(playerModels().size()), t);
}

DefaultPage::DefaultPage(Session& session, SkinBackup& backup, QWidget* parent)
    : PageWidget(parent), m_session(session), m_backup(backup) {
    setObjectName(QStringLiteral("Default"));

    auto* heading = pageHeading(QStringLiteral("Label60"), QStringLiteral("Reset defaults"), this);
    auto* text = pageText(QStringLiteral("Label61"),
                          QStringLiteral("You can restore all (or selected) backuped skins, or "
                                         "backup current skins as defaults."),
                          this);

    m_resetToDefaults = new QPushButton(standardIcon(QStyle::SP_BrowserReload),
                                        QStringLiteral("Restore all backuped skins"), this);
    m_resetToDefaults->setObjectName(QStringLiteral("ResetToDefaults"));
    m_backUpAsDefaults = new QPushButton(standardIcon(QStyle::SP_DialogSaveButton),
                                         QStringLiteral("Backup current skins as defaults"), this);
    m_backUpAsDefaults->setObjectName(QStringLiteral("BitBtn5"));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("BackupProgress"));
    m_progress->setRange(0, 100);
    m_progress->setValue(m_backup.progress());  // a backup may have run before the page was made
    m_progress->setAccessibleName(QStringLiteral("Backup and restore progress"));

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Bevel2"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* selectedHeading =
        pageHeading(QStringLiteral("Label62"), QStringLiteral("Restore selected skins"), this);
    auto* primaryLabel =
        namedLabel(QStringLiteral("Label63"), QStringLiteral("Primary weapons"), this);
    auto* secondaryLabel =
        namedLabel(QStringLiteral("Label64"), QStringLiteral("Secondary weapons"), this);
    auto* playerLabel = namedLabel(QStringLiteral("Label65"), QStringLiteral("Player skins"), this);

    m_primaryList = checkList("Prima", QStringLiteral("Primary weapons"), this);
    addRows(m_primaryList, primaryModels());
    m_secondaryList = checkList("Seco", QStringLiteral("Secondary weapons"), this);
    addRows(m_secondaryList, secondaryModels());
    m_playerList = checkList("Playa", QStringLiteral("Player skins"), this);
    addRows(m_playerList, playerModels());
    addRows(m_playerList, hostageModels());
    // The lists are named for screen readers by their captions, in the chosen language.
    followLanguage(this, [this, primaryLabel, secondaryLabel, playerLabel] {
        m_primaryList->setAccessibleName(primaryLabel->text());
        m_secondaryList->setAccessibleName(secondaryLabel->text());
        m_playerList->setAccessibleName(playerLabel->text());
        m_progress->setAccessibleName(qs(m_session.texts()(texts::kBackupProgressName)));
        showModelNames();
    });
    primaryLabel->setBuddy(m_primaryList);
    secondaryLabel->setBuddy(m_secondaryList);
    playerLabel->setBuddy(m_playerList);

    m_restoreChecked = new QPushButton(standardIcon(QStyle::SP_DialogApplyButton),
                                       QStringLiteral("Restore selected"), this);
    m_restoreChecked->setObjectName(QStringLiteral("RestoreChecked"));

    // Side by side when both captions fit, else one above the other (see arrangeButtons).
    m_buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    m_buttons->addWidget(m_resetToDefaults, 0, Qt::AlignLeft);
    m_buttons->addWidget(m_backUpAsDefaults, 0, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(m_buttons);
    buttons->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(primaryLabel, 0, 0);
    lists->addWidget(secondaryLabel, 0, 1);
    lists->addWidget(playerLabel, 0, 2);
    lists->addWidget(m_primaryList, 1, 0);
    lists->addWidget(m_secondaryList, 1, 1);
    lists->addWidget(m_playerList, 1, 2);
    for (int c = 0; c < 3; ++c) lists->setColumnStretch(c, 1);

    auto* restoreRow = new QHBoxLayout;
    restoreRow->addStretch();
    restoreRow->addWidget(m_restoreChecked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addLayout(buttons);
    layout->addWidget(m_progress);
    layout->addSpacing(4);
    layout->addWidget(line);
    layout->addWidget(selectedHeading);
    layout->addLayout(lists, 1);
    layout->addLayout(restoreRow);

    // The backup outlives this page: it reaches the bar through a guard.
    m_backup.setProgressListener([bar = QPointer<QProgressBar>(m_progress)](int value) {
        if (bar)
            bar->setValue(value);
    });
    connect(m_resetToDefaults, &QPushButton::clicked, this, &DefaultPage::restoreAllModels);
    connect(m_backUpAsDefaults, &QPushButton::clicked, this, &DefaultPage::backUpAsDefaults);
    connect(m_restoreChecked, &QPushButton::clicked, this, &DefaultPage::restoreTickedModels);
    connect(this, &PageWidget::shown, this, &DefaultPage::refreshRestoreControls);
}

bool DefaultPage::event(QEvent* event) {
    // A translation changes the captions (a layout request follows); the window fixes the width.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        arrangeButtons();
    return PageWidget::event(event);
}

void DefaultPage::arrangeButtons() {
    if (!m_buttons || !layout())
        return;
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const int needed = m_resetToDefaults->sizeHint().width() + qMax(0, m_buttons->spacing()) +
                       m_backUpAsDefaults->sizeHint().width();
    m_buttons->setDirection(needed <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void DefaultPage::refreshRestoreControls() {
    setRestoreEnabled(restoreControlsEnabled(readSetting(m_session.store, "backup")));
}

bool DefaultPage::backupThere() {
    if (m_backup.hasBackup())
        return true;
    m_session.dialogs.message(texts::kNoBackup);
    return false;
}

void DefaultPage::restoreAllModels() {
    restoreAllDefaults(m_session.paths, m_backup, m_session.dialogs, [this] {
        runBackupWithProgress(window(), m_session, m_backup,
                              qs(m_session.texts()(texts::kRestoring)),
                              [this] { m_backup.restoreAll(); });
    });
}

void DefaultPage::backUpAsDefaults() {
    runBackupWithProgress(window(), m_session, m_backup, qs(m_session.texts()(texts::kBackingUp)),
                          [this] { m_backup.backupFromZero(); });
    writeSetting(m_session.store, "backup", "1");
    refreshRestoreControls();  // the controls follow the `backup` setting the backup just wrote
}

void DefaultPage::restoreTickedModels() {
    std::vector<bool> primary = ticks(m_primaryList), secondary = ticks(m_secondaryList),
                      players = ticks(m_playerList);
    const auto any = [](const std::vector<bool>& v) {
        return std::find(v.begin(), v.end(), true) != v.end();
    };
    if (!any(primary) && !any(secondary) && !any(players))
        return;
    if (!backupThere())
        return;
    recordRestore(m_session.paths, m_backup, m_session.dialogs, [&] {
        runBackupWithProgress(window(), m_session, m_backup,
                              qs(m_session.texts()(texts::kRestoringTicked)),
                              [&] { m_backup.restoreTicked(primary, secondary, players); });
    });
    setTicks(m_primaryList, primary);
    setTicks(m_secondaryList, secondary);
    setTicks(m_playerList, players);
}

void DefaultPage::setRestoreEnabled(bool enabled) {
    for (QWidget* w :
         {static_cast<QWidget*>(m_resetToDefaults), static_cast<QWidget*>(m_primaryList),
          static_cast<QWidget*>(m_secondaryList), static_cast<QWidget*>(m_playerList),
          static_cast<QWidget*>(m_restoreChecked)})
        w->setEnabled(enabled);
}

}  // namespace zephlin
