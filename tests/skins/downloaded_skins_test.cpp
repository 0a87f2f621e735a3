/*
 * Checks listing, finding, reading and deleting skin archives and their preview pictures in
 * data/downloaded under the program folder. Each test makes its own DownloadedFixture, fills that
 * folder through put(), calls the functions with the fixture's paths, then compares the returned
 * names, paths or messages, or asks has() what is left on disk. The downloaded folder does not
 * exist until the first put(), which is how the case of no downloads at all is tested.
 */
#include "skins/downloaded_skins.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "skins/skin_catalogue.h"
#include "support/english.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A program folder and a game folder in one temporary folder.
struct DownloadedFixture {
    // Has to stay above paths: members are initialised in the order of declaration, and the
    // initialiser of paths reads dir.path().
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    GamePaths paths{fromPath(dir.path() / "program"),
                    fromPath(dir.path() / "cstrike") + separator(), "config.cfg"};

    DownloadedFixture() { fs::create_directories(dir.path() / "cstrike"); }
    std::string put(const std::string& file, const std::string& bytes = "x") {
        return dir.write("program/data/downloaded/" + file, bytes);
    }
    bool has(const std::string& file) const {
        return fs::exists(dir.path() / "program/data/downloaded" / file);
    }
};

TEST(DownloadedSkins, ListsTheArchivesOfTheDownloadedFolderByName) {
    DownloadedFixture f;
    EXPECT_EQ(listDownloadedSkins(f.paths), Names{}) << "no folder yet";

    for (const char* file : {"xm1014_3.zep", "ak47_2.zep", "ak47_2.jpg", "readme.txt", "AWP_1.ZEP",
                             ".zep", "notes.zep.txt", "colt_10.zep", "colt_9.zep"})
        f.put(file);
    // The right ending is not enough: a folder named like an archive must stay out of the list.
    fs::create_directories(f.dir.path() / "program/data/downloaded/folder.zep");

    // Letter case does not count in the order, so ak47_2 comes before AWP_1. Digits compare as
    // characters, not numbers, so colt_10 comes before colt_9. The file named just ".zep" has no
    // skin name left and is skipped.
    EXPECT_EQ(listDownloadedSkins(f.paths),
              (Names{"ak47_2", "AWP_1", "colt_10", "colt_9", "xm1014_3"}));
}

TEST(DownloadedSkins, FindsFilesWhoseEndingDiffersInLetterCase) {
    DownloadedFixture f;
    const std::string archive = f.put("AWP_1.ZEP");
    // Here the name itself differs in case too, not just the ending, and asking for AWP_1 must
    // still find it.
    const std::string preview = f.put("awp_1.Jpg");
#ifdef _WIN32
    // Windows itself finds names without letter case: the named path is the file.
    EXPECT_TRUE(std::filesystem::equivalent(toPath(downloadedArchiveFile(f.paths, "AWP_1")),
                                            toPath(archive)));
    EXPECT_TRUE(std::filesystem::equivalent(toPath(downloadedPreviewFile(f.paths, "AWP_1")),
                                            toPath(preview)));
#else
    // Where names are case sensitive, the result has to be spelled as on disk, or opening it would
    // fail.
    EXPECT_EQ(downloadedArchiveFile(f.paths, "AWP_1"), archive);
    EXPECT_EQ(downloadedPreviewFile(f.paths, "AWP_1"), preview);
#endif
    // A missing file keeps its named path, so messages name what was looked for.
    EXPECT_EQ(downloadedPreviewFile(f.paths, "m3_1"), downloadedPreviewPathOf(f.paths, "m3_1"));
}

TEST(DownloadedSkins, ReadsThePreviewOrSaysWhyNot) {
    DownloadedFixture f;
    f.put("ak47_2.jpg", "jpeg bytes");
    std::string bytes;
    Message error;
    EXPECT_TRUE(readDownloadedPreview(f.paths, "ak47_2", bytes, error));
    EXPECT_EQ(bytes, "jpeg bytes");

    EXPECT_FALSE(readDownloadedPreview(f.paths, "m3_1", bytes, error));
    EXPECT_EQ(test::english(error), "Could not open the picture \"" +
                                        downloadedPreviewPathOf(f.paths, "m3_1") +
                                        "\": No such file or directory.");
}

TEST(DownloadedSkins, DeleteRemovesBothFilesAndReportsOnlyRealFailures) {
    DownloadedFixture f;
    f.put("ak47_2.zep");
    f.put("ak47_2.jpg");
    f.put("m3_1.zep");  // its preview never came
    f.put("xm1014_3.zep");

    EXPECT_EQ(test::english(deleteDownloadedSkin(f.paths, "ak47_2")), Names{});
    // An absent preview counts as already gone, not as a failure.
    EXPECT_EQ(test::english(deleteDownloadedSkin(f.paths, "m3_1")), Names{});
    EXPECT_FALSE(f.has("ak47_2.zep"));
    EXPECT_FALSE(f.has("ak47_2.jpg"));
    EXPECT_FALSE(f.has("m3_1.zep"));
    EXPECT_TRUE(f.has("xm1014_3.zep"));

    // A folder in the archive's place cannot be deleted as a file.
    f.put("p90_1.zep/inside");
    // The file inside matters, because an empty folder could be removed by the same call that
    // removes a file.
    const Names failures = test::english(deleteDownloadedSkin(f.paths, "p90_1"));
    ASSERT_EQ(failures.size(), 1u);
    // rfind() from position 0 asks whether the text starts with the path. The system's reason
    // after it is left open.
    EXPECT_EQ(failures[0].rfind(downloadedArchivePathOf(f.paths, "p90_1") + ": ", 0), 0u)
        << failures[0];
}

}  // namespace
}  // namespace zephlin
