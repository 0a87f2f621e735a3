#include "skins/skin_install.h"

#include "base/program_dir.h"
#include "base/session.h"
#include "skins/downloaded_skins.h"
#include "util/file_io.h"

namespace zephlin {

bool installDownloadedSkin(Session& session, const std::string& name, const InstallSteps& steps) {
    // Reading the archive's list and the questions happen on the caller's thread; only the
    // unpacking runs with the progress window.
    InstallPlan plan =
        steps.plan(downloadedArchiveFile(session.paths, name), session.paths.gameDir);
    if (!plan.ok()) {
        session.dialogs.error(plan.error);
        return false;
    }
    askAboutExistingFiles(plan, session.dialogs);
    UnpackResult result;
    steps.runWithProgress([&steps, &plan, &result](const WorkControl& control) {
        result = steps.unpack(plan, control);
    });
    cleanStaleTempFiles({}, session.paths.gameDir);
    for (const auto& folder : installFolders(plan)) removeStaleTempFiles(folder);
    if (!result.ok()) {
        session.dialogs.error(result.error);
        return false;
    }
    const Report report = unpackReport(result);
    if (!report.empty())
        session.dialogs.report(report);
    return true;
}

}  // namespace zephlin
