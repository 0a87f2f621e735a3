#include "skins/qt_http_downloader.h"

#include <QEventLoop>
#include <QIODevice>
#include <QUrl>
#include <algorithm>

#include "base/qt_text.h"
#include "skins/skins_texts.h"
#include "util/file_io.h"
#include "util/file_texts.h"
#include "util/numbers.h"

namespace zephlin {

namespace {

Message tooLarge(qint64 limit) {
    return Message(texts::kReasonTooLarge, {byteSize(limit < 0 ? 0 : std::uint64_t(limit))});
}

}  // namespace

QtHttpDownloader::QtHttpDownloader(QObject* parent) : QObject(parent) {
    m_elapsed.start();
    m_now = [this] { return m_elapsed.elapsed(); };
    m_slowTimer.setInterval(1000);
    connect(&m_slowTimer, &QTimer::timeout, this, [this] { giveUpIfTooSlow(); });
}

namespace {

// What is taken from the network at once; with the reply's own buffer bounded the same way, this
// is all of a body that is ever in memory.
constexpr qint64 kChunk = 64 * 1024;

}  // namespace

// The reply, if any, aborts its transfer as it goes.
QtHttpDownloader::~QtHttpDownloader() = default;

void QtHttpDownloader::start(std::vector<DownloadItem> items) {
    if (m_running)
        return;
    m_items = std::move(items);
    m_failures.clear();
    m_index = 0;
    m_saved = 0;
    m_notStarted = 0;
    m_cancelled = false;
    m_running = true;
    m_peakHeld = 0;
    startNext();
}

bool QtHttpDownloader::run(std::vector<DownloadItem> items) {
    QEventLoop loop;
    connect(this, &QtHttpDownloader::finished, &loop, &QEventLoop::quit);
    start(std::move(items));
    if (m_running)
        loop.exec();
    return !m_cancelled;
}

void QtHttpDownloader::cancel() {
    if (!m_running || m_cancelled)
        return;
    m_cancelled = true;
    // The reply is dropped here rather than left to report its end: an aborted reply does not
    // reliably emit finished(), and the run must end now.
    m_slowTimer.stop();
    if (m_reply) {
        m_reply.reset();  // aborts the transfer; it reports nothing more
        m_file.reset();   // removes the temporary file
        emit itemFinished(int(m_index), false);
    }
    finishRun();
}

void QtHttpDownloader::startNext() {
    if (m_cancelled || m_index >= m_items.size()) {
        finishRun();
        return;
    }
    const DownloadItem& item = m_items[m_index];
    m_file.reset();
    m_received = 0;
    emit itemStarted(int(m_index), int(m_items.size()), qs(item.url), qs(item.targetPath()));
    if (m_cancelled) {  // cancelled from a slot of itemStarted
        finishRun();
        return;
    }
    const QUrl url(qs(item.url), QUrl::StrictMode);
    // A skin server is a web server, or a folder on this computer (file://).
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https") &&
         url.scheme() != QLatin1String("file"))) {
        m_failures.push_back({item, Message(texts::kReasonNotWebAddress)});
        emit itemFinished(int(m_index), false);
        ++m_index;
        startNext();
        return;
    }
    if (!m_transport) {
        Message error;
        m_transport = makeHttpTransport(&error);
        if (!m_transport) {
            // Every item fails the same way; the run goes through them so that each is reported.
            m_failures.push_back({item, error});
            emit itemFinished(int(m_index), false);
            ++m_index;
            startNext();
            return;
        }
    }
    m_startedAt = m_now();
    m_slowWatch.start(m_startedAt);
    m_reply = m_transport->get(
        url, m_stallTimeoutMs, 4 * kChunk, [this] { onReadyRead(); }, [this] { onFinished(); });
    m_slowTimer.start();
}

bool QtHttpDownloader::giveUpIfTooSlow() {
    if (!m_reply || !m_slowWatch.tooSlow(m_now(), m_received))
        return false;
    refuseCurrent(m_slowWatch.reason());
    return true;
}

