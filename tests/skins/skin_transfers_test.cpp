/*
 * Follows skins through both transfers: from an archive into the game folder, including the record
 * that allows taking them out again, and from the server into the download folder. Dialog answers
 * are queued beforehand and the dialogs shown are kept, so each test can check what was asked as
 * well as which files changed. The install tests use real archives on disk, while the download
 * test passes in its own transfer function, so no server is needed.
 */
#include "skins/skin_transfers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "skins/downloaded_skins.h"
#include "skins/install_record.h"
#include "skins/skin_catalogue.h"
#include "skins/skins_texts.h"
#include "skins/zip_archive.h"
#include "support/install_fixture.h"
#include "support/zip_builder.h"
#include "util/file_io.h"
#include "util/file_texts.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;

TEST(SkinInstall, AsksBeforeReplacingWritesTheRestAndReportsWhatItRefused) {
    test::InstallFixture f;
    f.dir.write("models/v_ak47.mdl", "default model");
    fs::create_directories(toPath(f.archive("ak47_1")).parent_path());
    test::ZipBuilder()
        .file("models/v_ak47.mdl", "skin model")
        .file("sound/weapons/ak47-1.wav", "shot")
        .file("../outside.txt", "never")
        .write(f.archive("ak47_1"));
    // The list question comes first and decides how to go on: 0 replaces all, 1 asks file by file,
    // 2 cancels. The confirm answer below is used only because of the 1.
    f.dialogs.listChoices = {1};  // Choose per file
    f.dialogs.confirms = {true};

    EXPECT_TRUE(installDownloadedSkin(f.session, "ak47_1", f.steps));
    EXPECT_EQ(f.progressRuns, 1);
    EXPECT_EQ(f.dir.read("models/v_ak47.mdl"), "skin model");
    EXPECT_EQ(f.dir.read("sound/weapons/ak47-1.wav"), "shot");
    EXPECT_FALSE(fs::exists(f.dir.path().parent_path() / "outside.txt"));
    EXPECT_TRUE(fs::exists(toPath(f.archive("ak47_1"))))
        << "an installed skin can be installed again";
    // Two files are written, the model and the sound; the refused ../outside.txt is not counted.
    EXPECT_EQ(f.dialogs.texts("notice"),
              std::vector<std::string>{"Installed ak47_1 (files written: 2)"});
    ASSERT_EQ(f.dialogs.texts("list"),
              std::vector<std::string>{"Installing ak47_1 replaces these files:"});
    // Only the model is listed, because the sound file does not exist yet and nothing of it would
    // be lost.
    EXPECT_EQ(f.dialogs.shown.at(0).lines, std::vector<std::string>{"models/v_ak47.mdl"});
    ASSERT_EQ(f.dialogs.texts("confirm").size(), 1u);  // the one existing model
    ASSERT_EQ(f.dialogs.texts("report").size(), 1u);
    // Looked up by kind, because a notice is shown as well and the order of the two does not
    // matter here. The ASSERT above guarantees that one is found, so the iterator can be
    // dereferenced.
    const auto report = std::find_if(f.dialogs.shown.begin(), f.dialogs.shown.end(),
                                     [](const auto& shown) { return shown.kind == "report"; });
    EXPECT_NE(report->lines.at(0).find("outside.txt"), std::string::npos);
}

// Each installation is kept in the record, so that taking it out gives back what it replaced,
// even after another skin covered part of it.
TEST(SkinInstall, TheRecordKeepsWhatEachInstallationReplacedSoItCanBeTakenOut) {
    test::InstallFixture f;
    f.dir.write("models/v_ak47.mdl", "default v");
    f.dir.write("models/p_ak47.mdl", "default p");
    fs::create_directories(toPath(f.archive("ak47_1")).parent_path());
    test::ZipBuilder()
        .file("models/v_ak47.mdl", "ak47_1 v")
        .file("models/p_ak47.mdl", "ak47_1 p")
        .write(f.archive("ak47_1"));
    // The entry is written with a backslash but has to count as the same file as models/v_ak47.mdl
    // from the first archive; otherwise the record would not see that one skin covers the other.
    test::ZipBuilder().file("models\\v_ak47.mdl", "ak47_3 v").write(f.archive("ak47_3"));
    // One answer for each of the two installations.
    f.dialogs.listChoices = {0, 0};  // Replace all
    ASSERT_TRUE(installDownloadedSkin(f.session, "ak47_1", f.steps));
    ASSERT_TRUE(installDownloadedSkin(f.session, "ak47_3", f.steps));
    // The second question names the skin whose file it replaces; nothing is asked per file.
    std::vector<std::vector<std::string>> listed;
    for (const auto& shown : f.dialogs.shown)
        if (shown.kind == "list")
            listed.push_back(shown.lines);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1], std::vector<std::string>{"models/v_ak47.mdl from ak47_1"});
    EXPECT_TRUE(f.dialogs.texts("confirm").empty());

    // Reads the record anew from its folder, so the checks below see what was really stored and
    // not an object left over from installing.
    InstallRecord record(installRecordFolder(f.session.paths), f.session.paths.gameDir);
    ASSERT_TRUE(record.load());
    ASSERT_EQ(record.installs().size(), 2u);
    EXPECT_EQ(record.installs()[0].skin, "ak47_1");
    EXPECT_EQ(record.installs()[0].stage, InstallRecord::Stage::Installed);
    // The file belongs to the skin installed last, while p_ak47.mdl, which the second skin did not
    // bring, still belongs to the first.
    EXPECT_EQ(record.ownerOf("models/v_ak47.mdl").install->skin, "ak47_3");
    EXPECT_EQ(record.ownerOf("models/p_ak47.mdl").install->skin, "ak47_1");

    // Takes out the older skin while the newer one covers its v model. That file must stay as
    // ak47_3 left it, and only the uncovered p model goes back to the default.
    ASSERT_TRUE(record.remove(record.planRemoval(record.installs()[0].id), false));
    EXPECT_EQ(f.dir.read("models/v_ak47.mdl"), "ak47_3 v");
    EXPECT_EQ(f.dir.read("models/p_ak47.mdl"), "default p");
    // Index 0 is now ak47_3, as the first installation has left the record. It had replaced
    // "ak47_1 v", but that skin is gone, so the file has to return to "default v" instead.
    ASSERT_TRUE(record.remove(record.planRemoval(record.installs()[0].id), false));
    EXPECT_EQ(f.dir.read("models/v_ak47.mdl"), "default v");
}

