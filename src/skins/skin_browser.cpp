/*
 * Turns marks in the selection table into what a download needs, and fills the table from category
 * files. loadCategory stores the title, folder and sizes that markedSkins later copies out of each
 * slot. That one walk feeds both the listing text and, through its caller, the transfer items, so
 * both follow the same order.
 */
#include "skins/skin_browser.h"

#include <filesystem>
#include <system_error>

#include "skins/skin_catalogue.h"
#include "skins/skins_texts.h"
#include "util/file_io.h"

namespace fs = std::filesystem;

namespace zephlin {

std::vector<MarkedSkin> markedSkins(const SelectionTable& table) {
    std::vector<MarkedSkin> out;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const CategoryMarks& record = table.slot(slot);
        for (int k = 1; k <= kSkinsPerSlot; ++k) {
            // k counts from 1 while entries counts from 0, so skin 1 is entries[0].
            const SkinEntry& e = record.entries[k - 1];
            if (e.Selected)
                out.push_back({slot, k, record.Title, record.Folder, e.SizeKb});
        }
    }
    return out;
}

DownloadListing downloadListing(const SelectionTable& table) {
    DownloadListing listing;
    for (const MarkedSkin& s : markedSkins(table)) {
        listing.lines.push_back(s.title + " [" + std::to_string(s.sizeKb) + "kb]");
        // The sum is kept in 64 bits; two skins of 350 give "Total : 700kb".
        listing.totalKb += s.sizeKb;
    }
    listing.totalText = "Total : " + std::to_string(listing.totalKb) + "kb";
    return listing;
}

std::string skinServerBase(const std::string& setting) {
    // The empty test must come first, since back() on an empty string is undefined. An empty
    // setting stays empty instead of becoming "/".
    if (setting.empty() || setting.back() == '/')
        return setting;
    return setting + "/";
}

std::vector<DownloadItem> skinDownloadItems(const std::vector<MarkedSkin>& skins,
                                            const GamePaths& paths, const std::string& base) {
    std::vector<DownloadItem> items;
    const std::string targetDir = downloadedFolder(paths) + separator();
    for (const MarkedSkin& s : skins) {
        items.push_back({serverAddress(base, s.folder, s.k), targetDir,
                         downloadedName(s.folder, s.k) + ".zep"});
    }
    return items;
}

bool loadCategory(const GamePaths& paths, const std::string& title, const std::string& folder,
                  SelectionTable& table, CategoryFile& file, Message& error) {
    const std::string path = categoryFilePath(paths, folder);
    std::string bytes;
    Message reason;
    if (!readFileBytes(path, bytes, &reason)) {
        error = Message(texts::kSkinListUnreadable, {path, reason});
        return false;
    }
    if (!parseCategoryFile(bytes, file, reason)) {
        error = Message(texts::kSkinListUnusable, {path, reason});
        return false;
    }
    // Reached only after both reading and parsing succeeded, which is what keeps the table
    // unchanged on failure. The slot comes from the file itself, not from the caller.
    CategoryMarks& record = table.slot(file.slot);
    record.Title = title;
    record.Folder = folder;
    // Only the sizes are written, so marks set earlier in this slot survive loading its category
    // again.
    for (int i = 0; i < file.count; ++i) record.entries[size_t(i)].SizeKb = file.sizesKb[size_t(i)];
    return true;
}

bool copyPreviewForDownload(const GamePaths& paths, const std::string& folder, int k) {
    const std::string from = previewPath(paths, folder, k);
    const std::string to = downloadedPreviewPath(paths, folder, k);
    if (!fileExists(from))
        return false;
    // With ec passed, a failure here does not throw; the result rests on the copy alone.
    std::error_code ec;
    fs::create_directories(toPath(to).parent_path(), ec);
    return copyFileAtomic(from, to);
}

}  // namespace zephlin