bool QtHttpDownloader::drainReply(Message& reason) {
    QIODevice& body = m_reply->body();
    if (!body.isOpen())
        return true;  // a reply that failed before any body; its error says why
    if (m_reply->status() >= 300) {
        // An error page is not kept; read it away so it does not pile up.
        while (body.bytesAvailable() > 0) {
            m_peakHeld = std::max(m_peakHeld, body.bytesAvailable());
            body.skip(body.bytesAvailable());
        }
        return true;
    }
    if (!m_file) {
        const DownloadItem& item = m_items[m_index];
        m_file = std::make_unique<AtomicFileWriter>(item.targetPath());
        if (!openDownloadTarget(item, *m_file, &reason)) {
            m_file.reset();
            return false;
        }
    }
    char chunk[kChunk];
    for (;;) {
        m_peakHeld = std::max(m_peakHeld, body.bytesAvailable());
        const qint64 got = body.read(chunk, sizeof chunk);
        if (got <= 0)
            return true;
        if (m_received + got > m_sizeLimit) {
            reason = tooLarge(m_sizeLimit);
            return false;
        }
        m_received += got;
        if (!m_file->write(chunk, size_t(got))) {
            reason = Message(texts::kReasonNotWrittenWhy, {systemReason(m_file->writeErrno())});
            return false;
        }
    }
}

void QtHttpDownloader::onReadyRead() {
    if (!m_reply)
        return;
    const qint64 declared = m_reply->declaredLength();
    if (declared > m_sizeLimit) {
        refuseCurrent(tooLarge(m_sizeLimit));
        return;
    }
    Message reason;
    if (!drainReply(reason)) {
        refuseCurrent(reason);
        return;
    }
    if (giveUpIfTooSlow())
        return;
    // Reported from here rather than from downloadProgress(), which Qt holds back for the first
    // fraction of a second of every transfer.
    const double seconds = double(m_now() - m_startedAt) / 1000.0;
    emit progress(m_received, declared, seconds > 0.05 ? double(m_received) / seconds : 0.0);
}

void QtHttpDownloader::onFinished() {
    if (!m_reply)
        return;
    m_slowTimer.stop();
    const DownloadItem& item = m_items[m_index];
    Message reason;
    bool saved = false;
    const bool drained = drainReply(reason);
    const std::unique_ptr<HttpReply> reply = std::move(m_reply);
    const std::string contentType = ss(reply->contentType());

    const int status = reply->status();
    const qint64 declared = reply->declaredLength();
    const bool localFile = QUrl(qs(item.url)).scheme() == QLatin1String("file");
    if (m_cancelled) {
        // not saved, and counted as not fetched
    } else if (status >= 300) {
        reason = httpStatusReason(status, ss(reply->reasonPhrase()));
    } else if (reply->failure() == HttpReply::Failure::Stalled) {
        reason = Message(texts::kReasonNoAnswer);
    } else if (reply->failure() != HttpReply::Failure::None) {
        reason = Message(texts::kReasonSystem, {ss(reply->failureText())});
    } else if (status < 200 && !localFile) {
        // A local folder (file://) has no status; anything else without one is no HTTP answer.
        reason = Message(texts::kReasonInvalidAnswer);
    } else if (!drained) {
        // reason says why the body could not be kept
    } else if (declared >= 0 && declared != m_received) {
        // Closed early: the body is shorter than the server announced.
        reason = Message(texts::kReasonBrokeOff, {m_received, declared});
    } else if (!m_file) {
        // An empty body: nothing arrived, and nothing is no archive.
        reason = archiveBodyRefusal({}, contentType);
    } else if (m_file->close(true, &reason)) {
        // Only an archive replaces the earlier copy, never a page that a captive portal or a
        // misconfigured server sent with success.
        reason = downloadedFileRefusal(fromPath(m_file->tempPath()), contentType);
        saved = reason.empty() && m_file->publish(&reason);
    }
    if (!saved && reason.empty())
        reason = Message(texts::kReasonNotWritten);
    m_file.reset();  // a file not committed is removed
    if (saved) {
        reason = {};
        ++m_saved;
    }

    const int done = int(m_index);
    if (!m_cancelled) {
        if (!saved)
            m_failures.push_back({item, reason});
        ++m_index;  // a cancelled item stays counted as not fetched
    }
    emit itemFinished(done, saved);
    startNext();  // ends the run when cancelled or done
}

void QtHttpDownloader::refuseCurrent(const Message& reason) {
    m_slowTimer.stop();
    m_reply.reset();  // aborts the transfer
    m_file.reset();
    m_failures.push_back({m_items[m_index], reason});
    emit itemFinished(int(m_index), false);
    ++m_index;
    startNext();
}

void QtHttpDownloader::finishRun() {
    if (!m_running)
        return;
    if (m_cancelled && m_index < m_items.size())
        m_notStarted = int(m_items.size() - m_index);
    m_running = false;
    emit finished(m_cancelled);
}

}  // namespace zephlin
