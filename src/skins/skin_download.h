#pragma once

#include "util/texts.h"

#include <cstdint>
#include <string>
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
