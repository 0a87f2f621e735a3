#pragma once

#include <QDialog>
#include <QUrl>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zephlin {

// "1" while Save CFG shows the changes before it writes them (File > Settings...).
inline constexpr const char* kReviewSavesSetting = "review_saves";

class HttpReply;
class HttpTransport;
class Session;

// File > Settings...: the skin server, web site and bug report addresses, and whether Save CFG
// shows the changes first, kept in the settings store. OK stores them only when every address can
// be used; Test fetches one known file of the skin server in the box and says what happened.
class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    SettingsDialog(Session& session, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    QLineEdit* skinServerEdit() const { return m_skinServer; }
    QLineEdit* webSiteEdit() const { return m_webSite; }
    QLineEdit* bugReportsEdit() const { return m_bugReports; }
    QCheckBox* reviewSavesBox() const { return m_reviewSaves; }
    QPushButton* testButton() const { return m_test; }
    QLabel* testResult() const { return m_result; }

    // Checks the addresses, stores them and closes; a wrong address is reported and the window
    // stays open. Returns whether the addresses were stored.
    bool store();
    // Starts fetching the test file; testFinished follows.
    void testServer();

  signals:
    void testFinished(bool reached, const QString& text);

  private:
    void showResult(const QString& text);
    void onTestReply();
    void finishTest(bool reached, const QString& text);

    Session& m_session;
    QLineEdit* m_skinServer;
    QLineEdit* m_webSite;
    QLineEdit* m_bugReports;
    QCheckBox* m_reviewSaves;
    QPushButton* m_test;
    QLabel* m_result;
    // Made on the first test: it loads the network support.
    std::unique_ptr<HttpTransport> m_transport;
    std::unique_ptr<HttpReply> m_reply;
    QUrl m_testUrl;
};

}  // namespace zephlin
