#include "skins/zip_installer.h"

#include <cctype>
#include <filesystem>
#include <set>

#include "base/dialogs.h"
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
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    if (!name.empty() && name[0] == '/')
        return std::nullopt;
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return std::nullopt;
    std::string place;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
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

std::string replaceQuestion(const std::string& fileName) {
    return "Replace existing file " + fileName + "?";
}

std::size_t InstallPlan::filesToWrite() const {
    std::size_t n = 0;
    for (const auto& e : entries) n += (!e.folder && e.replace) ? 1 : 0;
    return n;
}

void askAboutExistingFiles(InstallPlan& plan, Dialogs& dialogs) {
    for (auto& entry : plan.entries) {
        if (!entry.folder && entry.exists)
            entry.replace =
                dialogs.confirmTitled(kReplaceTitle, replaceQuestion(fileNameOf(entry.place)));
    }
}

std::vector<std::string> installFolders(const InstallPlan& plan) {
    std::set<std::string> seen;
    std::vector<std::string> folders;
    const fs::path dest = toPath(plan.destDir);
    for (const auto& entry : plan.entries) {
        if (entry.folder)
            continue;
        const std::string folder = fromPath((dest / toPath(entry.place)).parent_path());
        if (seen.insert(folder).second)
            folders.push_back(folder);
    }
    return folders;
}

UnpackResult unpackArchive(const std::string& archivePath, const std::string& destDir,
                           Dialogs& dialogs) {
    InstallPlan plan = planInstall(archivePath, destDir);
    if (!plan.ok()) {
        UnpackResult result;
        result.error = plan.error;
        return result;
    }
    askAboutExistingFiles(plan, dialogs);
    return runInstall(plan);
}

std::string unpackReport(const UnpackResult& result) {
    if (result.unsafe.empty() && result.failed.empty() && result.skipped.empty() &&
        !result.cancelled)
        return {};
    std::string text = result.cancelled ? "The installation was cancelled."
                                        : "Some files of the archive were not installed.";
    if (result.cancelled) {
        if (result.written.empty()) {
            text += "\n\nNo file was replaced.";
        } else {
            text += "\n\nThese files were installed before it stopped and stay:";
            for (const auto& name : result.written) text += "\n    " + name;
        }
        if (!result.notReached.empty())
            text += "\n\n" + std::to_string(result.notReached.size()) +
                    (result.notReached.size() == 1 ? " entry was" : " entries were") +
                    " not installed.";
    }
    if (!result.skipped.empty()) {
        text += "\n\nSkipped:";
        for (const auto& line : result.skipped) text += "\n    " + line;
    }
    if (!result.unsafe.empty()) {
        text += "\n\nSkipped because they would be written outside the game folder or are links:";
        for (const auto& name : result.unsafe) text += "\n    " + name;
    }
    if (!result.failed.empty()) {
        text += "\n\nCould not be written:";
        for (const auto& line : result.failed) text += "\n    " + line;
    }
    return text;
}

}  // namespace zephlin
