#include "app/settings_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/addresses.h"
#include "base/qt_text.h"
#include "base/session.h"
#include "skins/qt_http_transport.h"
#include "skins/skin_browser.h"
#include "skins/skin_download.h"

namespace zephlin {
namespace {

constexpr int kTestTimeoutMs = 15000;

QLineEdit* addressEdit(const char* name, const QString& text, const QString& placeholder,
                       QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(placeholder);
    edit->setMinimumWidth(360);
    edit->setClearButtonEnabled(true);
    return edit;
}

QLabel* rowLabel(const char* name, const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

}  // namespace

SettingsDialog::SettingsDialog(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Settings"));

    m_skinServer = addressEdit("SkinServerEdit", qs(readSetting(session.store, "skin_server")),
                               QStringLiteral("https://... or file:///path/to/skins/"), this);
    m_webSite = addressEdit("WebSiteEdit", qs(readSetting(session.store, "web_site")),
                            QStringLiteral("https://..."), this);
    m_bugReports = addressEdit("BugReportsEdit", qs(readSetting(session.store, "bug_reports")),
                               QStringLiteral("mailto:... or https://..."), this);

    m_test = new QPushButton(QStringLiteral("&Test"), this);
    m_test->setObjectName(QStringLiteral("TestServerButton"));
    m_test->setToolTip(QStringLiteral("Fetches one skin from the server to see that it answers."));
    m_test->setAutoDefault(false);
    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(m_skinServer, 1);
    serverRow->addWidget(m_test);

    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("TestResultLabel"));
    m_result->setWordWrap(true);
    m_result->setTextFormat(Qt::PlainText);  // server texts are shown, never interpreted

    auto* form = new QFormLayout;
    form->addRow(rowLabel("SkinServerLabel", QStringLiteral("&Skin server:"), m_skinServer, this),
                 serverRow);
    form->addRow(QString(), m_result);
    form->addRow(rowLabel("WebSiteLabel", QStringLiteral("&Web site:"), m_webSite, this),
                 m_webSite);
    form->addRow(
        rowLabel("BugReportsLabel", QStringLiteral("&Bug reports to:"), m_bugReports, this),
        m_bugReports);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("SettingsButtons"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons);

    connect(m_test, &QPushButton::clicked, this, &SettingsDialog::testServer);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { store(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// A test still running is aborted with its reply; nobody is told.
SettingsDialog::~SettingsDialog() = default;

bool SettingsDialog::store() {
    const std::string skinServer = ss(m_skinServer->text().trimmed());
    const std::string webSite = ss(m_webSite->text().trimmed());
    const std::string bugReports = ss(m_bugReports->text().trimmed());
    const struct {
        std::string problem;
        QLineEdit* edit;
    } checks[] = {{checkSkinServerAddress(skinServer), m_skinServer},
                  {checkWebSiteAddress(webSite), m_webSite},
                  {checkBugReportAddress(bugReports), m_bugReports}};
    for (const auto& check : checks) {
        if (!check.problem.empty()) {
            m_session.dialogs.error(check.problem);
            check.edit->setFocus();
            check.edit->selectAll();
            return false;
        }
    }
    writeSetting(m_session.store, "skin_server", skinServer);
    writeSetting(m_session.store, "web_site", webSite);
    writeSetting(m_session.store, "bug_reports", bugReports);
    accept();
    return true;
}

void SettingsDialog::testServer() {
    const std::string address = ss(m_skinServer->text().trimmed());
    if (address.empty()) {
        finishTest(false, QStringLiteral("Type the skin server's address first."));
        return;
    }
    if (const std::string problem = checkSkinServerAddress(address); !problem.empty()) {
        finishTest(false, qs(problem));
        return;
    }
    m_reply.reset();  // an earlier test still running is dropped
    if (!m_transport) {
        QString error;
        m_transport = makeHttpTransport(&error);
        if (!m_transport) {
            finishTest(false, error);
            return;
        }
    }
    // As the downloads fetch: no proxy, no cache, no redirect followed.
    m_testUrl = QUrl(qs(skinServerTestAddress(skinServerBase(address))));
    m_test->setEnabled(false);
    m_result->setText(QStringLiteral("Fetching %1 ...").arg(m_testUrl.toDisplayString()));
    m_reply = m_transport->get(
        m_testUrl, kTestTimeoutMs, 0, [] {}, [this] { onTestReply(); });
}

void SettingsDialog::onTestReply() {
    if (!m_reply)
        return;
    const std::unique_ptr<HttpReply> reply = std::move(m_reply);
    const QString url = m_testUrl.toDisplayString();
    const int status = reply->status();
    if (status >= 300) {
        const std::string reason = httpStatusReason(status, ss(reply->reasonPhrase()));
        finishTest(
            false,
            QStringLiteral("The skin server is there, but it has no %1: %2.").arg(url, qs(reason)));
        return;
    }
    if (reply->failure() != HttpReply::Failure::None) {
        finishTest(false, QStringLiteral("Could not fetch %1: %2.").arg(url, reply->failureText()));
        return;
    }
    const QByteArray body = reply->body().readAll();
    finishTest(true, QStringLiteral("The skin server works: %1 arrived (%2).")
                         .arg(url, qs(formatByteCount(body.size()))));
}

void SettingsDialog::finishTest(bool reached, const QString& text) {
    m_test->setEnabled(true);
    m_result->setText(text);
    emit testFinished(reached, text);
}

}  // namespace zephlin
