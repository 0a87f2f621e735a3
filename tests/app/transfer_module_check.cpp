// The program's own way to archives and downloads: through the transfer module, which the loader
// finds beside the program (this test runs from the build's top folder, as the program does) and
// loads on first use. The other tests link the same functions directly.
#include <QEventLoop>
#include <QIODevice>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include "skins/qt_http_transport.h"
#include "skins/zip_archive.h"
#include "skins/zip_installer.h"
#include "support/qt_http_server.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

TEST(TransferModule, InstallsAnArchive) {
    test::TempDir dir;
    const std::string archive = dir.file("skin.zep");
    test::ZipBuilder()
        .folder("models/")
        .file("models/v_ak47.mdl", "model bytes")
        .storedFile("sprites/ak47.spr", "sprite")
        .write(archive);
    const std::string game = dir.dirText() + "game/";
    std::filesystem::create_directories(toPath(game));
    const InstallPlan plan = planInstall(archive, game);
    ASSERT_TRUE(plan.ok()) << plan.error;
    EXPECT_EQ(plan.filesToWrite(), 2u);
    const UnpackResult result = runInstall(plan);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.written.size(), 2u);
    EXPECT_EQ(dir.read("game/models/v_ak47.mdl"), "model bytes");
    EXPECT_EQ(dir.read("game/sprites/ak47.spr"), "sprite");
}

TEST(TransferModule, FetchesOverHttp) {
    test::QtHttpServer server;
    server.serveFile("/weapons/ak47/ak47_1.zep", "PK archive bytes");
    Message error;
    const std::unique_ptr<HttpTransport> transport = makeHttpTransport(&error);
    ASSERT_NE(transport, nullptr) << error;
    QEventLoop loop;
    QByteArray body;
    std::unique_ptr<HttpReply> reply;
    reply = transport->get(
        QUrl(server.baseUrl() + QStringLiteral("weapons/ak47/ak47_1.zep")), 5000, 0,
        [&] { body += reply->body().readAll(); }, [&] { loop.quit(); });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    body += reply->body().readAll();
    EXPECT_EQ(reply->status(), 200);
    EXPECT_EQ(reply->failure(), HttpReply::Failure::None);
    EXPECT_EQ(body, QByteArray("PK archive bytes"));
}

}  // namespace
}  // namespace zephlin
