#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/game_paths.h"
#include "skins/install_record.h"
#include "skins/skin_catalogue.h"
#include "skins/zip_installer.h"
#include "util/texts.h"

namespace zephlin {

class Dialogs;
class SkinBackup;

// What the game has for one model now, as the Installed skins page shows it.
struct InstalledModel {
    // The catalogue's entry; null for a model file outside the catalogue that an installation
    // wrote (its row is named by the file).
    const ModelName* known = nullptr;
    ModelKind kind = ModelKind::Weapon;
    std::string name;                 // "ak47", or the file's place for a model outside it
    std::vector<std::string> places;  // its files below the game folder, "/" between folders
    // The file whose pictures show the model's skin (the view model of a weapon), as a path;
    // empty when none of its files is there.
    std::string picture;

    // An installation whose bytes one of its files holds now.
    struct Holder {
        std::uint64_t id = 0;
        std::string skin;
        std::int64_t time = 0;
        bool restore = false;  // the backed-up defaults, put back by a restore
    };
    std::vector<Holder> holders;  // newest first
    // A file changed since Zephlin installed it, or differs from the backed-up default while no
    // installation of Zephlin's wrote it.
    bool changedOutside = false;

    // "Default", "ak47_3 (installed 2026-12-15)", "changed outside Zephlin", or these joined.
    Message status() const;
    // The row's caption: the catalogue's caption, or the file's place.
    MessageArg caption() const;
};

// Every model of the game in catalogue order (primary weapons, pistols and equipment, players,
// hostages), then every other model file an installation in the record wrote. paths gives the game
// folder and the backed-up defaults.
std::vector<InstalledModel> installedModels(const GamePaths& paths, const InstallRecord& record);

// Now, in seconds since 1970 (UTC), as installations are recorded.
std::int64_t secondsNow();
// The date of a moment (seconds since 1970) as the user's clock shows it: "2026-12-15".
std::string localDate(std::int64_t time);

// Takes installation id out: when a later installation replaced some of its files since, says
// which and offers to take that one (and any after it) out first; files changed since it wrote
// them are put back only when the user agrees. True when it left the record. A failure is
// reported.
bool uninstallSkin(InstallRecord& record, std::uint64_t id, Dialogs& dialogs);
// Which of the skins in model's files to take out: the only one, or the one the user picks when
// there are several. Nothing when there is none or the user cancelled.
std::optional<std::uint64_t> chooseSkinToTakeOut(const InstalledModel& model, Dialogs& dialogs);
// The newest installation, taken out the same way. False when there is none.
bool undoLastInstall(InstallRecord& record, Dialogs& dialogs);
// Every installation, newest first, asking once about all files changed since. True when the
// record is empty afterwards.
bool uninstallAll(InstallRecord& record, Dialogs& dialogs);

// Runs restore, a restore of the backed-up defaults by backup into the game folder of paths, as
// an installation of its own in the record, so that it can be taken out again (only the files it
// changes are kept). A record that cannot be written stops it before it replaces anything; that,
// like a record that could not note what it did, is reported.
void recordRestore(const GamePaths& paths, SkinBackup& backup, Dialogs& dialogs,
                   const std::function<void()>& restore);

// "Restore all backed-up skins": every installed skin taken out, newest first (each gives back
// what it replaced), then restore, the backed-up defaults over whatever else changed, recorded as
// recordRestore does. With no backup, says so, unless taking the skins out put the defaults back.
void restoreAllDefaults(const GamePaths& paths, SkinBackup& backup, Dialogs& dialogs,
                        const std::function<void()>& restore);

// The files the plan would replace, each as the line the install question shows: "models/v_ak47.mdl
// from ak47_1", "... (changed outside Zephlin)", or the place alone for one no installation wrote.
std::vector<Message> replacedFilesLines(const InstallPlan& plan, const InstallRecord& record);
// The install question of skin: the folder links first (as askAboutExistingFiles), then one
// question listing every file the plan would replace, answered Replace all, Choose per file (a
// question per file) or Cancel. False when the user cancelled: nothing may be installed.
bool askAboutReplacing(InstallPlan& plan, const std::string& skin, const InstallRecord& record,
                       Dialogs& dialogs);

}  // namespace zephlin
