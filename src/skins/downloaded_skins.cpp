#include "skins/downloaded_skins.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "skins/skin_catalogue.h"
#include "skins/skins_texts.h"
#include "util/file_io.h"
#include "util/file_texts.h"
#include "util/letter_case.h"

namespace fs = std::filesystem;

namespace zephlin {

namespace {

// The file at path, or one beside it whose name matches ignoring letter case (archives fetched or
// copied on another system may come as NAME.ZEP).
std::string existingIgnoringCase(const std::string& path) {
    std::error_code ec;
    const fs::path wanted = toPath(path);
    if (fs::exists(fs::symlink_status(wanted, ec)))
        return path;
    const std::string name = fromPath(wanted.filename());
    // Stepped with an error code: a folder that cannot be read further ends the search quietly.
    for (fs::directory_iterator it(wanted.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (equalsIgnoringCase(fromPath(it->path().filename()), name))
            return fromPath(it->path());
    }
    return path;
}

}  // namespace

std::vector<std::string> listDownloadedSkins(const GamePaths& paths) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(toPath(downloadedFolder(paths)), ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code statusEc;
        if (entry.is_directory(statusEc))
            continue;
        const std::string file = fromPath(entry.path().filename());
        if (file.size() > 4 && endsWithIgnoringCase(file, ".zep"))
            names.push_back(file.substr(0, file.size() - 4));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Names that differ only in case keep a fixed order.
        if (lessIgnoringCase(a, b) || lessIgnoringCase(b, a))
            return lessIgnoringCase(a, b);
        return a < b;
    });
    return names;
}

std::string downloadedArchiveFile(const GamePaths& paths, const std::string& name) {
    return existingIgnoringCase(downloadedArchivePathOf(paths, name));
}

std::string downloadedPreviewFile(const GamePaths& paths, const std::string& name) {
    return existingIgnoringCase(downloadedPreviewPathOf(paths, name));
}

bool readDownloadedPreview(const GamePaths& paths, const std::string& name, std::string& bytes,
                           Message& error) {
    const std::string path = downloadedPreviewFile(paths, name);
    Message reason;
    if (!readFileBytes(path, bytes, &reason)) {
        error = Message(texts::kPictureUnreadable, {path, reason});
        return false;
    }
    return true;
}

std::vector<Message> deleteDownloadedSkin(const GamePaths& paths, const std::string& name) {
    std::vector<Message> failures;
    for (const std::string& path :
         {downloadedPreviewFile(paths, name), downloadedArchiveFile(paths, name)}) {
        std::error_code ec;
        fs::remove(toPath(path), ec);
        if (ec)
            failures.push_back(Message(texts::kEntryReason, {path, systemReason(ec)}));
    }
    return failures;
}

}  // namespace zephlin
