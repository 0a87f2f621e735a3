#include "skins/skin_download.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/base_texts.h"
#include "skins/skins_texts.h"
#include "util/file_io.h"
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
    if (ec) {
        if (error)
            *error = Message(texts::kReasonFolderNotMade,
                             {item.targetDir, Message(texts::kReasonSystem, {ec.message()})});
        return false;
    }
    return true;
}

}  // namespace

bool saveDownloadedBody(const DownloadItem& item, const std::string& body, Message* error) {
    return makeTargetFolder(item, error) && writeFileAtomic(item.targetPath(), body, error);
}

bool openDownloadTarget(const DownloadItem& item, AtomicFileWriter& writer, Message* error) {
    if (!makeTargetFolder(item, error))
        return false;
    const Message refusal = replaceRefusal(item.targetPath());
    if (!refusal.empty()) {
        if (error)
            *error = refusal;
        return false;
    }
    if (!writer.open(error)) {
        if (error)
            *error = Message(texts::kReasonNotCreated, {*error});
        return false;
    }
    return true;
}

Message httpStatusReason(int status, const std::string& reasonPhrase) {
    std::string answer = std::to_string(status);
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
    return t(byteSize(bytes < 0 ? 0 : std::uint64_t(bytes)));
}

std::string formatTransferRate(double bytesPerSecond, const Texts& t) {
    return t(transferRate(bytesPerSecond));
}

std::string formatTimeLeft(std::int64_t seconds, const Texts& t) {
    if (seconds < 0)
        return t(texts::kTimeUnknown);
    char buf[32];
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
