/*
 * Turns stored entry names into relative targets, puts a plan's open questions to the user and
 * words the outcome. The plan is the shared state: the questions only set agreed on its links and
 * replace on its entries, and the plan with those answers is what runInstall receives. Links have
 * to be settled before files, because the file questions read agreed.
 */
#include "skins/zip_installer.h"

#include "skins/zip_archive.h"

#include <cctype>
#include <filesystem>
#include <set>

#include "base/base_texts.h"
#include "base/dialogs.h"
#include "skins/skins_texts.h"
#include "util/file_io.h"

namespace fs = std::filesystem;

// The rules of an installation that need no archive reader; planInstall and runInstall, which
// read the archive, are in zip_archive.cpp.

namespace zephlin {

namespace {

std::string fileNameOf(const std::string& place) {
    return fromPath(toPath(place).filename());
}

}  // namespace

std::optional<std::string> entryPlace(const std::string& storedName) {
    std::string name = storedName;
    // Done before the checks below, so that "\x" and "..\x" are refused just like "/x" and "../x".
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    // Has to be tested before the split, which drops empty parts and would turn "/a/b" into "a/b".
    if (!name.empty() && name[0] == '/')
        return std::nullopt;
    // The cast matters: isalpha is undefined for a negative char, which a non-ASCII name can hold.
    // "C:x" is refused too, with no slash needed.
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return std::nullopt;
    std::string place;
    size_t start = 0;
    // An empty name or a trailing slash gives one last empty part, which is dropped: "a//./b/"
    // yields a and b, and "" yields an empty place.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        // Refused wherever it stands, even in "a/../b", which would stay inside.
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!place.empty())
                place += separator();
            place += part;
        }
        start = end + 1;
    }
    return place;
}

// replace starts out true for new files as well, so this counts those plus the existing ones not
// marked to be kept.
std::size_t InstallPlan::filesToWrite() const {
    std::size_t n = 0;
    for (const auto& e : entries) n += (!e.folder && e.replace) ? 1 : 0;
    return n;
}

void askAboutLinks(InstallPlan& plan, Dialogs& dialogs) {
    for (auto& link : plan.links)
        link.agreed = dialogs.confirm(Message(texts::kLinkQuestion, {link.place, link.leadsTo}));
}

bool replacesExistingFile(const InstallPlan& plan, const PlannedEntry& entry) {
    // The -1 of an entry without a link must be ruled out before the cast, which would make it a
    // huge index.
    if (entry.link >= 0 && !plan.links[size_t(entry.link)].agreed)
        return false;
    return !entry.folder && entry.exists;
}

void askAboutEachExistingFile(InstallPlan& plan, Dialogs& dialogs) {
    for (auto& entry : plan.entries) {
        // An entry already marked to be kept is not asked about again. Files behind a link not
        // agreed to are passed over with replace unchanged.
        if (replacesExistingFile(plan, entry) && entry.replace)
            entry.replace =
                dialogs.confirmTitled(Message(texts::kReplaceFileTitle),
                                      Message(texts::kReplaceQuestion, {fileNameOf(entry.place)}));
    }
}

void askAboutExistingFiles(InstallPlan& plan, Dialogs& dialogs) {
    askAboutLinks(plan, dialogs);
    askAboutEachExistingFile(plan, dialogs);
}

std::vector<std::string> installFolders(const InstallPlan& plan) {
    // The set only detects repeats; the vector keeps the folders in the order the entries first
    // name them.
    std::set<std::string> seen;
    std::vector<std::string> folders;
    const fs::path dest = toPath(plan.destDir);
    for (const auto& entry : plan.entries) {
        if (entry.folder)
            continue;
        // With destination "d", "a/b.x" gives "d/a" and "b.x" gives "d".
        const std::string folder = fromPath((dest / toPath(entry.place)).parent_path());
        if (seen.insert(folder).second)
            folders.push_back(folder);
    }
    return folders;
}

UnpackResult unpackArchive(const std::string& archivePath, const std::string& destDir,
                           Dialogs& dialogs) {
    InstallPlan plan = planInstall(archivePath, destDir);
    // A refused plan returns before any question is asked, with every list empty.
    if (!plan.ok()) {
        UnpackResult result;
        result.error = plan.error;
        return result;
    }
    askAboutExistingFiles(plan, dialogs);
    return runInstall(plan);
}

// Doesn't look at error: a result holding nothing else gives an empty report, so callers check
// ok() themselves.
Report unpackReport(const UnpackResult& result) {
    if (result.unsafe.empty() && result.failed.empty() && result.skipped.empty() &&
        result.behindLink.empty() && !result.cancelled)
        return {};
    Report report;
    Message& heading = report.heading;
    // Nests what is there so far as the first argument: parts a, b, c become {{a, b}, c}. The
    // first call sets the heading alone.
    const auto paragraph = [&heading](const Message& part) {
        heading = heading.empty() ? part : Message(texts::kParagraphs, {heading, part});
    };
    paragraph(Message(result.cancelled ? texts::kInstallCancelled : texts::kInstallPartly));
    if (result.cancelled) {
        paragraph(result.written.empty()
                      ? Message(texts::kNoFileReplaced)
                      : Message(texts::kInstalledBeforeStopCount, {result.written.size()}));
        if (!result.notReached.empty()) {
            paragraph(result.notReached.size() == 1
                          ? Message(texts::kOneNotReached)
                          : Message(texts::kNotReached, {result.notReached.size()}));
        }
        // Installed files are named only after a cancel, when the user can't otherwise tell which
        // ones were completed.
        for (const auto& name : result.written)
            report.lines.push_back(Message(texts::kLineInstalled, {name}));
    }
    if (!result.skipped.empty())
        paragraph(Message(texts::kSkippedCount, {result.skipped.size()}));
    if (!result.unsafe.empty())
        paragraph(Message(texts::kUnsafeCount, {result.unsafe.size()}));
    if (!result.behindLink.empty())
        paragraph(Message(texts::kBehindLinkCount, {result.behindLink.size()}));
    if (!result.failed.empty())
        paragraph(Message(texts::kNotWrittenCount, {result.failed.size()}));
    // skipped and failed hold messages that already carry their reason, while unsafe and
    // behindLink hold bare names. The lines follow the order of the counts in the heading.
    for (const auto& line : result.skipped)
        report.lines.push_back(Message(texts::kLineSkipped, {line}));
    for (const auto& name : result.unsafe)
        report.lines.push_back(Message(texts::kLineUnsafe, {name}));
    for (const auto& name : result.behindLink)
        report.lines.push_back(Message(texts::kLineBehindLink, {name}));
    for (const auto& line : result.failed)
        report.lines.push_back(Message(texts::kLineNotWritten, {line}));
    return report;
}

}  // namespace zephlin
