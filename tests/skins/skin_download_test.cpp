#include "skins/skin_download.h"

#include "skins/skin_browser.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "skins/skins_texts.h"
#include "support/english.h"
#include "support/temp_dir.h"
#include "util/file_texts.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

TEST(SaveDownloadedBody, CreatesTheFolderAndReplacesAnEarlierCopyWithNoTemporaryLeft) {
    TempDir dir;
    const DownloadItem item{"http://127.0.0.1/x.zep", dir.file("data/downloaded") + "/", "x.zep"};
    Message error;
    ASSERT_TRUE(saveDownloadedBody(item, "first", &error)) << error;
    ASSERT_TRUE(saveDownloadedBody(item, "second", &error)) << error;
    EXPECT_EQ(dir.read("data/downloaded/x.zep"), "second");
    EXPECT_EQ(filesIn(dir.path() / "data" / "downloaded"), std::vector<std::string>{"x.zep"});
}

TEST(SaveDownloadedBody, AFolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
    TempDir dir;
    dir.write("data", "a file where the folder should be");
    const DownloadItem item{"http://127.0.0.1/x.zep", dir.file("data/downloaded") + "/", "x.zep"};
    Message error;
    EXPECT_FALSE(saveDownloadedBody(item, "body", &error));
    EXPECT_TRUE(error.is(texts::kReasonFolderNotMade)) << error;
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"data"});
}

TEST(DownloadReport, SaysWhatDidNotArriveAndWhy) {
    const DownloadItem a{"http://127.0.0.1:8/weapons/aug/aug_1.zep", "/d/", "aug_1.zep"};
    const DownloadItem b{"http://127.0.0.1:8/weapons/aug/aug_2.zep", "/d/", "aug_2.zep"};
    const auto reason = [](const char* words) { return Message(texts::kReasonSystem, {words}); };
    EXPECT_TRUE(downloadReport({}, 0, false).empty());
    const struct {
        const char* what;
        Report report;
        std::string heading;
        std::vector<std::string> lines;
    } cases[] = {
        {"one failure",
         downloadReport({{a, httpStatusReason(404, "Not Found")}}, 0, false),
         "This file did not arrive and was not saved:",
         {"aug_1.zep from http://127.0.0.1:8/weapons/aug/aug_1.zep: the server answered 404 Not "
          "Found."}},
        {"failures and a cancel",
         downloadReport({{a, reason("x")}, {b, reason("y")}}, 2, true),
         "The download was cancelled.\n\n2 files were not fetched.\n\nThese 2 files did not "
         "arrive and were not saved:",
         {"aug_1.zep from http://127.0.0.1:8/weapons/aug/aug_1.zep: x.",
          "aug_2.zep from http://127.0.0.1:8/weapons/aug/aug_2.zep: y."}},
        {"a cancel alone",
         downloadReport({}, 1, true),
         "The download was cancelled.\n\n1 file was not fetched.",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(test::english(c.report.heading), c.heading);
        EXPECT_EQ(test::english(c.report.lines), c.lines);
    }
}

TEST(ProgressTexts, ReadableUnits) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } sizes[] = {{0, "0 bytes"},
                 {1023, "1023 bytes"},
                 {1024, "1 KB"},
                 {358400, "350 KB"},
                 {5 * 1024 * 1024 + 512 * 1024, "5.5 MB"}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(formatByteCount(c.bytes), c.text);
    }
    EXPECT_EQ(formatTransferRate(12800), "12.5 KB/s");
    EXPECT_EQ(formatTransferRate(-1), "0.0 KB/s");
    EXPECT_EQ(formatTimeLeft(65), "1:05");
    EXPECT_EQ(formatTimeLeft(3725), "1:02:05");
    EXPECT_EQ(formatTimeLeft(-1), "unknown");
}

TEST(LoadCategory, FillsItsSlotOrReportsAndLeavesTheTableAlone) {
    test::TempDir dir;
    const GamePaths paths{dir.file("program"), dir.dirText(), "config.cfg"};
    dir.write("program/data/weapons/aug.txt",
              "2\r\n7\r\n2\r\n2\r\n100\r\n80\r\nAUG\r\n350\r\n900\r\n");
    SelectionTable table;
    table.slot(7).entries[0].Selected = true;
    CategoryFile file;
    Message error;
    ASSERT_TRUE(loadCategory(paths, "AUG Rifle", "weapons\\aug", table, file, error)) << error;
    EXPECT_EQ(file.count, 2);
    EXPECT_EQ(table.slot(7).Title, "AUG Rifle");
    EXPECT_EQ(table.slot(7).Folder, "weapons\\aug");
    EXPECT_EQ(table.slot(7).entries[1].SizeKb, 900);
    EXPECT_TRUE(table.slot(7).entries[0].Selected);  // marks survive loading

    const struct {
        const char* folder;
        const char* bytes;  // nullptr: no file
        const char* wording;
    } failures[] = {{"weapons\\missing", nullptr, "Could not read the skin list"},
                    {"weapons\\bad", "41\r\n3\r\n", "cannot be used"}};
    for (const auto& c : failures) {
        SCOPED_TRACE(c.folder);
        if (c.bytes)
            dir.write(std::string("program/data/weapons/bad.txt"), c.bytes);
        EXPECT_FALSE(loadCategory(paths, "X", c.folder, table, file, error));
        EXPECT_NE(test::english(error).find(c.wording), std::string::npos) << error;
        EXPECT_EQ(table.slot(3).Title, "");
    }
}

}  // namespace
}  // namespace zephlin