TEST(SkinInstall, CancellingTheQuestionInstallsNothing) {
    test::InstallFixture f;
    f.dir.write("models/v_ak47.mdl", "default v");
    fs::create_directories(toPath(f.archive("ak47_1")).parent_path());
    test::ZipBuilder()
        .file("models/v_ak47.mdl", "ak47_1 v")
        .file("models/p_ak47.mdl", "ak47_1 p")
        .write(f.archive("ak47_1"));
    // Choice 2 cancels the whole installation, so the p model, which would have replaced nothing,
    // is not written either.
    f.dialogs.listChoices = {2};

    EXPECT_FALSE(installDownloadedSkin(f.session, "ak47_1", f.steps));
    EXPECT_EQ(f.progressRuns, 0);
    EXPECT_EQ(f.dir.read("models/v_ak47.mdl"), "default v");
    EXPECT_FALSE(fs::exists(toPath(f.dir.file("models/p_ak47.mdl"))));
    InstallRecord record(installRecordFolder(f.session.paths), f.session.paths.gameDir);
    ASSERT_TRUE(record.load());
    // A cancelled installation must leave no entry, or it would be offered for removal without
    // having changed anything.
    EXPECT_TRUE(record.installs().empty());
}

TEST(SkinInstall, ADamagedArchiveIsReportedAndNothingIsWritten) {
    test::InstallFixture f;
    f.dir.write("program/data/downloaded/awp_2.zep", "not a zip archive at all");
    f.dir.write("models/v_awp.mdl", "default model");

    EXPECT_FALSE(installDownloadedSkin(f.session, "awp_2", f.steps));
    EXPECT_EQ(f.progressRuns, 0);
    EXPECT_EQ(f.dir.read("models/v_awp.mdl"), "default model");
    EXPECT_EQ(f.dialogs.texts("error").size(), 1u);
    // The error is the only outcome told; a success notice must not follow it.
    EXPECT_TRUE(f.dialogs.texts("notice").empty());
}

TEST(SkinDownloadRun, FetchesTheMarkedSkinsCopiesTheirPreviewsAndReportsWhatDidNotArrive) {
    test::SessionFixture f;
    SelectionTable marks;
    // A reference into the table, so the title, folder and marks set through it are what the
    // download later reads.
    CategoryMarks& slot = marks.slot(1);
    slot.Title = "Automat Kalashnikov";
    slot.Folder = "weapons\\ak47";
    // Marked, with a size of 900 KB. Entry 0 is skin 1, which is why the addresses and previews
    // below use the numbers 1 and 2.
    slot.entries[0] = {true, 900};
    slot.entries[1] = {true, 800};
    // The temporary folder's write() takes paths relative to its root, so the full preview path is
    // cut down to that first.
    for (int k : {1, 2})
        f.dir.write(fromPath(fs::relative(toPath(previewPath(f.session.paths, slot.Folder, k)),
                                          f.dir.path())),
                    "jpeg");
    const Message noServer(texts::kNoSkinServer);

    std::vector<DownloadItem> asked;
    // Takes the place of the network: it notes what was requested, puts the first archive on disk
    // and reports the second as failed, with nothing unfetched and no cancel.
    const Transfer transfer = [&asked](const std::vector<DownloadItem>& items) {
        asked = items;
        // The first arrives, the second does not.
        fs::create_directories(toPath(items.at(0).targetDir));
        // The unnamed stream is closed at the end of the statement, so the archive is complete on
        // disk before the outcome is returned.
        std::ofstream(toPath(items.at(0).targetPath())) << "archive";
        return TransferOutcome{{{items.at(1), Message(texts::kReasonUnknown)}}, 0, false};
    };

    // No server set: said, nothing fetched.
    downloadMarkedSkins(marks, f.session.paths, "", f.dialogs, noServer, transfer);
    // The transfer was not called at all, and the user got the message passed in for this case.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(f.dialogs.texts("message").size(), 1u);

    downloadMarkedSkins(marks, f.session.paths, "http://127.0.0.1:1/", f.dialogs, noServer,
                        transfer);
    // Stops here if the number is wrong, since the next line indexes the list.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].url, "http://127.0.0.1:1/weapons/ak47/ak47_1.zep");
    EXPECT_TRUE(fs::exists(toPath(downloadedArchivePath(f.session.paths, slot.Folder, 1))));
    // The preview goes only with the archive that is there.
    EXPECT_TRUE(fs::exists(
        toPath(downloadedArchivePath(f.session.paths, slot.Folder, 1)).replace_extension(".jpg")));
    EXPECT_FALSE(fs::exists(
        toPath(downloadedArchivePath(f.session.paths, slot.Folder, 2)).replace_extension(".jpg")));
    ASSERT_EQ(f.dialogs.texts("report").size(), 1u);
    // One line, for skin 2 alone; the skin that arrived is not mentioned.
    EXPECT_EQ(f.dialogs.shown.back().lines.size(), 1u);
}

}  // namespace
}  // namespace zephlin
