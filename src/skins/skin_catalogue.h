#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/game_paths.h"
#include "util/texts.h"

namespace zephlin {

// ---------------------------------------------------------------------------------------------
// The game's model files.

// The kind of a model fixes which files under the game directory belong to it. The numbers are
// the ones restore uses to pick the rule (1 weapon, 2 player, 3 hostage).
enum class ModelKind { Weapon = 1, Player = 2, Hostage = 3 };

struct ModelName {
    const char* name;     // the game's model name, e.g. "m3"
    const char* caption;  // the row caption on the Default page, e.g. "Benelli M3 (2.1)"
    // The declared text of the caption where it is a word of ours rather than a maker's name.
    const Text* words = nullptr;
};

// The four constant model-name lists, in their fixed order: 16 primary weapons, 11 pistols and
// equipment (both weapon kind), 9 player models (player kind) and 2 hostage models (hostage kind).
const std::vector<ModelName>& primaryModels();
const std::vector<ModelName>& secondaryModels();
const std::vector<ModelName>& playerModels();
const std::vector<ModelName>& hostageModels();

// The game files of model `name` of `kind`, relative to the game directory, written with
// backslashes (turn them native with GamePaths::inGameDir). Weapons have four files in the order
// v_, v_..._r, w_, p_; players and hostages one.
std::vector<std::string> modelGameFiles(const std::string& name, ModelKind kind);

// The backup copies of those files, relative to the program directory ("backup\\v_m3.mdl"), in
// the same order as modelGameFiles. The backup folder is flat: player and hostage names do not
// collide.
std::vector<std::string> modelBackupFiles(const std::string& name, ModelKind kind);

// The backup folder, relative to the program directory.
inline constexpr const char* kBackupFolder = "backup";

// ---------------------------------------------------------------------------------------------
// The skin catalogue.

// One position of a category chooser. Headings (empty folder) load nothing.
struct SkinCategory {
    std::string chooserText;  // what the chooser shows
    std::string title;        // what the download list shows
    std::string folder;       // group and item joined by a backslash, e.g. "weapons\\xm1014"
    // The declared texts of chooserText and title where they are words of ours (names of the
    // game stay as the game has them).
    const Text* chooserWords = nullptr;
    const Text* titleWords = nullptr;

    bool isHeading() const { return folder.empty(); }
    // chooserText and title as the user's language shows them.
    MessageArg shownChooserText() const;
    MessageArg shownTitle() const;
};

// One of the five category pages of the skin view, with its chooser's positions in order.
struct SkinChooser {
    std::string pageTitle;   // "Primary weapon", ...
    std::string objectName;  // "PrimaryComboBox", ...
    std::vector<SkinCategory> positions;
};

// The five choosers in page order: Primary weapon, Secondary weapon, Equipment, Players, Misc.
const std::vector<SkinChooser>& skinChoosers();
// The chooser with that objectName, or nullptr.
const SkinChooser* findSkinChooser(const std::string& objectName);
// A category title as stored with the marks of folder, as the user's language shows it.
MessageArg shownCategoryTitle(const std::string& folder, const std::string& title);
// The category at a chooser position; nullptr for an unknown chooser or position, and for a
// heading (which loads nothing).
const SkinCategory* categoryAt(const std::string& chooserObjectName, int position);

// The selection table has this many slots, each with this many entries.
inline constexpr int kSlotCount = 40;
inline constexpr int kSkinsPerSlot = 40;

// What a category file declares.
struct CategoryFile {
    int count = 0;    // N, number of skins, 0..40
    int slot = 0;     // selection-table slot, 1..40
    int columns = 0;  // browser grid columns
    int rows = 0;     // browser grid rows
    int width = 0;    // preview width in pixels; also the grid's column width
    int height = 0;   // preview height in pixels; the grid's row height is height + 25
    std::vector<std::int32_t> sizesKb;  // download sizes of skins 1..N

    int rowHeight() const { return height + 25; }
};

// Parses a category file: one value per line (LF, CR LF or CR), each numeric line starting with
// its number (leading blanks allowed, the rest of the line ignored), line 7 free text, then N
// sizes. A file that is short, holds no number where one is due, declares more skins than a slot
// holds, a slot outside the table, or sizes or dimensions that cannot be right is refused: the
// result is false and `error` says why.
bool parseCategoryFile(const std::string& bytes, CategoryFile& out, Message& error);

// ---------------------------------------------------------------------------------------------
// Naming. Pure text operations; none touches a file. Paths come out in native form.

struct FolderParts {
    std::string group;  // text before the first backslash
    std::string item;   // text after it
};
// "weapons\\sig_sg550" gives {"weapons", "sig_sg550"}. A folder without a backslash has an empty
// group and is all item.
FolderParts splitCategoryFolder(const std::string& folder);

// <program>/data/<folder>.txt
std::string categoryFilePath(const GamePaths& paths, const std::string& folder);
// <program>/data/<folder>/<i>.jpg
std::string previewPath(const GamePaths& paths, const std::string& folder, int i);

// base + group/item/item_k.zep; the base address ends with "/" and the slashes stay slashes.
std::string serverAddress(const std::string& baseAddress, const std::string& folder, int k);

// The name of skin k once downloaded: item_k (skin 3 of weapons\xm1014 is "xm1014_3").
std::string downloadedName(const std::string& folder, int k);
// <program>/data/downloaded
std::string downloadedFolder(const GamePaths& paths);
// <program>/data/downloaded/<item>_<k>.zep and .jpg
std::string downloadedArchivePath(const GamePaths& paths, const std::string& folder, int k);
std::string downloadedPreviewPath(const GamePaths& paths, const std::string& folder, int k);
// The same for a downloaded skin's name ("xm1014_3").
std::string downloadedArchivePathOf(const GamePaths& paths, const std::string& name);
std::string downloadedPreviewPathOf(const GamePaths& paths, const std::string& name);

}  // namespace zephlin
