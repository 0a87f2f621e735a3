#pragma once

#include "util/texts.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zephlin {

class AtomicFileWriter;

// One file to fetch: where from, and the folder and name it is saved under.
struct DownloadItem {
    std::string url;
    std::string targetDir;  // ends with a separator
    std::string targetFilename;

    std::string targetPath() const { return targetDir + targetFilename; }
};

// An item that did not arrive, and why.
struct DownloadFailure {
    DownloadItem item;
    Message reason;
};

// Saves a fetched body as the item's target: the folder is created when missing, and the file is
// written under a temporary name and renamed over the target only once complete, so a failed save
// leaves an earlier download untouched. On failure returns false with a reason in error.
bool saveDownloadedBody(const DownloadItem& item, const std::string& body, Message* error);

// Opens the temporary file that a download streams into: the target's folder is created when
// missing. The body is written in pieces and renamed over the target by writer.commit(). On
// failure returns false with a reason in error.
bool openDownloadTarget(const DownloadItem& item, AtomicFileWriter& writer, Message* error);

// Why a fetched body is not kept as a skin archive, from its first bytes and the content type the
// server gave (empty when none): empty when it starts a ZIP archive (a local file header, or the
// end record of an empty archive). A captive portal or an error page sent with status 200 must
// not replace a good earlier download.
Message archiveBodyRefusal(std::string_view head, std::string_view contentType);
// The same for a finished temporary download: reads the first bytes of the file at path.
Message downloadedFileRefusal(const std::string& path, std::string_view contentType);

// Gives up a transfer that has received fewer than minBytesPerSecond on average over the last
// periodMs, whatever size the server announced: a server that sends a byte now and then would
// otherwise keep a download going until the user cancels. Times are milliseconds of any steady
// clock; the caller passes them, so a test can drive the clock.
class SlowTransferWatch {
  public:
    explicit SlowTransferWatch(std::int64_t minBytesPerSecond = 1024,
                               std::int64_t periodMs = 30000);
    // A new transfer starts at nowMs with nothing received.
    void start(std::int64_t nowMs);
    // Notes that received bytes have arrived in all by nowMs; true when the last period was too
    // slow.
    bool tooSlow(std::int64_t nowMs, std::int64_t received);
    // Why the transfer was given up.
    Message reason() const;

  private:
    std::int64_t m_minBytesPerSecond;
    std::int64_t m_periodMs;
    std::deque<std::pair<std::int64_t, std::int64_t>> m_samples;  // (time, received), oldest first
};

// Why a response with this HTTP status is refused ("the server answered 404 Not Found").
Message httpStatusReason(int status, const std::string& reasonPhrase);

// What is reported after a run in which some items did not arrive or the user cancelled: one line
// per item that did not arrive; empty when every item arrived.
Report downloadReport(const std::vector<DownloadFailure>& failures, int notStarted, bool cancelled);

// Texts of the progress dialog: "350 KB", "12.5 KB/s", "1:05".
std::string formatByteCount(std::int64_t bytes, const Texts& texts = Texts());
std::string formatTransferRate(double bytesPerSecond, const Texts& texts = Texts());
std::string formatTimeLeft(std::int64_t seconds, const Texts& texts = Texts());

}  // namespace zephlin
