#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/game_paths.h"
#include "base/settings_store.h"
#include "skins/skin_catalogue.h"
#include "util/texts.h"

namespace zephlin {

// Backup copies of the game's default models in the program's backup folder, and restoring them.
// Every operation reads the game directory afresh from the settings value `dir` for each model,
// so it always works on the game last chosen. Single file failures are passed over silently.
//
// Each file is copied by the kernel into the operation's staging folder on its target's disk (see
// StagingArea); the copies of one operation reach the disk together and are then renamed over their
// targets, so every target is either its old file or the new copy. A target that is a symbolic link
// is replaced by the copy, never written through. Operations may run off the UI thread and be
// cancelled between files.
class InstallJournal;

class SkinBackup {
  public:
    // The program directory is taken from `paths` when an operation runs. `progress` receives
    // every new value of the progress bar (0 to 100).
    SkinBackup(SettingsStore& store, const GamePaths& paths,
               std::function<void(int)> progress = {});
    void setProgressListener(std::function<void(int)> progress) {
        m_onProgress = std::move(progress);
    }
    const std::function<void(int)>& progressListener() const { return m_onProgress; }

    // The four files of a weapon-kind model, the one file of a player or hostage model.
    void backUpWeapon(const std::string& name);
    void backUpPlayer(const std::string& name);
    void backUpHostage(const std::string& name);
    // All 38 models, advancing the bar from where it stands (it does not reset it) to 100.
    void backUpAll();

    // One model back from its copies, by the file rule of its kind.
    void restoreModel(const std::string& name, ModelKind kind);
    // All 38 models; the bar runs from 0 to 100.
    void restoreAll();
    // The ticked rows of the Default page's three lists (primary weapons 16, secondary weapons
    // 11, players 9 then hostages 2) are restored in list order and unticked. The bar is not
    // touched.
    void restoreTicked(std::vector<bool>& primaryTicks, std::vector<bool>& secondaryTicks,
                       std::vector<bool>& playerTicks);

    // "Backup current skins as defaults": bar to 0, Backup, then `backup` = "1".
    void backupAsDefaults();
    // The same without the settings write, for a run off the UI thread (the caller writes it).
    void backupFromZero();

    int progress() const { return m_progress; }

    // Where the game directory comes from; by default the settings value `dir`, read afresh for
    // every model. A run off the UI thread reads it once beforehand and hands it in here.
    void setGameDirSource(std::function<std::string()> source) { m_gameDir = std::move(source); }
    // Set to stop at the next file; copies completed by then are kept.
    void setCancelFlag(const std::atomic<bool>* cancel) { m_cancel = cancel; }
    // Called after each file looked at (copied or passed over), with its target path.
    void setFileListener(std::function<void(const std::string&)> listener) {
        m_onFile = std::move(listener);
    }

    // Told what a restore puts back into the game folder before it replaces anything, so that
    // the restore can be taken out again like an installation. Null: no one is told.
    void setJournal(InstallJournal* journal) { m_journal = journal; }

    // What the last operation did: the targets it replaced, whether it was cancelled, and why it
    // replaced nothing when the journal refused it.
    struct Report {
        std::vector<std::string> replaced;
        bool cancelled = false;
        Message refused;
    };
    const Report& lastReport() const { return m_report; }

    // Whether any backup copy of the 38 models is in the backup folder.
    bool hasBackup() const;
    // How many files a full backup or restore looks at (for a progress count).
    static int fileCount();
    // How many bytes a full backup would copy from the game folder as it is now.
    std::uint64_t backupBytes() const;

  private:
    class Batch;
    void setProgress(int value);
    void advance(int by) { setProgress(m_progress + by); }
    // One model's step of a full backup or restore: advance by `step`, or to 100.
    void moveBar(int step);
    GamePaths currentPaths() const;
    void backupModel(const std::string& name, ModelKind kind);
    // root: the game or program folder below which target lies, where the copy is staged.
    // place: the target below the game folder when it is one there (told to the journal).
    void copyFile(const std::string& source, const std::string& target, const std::string& root,
                  const std::string& place = {});
    // Runs one operation as one batch: the copies made by body reach the disk together.
    void inBatch(const std::function<void()>& body);
    bool cancelled() const { return m_cancel && m_cancel->load(); }

    SettingsStore& m_store;
    const GamePaths& m_paths;
    std::function<void(int)> m_onProgress;
    std::function<std::string()> m_gameDir;
    std::function<void(const std::string&)> m_onFile;
    const std::atomic<bool>* m_cancel = nullptr;
    Batch* m_batch = nullptr;
    InstallJournal* m_journal = nullptr;
    Report m_report;
    int m_progress = 0;
};

// Whether the restore controls of the Default page are enabled for this value of the `backup`
// setting: only "2" (first-run offer declined) disables them.
bool restoreControlsEnabled(const std::string& backupSetting);

// The first-run offer: when `backup` reads "0" or has never been written (a newcomer), ask the
// question (texts::kBackupQuestion, naming the `bytes` the backup copies); Yes runs `backup` and
// writes "1", any other answer writes "2". Any other value asks nothing and writes nothing.
void offerFirstRunBackup(SettingsStore& store, const std::function<bool(const Message&)>& ask,
                         const std::function<void()>& backup, std::uint64_t bytes);

}  // namespace zephlin
