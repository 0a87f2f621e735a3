/*
 * Checks the parts of a skin download that need no network: saving a received body, judging
 * whether it is an archive, giving up on a slow transfer, wording the progress and the final
 * report, and loading a category's list into the selection table. Failures travel as Message
 * values holding a text and its arguments, so the tests either compare the text's identity with
 * is() or turn the message into English first. Files live in a temporary folder, and times are
 * passed in as numbers, so nothing waits.
 */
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

// The order of a directory listing is unspecified; comparing the result with a fixed vector works
// because both callers expect exactly one name. The folder has to exist, or the iterator throws.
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
    // The second save meets the file of the first and has to replace its content. The folder
    // listing afterwards would reveal any helper file left beside it.
    ASSERT_TRUE(saveDownloadedBody(item, "second", &error)) << error;
    EXPECT_EQ(dir.read("data/downloaded/x.zep"), "second");
    EXPECT_EQ(filesIn(dir.path() / "data" / "downloaded"), std::vector<std::string>{"x.zep"});
}

TEST(SaveDownloadedBody, AFolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
    TempDir dir;
    // A plain file called data occupies the place of the parent folder, so data/downloaded cannot
    // be created on any platform.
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
    // Wraps plain words as a reason, so that the expected line ends in just those words and a full
    // stop.
    const auto reason = [](const char* words) { return Message(texts::kReasonSystem, {words}); };
    // With no failure, nothing left unfetched and no cancel there is nothing to tell, and the
    // report is empty.
    EXPECT_TRUE(downloadReport({}, 0, false).empty());
    // The arguments are the failed items with their reasons, the number of files not fetched, and
    // whether the user cancelled. The heading joins the parts that apply with blank lines, in the
    // order cancel, unfetched, failed, and each part has its own singular form. Each failed item
    // gives one line with file name, address and reason.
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

// What a server sends with success replaces a good earlier archive only when it is one: captive
// portals and misconfigured servers answer 200 with a page.
TEST(ArchiveBodyRefusal, KeepsZipArchivesAndNamesAWebPageAsOne) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes; as a plain C string the text would end at the first of
    // them.
    const std::string zip = "PK\x03\x04\x14\x00\x00\x00"s;
    // An archive without entries consists only of its 22-byte end record: the 4-byte signature and
    // 18 more bytes, here all zero.
    const std::string emptyZip = "PK\x05\x06"s + std::string(18, '\0');
    // The cases fix the order of the decision. A ZIP start wins over whatever type the server
    // names; then a text/html type, in any case and with parameters, or a page's opening tag after
    // a byte order mark and blanks makes it a web page; what remains is simply not an archive.
    const struct {
        const char* what;
        std::string head;
        const char* contentType;
        const Text* refusal;  // nullptr: kept
    } cases[] = {
        {"a ZIP archive", zip, "application/octet-stream", nullptr},
        {"an empty ZIP archive", emptyZip, "", nullptr},
        {"a ZIP archive, whatever type the server names", zip, "text/html", nullptr},
        {"a portal's page", "<html><body>Log in</body></html>", "text/html",
         &texts::kReasonWebPage},
        {"a page without a type", "<!DOCTYPE html>\n<html>", "", &texts::kReasonWebPage},
        {"a page after a byte order mark and blanks", "\xEF\xBB\xBF \r\n\t<html>", "",
         &texts::kReasonWebPage},
        {"a page's type with parameters, in capitals", "Sign in first", "Text/HTML; charset=utf-8",
         &texts::kReasonWebPage},
        {"an empty page", "", "text/html", &texts::kReasonWebPage},
        {"nothing at all", "", "", &texts::kReasonNotArchive},
        {"plain text", "Skin server moved", "text/plain", &texts::kReasonNotArchive},
        {"the start of a ZIP name only", "PK", "", &texts::kReasonNotArchive},
        {"a ZIP's central header first", "PK\x01\x02", "", &texts::kReasonNotArchive},
        {"another archive", "Rar!\x1a\x07", "application/octet-stream", &texts::kReasonNotArchive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Message refusal = archiveBodyRefusal(c.head, c.contentType);
        // An empty message means the body is kept.
        if (c.refusal)
            EXPECT_TRUE(refusal.is(*c.refusal)) << refusal;
        else
            EXPECT_TRUE(refusal.empty()) << refusal;
    }
    EXPECT_EQ(test::english(Message(texts::kReasonWebPage)),
              "the server sent a web page, not a skin archive");

    // A finished download is judged by the first bytes of its file; a page padded with blanks
    // beyond what is read is still no archive.
    TempDir dir;
    dir.write("zip.tmp", zip + std::string(5000, 'z'));
    dir.write("page.tmp", std::string(3000, ' ') + "<html>");
    // The first 3000 bytes of page.tmp are blanks, so only the server's type can identify it as a
    // page; without the type it falls back to "not an archive". A file that is not there gets the
    // same answer instead of an exception.
    EXPECT_TRUE(downloadedFileRefusal(dir.file("zip.tmp"), "").empty());
    EXPECT_TRUE(downloadedFileRefusal(dir.file("page.tmp"), "text/html").is(texts::kReasonWebPage));
    EXPECT_TRUE(downloadedFileRefusal(dir.file("page.tmp"), "").is(texts::kReasonNotArchive));
    EXPECT_TRUE(downloadedFileRefusal(dir.file("missing.tmp"), "").is(texts::kReasonNotArchive));
}

// Like curl's --speed-limit 1024 --speed-time 30: given up when the last 30 s brought less than
// 30 KB, whatever happened before and whatever size the server announced.
TEST(SlowTransferWatch, GivesUpOnlyAfterAWholePeriodBelowTheLimit) {
    // The limit for a period is 30 * 1024 = 30720 bytes, and exactly that much is enough. In the
    // fast start case the 30 s up to 31000 still include the 10 MB that came after 1000, but those
    // up to 32000 brought only 100 bytes, so index 4 gives up. Before 30000 ms no whole period has
    // passed and even 6 bytes are tolerated.
    const struct {
        const char* what;
        std::vector<std::pair<std::int64_t, std::int64_t>> seen;  // (ms since start, received)
        int givenUpAt;                                            // index into seen; -1: never
    } cases[] = {
        {"a byte every 5 s", {{5000, 1}, {10000, 2}, {25000, 5}, {29999, 6}, {30000, 7}}, 4},
        {"nothing for a period (the stall timeout aside)", {{30000, 0}}, 0},
        {"1 KB/s exactly is enough", {{10000, 10240}, {30000, 30720}, {60000, 61440}}, -1},
        {"a fast start does not cover a slow end",
         {{1000, 10 << 20},
          {2000, 20 << 20},
          {20000, 20 << 20},
          {31000, 20 << 20},
          {32000, (20 << 20) + 100}},
         4},
        {"a slow start that speeds up in time",
         {{10000, 10}, {20000, 20}, {29000, 40000}, {40000, 80000}},
         -1},
        {"checked between arrivals, many times a second",
         {{100, 0}, {200, 0}, {300, 0}, {15000, 100}, {15001, 100}, {29999, 200}, {30001, 200}},
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SlowTransferWatch watch;
        // A start far from zero shows that only the time elapsed since start() matters, not the
        // clock's own value.
        const std::int64_t start = 1000000;  // any steady clock
        watch.start(start);
        int givenUp = -1;
        // Stops at the first refusal, as a real transfer would, so givenUp holds the earliest
        // index.
        for (size_t i = 0; i < c.seen.size() && givenUp < 0; ++i)
            if (watch.tooSlow(start + c.seen[i].first, c.seen[i].second))
                givenUp = int(i);
        EXPECT_EQ(givenUp, c.givenUpAt);
    }
    EXPECT_EQ(test::english(SlowTransferWatch().reason()),
              "the download stayed slower than 1 KB/s for 30 seconds");
}

// Units step by 1024: 358400 / 1024 = 350 KB, and 12800 / 1024 = 12.5 KB/s. A negative rate is
// shown as zero, whereas a negative time left means it is not known. 3725 s is 1 h, 2 min and 5 s,
// and the hours appear only when there are some.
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
    // The second line of the list selects slot 7, so the caller does not choose the slot; the
    // sizes 350 and 900 follow the free text "AUG".
    dir.write("program/data/weapons/aug.txt",
              "2\r\n7\r\n2\r\n2\r\n100\r\n80\r\nAUG\r\n350\r\n900\r\n");
    SelectionTable table;
    // Marked before loading, to show that filling in title, folder and sizes does not reset the
    // user's choice.
    table.slot(7).entries[0].Selected = true;
    CategoryFile file;
    Message error;
    ASSERT_TRUE(loadCategory(paths, "AUG Rifle", "weapons\\aug", table, file, error)) << error;
    EXPECT_EQ(file.count, 2);
    EXPECT_EQ(table.slot(7).Title, "AUG Rifle");
    EXPECT_EQ(table.slot(7).Folder, "weapons\\aug");
    EXPECT_EQ(table.slot(7).entries[1].SizeKb, 900);
    EXPECT_TRUE(table.slot(7).entries[0].Selected);  // marks survive loading

    // The second file asks for slot 3 but claims 41 skins, one more than a slot holds. Slot 3 must
    // therefore stay untitled: the file is checked as a whole before anything is put into the
    // table.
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
