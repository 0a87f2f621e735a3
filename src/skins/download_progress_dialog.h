#pragma once

#include <QDialog>

#include "util/texts.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zephlin {

class ElidedLabel;
class QtHttpDownloader;

// The progress window of a download run: which file of how many, from where to where, the
// progress, the transfer rate and the time left, and a Cancel button that stops the run. It only
// shows what the downloader reports.
class DownloadProgressDialog : public QDialog {
    Q_OBJECT
  public:
    // Its texts come in the current language of texts.
    DownloadProgressDialog(QtHttpDownloader& downloader, const Texts& texts,
                           QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return m_cancel; }

  protected:
    // Escape or closing the window cancels the run: hiding the dialog alone would leave the run
    // going on with nothing of the program on screen.
    void reject() override;

  private:
    void onItemStarted(int index, int count, const QString& url, const QString& target);
    void onProgress(qint64 received, qint64 total, double bytesPerSecond);

    const Texts& m_texts;
    QLabel* m_action;
    QLabel* m_file;
    ElidedLabel* m_from;
    ElidedLabel* m_to;
    QProgressBar* m_bar;
    QLabel* m_completed;
    QLabel* m_rate;
    QLabel* m_time;
    QPushButton* m_cancel;
};

}  // namespace zephlin
