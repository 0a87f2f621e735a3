#pragma once

#include <functional>
#include <string>

#include "base/work_control.h"
#include "skins/zip_installer.h"

namespace zephlin {

class Session;

// The steps of an installation that are not rules: reading an archive and unpacking it live in
// the transfer module (loaded by the program when first needed), and the unpacking runs off the
// window's thread with a progress window. The widget that starts an installation gives them.
struct InstallSteps {
    std::function<InstallPlan(const std::string& archivePath, const std::string& gameDir)> plan;
    std::function<UnpackResult(const InstallPlan& plan, const WorkControl& control)> unpack;
    // Runs work (with its progress and cancel) and returns when it has ended.
    std::function<void(const std::function<void(const WorkControl&)>& work)> runWithProgress;
};

// Installs the downloaded skin called name into the game folder: reads its archive (a damaged
// one is reported and nothing is written), asks about each file it would replace, unpacks it,
// clears the temporary files the unpacking left, and reports what was not installed. False when
// the installation could not be carried out (reported).
bool installDownloadedSkin(Session& session, const std::string& name, const InstallSteps& steps);

}  // namespace zephlin
