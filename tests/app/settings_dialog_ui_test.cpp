/*
 * Checks the window that edits the addresses for skins, web site and bug reports, partly through
 * the main window's menu and partly by building the dialog directly on the fixture's session. The
 * dialog takes its texts from the settings store, store() checks the edits and writes them back,
 * and the test button fetches one known archive and reports through a signal. Local HTTP servers
 * and folders play the skin source. The closing tests cover a failed game launch and the menu item
 * that uses the bug report address.
 */
#include "app/settings_dialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include "support/qt_http_server.h"
#include "support/qt_window_fixture.h"
#include "support/temp_dir.h"

namespace zephlin {
namespace {

using test::QtHttpServer;
using test::WindowFixture;

// Gives an empty array when the file cannot be opened, which the caller must check for. The sample
// folder comes from a macro joined to the rest of the path at compile time.
QByteArray sampleArchive() {
    QFile file(QStringLiteral(ZEPHLIN_SAMPLE_SKINS "/weapons/ak47/ak47_1.zep"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SettingsWindow, FileMenuOpensItOnTheStoredAddresses) {
    WindowFixture f;
    writeSetting(f.store, "skin_server", "http://127.0.0.1:1/skins/");
    ASSERT_TRUE(f.start());
    f.window->findChild<QAction*>(QStringLiteral("SettingsItem"))->trigger();
    EXPECT_EQ(f.modalDialogs, (std::vector<QString>{QStringLiteral("SettingsForm")}));

    // The dialog opened from the menu was recorded by name only, so its contents are checked on a
    // second one built on the same session and store.
    SettingsDialog dialog(f.session);
    EXPECT_EQ(dialog.skinServerEdit()->text(), QStringLiteral("http://127.0.0.1:1/skins/"));
    EXPECT_TRUE(dialog.webSiteEdit()->text().isEmpty());
}

TEST(SettingsWindow, OkStoresUsableAddressesOnlyAndNamesTheWrongOne) {
    const struct {
        const char* what;
        QString server, web, bugs;
        bool stored;
        std::string errorPart;
    } cases[] = {
        {"all usable", QStringLiteral(" http://127.0.0.1:8000/ "),
         QStringLiteral("https://z.example"), QStringLiteral("mailto:bugs@z.example"), true, ""},
        {"all cleared", {}, {}, {}, true, ""},
        {"local skin folder", QStringLiteral("file:///srv/skins/"), {}, {}, true, ""},
        {"server without scheme", QStringLiteral("skins.example"), {}, {}, false, "skin server"},
        {"web site as file", {}, QStringLiteral("file:///tmp"), {}, false, "web site"},
        {"bare mail address", {}, {}, QStringLiteral("bugs@z.example"), false, "mailto:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture f;
        // An old value in the store lets the refused cases show that nothing was overwritten, and
        // the cleared case that an empty text does replace it.
        writeSetting(f.store, "skin_server", "http://old.example/");
        SettingsDialog dialog(f.session);
        dialog.skinServerEdit()->setText(c.server);
        dialog.webSiteEdit()->setText(c.web);
        dialog.bugReportsEdit()->setText(c.bugs);
        EXPECT_EQ(dialog.store(), c.stored);
        // A QDialog that was never shown starts with the result Rejected, so the refused cases
        // show that store() did not accept the dialog.
        EXPECT_EQ(dialog.result(), c.stored ? QDialog::Accepted : QDialog::Rejected);
        if (c.stored) {
            EXPECT_TRUE(f.dialogs.shown.empty());
            // The first case has blanks around the server address, and they must be gone in the
            // stored value.
            EXPECT_EQ(readSetting(f.store, "skin_server"), c.server.trimmed().toStdString());
            EXPECT_EQ(readSetting(f.store, "web_site"), c.web.toStdString());
            EXPECT_EQ(readSetting(f.store, "bug_reports"), c.bugs.toStdString());
        } else {
            // One error per refusal, and its text must point at the field that was wrong, so the
            // user knows which of the three to correct.
            ASSERT_EQ(f.dialogs.texts("error").size(), 1u);
            EXPECT_NE(f.dialogs.texts("error")[0].find(c.errorPart), std::string::npos)
                << f.dialogs.texts("error")[0];
            EXPECT_EQ(readSetting(f.store, "skin_server"), "http://old.example/");
        }
    }
}

TEST(SettingsWindow, TestFetchesTheKnownFileAndSaysWhatHappened) {
    const QByteArray archive = sampleArchive();
    ASSERT_FALSE(archive.isEmpty());
    QtHttpServer withSkins;
    withSkins.serveFile("/skins/weapons/ak47/ak47_1.zep", archive);
    // Nothing is served here, so a request for the archive gets a 404.
    QtHttpServer empty;
    QtHttpServer portal;
    QtHttpServer::Response page;
    page.body = "<html><body>Sign in to use this network</body></html>";
    page.contentType = "text/html";
    // Answers at the right path but with an HTML page, which checks that getting a reply is not
    // enough to count as working.
    portal.serve("/weapons/ak47/ak47_1.zep", page);
    test::TempDir emptyFolder;
    const struct {
        const char* what;
        QString address;
        bool reached;
        QString textPart;
    } cases[] = {
        {"sample server", withSkins.baseUrl() + QStringLiteral("skins"), true,
         QStringLiteral("works")},
        {"server without the file", empty.baseUrl(), false, QStringLiteral("404")},
        {"a captive portal's page", portal.baseUrl(), false, QStringLiteral("a web page")},
        {"local sample folder",
         QUrl::fromLocalFile(QStringLiteral(ZEPHLIN_SAMPLE_SKINS)).toString(), true,
         QStringLiteral("works")},
        {"empty local folder",
         // Encoded: a temporary folder may have blanks in its name (Windows user names do).
         QUrl::fromLocalFile(QString::fromStdString(emptyFolder.dirText()))
             .toString(QUrl::FullyEncoded),
         false, QStringLiteral("Could not fetch")},
        {"no address", {}, false, QStringLiteral("first")},
        {"wrong scheme", QStringLiteral("ftp://127.0.0.1/"), false, QStringLiteral("http://")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture f;
        SettingsDialog dialog(f.session);
        // The spy is attached before the click, because the signal may already be emitted inside
        // it.
        QSignalSpy finished(&dialog, &SettingsDialog::testFinished);
        dialog.skinServerEdit()->setText(c.address);
        dialog.testButton()->click();
        // An answer that came during the click is already in the spy, and wait() would then sit
        // out its time for a second signal. Only a fetch still under way is waited for, up to ten
        // seconds.
        if (finished.isEmpty()) {
            ASSERT_TRUE(finished.wait(10000));
        }
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished[0][0].toBool(), c.reached);
        EXPECT_TRUE(dialog.testResult()->text().contains(c.textPart))
            << dialog.testResult()->text().toStdString();
        // The button must be usable again after success and failure alike, so the user can correct
        // the address and try once more.
        EXPECT_TRUE(dialog.testButton()->isEnabled());
        EXPECT_TRUE(f.dialogs.shown.empty());  // the answer is in the window, not a message box
    }
    // The address was given without a final slash, yet the request falls under /skins/, so the
    // slash is supplied on the way. A single entry also means one fetch per click.
    EXPECT_EQ(withSkins.requestedPaths(), QList<QByteArray>{"/skins/weapons/ak47/ak47_1.zep"});
    EXPECT_EQ(empty.requestedPaths(), QList<QByteArray>{"/weapons/ak47/ak47_1.zep"});
}

TEST(Commands, FailedLaunchSaysWhatWasTriedAndKeepsTheWindow) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    // Makes the fixture's launcher report failure; the attempt is still recorded in launches.
    f.launchStarts = false;
    f.window->findChild<QToolButton*>(QStringLiteral("ToolButton5"))->click();
    EXPECT_EQ(f.launches.size(), 1u);
    ASSERT_EQ(f.dialogs.texts("error").size(), 1u);
    const std::string text = f.dialogs.texts("error")[0];
    EXPECT_NE(text.find("could not be started"), std::string::npos) << text;
    EXPECT_NE(text.find("hl.exe or cs.exe"), std::string::npos) << text;
    EXPECT_TRUE(f.window->isVisible());
}

TEST(Commands, MailItemOpensTheBugReportAddress) {
    WindowFixture f;
    ASSERT_TRUE(f.start());
    QAction* mail = f.window->findChild<QAction*>(QStringLiteral("Mailusaboutany1"));
    ASSERT_NE(mail, nullptr);
    // No bug_reports setting exists yet, so the message has to name both the place to set it and
    // the setting itself.
    mail->trigger();
    EXPECT_TRUE(f.openedUrls.empty());
    ASSERT_EQ(f.dialogs.texts("message").size(), 1u);
    EXPECT_NE(f.dialogs.texts("message")[0].find("Settings"), std::string::npos);
    EXPECT_NE(f.dialogs.texts("message")[0].find("bug_reports"), std::string::npos);

    writeSetting(f.store, "bug_reports", "mailto:bugs@zephlin.example");
    // The same action now opens the stored address, so the setting is looked up at each use and
    // not kept from the start.
    mail->trigger();
    EXPECT_EQ(f.openedUrls, (std::vector<QString>{QStringLiteral("mailto:bugs@zephlin.example")}));
}

}  // namespace
}  // namespace zephlin
