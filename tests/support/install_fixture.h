#pragma once

#include <string>

#include "skins/skin_transfers.h"
#include "skins/zip_archive.h"
#include "support/session_fixture.h"

namespace zephlin::test {

// The installation sequence with the program's own archive steps and a progress window that just
// runs the work, as the Downloaded page gives them.
struct InstallFixture : test::SessionFixture {
    int progressRuns = 0;
    InstallSteps steps;

    InstallFixture() {
        steps.plan = [](const std::string& archive, const std::string& gameDir) {
            return planInstall(archive, gameDir);
        };
        steps.unpack = [](const InstallPlan& plan, const WorkControl& control,
                          InstallJournal* journal) { return runInstall(plan, control, journal); };
        steps.runWithProgress = [this](const std::function<void(const WorkControl&)>& work) {
            ++progressRuns;
            work(WorkControl{});
        };
    }
    std::string archive(const std::string& name) const {
        return dir.file("program/data/downloaded/" + name + ".zep");
    }
};

}  // namespace zephlin::test
