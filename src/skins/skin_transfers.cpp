/*
 * Runs two jobs on skin archives, fetching the marked ones and installing one, by putting supplied
 * steps in order. The download job turns marks into items, hands them to the caller's transfer,
 * then goes by what lies in the downloaded folder. The install job carries one plan from reading
 * through questions to unpacking, with a journal on the installed-skins record alongside.
 * Temporary files are cleared before either job reports how its transfer or unpacking went.
 */
#include "skins/skin_transfers.h"

#include "base/program_dir.h"
#include "base/session.h"
#include "skins/downloaded_skins.h"
#include "skins/install_record.h"
#include "skins/installed_skins.h"
#include "skins/skin_browser.h"
#include "skins/skins_texts.h"
#include "util/file_io.h"

namespace zephlin {

void downloadMarkedSkins(const SelectionTable& selection, const GamePaths& paths,
                         const std::string& skinServerSetting, Dialogs& dialogs,
                         const Message& noServer, const Transfer& transfer) {
    const std::vector<MarkedSkin> marked = markedSkins(selection);
    if (marked.empty())
        return;
    const std::string base = skinServerBase(skinServerSetting);
    if (base.empty()) {
        dialogs.message(noServer);
        return;
    }
    const TransferOutcome outcome = transfer(skinDownloadItems(marked, paths, base));
    // The file on disk decides, not the outcome: an archive kept from an earlier run gets its
    // preview even when this transfer failed.
    for (const MarkedSkin& s : marked) {
        if (fileExists(downloadedArchivePath(paths, s.folder, s.k)))
            copyPreviewForDownload(paths, s.folder, s.k);
    }
    removeStaleTempFiles(downloadedFolder(paths));
    const Report report = downloadReport(outcome.failures, outcome.notStarted, outcome.cancelled);
    if (!report.empty())
        dialogs.report(report);
}

bool installDownloadedSkin(Session& session, const std::string& name, const InstallSteps& steps) {
    // Reading the archive's list and the questions happen on the caller's thread; only the
    // unpacking runs with the progress window.
    InstallPlan plan =
        steps.plan(downloadedArchiveFile(session.paths, name), session.paths.gameDir);
    if (!plan.ok()) {
        session.dialogs.error(plan.error);
        return false;
    }
    // The question lists what the files replaced now hold, from the record of installed skins.
    const auto record = loadInstallRecord(session.paths, session.dialogs);
    if (!record || !askAboutReplacing(plan, name, *record, session.dialogs))
        return false;
    UnpackResult result;
    RecordingJournal journal(record->folder(), session.paths.gameDir, name, secondsNow());
    // The work holds result and journal by reference, so runWithProgress may return only once it
    // has ended.
    steps.runWithProgress([&steps, &plan, &result, &journal](const WorkControl& control) {
        result = steps.unpack(plan, control, &journal);
    });
    // Cleaning precedes the check of result, so that a failed unpacking is tidied up too.
    cleanStaleTempFiles({}, session.paths.gameDir);
    for (const auto& folder : installFolders(plan)) removeStaleTempFiles(folder);
    if (!result.ok()) {
        session.dialogs.error(result.error);
        return false;
    }
    const Report report = unpackReport(result);
    if (!report.empty())
        session.dialogs.report(report);
    // Shown without changing the return value, since the unpacking itself has succeeded by here.
    if (!journal.failure().empty())
        session.dialogs.error(journal.failure());
    session.dialogs.notice(texts::kInstalledNotice, {name, result.written.size()});
    return true;
}

}  // namespace zephlin
