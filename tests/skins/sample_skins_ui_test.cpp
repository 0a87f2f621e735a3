// The skin flow that `make demo` offers, on the same sample server and archives: download two
// marked skins, install one (answering its replace questions), then put the backed-up models
// back.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "skins/qt_skin_view.h"
#include "skins/skin_browser_widget.h"
#include "support/qt_find.h"
#include "support/qt_window_fixture.h"
#include "support/temp_dir.h"
#include "util/file_io.h"

namespace zephlin {
namespace {

using test::findControl;

std::string sampleArchive(const std::string& relative) {
    std::string bytes;
    readFileBytes(std::string(ZEPHLIN_SAMPLE_SKINS) + "/" + relative, bytes);
    return bytes;
}

std::string sampleGameFile(const std::string& relative) {
    std::string bytes;
    readFileBytes(std::string(ZEPHLIN_SOURCE_DIR "/examples/cstrike/") + relative, bytes);
    return bytes;
}

// The name a studio model carries in its header (64 bytes after the signature and version).
std::string modelName(const std::string& model) {
    if (model.size() < 72 || model.compare(0, 4, "IDST") != 0)
        return "<not a studio model>";
    return std::string(model.c_str() + 8);
}

// scripts/sample-skin-server on the sample archives, as the demo starts it.
class SampleServer {
  public:
    SampleServer() {
        m_process.setProgram(QStringLiteral("python3"));
        m_process.setArguments({QStringLiteral(ZEPHLIN_SOURCE_DIR "/scripts/sample-skin-server"),
                                QStringLiteral(ZEPHLIN_SAMPLE_SKINS), m_addressFile()});
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start();
    }
    ~SampleServer() { stop(); }
    // The server's base address once it listens; empty when it did not start.
    std::string address() {
        for (int i = 0; i < 200 && m_process.state() != QProcess::NotRunning; ++i) {
            QFile file(m_addressFile());
            if (file.open(QIODevice::ReadOnly))
                return file.readAll().trimmed().toStdString();
            QTest::qWait(50);
        }
        return {};
    }
    bool stop() {
        if (m_process.state() == QProcess::NotRunning)
            return true;
        m_process.terminate();
        return m_process.waitForFinished(10000);
    }

  private:
    QString m_addressFile() const { return QString::fromStdString(m_dir.file("address")); }
    test::TempDir m_dir;
    QProcess m_process;
};

TEST(SampleSkins, DemoFlowDownloadsInstallsTakesOutBacksUpAndRestores) {
#ifdef _WIN32
    GTEST_SKIP() << "the sample skin server is a Python script of the build machine (the demo runs "
                    "on Linux)";
#endif
    SampleServer server;
    const std::string address = server.address();
    ASSERT_EQ(address.rfind("http://127.0.0.1:", 0), 0u) << address;

    test::WindowFixture f;
    writeSetting(f.store, "skin_server", address);
    writeSetting(f.store, "backup", "0");
    f.dialogs.confirms = {true};  // the first-run backup offer
    ASSERT_TRUE(f.start());
    EXPECT_EQ(readSetting(f.store, "backup"), "1");

    // Mark two AK-47 skins and download them.
    f.window->showSkinBrowser();
    QtSkinView* view = f.window->skinView();
    QComboBox* primary = view->chooser(QtSkinView::PrimaryPage);
    primary->setCurrentIndex(primary->findText(QStringLiteral("Automat Kalashnikov")));
    emit primary->activated(primary->currentIndex());
    SkinBrowserWidget* grid = view->browser();
    for (int k : {1, 3})
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(k).center());
    findControl<QPushButton>(f.window.get(), "BitBtn1")->click();
    EXPECT_TRUE(f.dialogs.texts("error").empty());
    for (const char* name : {"ak47_1", "ak47_3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(f.dir.read(std::string("program/data/downloaded/") + name + ".zep"),
                  sampleArchive(std::string("weapons/ak47/") + name + ".zep"));
    }

