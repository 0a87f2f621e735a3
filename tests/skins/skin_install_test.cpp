/*
 * Runs the installation of a downloaded skin from archive to game folder, with real archives in a
 * temporary folder and scripted dialog answers. The steps passed in first plan the installation
 * from the archive and then unpack that plan inside a progress run, so a failure while planning
 * leaves the game untouched.
 */
#include "skins/skin_install.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "skins/downloaded_skins.h"
#include "skins/zip_archive.h"
#include "support/session_fixture.h"
#include "support/zip_builder.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;

// The installation sequence with the program's own archive steps and a progress window that just
// runs the work, as the Downloaded page gives them.
struct InstallFixture : test::SessionFixture {
    // Counts how often the work under the progress window was started; 0 means the installation
    // stopped before writing.
    int progressRuns = 0;
    InstallSteps steps;

    InstallFixture() {
        steps.plan = [](const std::string& archive, const std::string& gameDir) {
            return planInstall(archive, gameDir);
        };
        steps.unpack = [](const InstallPlan& plan, const WorkControl& control) {
            return runInstall(plan, control);
        };
        // Runs the work at once on the calling thread, so all files are written when the
        // installation returns. The lambda holds this fixture's address, so the steps must not be
        // used after it is gone.
        steps.runWithProgress = [this](const std::function<void(const WorkControl&)>& work) {
            ++progressRuns;
            work(WorkControl{});
        };
    }
    std::string archive(const std::string& name) const {
        return dir.file("program/data/downloaded/" + name + ".zep");
    }
};

TEST(SkinInstall, AsksBeforeReplacingWritesTheRestAndReportsWhatItRefused) {
    InstallFixture f;
    f.dir.write("models/v_ak47.mdl", "default model");
    // The download folder has to exist before the archive can be written into it.
    fs::create_directories(fs::path(f.archive("ak47_1")).parent_path());
    test::ZipBuilder()
        .file("models/v_ak47.mdl", "skin model")
        .file("sound/weapons/ak47-1.wav", "shot")
        .file("../outside.txt", "never")
        .write(f.archive("ak47_1"));
    // One answer for the one file that already exists; the sound file is new and needs no
    // question.
    f.dialogs.confirms = {true};

    EXPECT_TRUE(installDownloadedSkin(f.session, "ak47_1", f.steps));
    EXPECT_EQ(f.progressRuns, 1);
    EXPECT_EQ(f.dir.read("models/v_ak47.mdl"), "skin model");
    EXPECT_EQ(f.dir.read("sound/weapons/ak47-1.wav"), "shot");
    // The entry's "../" would have placed the file beside the temporary game folder.
    EXPECT_FALSE(fs::exists(f.dir.path().parent_path() / "outside.txt"));
    ASSERT_EQ(f.dialogs.texts("confirm").size(), 1u);  // the one existing model
    ASSERT_EQ(f.dialogs.texts("report").size(), 1u);
    EXPECT_NE(f.dialogs.shown.back().lines.at(0).find("outside.txt"), std::string::npos);
}

TEST(SkinInstall, ADamagedArchiveIsReportedAndNothingIsWritten) {
    InstallFixture f;
    f.dir.write("program/data/downloaded/awp_2.zep", "not a zip archive at all");
    f.dir.write("models/v_awp.mdl", "default model");

    EXPECT_FALSE(installDownloadedSkin(f.session, "awp_2", f.steps));
    // The archive already fails at planning, so the progress window never opens and the existing
    // model stays as it was.
    EXPECT_EQ(f.progressRuns, 0);
    EXPECT_EQ(f.dir.read("models/v_awp.mdl"), "default model");
    EXPECT_EQ(f.dialogs.texts("error").size(), 1u);
}

}  // namespace
}  // namespace zephlin
