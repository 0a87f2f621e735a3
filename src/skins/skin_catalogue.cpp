/*
 * Holds the fixed tables of model names and skin categories, turns them into file paths and
 * download addresses, and parses the text that describes one category. The tables are
 * function-local statics, built on the first call and then shared, so pointers into them stay
 * valid while the program runs. A folder string such as weapons\awp ties the parts together:
 * categoryAt leads to it from a chooser position, and the path and address functions build their
 * results from it. parseCategoryFile takes bytes, not a path, so reading the file is the caller's
 * job.
 */
#include "skins/skin_catalogue.h"

#include <cctype>
#include <limits>

#include "skins/skins_texts.h"

namespace zephlin {

const std::vector<ModelName>& primaryModels() {
    // The first field goes unchanged into file names in modelGameFiles, so it must be spelled as
    // the game spells it: mac10 gives models\v_mac10.mdl.
    static const std::vector<ModelName> list = {
        {"m3", "Benelli M3 (2.1)"},    {"xm1014", "Benelli XM1014 (2.2)"},
        {"mp5", "H&K MP5 (3.1)"},      {"tmp", "Steyr TMP (3.2)"},
        {"p90", "FN P90 (3.3)"},       {"mac10", "Ingram MAC-10 (3.4)"},
        {"ump45", "H&K UMP45 (3.5)"},  {"ak47", "AK-47 (4.1)"},
        {"sg552", "Sig SG-552 (4.2)"}, {"m4a1", "Colt M4A1 (4.3)"},
        {"aug", "Steyr Aug (4.4)"},    {"scout", "Steyr Scout (4.5)"},
        {"awp", "AWM (4.6)"},          {"g3sg1", "H&K G3SG1 (4.7)"},
        {"sg550", "Sig SG-550 (4.8)"}, {"m249", "FN M249 (5.1)"},
    };
    return list;
}

const std::vector<ModelName>& secondaryModels() {
    // The last five rows point at entries 0 to 4 of texts::kModelNames and hostageModels takes 5
    // and 6, so reordering that array would put the wrong words on these rows.
    static const std::vector<ModelName> list = {
        {"usp", "H&K USP (1.1)"},
        {"glock18", "Glock18 (1.2)"},
        {"deagle", "Desert Eagle (1.3)"},
        {"p228", "Sig P228 (1.4)"},
        {"elite", "Dual Beretta (1.5)"},
        {"fiveseven", "FN Five-Seven (1.6)"},
        {"knife", "Knife", &texts::kModelNames[0]},
        {"c4", "C4 Bomb", &texts::kModelNames[1]},
        {"hegrenade", "HE Grenade", &texts::kModelNames[2]},
        {"flashbang", "Flashbang", &texts::kModelNames[3]},
        {"smokegrenade", "Smoke Grenade", &texts::kModelNames[4]},
    };
    return list;
}

const std::vector<ModelName>& playerModels() {
    static const std::vector<ModelName> list = {
        {"arctic", "Arctic"},     {"gign", "GIGN"},   {"gsg9", "GSG9"},
        {"guerilla", "Guerilla"}, {"leet", "Leet"},   {"sas", "SAS"},
        {"terror", "Terror"},     {"urban", "Urban"}, {"vip", "Vip"},
    };
    return list;
}

const std::vector<ModelName>& hostageModels() {
    static const std::vector<ModelName> list = {{"hostage", "Hostage", &texts::kModelNames[5]},
                                                {"scientist", "Scientist", &texts::kModelNames[6]}};
    return list;
}

std::vector<std::string> modelGameFiles(const std::string& name, ModelKind kind) {
    switch (kind) {
        case ModelKind::Weapon:
            // modelBackupFiles walks this list, so entry i there is the copy of entry i here.
            // Changing the order changes both.
            return {"models\\v_" + name + ".mdl", "models\\v_" + name + "_r.mdl",
                    "models\\w_" + name + ".mdl", "models\\p_" + name + ".mdl"};
        case ModelKind::Player:
            // The name is both folder and file name: vip gives models\player\vip\vip.mdl.
            return {"models\\player\\" + name + "\\" + name + ".mdl"};
        case ModelKind::Hostage:
            return {"models\\" + name + ".mdl"};
    }
    // Reached only when kind holds a number outside the three enumerators, for example after a
    // cast. The backup list is then empty as well.
    return {};
}

std::vector<std::string> modelBackupFiles(const std::string& name, ModelKind kind) {
    // A backup copy is the game file's own name in the backup folder.
    std::vector<std::string> copies;
    for (const std::string& file : modelGameFiles(name, kind)) {
        // Keeps what follows the last backslash: models\player\vip\vip.mdl becomes backup\vip.mdl.
        // With no backslash, rfind would give npos, and npos + 1 wraps to 0, which keeps the whole
        // name.
        copies.push_back(std::string(kBackupFolder) + "\\" + file.substr(file.rfind('\\') + 1));
    }
    return copies;
}

const std::vector<SkinChooser>& skinChoosers() {
    // Title equals the chooser text except where a third field is given.
    static const std::vector<SkinChooser> choosers = [] {
        // Leaves both text pointers null, so shownChooserText and shownTitle fall back to the
        // plain strings.
        auto same = [](const char* text, const char* folder) {
            return SkinCategory{text, text, folder};
        };
        // A position worded by us: it follows the language.
        auto ours = [](const Text& text, const char* folder) {
            // The English wording is stored as the title, and shownCategoryTitle compares against
            // it whatever language is shown. Only the address of the Text is kept, so it must
            // outlive the table.
            return SkinCategory{text.english, text.english, folder, &text, &text};
        };
        using texts::kChooserRows;
        std::vector<SkinChooser> c;
        // The order within a page matters, because categoryAt looks entries up by index. The knife
        // closes this page although its model name is in secondaryModels, so chooser pages and
        // model lists do not match row for row.
        c.push_back(
            {"Primary weapon",
             "PrimaryComboBox",
             {same("M3 Combat Shotgun", "weapons\\m3super"),
              same("XM 1014 Auto Shotgun", "weapons\\xm1014"), same("MP5 Navy SMG", "weapons\\mp5"),
              same("Steyr TMP SMG", "weapons\\tmp"), same("FN P90 SMG", "weapons\\fn_p90"),
              same("Ingram MAC10 SMG", "weapons\\ingram"), same("UMP45 SMG", "weapons\\ump"),
              same("Automat Kalashnikov", "weapons\\ak47"),
              same("Sig SSG552 Commando", "weapons\\sig_sg"),
              same("Colt M4A1 Carbine Rifle", "weapons\\colt"), same("AUG Rifle", "weapons\\aug"),
              same("Scout Sniper Rifle", "weapons\\scout"),
              same("Magnum Sniper Rifle", "weapons\\awp"),
              same("G3/SG-1 Sniper Rifle", "weapons\\g3sg"),
              same("Sig SG-550 Sniper Rifle", "weapons\\sig_sg550"),
              same("FN 249 PARA", "weapons\\fn_para"), ours(texts::kRowKnife, "weapons\\knife")}});
        c.push_back(
            {"Secondary weapon",
             "SecondaryComboBox",
             {same("USP Tactical", "weapons\\usp45"), same("Glock 18", "weapons\\glock"),
              same("Desert Eagle", "weapons\\eagle"), same("Sig Sauer P228", "weapons\\sig_sauer"),
              same("2x Berettas", "weapons\\elite"), same("FN Five-Seven", "weapons\\fiveseven")}});
        // The grenade row is built by hand because its two wordings differ: kChooserRows[0] for
        // the chooser and kChooserRows[8] for the title.
        c.push_back({"Equipment",
                     "EquipmentComboBox",
                     {SkinCategory{kChooserRows[0].english, kChooserRows[8].english,
                                   "equipment\\grenades", &kChooserRows[0], &kChooserRows[8]},
                      same("C4", "equipment\\c4")}});
        // Positions 0, 5 and 10 have an empty folder and are headings. The leading blanks of the
        // plain names end up in the title too, so a stored title matches only if it has kept them.
        c.push_back(
            {"Players",
             "PlayersCombo",
             {ours(kChooserRows[1], ""), same("   Seal Team 6 (DEVGRU)", "players\\urban"),
              ours(texts::kRowGsg9, "players\\gsg"), ours(texts::kRowSas, "players\\sas"),
              ours(texts::kRowGign, "players\\gign"), ours(kChooserRows[2], ""),
              same("   Phoenix Connexion", "players\\terror"),
              same("   L337 Krew", "players\\leet"), same("   Arctic Avengers", "players\\arctic"),
              same("   Gorilla Warface", "players\\gorilla"), ours(kChooserRows[3], ""),
              same("   Vip", "players\\vip"), ours(kChooserRows[4], "players\\hostage")}});
        c.push_back({"Misc",
                     "MiscBox",
                     {ours(kChooserRows[5], "misc\\splash"), ours(kChooserRows[6], "misc\\console"),
                      ours(texts::kRowHuds, "misc\\huds"), ours(kChooserRows[7], "misc\\misc")}});
        return c;
    }();
    return choosers;
}

MessageArg SkinCategory::shownChooserText() const {
    // A declared Text is wrapped in a Message, which leaves the choice of language to whoever
    // renders it. A game name goes in as a plain string.
    return chooserWords ? MessageArg(Message(*chooserWords)) : MessageArg(chooserText);
}

MessageArg SkinCategory::shownTitle() const {
    // Tests titleWords, not chooserWords, since the two can point at different texts, as they do
    // for equipment\grenades.
    return titleWords ? MessageArg(Message(*titleWords)) : MessageArg(title);
}

MessageArg shownCategoryTitle(const std::string& folder, const std::string& title) {
    for (const SkinChooser& chooser : skinChoosers()) {
        for (const SkinCategory& category : chooser.positions) {
            // Folder and title must both match. Without the heading test, an empty folder with a
            // heading's title would match that heading.
            if (!category.isHeading() && category.folder == folder && category.title == title)
                return category.shownTitle();
        }
    }
    // A pair that is not in the table comes back as it was stored, so the caller still has a title
    // to show.
    return title;
}

const SkinChooser* findSkinChooser(const std::string& objectName) {
    // Iterates by reference because the address of the element is returned; the address of a loop
    // copy would dangle.
    for (const SkinChooser& c : skinChoosers())
        if (c.objectName == objectName)
            return &c;
    return nullptr;
}

const SkinCategory* categoryAt(const std::string& chooserObjectName, int position) {
    const SkinChooser* chooser = findSkinChooser(chooserObjectName);
    // The chooser is tested before its positions are read, and a negative position is turned away
    // before the cast to size_t below, where -1 would become a huge index.
    if (!chooser || position < 0 || position >= int(chooser->positions.size()))
        return nullptr;
    const SkinCategory& category = chooser->positions[size_t(position)];
    return category.isHeading() ? nullptr : &category;
}

namespace {

// Empty lines are kept so that line numbers stay true: "a", CR LF, LF, "b" gives "a", "" and "b".
// Empty input gives no lines.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string current;
    bool pending = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            pending = false;
            // Skips the LF of a CR LF pair. Otherwise each such ending would add an empty line and
            // shift the later line numbers.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            current += c;
            pending = true;
        }
    }
    // Keeps a last line that has no line ending, while a file that ends in a line ending gets no
    // extra empty line.
    if (pending)
        lines.push_back(current);
    return lines;
}

