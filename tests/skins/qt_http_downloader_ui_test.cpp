/*
 * Runs QtHttpDownloader against a test server in the same process and checks what lands on disk,
 * what is reported and what was asked for. A test sets up the answers, often puts an earlier file
 * where a failing item would be saved, then calls run(), which returns when the items are through
 * or the run is cancelled; signals arrive meanwhile. Failed items do not make run() return false,
 * but a cancel does, so the outcome of single items is read from failures() and savedCount(). A
 * target file is either replaced by a whole archive or left as it was.
 */
#include "skins/qt_http_downloader.h"

#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "skins/download_progress_dialog.h"
#include "skins/skins_texts.h"
#include "support/qt_http_server.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

namespace fs = std::filesystem;
using test::QtHttpServer;
using test::TempDir;

// Lists every entry, so comparing the whole result also shows that no temporary file was left. A
// folder that cannot be opened gives an empty list instead of an exception. Sorting is needed
// because the order of a directory walk is not specified.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(toPath(dir), ec))
        names.push_back(fromPath(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// What the downloader takes for a ZIP archive: its local file header, then anything.
QByteArray zipLike(const QByteArray& rest) {
    return QByteArrayLiteral("PK\x03\x04") + rest;
}

struct DownloadFixture {
    TempDir dir;
    QtHttpServer server;
    QtHttpDownloader downloader;
    // This folder does not exist at first; the downloader makes it when a test has put nothing
    // there. The closing slash lets tests append a file name directly.
    std::string target = dir.file("data/downloaded") + "/";

    // The server's base URL already ends in a slash, so path goes without one: "a.zep" is asked
    // for as "/a.zep".
    DownloadItem item(const std::string& path, const std::string& name) {
        return {server.baseUrl().toStdString() + path, target, name};
    }
};

TEST(HttpDownloader, FetchesInOrderSavesWholeFilesAndLeavesNothingOfFailedOnes) {
    DownloadFixture f;
    ASSERT_TRUE(f.server.isListening());
    const QByteArray archive = zipLike(QByteArray(200000, 'z'));  // arrives in several pieces
    f.server.serveFile("/weapons/aug/aug_1.zep", archive);
    f.server.serveDropped("/weapons/aug/aug_2.zep", "PK short", 5000);
    f.server.serveStatus("/weapons/aug/aug_3.zep", 500, "Internal Server Error");
    f.server.serveStatus("/weapons/aug/aug_4.zep", 302, "Found");
    f.server.serveFile("/weapons/aug/aug_6.zep", zipLike("six"));
    // An earlier download of a skin that now fails stays as it was.
    f.dir.write("data/downloaded/aug_3.zep", "earlier");

    // aug_5.zep has no answer set up, so the server gives 404 for it.
    const std::vector<DownloadItem> items = {
        f.item("weapons/aug/aug_1.zep", "aug_1.zep"), f.item("weapons/aug/aug_2.zep", "aug_2.zep"),
        f.item("weapons/aug/aug_3.zep", "aug_3.zep"), f.item("weapons/aug/aug_4.zep", "aug_4.zep"),
        f.item("weapons/aug/aug_5.zep", "aug_5.zep"), f.item("weapons/aug/aug_6.zep", "aug_6.zep")};
    std::vector<int> started;
    QObject::connect(&f.downloader, &QtHttpDownloader::itemStarted,
                     [&](int index, int count, const QString&, const QString&) {
                         EXPECT_EQ(count, 6);
                         started.push_back(index);
                     });
    EXPECT_TRUE(f.downloader.run(items));

    // Indices count from 0, and items that fail are announced like the others.
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(f.server.requestedPaths(),
              (QList<QByteArray>{"/weapons/aug/aug_1.zep", "/weapons/aug/aug_2.zep",
                                 "/weapons/aug/aug_3.zep", "/weapons/aug/aug_4.zep",
                                 "/weapons/aug/aug_5.zep", "/weapons/aug/aug_6.zep"}));
    for (const auto& request : f.server.requests())
        EXPECT_EQ(request.header("Cache-Control"), "no-cache") << request.path.constData();

    EXPECT_EQ(f.dir.read("data/downloaded/aug_1.zep"), archive.toStdString());
    EXPECT_EQ(f.dir.read("data/downloaded/aug_3.zep"), "earlier");
    EXPECT_EQ(f.dir.read("data/downloaded/aug_6.zep"), zipLike("six").toStdString());
    EXPECT_EQ(filesIn(f.target), (std::vector<std::string>{"aug_1.zep", "aug_3.zep", "aug_6.zep"}));
    // Three files are in the folder, but aug_3.zep is from the earlier download, so only aug_1.zep
    // and aug_6.zep count as saved.
    EXPECT_EQ(f.downloader.savedCount(), 2);

    const auto& failures = f.downloader.failures();
    // Failures keep the order of the items: entries 0 to 3 are aug_2.zep to aug_5.zep.
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(failures[0].item.targetFilename, "aug_2.zep");
    EXPECT_EQ(Texts()(failures[1].reason), "the server answered 500 Internal Server Error");
    // A redirect status is reported as a failure with its code, like an error status.
    EXPECT_EQ(Texts()(failures[2].reason), "the server answered 302 Found");
    EXPECT_EQ(Texts()(failures[3].reason), "the server answered 404 Not Found");
    // For the dropped connection only the presence of a reason is checked, not its wording.
    EXPECT_FALSE(failures[0].reason.empty());
}

TEST(HttpDownloader, CancelInTheDialogStopsTheRunAndLeavesNoPartialFile) {
    const struct {
        const char* name;
        std::function<void(DownloadProgressDialog&)> cancel;
    } ways[] = {
        {"Cancel button", [](DownloadProgressDialog& d) { d.cancelButton()->click(); }},
        // Escape must not just hide the dialog while the run goes on unseen.
        {"Escape key", [](DownloadProgressDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        DownloadFixture f;
        f.server.serveFile("/a.zep", zipLike("whole"));
        // Sends 70000 bytes and then holds the connection open, so the run is sure to be in the
        // middle of this file when the cancel comes.
        f.server.serveStalled("/b.zep", QByteArray(70000, 'b'), 1000000);
        f.server.serveFile("/c.zep", "never asked for");
        f.dir.write("data/downloaded/b.zep", "earlier");
        f.downloader.setStallTimeout(5000);  // a failing case ends soon

        const Texts english;
        DownloadProgressDialog dialog(f.downloader, english);
        dialog.show();
        // The user cancels as soon as the stalled file has begun to arrive.
        bool asked = false;
        // With the dialog as context object, the connection ends when the dialog is destroyed.
        QObject::connect(&f.downloader, &QtHttpDownloader::progress, &dialog,
                         [&](qint64 received, qint64, double) {
                             // Two requested paths mean that b.zep is under way; without that test
                             // the cancel would already hit a.zep. The flag keeps later progress
                             // signals from cancelling a second time.
                             if (!asked && received > 0 && f.server.requestedPaths().size() == 2) {
                                 asked = true;
                                 // This runs inside run(), called from one of the downloader's own
                                 // signals, so the downloader has to bear a cancel at that point.
                                 way.cancel(dialog);
                             }
                         });
        EXPECT_FALSE(f.downloader.run(
            {f.item("a.zep", "a.zep"), f.item("b.zep", "b.zep"), f.item("c.zep", "c.zep")}));
        EXPECT_TRUE(f.downloader.wasCancelled());
        EXPECT_FALSE(f.downloader.isRunning());
        EXPECT_EQ(f.server.requestedPaths(), (QList<QByteArray>{"/a.zep", "/b.zep"}));
        // b.zep is here only because of the earlier download, as the next check shows.
        EXPECT_EQ(filesIn(f.target), (std::vector<std::string>{"a.zep", "b.zep"}));
        EXPECT_EQ(f.dir.read("data/downloaded/b.zep"), "earlier");
        EXPECT_TRUE(f.downloader.failures().empty());
        // The file cut off midway counts along with c.zep, which was never asked for, and a cancel
        // adds nothing to failures().
        EXPECT_EQ(f.downloader.notStartedCount(), 2);
    }
}

TEST(HttpDownloader, ABodyOverTheSizeLimitFailsItsItemAndTheRunGoesOn) {
    DownloadFixture f;
    f.server.serveFile("/big.zep", zipLike(QByteArray(5000, 'b')));
    // Announces a huge file and then keeps the connection open: refused without waiting.
    f.server.serveStalled("/endless.zep", QByteArray(100, 'e'), 1000000000);
    // The 4 bytes of the header and 996 more make exactly 1000, which is still allowed by the
    // limit set below. big.zep has 5004.
    const QByteArray small = zipLike(QByteArray(996, 's'));
    f.server.serveFile("/small.zep", small);
    f.dir.write("data/downloaded/big.zep", "earlier");
    f.downloader.setSizeLimit(1000);
    // Far longer than a refusal needs, so if endless.zep were waited for, it would fail with
    // another reason than the one checked below.
    f.downloader.setStallTimeout(5000);

    EXPECT_TRUE(
        f.downloader.run({f.item("big.zep", "big.zep"), f.item("endless.zep", "endless.zep"),
                          f.item("small.zep", "small.zep")}));
    EXPECT_EQ(filesIn(f.target), (std::vector<std::string>{"big.zep", "small.zep"}));
    EXPECT_EQ(f.dir.read("data/downloaded/big.zep"), "earlier");
    EXPECT_EQ(f.dir.read("data/downloaded/small.zep"), small.toStdString());
    ASSERT_EQ(f.downloader.failures().size(), 2u);
    // Only 100 bytes of endless.zep arrive, well under the limit, so its refusal rests on the
    // announced size.
    for (const auto& failure : f.downloader.failures())
        EXPECT_EQ(Texts()(failure.reason),
                  "the file is larger than 1000 bytes, more than any skin archive");
}

TEST(HttpDownloader, ALargeBodyGoesToDiskAsItArrivesWithFlatMemory) {
    DownloadFixture f;
    // 48 << 20 is 50331648 bytes, or 48 MiB, far above the 1 MiB allowed for memory at the end of
    // the test.
    QByteArray body(48 << 20, 'L');
    // Overwrites four bytes with four, so the size stays the same and the body passes as an
    // archive.
    body.replace(0, 4, "PK\x03\x04");
    // A last byte unlike the rest makes a wrong ending show in the comparison.
    body[body.size() - 1] = 'E';
    f.server.serveFile("/large.zep", body);

    EXPECT_TRUE(f.downloader.run({f.item("large.zep", "large.zep")}));

    EXPECT_TRUE(f.downloader.failures().empty());
    ASSERT_EQ(filesIn(f.target), (std::vector<std::string>{"large.zep"}));
    EXPECT_EQ(fs::file_size(toPath(f.target + "large.zep")), std::uintmax_t(body.size()));
    EXPECT_EQ(QByteArray::fromStdString(f.dir.read("data/downloaded/large.zep")), body);
    // The body never sits in memory: only what the network hands over at once.
    RecordProperty("peak_bytes_held", int(f.downloader.peakBytesHeld()));
    // Guards the next check: a counter that was never updated would pass any upper bound.
    EXPECT_GT(f.downloader.peakBytesHeld(), 0);
    EXPECT_LE(f.downloader.peakBytesHeld(), 1 << 20);
}

TEST(HttpDownloader, ASilentServerOrNoServerFailsTheItemAndTheRunGoesOn) {
    DownloadFixture f;
    f.server.serveStalled("/silent.zep", "", 100);
    f.server.serveFile("/after.zep", zipLike("after"));
    // Short, because the test really waits this long for silent.zep.
    f.downloader.setStallTimeout(300);

    // A server that ran and was stopped gives a well-formed address at which nothing listens any
    // more.
    QtHttpServer gone;
    const std::string goneUrl = gone.baseUrl().toStdString() + "x.zep";
    gone.stop();

    EXPECT_TRUE(f.downloader.run({f.item("silent.zep", "silent.zep"),
                                  {goneUrl, f.target, "gone.zep"},
                                  f.item("after.zep", "after.zep")}));
    EXPECT_EQ(filesIn(f.target), std::vector<std::string>{"after.zep"});
    ASSERT_EQ(f.downloader.failures().size(), 2u);
    EXPECT_TRUE(f.downloader.failures()[0].reason.is(texts::kReasonNoAnswer));
    // What the network layer says about a refused connection can differ between systems, so only
    // the presence of a reason is checked.
    EXPECT_FALSE(f.downloader.failures()[1].reason.empty());
}

// A success status alone does not make an archive: a captive portal's page, an error page sent
// with 200 or an empty answer must not replace the skin downloaded before.
TEST(HttpDownloader, AnAnswerThatIsNoArchiveLeavesTheEarlierArchiveAsItWas) {
    DownloadFixture f;
    test::ZipBuilder().file("models/v_aug.mdl", "earlier model").write(f.dir.file("earlier.zep"));
    test::ZipBuilder().file("models/v_aug.mdl", "new model").write(f.dir.file("new.zep"));
    const std::string earlier = f.dir.read("earlier.zep");
    const std::string fresh = f.dir.read("new.zep");
    // untyped.zep is known as a web page by its content alone, although a byte order mark, a line
    // break and spaces come before the markup. The two empty bodies differ only in content type,
    // and that decides between the two reasons.
    const struct {
        const char* name;
        QByteArray body, contentType;
        const Text* reason;  // nullptr: saved
    } answers[] = {
        {"portal.zep", "<html><head><title>Hotel WiFi</title></head><body>Log in</body></html>",
         "text/html; charset=UTF-8", &texts::kReasonWebPage},
        {"untyped.zep", "\xEF\xBB\xBF\r\n  <!DOCTYPE html><html></html>",
         "application/octet-stream", &texts::kReasonWebPage},
        {"moved.zep", "This skin has moved.", "text/plain", &texts::kReasonNotArchive},
        {"empty.zep", "", "application/octet-stream", &texts::kReasonNotArchive},
        {"emptypage.zep", "", "text/html", &texts::kReasonWebPage},
        {"fresh.zep", QByteArray::fromStdString(fresh), "application/zip", nullptr},
    };
    std::vector<DownloadItem> items;
    for (const auto& a : answers) {
        QtHttpServer::Response response;
        response.body = a.body;
        response.contentType = a.contentType;
        f.server.serve(QByteArray("/") + a.name, response);
        // Each name starts out with a valid earlier archive, so both a wrong replacement and a
        // deletion would show.
        f.dir.write(std::string("data/downloaded/") + a.name, earlier);
        items.push_back(f.item(a.name, a.name));
    }

    EXPECT_TRUE(f.downloader.run(items));

    // Walks failures() alongside answers: it moves on only for answers that should fail, which
    // works because failures keep the order of the items.
    size_t failed = 0;
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        const std::string kept = f.dir.read(std::string("data/downloaded/") + a.name);
        if (!a.reason) {
            EXPECT_EQ(kept, fresh);
            continue;
        }
        EXPECT_EQ(kept, earlier);
        // Stops the test before the index below can run past the end.
        ASSERT_LT(failed, f.downloader.failures().size());
        const DownloadFailure& failure = f.downloader.failures()[failed++];
        EXPECT_EQ(failure.item.targetFilename, a.name);
        EXPECT_TRUE(failure.reason.is(*a.reason)) << failure.reason;
    }
    // After the loop failed is 5, one for each refused answer, so a surplus failure shows here.
    EXPECT_EQ(f.downloader.failures().size(), failed);
    EXPECT_EQ(f.downloader.savedCount(), 1);
    // No temporary file of a refused answer is left beside the archives.
    EXPECT_EQ(filesIn(f.target),
              (std::vector<std::string>{"empty.zep", "emptypage.zep", "fresh.zep", "moved.zep",
                                        "portal.zep", "untyped.zep"}));
}

// A server that sends a byte now and then is given up once 30 s of the test's own clock went by
// below 1 KB/s, though it announced a small file and is still sending; a fast one under the same
// clock arrives whole.
TEST(HttpDownloader, ATricklingServerIsGivenUpWithItsReasonAndTheRunGoesOn) {
    DownloadFixture f;
    // The clock reads this variable by reference, and time passes only when the progress handler
    // adds to it. Six pieces make the 30 seconds, so the test need not wait that long.
    qint64 now = 0;
    f.downloader.setClock([&now] { return now; });
    // Every piece that arrives takes 5 s on the test's clock.
    QObject::connect(&f.downloader, &QtHttpDownloader::progress,
                     [&now](qint64, qint64, double) { now += 5000; });
    // The whole file is 404 bytes, less than 1 KB, so however its pieces fall it cannot average 1
    // KB/s over 30 seconds.
    f.server.serveTrickle("/slow.zep", zipLike(QByteArray(400, 't')), 20);
    // At 5 seconds for each piece, the rate stays above 1 KB/s when the pieces bring more than
    // about 5 KB on average, which a body sent at full speed does.
    const QByteArray fast = zipLike(QByteArray(600000, 'f'));
    f.server.serveFile("/fast.zep", fast);
    f.dir.write("data/downloaded/slow.zep", "earlier");
    // Bytes keep trickling in, so the limit on silence should not be what ends slow.zep; the
    // reason checked below tells the two apart.
    f.downloader.setStallTimeout(10000);

    EXPECT_TRUE(f.downloader.run({f.item("slow.zep", "slow.zep"), f.item("fast.zep", "fast.zep")}));

    EXPECT_EQ(f.server.requestedPaths(), (QList<QByteArray>{"/slow.zep", "/fast.zep"}));
    ASSERT_EQ(f.downloader.failures().size(), 1u);
    EXPECT_EQ(f.downloader.failures()[0].item.targetFilename, "slow.zep");
    EXPECT_EQ(Texts()(f.downloader.failures()[0].reason),
              "the download stayed slower than 1 KB/s for 30 seconds");
    EXPECT_EQ(f.dir.read("data/downloaded/slow.zep"), "earlier");
    EXPECT_EQ(QByteArray::fromStdString(f.dir.read("data/downloaded/fast.zep")), fast);
    EXPECT_EQ(filesIn(f.target), (std::vector<std::string>{"fast.zep", "slow.zep"}));
}

TEST(HttpDownloader, ALocalSkinFolderServesLikeAServer) {
    DownloadFixture f;
    // The closing slash stays in the URL, so the paths below can be appended directly.
    // ZEPHLIN_SAMPLE_SKINS has to be a string literal, since it is joined with "/" at compile
    // time.
    const std::string folder =
        QUrl::fromLocalFile(QStringLiteral(ZEPHLIN_SAMPLE_SKINS "/")).toString().toStdString();
    // The sample folder has no ak47_9.zep. A missing local file fails its item as a missing file
    // on a server would, and the run still returns true.
    EXPECT_TRUE(f.downloader.run({{folder + "weapons/ak47/ak47_1.zep", f.target, "ak47_1.zep"},
                                  {folder + "weapons/ak47/ak47_9.zep", f.target, "ak47_9.zep"}}));
    EXPECT_EQ(f.downloader.savedCount(), 1);
    ASSERT_EQ(f.downloader.failures().size(), 1u);
    EXPECT_EQ(f.downloader.failures()[0].item.targetFilename, "ak47_9.zep");
    std::string sample;
    ASSERT_TRUE(readFileBytes(ZEPHLIN_SAMPLE_SKINS "/weapons/ak47/ak47_1.zep", sample));
    EXPECT_EQ(f.dir.read("data/downloaded/ak47_1.zep"), sample);
    EXPECT_EQ(filesIn(f.target), std::vector<std::string>{"ak47_1.zep"});
}

}  // namespace
}  // namespace zephlin