    // The Downloaded page lists both; install the first, replacing the game's three files, then
    // the second over two of them.
    EXPECT_EQ(f.window->consolePages()->currentIndex(), MainWindow::DownloadedIndex);
    auto* list = findControl<QListWidget>(f.window.get(), "DownloadedSkins");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("ak47_1"));
    f.dialogs.reset();
    f.dialogs.listChoices = {0, 0};  // Replace all
    findControl<QPushButton>(f.window.get(), "Button3")->click();
    // The skin's own models, each named in its header after the skin, are in the game now.
    EXPECT_EQ(modelName(f.readGameFile("models/v_ak47.mdl")), "ak47_1/models/v_ak47.mdl");
    EXPECT_EQ(findControl<QLabel>(f.window.get(), "StatusNotice")->text(),
              QStringLiteral("Installed ak47_1 (files written: 3)"));
    list->setCurrentRow(1);
    findControl<QPushButton>(f.window.get(), "Button3")->click();
    ASSERT_EQ(f.dialogs.texts("list").size(), 2u);
    EXPECT_EQ(
        f.dialogs.shown.at(0).lines,
        (std::vector<std::string>{"models/v_ak47.mdl", "models/p_ak47.mdl", "models/w_ak47.mdl"}));
    EXPECT_EQ(f.dialogs.texts("confirm").size(), 0u);
    EXPECT_EQ(modelName(f.readGameFile("models/v_ak47.mdl")), "ak47_3/models/v_ak47.mdl");

    // The Installed skins page shows ak47_3's picture on the AK-47 row and both skins.
    f.window->showInstalledSkins();
    auto* installed = findControl<QTreeWidget>(f.window.get(), "InstalledList");
    QTreeWidgetItem* ak47 =
        installed->findItems(QStringLiteral("AK-47"), Qt::MatchStartsWith).value(0);
    QTreeWidgetItem* m4a1 =
        installed->findItems(QStringLiteral("Colt M4A1"), Qt::MatchStartsWith).value(0);
    ASSERT_TRUE(ak47 && m4a1);
    EXPECT_TRUE(ak47->text(1).startsWith(QStringLiteral("ak47_3 (installed ")))
        << ak47->text(1).toStdString();
    EXPECT_TRUE(ak47->text(1).contains(QStringLiteral("ak47_1 (installed ")));
    const auto picture = [](QTreeWidgetItem* item) {
        return item->icon(0).pixmap(32, 32).toImage();
    };
    const QImage ak47_3Picture = picture(ak47);
    EXPECT_NE(ak47_3Picture, picture(m4a1)) << "a skin's colours, not the grey default's";

    // Take the first out: ak47_3 keeps its files, the player model goes back to the default.
    installed->setCurrentItem(ak47);
    f.dialogs.reset();
    f.dialogs.listChoices = {1, 1};  // ak47_1, then Keep their files
    findControl<QPushButton>(f.window.get(), "UninstallButton")->click();
    EXPECT_EQ(f.readGameFile("models/p_ak47.mdl"), sampleGameFile("models/p_ak47.mdl"));
    EXPECT_EQ(modelName(f.readGameFile("models/v_ak47.mdl")), "ak47_3/models/v_ak47.mdl");
    ak47 = installed->findItems(QStringLiteral("AK-47"), Qt::MatchStartsWith).value(0);
    EXPECT_FALSE(ak47->text(1).contains(QStringLiteral("ak47_1")));
    EXPECT_EQ(picture(ak47), ak47_3Picture);
    EXPECT_EQ(findControl<QLabel>(f.window.get(), "StatusNotice")->text(),
              QStringLiteral("ak47_1 is taken out."));

    // Reset to defaults puts the backed-up sample models back.
    f.window->showDefaultSkins();
    findControl<QPushButton>(f.window.get(), "ResetToDefaults")->click();
    for (const char* model : {"models/v_ak47.mdl", "models/w_ak47.mdl"}) {
        SCOPED_TRACE(model);
        EXPECT_EQ(f.readGameFile(model), sampleGameFile(model));
        EXPECT_EQ(modelName(f.readGameFile(model)), std::string("default/") + model);
    }

    // The server stops when asked, as it does with the demo.
    EXPECT_TRUE(server.stop());
}

}  // namespace
}  // namespace zephlin