// The number a line begins with (after blanks); false when there is none or it does not fit.
bool leadingNumber(const std::string& line, long long& value) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) {
        negative = line[i] == '-';
        ++i;
    }
    // A digit must follow the sign directly, so "- 5" is refused. The cast is needed because
    // isdigit is undefined for negative char values.
    if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i])))
        return false;
    long long v = 0;
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
        v = v * 10 + (line[i] - '0');
        // Stops once v passes 2147483648, the magnitude of the smallest 32-bit value, so v * 10
        // cannot overflow however many digits follow.
        if (v > std::numeric_limits<std::int32_t>::max() + 1LL)
            return false;
    }
    value = negative ? -v : v;
    // 2147483648 gets through the loop with either sign; this test accepts it with a minus and
    // refuses it without. value has been written even when the result is false.
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

// Works on a local CategoryFile and hands it over only after the last check, so a refused file
// leaves out as it was.
bool parseCategoryFile(const std::string& bytes, CategoryFile& out, Message& error) {
    const std::vector<std::string> lines = splitLines(bytes);
    // Reads line lineNo, counted from 1, and accepts values from low to high inclusive. Each of
    // the three refusals has its own message, in which what names the field.
    auto number = [&](size_t lineNo, const Message& what, long long low, long long high,
                      int& value) -> bool {
        if (lineNo > lines.size()) {
            error = Message(texts::kCategoryEnds, {lineNo, what});
            return false;
        }
        long long v = 0;
        // A number that does not fit 32 bits fails here too, so it is reported as not a number
        // rather than as out of range.
        if (!leadingNumber(lines[lineNo - 1], v)) {
            error = Message(texts::kCategoryNotNumber, {lineNo, what});
            return false;
        }
        if (v < low || v > high) {
            error = Message(texts::kCategoryOutOfRange, {lineNo, what, v, low, high});
            return false;
        }
        value = int(v);
        return true;
    };

    CategoryFile file;
    // Pictures and grids beyond these bounds cannot come from a real catalogue and would only
    // make the browser allocate absurd amounts.
    constexpr int kMaxPixels = 4096;
    const auto& field = texts::kCategoryFields;
    // The chain stops at the first failure, so error describes the earliest bad line. It also
    // guarantees that count is at most 40 before the loop below relies on it.
    if (!number(1, Message(field[0]), 0, kSkinsPerSlot, file.count) ||
        !number(2, Message(field[1]), 1, kSlotCount, file.slot) ||
        !number(3, Message(field[2]), 1, kSkinsPerSlot, file.columns) ||
        !number(4, Message(field[3]), 1, kSkinsPerSlot, file.rows) ||
        !number(5, Message(field[4]), 1, kMaxPixels, file.width) ||
        !number(6, Message(field[5]), 1, kMaxPixels, file.height))
        return false;
    // Line 7 is free text and may be missing when no sizes follow.
    for (int k = 1; k <= file.count; ++k) {
        int size = 0;
        if (!number(size_t(7 + k), Message(field[6], {k}), 0,
                    std::numeric_limits<std::int32_t>::max(), size))
            return false;
        file.sizesKb.push_back(size);
    }
    out = std::move(file);
    error = {};
    return true;
}

