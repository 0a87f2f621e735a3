/*
 * Handles the work around a skin transfer: preparing the target, judging what arrived, noticing a
 * transfer that is too slow and wording the results. A body is saved whole by saveDownloadedBody
 * or streamed through a writer that openDownloadTarget opens, and both make the folder first.
 * Neither calls archiveBodyRefusal, so that check is a separate step for the caller.
 * SlowTransferWatch alone keeps state between calls.
 */
#include "skins/skin_download.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/base_texts.h"
#include "skins/skins_texts.h"
#include "util/file_io.h"
#include "util/form_texts.h"
#include "util/numbers.h"

namespace fs = std::filesystem;

namespace zephlin {

namespace {

bool makeTargetFolder(const DownloadItem& item, Message* error) {
    std::error_code ec;
    const fs::path dir = toPath(item.targetDir);
    if (fs::is_directory(dir, ec))
        return true;
    fs::create_directories(dir, ec);
    // Judged by ec and not by the return value, which is also false when the folder has come into
    // being since the test above.
    if (ec) {
        if (error)
            *error = Message(texts::kReasonFolderNotMade, {item.targetDir, systemReason(ec)});
        return false;
    }
    return true;
}

}  // namespace

bool saveDownloadedBody(const DownloadItem& item, const std::string& body, Message* error) {
    // If the folder cannot be made, nothing is written and error keeps the folder's reason.
    return makeTargetFolder(item, error) && writeFileAtomic(item.targetPath(), body, error);
}

// The writer is not given the item's path here, so it must already be set up for that target.
bool openDownloadTarget(const DownloadItem& item, AtomicFileWriter& writer, Message* error) {
    if (!makeTargetFolder(item, error))
        return false;
    // Asked before the writer opens, so a refusal is reported before any of the body is streamed.
    const Message refusal = replaceRefusal(item.targetPath());
    if (!refusal.empty()) {
        if (error)
            *error = refusal;
        return false;
    }
    if (!writer.open(error)) {
        // The writer's own reason is in error by now; it is copied into the wider message before
        // being overwritten.
        if (error)
            *error = Message(texts::kReasonNotCreated, {*error});
        return false;
    }
    return true;
}

Message archiveBodyRefusal(std::string_view head, std::string_view contentType) {
    using namespace std::string_view_literals;
    // Tested before the content type, so a real archive labelled text/html is still kept. substr
    // shortens itself to a head of fewer than 4 bytes, which then compares unequal.
    if (head.substr(0, 4) == "PK\x03\x04"sv || head.substr(0, 4) == "PK\x05\x06"sv)
        return {};
    // A web page: declared as one, or text that opens with a tag after blanks and a byte order
    // mark.
    std::string type;
    // Drops parameters, blanks and case: "Text/HTML; charset=utf-8" becomes "text/html".
    for (char c : contentType.substr(0, contentType.find(';')))
        if (!std::isspace(static_cast<unsigned char>(c)))
            type += char(std::tolower(static_cast<unsigned char>(c)));
    std::string_view rest = head;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF"sv)
        rest.remove_prefix(3);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest.remove_prefix(1);
    if (type == "text/html" || type == "application/xhtml+xml" ||
        (!rest.empty() && rest.front() == '<'))
        return Message(texts::kReasonWebPage);
    return Message(texts::kReasonNotArchive);
}

Message downloadedFileRefusal(const std::string& path, std::string_view contentType) {
    // Enough for the blanks a page may start with before its first tag.
    char head[512];
    std::ifstream in(toPath(path), std::ios::binary);
    in.read(head, sizeof head);
    // gcount is the number of bytes really read, so a short file is judged by what it has. A file
    // that cannot be opened counts as 0 bytes and is refused.
    return archiveBodyRefusal(std::string_view(head, size_t(in.gcount())), contentType);
}

SlowTransferWatch::SlowTransferWatch(std::int64_t minBytesPerSecond, std::int64_t periodMs)
    : m_minBytesPerSecond(minBytesPerSecond), m_periodMs(periodMs) {}

void SlowTransferWatch::start(std::int64_t nowMs) {
    // Replaces the samples of an earlier transfer, so one watch can serve several in turn.
    m_samples.assign(1, {nowMs, 0});
}

bool SlowTransferWatch::tooSlow(std::int64_t nowMs, std::int64_t received) {
    if (m_samples.empty())
        start(nowMs);
    // One sample a second at most keeps the list short however often this is asked.
    if (nowMs - m_samples.back().first >= 1000)
        m_samples.emplace_back(nowMs, received);
    // With the default period and a time of 45000, since is 15000; of samples at 0, 10000 and
    // 20000, the one at 10000 becomes the base.
    const std::int64_t since = nowMs - m_periodMs;
    // The base is the latest sample at least a period old.
    while (m_samples.size() >= 2 && m_samples[1].first <= since) m_samples.pop_front();
    const auto& [baseTime, baseReceived] = m_samples.front();
    // No verdict falls until the base is a full period old. Both sides are scaled to avoid
    // division: with the defaults the limit is 30,720,000, so fewer than 30,720 bytes since the
    // base is too slow.
    return baseTime <= since && (received - baseReceived) * 1000 < m_minBytesPerSecond * m_periodMs;
}

Message SlowTransferWatch::reason() const {
    return Message(
        texts::kReasonTooSlow,
        {Message(texts::kKilobytesPerSecond, {m_minBytesPerSecond / 1024}), m_periodMs / 1000});
}

Message httpStatusReason(int status, const std::string& reasonPhrase) {
    std::string answer = std::to_string(status);
    // HTTP/2 answers carry no phrase; the number then stands alone without a trailing blank.
    if (!reasonPhrase.empty())
        answer += " " + reasonPhrase;
    return Message(texts::kReasonServerAnswered, {answer});
}

Report downloadReport(const std::vector<DownloadFailure>& failures, int notStarted,
                      bool cancelled) {
    if (failures.empty() && notStarted == 0 && !cancelled)
        return {};
    // The heading's parts, one paragraph each, then the failed items as lines.
    std::vector<Message> parts;
    if (cancelled)
        parts.emplace_back(texts::kDownloadCancelled);
    if (notStarted > 0) {
        parts.push_back(notStarted == 1 ? Message(texts::kDownloadOneNotFetched)
                                        : Message(texts::kDownloadNotFetched, {notStarted}));
    }
    if (!failures.empty()) {
        parts.push_back(failures.size() == 1
                            ? Message(texts::kDownloadOneFailed)
                            : Message(texts::kDownloadFailedCount, {failures.size()}));
    }
    Report report;
    // Folds the parts pairwise: the first becomes the heading, and each later one is joined to
    // what is there.
    for (const Message& part : parts)
        report.heading =
            report.heading.empty() ? part : Message(texts::kParagraphs, {report.heading, part});
    report.lines.reserve(failures.size());
    for (const auto& f : failures)
        report.lines.push_back(
            Message(texts::kDownloadFailure, {f.item.targetFilename, f.item.url, f.reason}));
    return report;
}

std::string formatByteCount(std::int64_t bytes, const Texts& t) {
    // A negative count is shown as 0, since the unsigned conversion would make it enormous.
    return t(byteSize(bytes < 0 ? 0 : std::uint64_t(bytes)));
}

std::string formatTransferRate(double bytesPerSecond, const Texts& t) {
    return t(transferRate(bytesPerSecond));
}

std::string formatTimeLeft(std::int64_t seconds, const Texts& t) {
    if (seconds < 0)
        return t(texts::kTimeUnknown);
    char buf[32];
    // 3665 seconds gives "1:01:05" and 65 gives "1:05"; the leading part is not padded.
    if (seconds >= 3600)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60),
                      static_cast<long long>(seconds % 60));
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return buf;
}

}  // namespace zephlin
