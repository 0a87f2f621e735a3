#pragma once

#include "base/page_widget.h"
#include "skins/skin_backup.h"

class QBoxLayout;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace zephlin {

class Session;

// The Default page: backs up the game's current models as the defaults and restores all of them
// or the ticked ones. It is a view of the SkinBackup it is given: its bar follows the backup's
// progress, and its check lists say what to restore.
class DefaultPage : public PageWidget {
    Q_OBJECT
  public:
    DefaultPage(Session& session, SkinBackup& backup, QWidget* parent);

    // Enables or disables the restore controls by the `backup` setting; runs on every show.
    void refreshRestoreControls();

  protected:
    bool event(QEvent* event) override;

  private:
    void arrangeButtons();
    void showModelNames();
    void restoreAllModels();
    void backUpAsDefaults();
    void restoreTickedModels();
    void setRestoreEnabled(bool enabled);
    // True when there is a backup to restore from; otherwise says so.
    bool backupThere();

    Session& m_session;
    SkinBackup& m_backup;
    QPushButton* m_resetToDefaults = nullptr;
    QPushButton* m_backUpAsDefaults = nullptr;
    QBoxLayout* m_buttons = nullptr;
    QProgressBar* m_progress = nullptr;
    QListWidget* m_primaryList = nullptr;
    QListWidget* m_secondaryList = nullptr;
    QListWidget* m_playerList = nullptr;  // players, then hostages
    QPushButton* m_restoreChecked = nullptr;
};

}  // namespace zephlin