FolderParts splitCategoryFolder(const std::string& folder) {
    // Cuts at the first backslash, so a further one would stay in the item.
    const size_t cut = folder.find('\\');
    if (cut == std::string::npos)
        return {"", folder};
    return {folder.substr(0, cut), folder.substr(cut + 1)};
}

std::string categoryFilePath(const GamePaths& paths, const std::string& folder) {
    return paths.inProgramDir("data\\" + folder + ".txt");
}

std::string previewPath(const GamePaths& paths, const std::string& folder, int i) {
    return paths.inProgramDir("data\\" + folder + "\\" + std::to_string(i) + ".jpg");
}

std::string serverAddress(const std::string& baseAddress, const std::string& folder, int k) {
    const FolderParts parts = splitCategoryFolder(folder);
    // The item appears twice, as folder and in the file name: weapons\awp with k = 3 gives the
    // base followed by weapons/awp/awp_3.zep.
    return baseAddress + parts.group + "/" + parts.item + "/" + downloadedName(folder, k) + ".zep";
}

std::string downloadedName(const std::string& folder, int k) {
    // The group is dropped, so two folders with the same item would share download names. The
    // items in skinChoosers all differ, and a new one must differ as well.
    return splitCategoryFolder(folder).item + "_" + std::to_string(k);
}

std::string downloadedFolder(const GamePaths& paths) {
    return paths.inProgramDir("data\\downloaded");
}

std::string downloadedArchivePath(const GamePaths& paths, const std::string& folder, int k) {
    return downloadedArchivePathOf(paths, downloadedName(folder, k));
}

std::string downloadedPreviewPath(const GamePaths& paths, const std::string& folder, int k) {
    return downloadedPreviewPathOf(paths, downloadedName(folder, k));
}

// Archive and picture differ only in their extension, so one name finds both.
std::string downloadedArchivePathOf(const GamePaths& paths, const std::string& name) {
    return paths.inProgramDir("data\\downloaded\\" + name + ".zep");
}

std::string downloadedPreviewPathOf(const GamePaths& paths, const std::string& name) {
    return paths.inProgramDir("data\\downloaded\\" + name + ".jpg");
}

}  // namespace zephlin
