/*
 * Builds a form from the stored settings and writes it back only once all three addresses pass
 * their checks. Testing runs apart from storing: it takes the address as typed, starts one request
 * and returns to the event loop, and the reply's callback later judges status, failure and body,
 * in that order. Every test that comes to an end goes through finishTest(), which frees the
 * button, shows the text and emits the signal. The dialog owns the reply, so a request does not
 * outlive it.
 */
#include "app/settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/addresses.h"
#include "app/app_texts.h"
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

// The & in the text marks a shortcut key that moves the focus to buddy. QFormLayout sets no buddy
// on a label widget handed to it, so without setBuddy() the shortcut would do nothing.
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
    const Texts& t = session.texts();
    setWindowTitle(qs(t(texts::kSettingsTitle)));

    m_skinServer = addressEdit("SkinServerEdit", qs(readSetting(session.store, "skin_server")),
                               qs(t(texts::kServerPlaceholder)), this);
    m_webSite = addressEdit("WebSiteEdit", qs(readSetting(session.store, "web_site")),
                            QStringLiteral("https://..."), this);
    m_bugReports = addressEdit("BugReportsEdit", qs(readSetting(session.store, "bug_reports")),
                               qs(t(texts::kBugPlaceholder)), this);

    m_reviewSaves = new QCheckBox(QStringLiteral("Show the &changes before saving"), this);
    m_reviewSaves->setObjectName(QStringLiteral("ReviewSavesBox"));
    // Any value but "1" shows as unchecked.
    m_reviewSaves->setChecked(readSetting(session.store, kReviewSavesSetting) == "1");

    m_test = new QPushButton(QStringLiteral("&Test"), this);
    m_test->setObjectName(QStringLiteral("TestServerButton"));
    m_test->setToolTip(QStringLiteral("Fetches one skin from the server to see that it answers."));
    // Push buttons in a dialog are auto-default unless told otherwise; this keeps Enter from
    // pressing Test in place of OK.
    m_test->setAutoDefault(false);
    // Has no parent yet: the form takes ownership when the row is added.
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
    form->addRow(QString(), m_reviewSaves);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("SettingsButtons"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons);

    connect(m_test, &QPushButton::clicked, this, &SettingsDialog::testServer);
    // Not connected to accept(): store() closes the dialog itself, and only when nothing was
    // wrong.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { store(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// A test still running is aborted with its reply; nobody is told.
SettingsDialog::~SettingsDialog() = default;

// All checks come before the first write, so a refused address leaves every setting as it was.
// With a good skin server and a bad web site, neither is written and the focus goes to the web
// site box.
bool SettingsDialog::store() {
    const std::string skinServer = ss(m_skinServer->text().trimmed());
    const std::string webSite = ss(m_webSite->text().trimmed());
    const std::string bugReports = ss(m_bugReports->text().trimmed());
    // In the order of the form's rows; only the first problem is reported. An empty Message means
    // the address is accepted.
    const struct {
        Message problem;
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
    writeSetting(m_session.store, kReviewSavesSetting, m_reviewSaves->isChecked() ? "1" : "0");
    accept();
    return true;
}

// The early returns emit testFinished before this function returns, so a listener has to be
// connected before the call.
void SettingsDialog::testServer() {
    const std::string address = ss(m_skinServer->text().trimmed());
    if (address.empty()) {
        finishTest(false, qs(m_session.texts()(texts::kTestNoAddress)));
        return;
    }
    if (const Message problem = checkSkinServerAddress(address); !problem.empty()) {
        finishTest(false, qs(m_session.texts()(problem)));
        return;
    }
    m_reply.reset();  // an earlier test still running is dropped
    // Kept for later tests. After a failure it stays null, and the next test tries to make it
    // again.
    if (!m_transport) {
        Message error;
        m_transport = makeHttpTransport(&error);
        if (!m_transport) {
            finishTest(false, qs(m_session.texts()(error)));
            return;
        }
    }
    // As the downloads fetch: no proxy, no cache, no redirect followed.
    m_testUrl = QUrl(qs(skinServerTestAddress(skinServerBase(address))));
    m_test->setEnabled(false);
    showResult(qs(m_session.texts()(texts::kTestFetching, {ss(m_testUrl.toDisplayString())})));
    m_reply = m_transport->get(
        m_testUrl, kTestTimeoutMs, 0, [] {}, [this] { onTestReply(); });
}

void SettingsDialog::onTestReply() {
    if (!m_reply)
        return;
    // Moved into a local so that m_reply is already empty when testFinished is emitted: a listener
    // may start another test from there, and this reply still lives until the function returns.
    const std::unique_ptr<HttpReply> reply = std::move(m_reply);
    const std::string url = ss(m_testUrl.toDisplayString());
    const Texts& t = m_session.texts();
    const int status = reply->status();
    // Looked at before failure() so that an HTTP refusal is told by its status: a 404 gives
    // kTestMissing with its reason, not the general failure text. An unfollowed redirect, such as
    // a 302, ends here too.
    if (status >= 300) {
        finishTest(false, qs(t(texts::kTestMissing,
                               {url, httpStatusReason(status, ss(reply->reasonPhrase()))})));
        return;
    }
    if (reply->failure() != HttpReply::Failure::None) {
        finishTest(false, qs(t(texts::kTestFailed, {url, ss(reply->failureText())})));
        return;
    }
    // Held in a variable because the view passed below points into it and its size is shown at the
    // end.
    const QByteArray body = reply->body().readAll();
    // A captive portal answers with its own page and success; that is no working skin server.
    const Message refusal = archiveBodyRefusal(
        std::string_view(body.constData(), size_t(body.size())), ss(reply->contentType()));
    if (!refusal.empty()) {
        finishTest(false, qs(t(texts::kTestFailed, {url, refusal})));
        return;
    }
    finishTest(true, qs(t(texts::kTestWorks, {url, formatByteCount(body.size(), t)})));
}

void SettingsDialog::showResult(const QString& text) {
    m_result->setText(text);
    // The window grows to the result's lines; it does not shrink under the user's hands.
    layout()->activate();
    // The wrapped label's height depends on the window's width, which minimumSizeHint() alone does
    // not take into account. heightForWidth() gives -1 when the layout has no such dependence, and
    // the hint then wins. At a height of 300, a need of 340 grows the window to 340; a need of 280
    // leaves it alone.
    const int needed = std::max(minimumSizeHint().height(), heightForWidth(width()));
    if (needed > height())
        resize(width(), needed);
}

// The button and label are up to date before the signal goes out, so a listener sees the finished
// state. Enabling the button does nothing for a test that was refused before it was disabled.
void SettingsDialog::finishTest(bool reached, const QString& text) {
    m_test->setEnabled(true);
    showResult(text);
    emit testFinished(reached, text);
}

}  // namespace zephlin
