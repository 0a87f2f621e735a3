#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/game_paths.h"
#include "skins/selection_table.h"
#include "skins/skin_catalogue.h"
#include "skins/skin_download.h"

namespace zephlin {

// A skin marked for download: entry k of a slot, with what the slot knows of its category.
struct MarkedSkin {
    int slot = 0;  // 1..40
    int k = 0;     // 1..40
    std::string title;
    std::string folder;
    std::int32_t sizeKb = 0;
};

// Every marked skin, slot 1 to 40 and in each slot skin 1 to 40, in that order.
std::vector<MarkedSkin> markedSkins(const SelectionTable& table);

// What the Download page shows: one line per marked skin, "Title [350kb]", and the total.
struct DownloadListing {
    std::vector<std::string> lines;
    std::int64_t totalKb = 0;
    std::string totalText;  // "Total : 700kb"
};
DownloadListing downloadListing(const SelectionTable& table);

// Reads and checks the category file of folder and makes its slot of the selection table hold
// this category: title, folder, and the size of every skin (so that a mark always has its size).
// On failure returns false with the message for the user in error; the table is unchanged.
bool loadCategory(const GamePaths& paths, const std::string& title, const std::string& folder,
                  SelectionTable& table, CategoryFile& file, Message& error);

// The skin server setting as a base address: a missing trailing "/" is added, so that the archive
// address never runs the last folder of the setting into the group name.
std::string skinServerBase(const std::string& setting);

// The transfer items of the marked skins, in their order: each archive from the server into the
// downloaded folder under its own name.
std::vector<DownloadItem> skinDownloadItems(const std::vector<MarkedSkin>& skins,
                                            const GamePaths& paths, const std::string& base);

// Copies the catalogue preview of skin k of a folder beside its downloaded archive, replacing an
// earlier copy (the downloaded folder is created when missing). False when the preview is missing
// or could not be copied; that is not an error for the download.
bool copyPreviewForDownload(const GamePaths& paths, const std::string& folder, int k);

}  // namespace zephlin
