#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/game_paths.h"
#include "base/work_control.h"
#include "skins/selection_table.h"
#include "skins/skin_download.h"
#include "skins/zip_installer.h"

namespace zephlin {

class Dialogs;
class Session;

// What a transfer run did with the items it was given.
struct TransferOutcome {
    std::vector<DownloadFailure> failures;
    int notStarted = 0;  // items the run never reached because it was cancelled
    bool cancelled = false;
};
// Fetches the items in their order, showing the user how far it is (the network and the progress
// window are the toolkit's, so the widget gives this).
using Transfer = std::function<TransferOutcome(const std::vector<DownloadItem>&)>;

// Fetches every marked skin archive from the skin server (skinServerSetting, as set) into the
// downloaded folder, copies the preview beside each archive that is there (so no picture is left
// without its skin), removes temporary files left behind and reports what did not arrive. With no
// marked skin nothing happens; with no server set, noServer is said and nothing is fetched.
void downloadMarkedSkins(const SelectionTable& selection, const GamePaths& paths,
                         const std::string& skinServerSetting, Dialogs& dialogs,
                         const Message& noServer, const Transfer& transfer);

// The steps of an installation that are not rules: reading an archive and unpacking it live in
// the transfer module (loaded by the program when first needed), and the unpacking runs off the
// window's thread with a progress window. The widget that starts an installation gives them.
struct InstallSteps {
    std::function<InstallPlan(const std::string& archivePath, const std::string& gameDir)> plan;
    std::function<UnpackResult(const InstallPlan& plan, const WorkControl& control,
                               InstallJournal* journal)>
        unpack;
    // Runs work (with its progress and cancel) and returns when it has ended.
    std::function<void(const std::function<void(const WorkControl&)>& work)> runWithProgress;
};

// Installs the downloaded skin called name into the game folder: reads its archive (a damaged
// one is reported and nothing is written), asks about the files it would replace (one list, and a
// question per file when the user wants to choose; Cancel installs nothing), unpacks it,
// clears the temporary files the unpacking left, and reports what was not installed. What it
// replaces is kept in the record of installed skins, so that it can be taken out again. False
// when the installation could not be carried out (reported).
bool installDownloadedSkin(Session& session, const std::string& name, const InstallSteps& steps);

}  // namespace zephlin
