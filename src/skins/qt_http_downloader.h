#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "skins/qt_http_transport.h"
#include "skins/skin_download.h"

namespace zephlin {
class AtomicFileWriter;
}

namespace zephlin {

// Fetches a list of files over HTTP, one after the other in the order given. Each response body is
// written to a temporary file as it arrives (memory stays flat whatever its size) and kept only
// when it arrived whole with a success status and is a ZIP archive; a failed, refused or cancelled
// item leaves no file behind and an earlier copy of the target untouched. A transfer that stays
// too slow (SlowTransferWatch) is given up. Requests bypass every cache and do not
// follow redirects (any status of 300 or more is a failure).
class QtHttpDownloader : public QObject {
    Q_OBJECT
  public:
    explicit QtHttpDownloader(QObject* parent = nullptr);
    ~QtHttpDownloader() override;

    // Starts a run; finished() follows once every item is done or the run was cancelled.
    void start(std::vector<DownloadItem> items);
    // Starts a run and waits for its end while the event loop keeps running (the progress dialog
    // stays live). Returns false when the user cancelled.
    bool run(std::vector<DownloadItem> items);
    // Aborts the item in transfer and drops the ones not started yet.
    void cancel();

    bool isRunning() const { return m_running; }
    bool wasCancelled() const { return m_cancelled; }
    const std::vector<DownloadFailure>& failures() const { return m_failures; }
    int savedCount() const { return m_saved; }
    // Items the run never reached because it was cancelled.
    int notStartedCount() const { return m_notStarted; }
    // A transfer that receives nothing for this long fails, so a silent server cannot hang a run.
    void setStallTimeout(int milliseconds) { m_stallTimeoutMs = milliseconds; }
    // Milliseconds of a steady clock, for the rate shown and the slow-transfer rule; a test gives
    // its own. By default, time since the downloader was made.
    void setClock(std::function<qint64()> clock) { m_now = std::move(clock); }
    // A body larger than this fails its item, so a broken server cannot fill the memory.
    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }
    // The most body bytes held in memory at any one time during the last run.
    qint64 peakBytesHeld() const { return m_peakHeld; }

  signals:
    // index counts from 0.
    void itemStarted(int index, int count, const QString& url, const QString& target);
    // total is -1 while the size is unknown; bytesPerSecond is the rate of the current item.
    void progress(qint64 received, qint64 total, double bytesPerSecond);
    void itemFinished(int index, bool saved);
    void finished(bool cancelled);

  private:
    void startNext();
    void onReadyRead();
    void onFinished();
    // Gives up the transfer in progress when it has been too slow for too long; true if it did.
    bool giveUpIfTooSlow();
    void finishRun();
    // Drops the transfer in progress as failed and goes on with the next item.
    void refuseCurrent(const Message& reason);
    // Moves what the reply holds into the item's temporary file; false with a reason.
    bool drainReply(Message& reason);

    // Made on the first run: it loads the network support.
    std::unique_ptr<HttpTransport> m_transport;
    std::unique_ptr<HttpReply> m_reply;
    std::vector<DownloadItem> m_items;
    std::vector<DownloadFailure> m_failures;
    std::unique_ptr<AtomicFileWriter> m_file;  // the item's temporary file, once data arrives
    qint64 m_received = 0;
    qint64 m_peakHeld = 0;
    QElapsedTimer m_elapsed;
    std::function<qint64()> m_now;
    qint64 m_startedAt = 0;
    SlowTransferWatch m_slowWatch;
    // Looks at the rate while nothing arrives, between the stall timeout's checks.
    QTimer m_slowTimer;
    size_t m_index = 0;
    int m_saved = 0;
    int m_notStarted = 0;
    int m_stallTimeoutMs = 30000;
    qint64 m_sizeLimit = qint64(256) * 1024 * 1024;
    bool m_running = false;
    bool m_cancelled = false;
};

}  // namespace zephlin
