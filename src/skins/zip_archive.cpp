/*
 * Installs a ZIP archive in two phases, one that only looks and one that writes. planInstall
 * checks the archive against the limits and gives each usable entry a place, a size and any folder
 * link it lies behind. Before the second phase the answers must be in the plan: replace on
 * entries, agreed on links. runInstall unpacks the wanted files into a staging area, syncs them,
 * tells the journal, and only then makes folders and renames files into place. Trouble with the
 * archive refuses the whole run; trouble with one target usually costs just that entry.
 */
#include "skins/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include "skins/skins_texts.h"
#include "util/file_io.h"
#include "util/file_texts.h"
#include "util/numbers.h"
#include "util/sha256.h"

namespace fs = std::filesystem;

namespace zephlin {

namespace {

// Discarding closes the archive without writing to it, which suits archives opened only for
// reading.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// A backslash counts as well, so both "maps/" and "maps\" are folders.
bool isFolderEntry(const std::string& name) {
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

// Unix file type bits as ZIP tools store them in the upper half of the external attributes.
bool isSymlinkEntry(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // Attributes that cannot be read count as "no link".
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0)
        return false;
    // The mask keeps the file type and drops the permissions: mode 0120777 gives 0120000, a
    // symbolic link, while 0100644 gives 0100000, a regular file. The bits have this meaning only
    // when the entry says it was made on Unix.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000;
}

// systemErrno matters only for the open, read and seek codes, and must have been saved right after
// the failed call.
Message openFailure(int code, int systemErrno) {
    switch (code) {
        case ZIP_ER_NOENT:
            return Message(texts::kReasonNoFile);
        case ZIP_ER_NOZIP:
            return Message(texts::kReasonNotZip);
        case ZIP_ER_INCONS:
            return Message(texts::kReasonDamaged);
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
            return Message(texts::kReasonUnreadable, {systemReason(systemErrno)});
        case ZIP_ER_MEMORY:
            return Message(texts::kReasonNoMemory);
        default: {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            // Copied into a string because the text libzip returns belongs to the error object,
            // which is released on the next line.
            std::string text = zip_error_strerror(&error);
            zip_error_fini(&error);
            return Message(texts::kReasonSystem, {text});
        }
    }
}

// The error belongs to the archive or the open entry, so it is read here but not released.
Message entryFailure(zip_error_t* error) {
    switch (zip_error_code_zip(error)) {
        case ZIP_ER_CRC:
        case ZIP_ER_INCONS:
        case ZIP_ER_COMPRESSED_DATA:
            return Message(texts::kReasonDataDamaged);
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return Message(texts::kReasonPassword);
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP:
            return Message(texts::kReasonPacking);
        default:
            return Message(texts::kReasonSystem, {std::string(zip_error_strerror(error))});
    }
}

std::string entryName(zip_t* archive, zip_uint64_t index) {
    // libzip owns the returned name, hence the copy; a missing name becomes an empty string.
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    return name ? std::string(name) : std::string();
}

// Reads an entry to its end, handing each chunk to sink; false with a reason on a read error.
template <typename Sink>
bool readEntry(zip_t* archive, zip_uint64_t index, Sink&& sink, Message& reason) {
    Entry entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        reason = entryFailure(zip_get_error(archive));
        return false;
    }
    char chunk[65536];
    for (;;) {
        // libzip compares the checksum when it reaches the end, so damage may show only after
        // every chunk has gone to the sink. What the sink took counts only once this function
        // returns true.
        const zip_int64_t got = zip_fread(entry.get(), chunk, sizeof chunk);
        if (got < 0) {
            reason = entryFailure(zip_file_get_error(entry.get()));
            return false;
        }
        if (got == 0)
            return true;
        if (!sink(chunk, size_t(got)))
            return false;  // the sink says why
    }
}

}  // namespace

namespace {

// Below a megabyte in whole kilobytes rounded up, so that a size over a limit never reads as the
// limit itself.
Message sizeText(std::uint64_t bytes) {
    if (bytes >= (std::uint64_t(1) << 20))
        return byteSize(bytes);
    // Adding 1023 rounds up: 1024 bytes give 1 and 1025 bytes give 2.
    return Message(texts::kKilobytes, {std::to_string((bytes + 1023) / 1024)});
}

std::string withThousands(std::uint64_t n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5, giving 1,234,567.
        if (i && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// Reads from the highest byte down, so the bytes 34 12 give 0x1234. At most four bytes fit the
// result, and the caller checks that they lie inside b.
std::uint32_t le(const std::string& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// libzip refuses an archive that repeats a name without saying which; the central directory does.
std::string repeatedEntryName(const std::string& archivePath) {
    std::ifstream in(toPath(archivePath), std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    const std::streamoff size = in.tellg();
    // The closing record has 22 bytes and may be followed by a comment of up to 65,535, so it must
    // begin within the last 65,557 bytes.
    const std::streamoff tail = std::min<std::streamoff>(size, 65557);
    std::string end(size_t(tail), '\0');
    in.seekg(size - tail);
    in.read(end.data(), tail);
    // Searched from the back because the record stands at the end of the archive, followed only by
    // its comment.
    const size_t eocd = end.rfind(std::string("PK\x05\x06", 4));
    if (eocd == std::string::npos || eocd + 22 > end.size())
        return {};
    const std::uint32_t cdSize = le(end, eocd + 12, 4), cdOffset = le(end, eocd + 16, 4);
    // Checked before the directory's stated size is allocated, as a damaged record can state up to
    // 4 GB.
    if (std::streamoff(cdOffset) + std::streamoff(cdSize) > size)
        return {};
    std::string cd(cdSize, '\0');
    in.seekg(cdOffset);
    in.read(cd.data(), cdSize);
    std::set<std::string> seen;
    // Each directory record is 46 fixed bytes followed by name, extra field and comment. A step is
    // therefore at least 46 bytes, and the loop ends at the first thing that is not a record.
    for (size_t at = 0; at + 46 <= cd.size() && cd.compare(at, 4, "PK\x01\x02", 4) == 0;) {
        const size_t nameLen = le(cd, at + 28, 2), extra = le(cd, at + 30, 2),
                     comment = le(cd, at + 32, 2);
        if (at + 46 + nameLen > cd.size())
            break;
        std::string name = cd.substr(at + 46, nameLen);
        // Names are compared byte by byte as stored, so "a.bmp" and "A.bmp" are two names here.
        // When no repeat is found, the empty result sends planInstall to the general reason.
        if (!seen.insert(name).second)
            return name;
        at += 46 + nameLen + extra + comment;
    }
    return {};
}

Message twice(const std::string& name) {
    return Message(texts::kReasonTwice, {name});
}

// The first limit on names that the stored name breaks; empty when none.
Message nameOverLimit(const std::string& name, const ArchiveLimits& limits) {
    if (name.size() > limits.maxName)
        return Message(texts::kReasonLongName, {name.substr(0, 60), withThousands(limits.maxName)});
    size_t start = 0;
    // Both slashes separate parts. "models/x" gives lengths 6 and 1, then start becomes 9, past
    // the size of 8, and the loop ends. The comparison with <= lets a name that ends in a slash
    // finish on an empty part, which breaks no limit.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (end - start > limits.maxNamePart)
            return Message(texts::kReasonLongPart,
                           {name.substr(0, 60), withThousands(limits.maxNamePart)});
        start = end + 1;
    }
    return {};
}

// Called only once the total is over the allowance, which is the smaller of two limits. If the
// fixed total is not the one broken, the ratio must be.
Message overSize(std::uint64_t bytes, const InstallPlan& plan, const ArchiveLimits& limits) {
    if (bytes > limits.maxTotalBytes)
        return Message(texts::kReasonTooBig, {sizeText(bytes), sizeText(limits.maxTotalBytes)});
    return Message(texts::kReasonTooPacked,
                   {sizeText(bytes), limits.maxRatio, sizeText(plan.archiveSize)});
}

Message installFailed(const std::string& archivePath, const Message& reason) {
    return Message(texts::kInstallFailed, {archivePath, reason});
}

// Finds the folder links below dest that lead outside it, for the folder of each entry.
class LinkFinder {
  public:
    LinkFinder(const fs::path& dest, std::vector<LinkedFolder>& links)
        : m_dest(dest), m_links(links) {
        std::error_code ec;
        // The game folder is resolved too, so that one reached through a link of its own is not
        // taken for a place outside itself.
        m_canonicalDest = fs::weakly_canonical(dest, ec);
    }

    // The index of the link that place's folder lies behind, or -1.
    int linkOf(const fs::path& place) {
        // Goes from the top folder down, so the outermost link that leads outside is the one
        // reported. Only the parent of place is walked; its last part is not looked at.
        fs::path walked;
        for (const auto& part : place.parent_path()) {
            walked /= part;
            const std::string key = fromPath(walked);
            // Folders shared by many entries are looked up on disk once, and a link gets a single
            // number however many entries lie behind it.
            if (const auto known = m_seen.find(key); known != m_seen.end()) {
                if (known->second >= 0)
                    return known->second;
                continue;
            }
            std::error_code ec;
            const auto status = fs::symlink_status(m_dest / walked, ec);
            int index = -1;
            if (fs::is_symlink(status)) {
                const fs::path resolved = fs::weakly_canonical(m_dest / walked, ec);
                const fs::path inside = resolved.lexically_relative(m_canonicalDest);
                // With the game in /game, a link to /game/pack gives "pack" and stays inside,
                // while one to /other gives "../other" and counts as outside. An empty result
                // means no relative path exists, as between two drives.
                if (!ec && (inside.empty() || *inside.begin() == "..")) {
                    index = int(m_links.size());
                    // Links are only ever appended, so an index handed out earlier keeps its
                    // meaning. Agreement starts as false and has to be given.
                    m_links.push_back({key, fromPath(resolved), false});
                }
            }
            m_seen[key] = index;
            if (index >= 0)
                return index;
            if (!fs::exists(status))
                break;  // nothing below a missing folder is a link yet
        }
        return -1;
    }

  private:
    fs::path m_dest, m_canonicalDest;
    std::vector<LinkedFolder>& m_links;
    std::map<std::string, int> m_seen;
};

// The nearest folder of path (itself included) that exists, following links.
fs::path existingFolder(fs::path path) {
    // Folders still to be made have no disk to ask about, so the search climbs to one that exists,
    // at the latest the root.
    std::error_code ec;
    while (!fs::is_directory(path, ec) && path.has_relative_path()) path = path.parent_path();
    return path;
}

// Why the files of the entries that `counts` picks do not fit: the first disk they land on that
// would keep less than the plan's margin free; empty when they fit.
template <typename Counts>
Message spaceShortage(const InstallPlan& plan, Counts&& counts) {
    const fs::path dest = toPath(plan.destDir);
    // Bytes per disk, with a folder on each to name and measure it by.
    std::map<unsigned long long, std::pair<fs::path, std::uint64_t>> perDisk;
    for (const PlannedEntry& entry : plan.entries) {
        if (entry.folder || !counts(entry))
            continue;
        const fs::path landsIn = existingFolder((dest / toPath(entry.place)).parent_path());
        // try_emplace keeps the first folder seen on a disk and adds to its sum afterwards: files
        // of 3 MB and 2 MB on one disk count as 5 MB. An entry whose device is not known is left
        // out.
        if (const auto device = deviceOf(landsIn))
            perDisk.try_emplace(*device, landsIn, 0).first->second.second += entry.size;
    }
    for (const auto& [device, disk] : perDisk) {
        const auto& [folder, bytes] = disk;
        std::error_code ec;
        const fs::space_info space = fs::space(folder, ec);
        // Files about to be replaced are not subtracted, because they stay until the new copies
        // are complete. With 100 MB available, 60 MB of files and a margin of 50 MB are refused,
        // since they need 110 MB.
        if (!ec && space.available < bytes + plan.spaceMargin)
            return Message(texts::kReasonNoSpaceOn, {fromPath(folder), sizeText(space.available),
                                                     sizeText(bytes), sizeText(plan.spaceMargin)});
    }
    return {};
}

}  // namespace

// Writes nothing to disk. A reason against the archive as a whole ends the plan with an error,
// while a single unusable entry is listed as unsafe or skipped and planning goes on.
InstallPlan planInstall(const std::string& archivePath, const std::string& destDir,
                        const ArchiveLimits& limits) {
    InstallPlan plan;
    plan.archivePath = archivePath;
    plan.destDir = destDir;
    // The entries are dropped along with setting the error, so a failed plan has nothing left to
    // unpack.
    const auto fail = [&](const Message& reason) {
        plan.error = installFailed(archivePath, reason);
        plan.entries.clear();
        return plan;
    };

    std::error_code ec;
    const fs::path dest = toPath(destDir);
    if (destDir.empty() || !fs::is_directory(dest, ec))
        return fail(Message(texts::kReasonNoGameFolder, {destDir}));
    const fs::path archiveFile = toPath(archivePath);
    if (fs::is_regular_file(archiveFile, ec)) {
        // Kept in the plan because the ratio limit further down is measured against it.
        plan.archiveSize = fs::file_size(archiveFile, ec);
        if (!ec && plan.archiveSize == 0)
            return fail(Message(texts::kReasonEmptyArchive));
    }

    int code = 0;
    // Cleared first and saved right after the opening, so that the reason shown is neither a
    // leftover nor the errno of a later call.
    errno = 0;
    // libzip takes the name as UTF-8 on every platform.
    Archive archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    const int openErrno = errno;
    if (!archive) {
        if (code == ZIP_ER_EXISTS) {
            const std::string name = repeatedEntryName(archivePath);
            if (!name.empty())
                return fail(twice(name));
        }
        return fail(openFailure(code, openErrno));
    }

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // A negative count is refused as well and shown as 0.
    if (count < 0 || std::uint64_t(count) > limits.maxEntries)
        return fail(Message(texts::kReasonTooMany,
                            {withThousands(std::uint64_t(std::max<zip_int64_t>(count, 0))),
                             withThousands(limits.maxEntries)}));
    // Holds places rather than stored names, so two different spellings that lead to the same file
    // are refused too. Folder entries are not put in and may repeat.
    std::set<std::string> places;
    LinkFinder links(dest, plan.links);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        const std::string name = entryName(archive.get(), index);
        const Message tooLong = nameOverLimit(name, limits);
        if (!tooLong.empty())
            return fail(tooLong);
        zip_stat_t st;
        zip_stat_init(&st);
        // Stays 0 when the archive states no size; runInstall then stops at the entry's first
        // byte, as it is more than stated.
        std::uint64_t size = 0;
        if (zip_stat_index(archive.get(), index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            size = st.size;
        const auto place = entryPlace(name);
        // Entries without a usable place and symbolic links are only listed; they add nothing to
        // the total size and are never unpacked.
        if (!place || isSymlinkEntry(archive.get(), index)) {
            plan.unsafe.push_back(name);
            continue;
        }
        const bool folder = isFolderEntry(name);
        if (!folder && place->empty()) {
            plan.skipped.push_back(Message(texts::kReasonNamesFolder, {name}));
            continue;
        }
        if (!folder && !places.insert(*place).second)
            return fail(twice(name));
        plan.totalSize += size;
        PlannedEntry entry;
        entry.index = index;
        entry.name = name;
        entry.place = *place;
        entry.size = size;
        entry.folder = folder;
        // For a folder entry the added "." makes the folder itself the parent, so that it is
        // examined too: "maps" becomes "maps/." with the parent "maps".
        if (!place->empty())
            entry.link = links.linkOf(folder ? toPath(*place) / "." : toPath(*place));
        if (!folder) {
            std::error_code statusEc;
            // A folder in the way is no file to ask about: it fails when its turn comes.
            const auto status = fs::symlink_status(dest / toPath(*place), statusEc);
            // The status is that of the name itself, so a link counts as an existing file even if
            // what it points to is missing.
            entry.exists = fs::exists(status) && !fs::is_directory(status);
        }
        plan.entries.push_back(std::move(entry));
    }

    // An archive of 2,000 bytes and a ratio of 100 would allow 200,000 bytes, or the fixed total
    // if that is smaller. runInstall holds the bytes really unpacked against the same figure.
    plan.allowedBytes = std::min(limits.maxTotalBytes, plan.archiveSize * limits.maxRatio);
    if (plan.totalSize > plan.allowedBytes)
        return fail(overSize(plan.totalSize, plan, limits));
    // Each disk the files land on keeps the margin free; behind a folder link only once the
    // user has agreed to install there (runInstall).
    plan.spaceMargin = limits.spaceMargin;
    const Message shortage =
        spaceShortage(plan, [](const PlannedEntry& entry) { return entry.link < 0; });
    if (!shortage.empty())
        return fail(shortage);
    return plan;
}

// Every error set here comes before the first rename, which keeps the message's promise that
// nothing was installed. After that point, failures are listed per entry in result.failed.
UnpackResult runInstall(const InstallPlan& plan, const WorkControl& control,
                        InstallJournal* journal) {
    UnpackResult result;
    result.unsafe = plan.unsafe;
    result.skipped = plan.skipped;
    const auto fail = [&](const Message& reason) {
        result.error = installFailed(plan.archivePath, reason);
        return result;
    };
    if (!plan.ok()) {
        result.error = plan.error;
        return result;
    }

    // Counts only what lies behind links the user agreed to; planInstall has already measured the
    // entries without a link.
    const Message shortage = spaceShortage(plan, [&plan](const PlannedEntry& entry) {
        return entry.link >= 0 && plan.links[size_t(entry.link)].agreed && entry.replace;
    });
    if (!shortage.empty())
        return fail(shortage);

    int code = 0;
    errno = 0;
    // The plan names entries by their index, so this has to be the same archive that was planned.
    Archive archive(zip_open(plan.archivePath.c_str(), ZIP_RDONLY, &code));
    const int openErrno = errno;
    if (!archive)
        return fail(openFailure(code, openErrno));

    const fs::path dest = toPath(plan.destDir);
    // Every temporary file of this run lies in here until it is renamed into place; it goes
    // with this function, however it ends (a kill leaves it to the next start's clean-up).
    StagingArea staging(plan.destDir);
    std::vector<fs::path> madeFolders;  // removed again (when empty) if nothing is installed
    const auto makeFolders = [&](const fs::path& folder, std::error_code& ec) {
        std::vector<fs::path> missing;
        for (fs::path p = folder; p != dest && !p.empty() && p != p.parent_path();
             p = p.parent_path()) {
            std::error_code statusEc;
            if (fs::exists(fs::symlink_status(p, statusEc)))
                break;
            missing.push_back(p);
        }
        fs::create_directories(folder, ec);
        std::error_code statusEc;
        // An error does not matter if the folder is there all the same.
        if (ec && fs::is_directory(folder, statusEc))
            ec.clear();
        madeFolders.insert(madeFolders.end(), missing.rbegin(), missing.rend());
    };
    const auto undo = [&](std::vector<std::unique_ptr<AtomicFileWriter>>& writers) {
        writers.clear();  // each removes its temporary file
        for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it) {
            std::error_code ec;
            fs::remove(*it, ec);  // only empty ones go
        }
    };

    // Declared after the staging area and so destroyed before it: the temporary files go first,
    // then the folder that holds them.
    std::vector<std::unique_ptr<AtomicFileWriter>> writers;
    std::vector<const PlannedEntry*> written;
    std::vector<std::pair<std::string, std::string>> digests;  // place, digest of the new bytes
    // Nothing goes into the game folder before every file is unpacked: a run that is killed
    // meanwhile leaves only its staging folder, not even an empty new folder.
    std::vector<const PlannedEntry*> folderEntries;
    const std::size_t total = plan.filesToWrite();
    std::size_t done = 0;
    std::uint64_t produced = 0;
    Message abortReason;

    for (size_t i = 0; i < plan.entries.size(); ++i) {
        const PlannedEntry& entry = plan.entries[i];
        const fs::path target = entry.place.empty() ? dest : dest / toPath(entry.place);
        // Cancelling is looked at between entries, not within one. It ends the unpacking but not
        // the function: files already staged are still put in place below, and the rest are listed
        // as not reached.
        if (control.cancelled()) {
            result.cancelled = true;
            for (size_t j = i; j < plan.entries.size(); ++j)
                result.notReached.push_back(plan.entries[j].name);
            break;
        }
        if (entry.link >= 0 && !plan.links[size_t(entry.link)].agreed) {
            // Not written through a link the user did not agree to.
            result.behindLink.push_back(entry.name);
            continue;
        }
        if (entry.folder) {
            folderEntries.push_back(&entry);  // made with the files, once all are unpacked
            continue;
        }
        if (!entry.replace) {
            result.kept.push_back(entry.name);
            continue;
        }
        // Only a folder in the way settles the matter here; another refusal does not stop the
        // entry at this point.
        const Message refusal = replaceRefusal(fromPath(target));
        if (refusal.is(texts::kReasonFolderInTheWay)) {
            result.failed.push_back(Message(texts::kEntryReason, {entry.name, refusal}));
            continue;
        }
        Message reason;
        const std::string stagingFolder = staging.folderFor(fromPath(target), &reason);
        // An empty path is the sign of failure, and reason then holds the cause.
        if (stagingFolder.empty()) {
            result.failed.push_back(Message(texts::kEntryReason, {entry.name, reason}));
            continue;
        }
        auto writer = std::make_unique<AtomicFileWriter>(fromPath(target), stagingFolder);
        if (!writer->open(&reason)) {
            result.failed.push_back(Message(texts::kEntryReason, {entry.name, reason}));
            continue;
        }
        std::uint64_t entryBytes = 0;
        bool tooMuch = false;
        Sha256 digest;
        const bool read = readEntry(
            archive.get(), entry.index,
            [&](const char* data, size_t size) {
                // Counted before writing, so that a chunk over the limit never reaches the disk.
                // For an entry stated as 70,000 bytes, chunks of 65,536 and 4,464 pass and one
                // more byte ends the run. produced runs on over all entries, entryBytes starts
                // again with each.
                entryBytes += size;
                produced += size;
                if (produced > plan.allowedBytes || entryBytes > entry.size) {
                    tooMuch = true;
                    return false;
                }
                // The digest is of interest to the journal alone, so it is not computed without
                // one.
                if (journal)
                    digest.add(std::string_view(data, size));
                if (!writer->write(data, size)) {
                    reason =
                        Message(texts::kReasonDiskRefused, {systemReason(writer->writeErrno())});
                    return false;
                }
                return true;
            },
            reason);
        // Tested before the read result, because the sink gives no reason when it stops for size.
        if (tooMuch) {
            abortReason = Message(produced > plan.allowedBytes ? texts::kReasonBeyondLimit
                                                               : texts::kReasonMoreThanStated,
                                  {entry.name});
            break;
        }
        // With no write error the fault lies in the archive, and the whole run is refused. With
        // one, the disk turned down this file, and the code below decides.
        if (!read && writer->writeErrno() == 0) {
            abortReason = Message(texts::kReasonEntryFailed, {entry.name, reason});
            break;
        }
        if (read && !writer->close(false, &reason)) {
            // close() has the reason; fall through to the write failure below
        } else if (read) {
            // writers and written grow together, so writers[i] always belongs to written[i]; the
            // loop that renames the files relies on it.
            writers.push_back(std::move(writer));
            written.push_back(&entry);
            if (journal)
                digests.emplace_back(entry.place, digest.hex());
            // Only files that are completely staged move the progress on; failed or kept ones do
            // not.
            control.report(++done, total);
            continue;
        }
        // A full disk would stop the files after this one too, so it ends the run instead of
        // failing one entry.
        if (writer && writer->writeErrno() == ENOSPC) {
            abortReason = Message(texts::kReasonDiskFull);
            break;
        }
        result.failed.push_back(Message(texts::kEntryReason, {entry.name, reason}));
    }
    if (!abortReason.empty()) {
        undo(writers);
        // A fresh result holding only the error, since the lists gathered so far describe a run
        // that did not take place.
        UnpackResult refused;
        refused.error = installFailed(plan.archivePath, abortReason);
        return refused;
    }

    std::vector<const AtomicFileWriter*> batch;
    for (const auto& w : writers) batch.push_back(w.get());
    Message reason;
    // The order matters: the contents are synced first, then the journal learns the digests, and
    // only after that may a file in the game folder change. If either step fails, nothing is
    // renamed. Without any staged file the journal is not called.
    if (!syncTempFiles(batch, &reason) ||
        (journal && !writers.empty() && !journal->beforePublish(digests, reason))) {
        undo(writers);
        UnpackResult refused;
        refused.error = installFailed(plan.archivePath, reason);
        return refused;
    }
    std::vector<std::string> published;
    // Folder entries are made for their own sake, even if no file goes into them, and one that
    // fails does not stop the others.
    for (const PlannedEntry* entry : folderEntries) {
        std::error_code ec;
        makeFolders(entry->place.empty() ? dest : dest / toPath(entry->place), ec);
        if (ec)
            result.failed.push_back(
                Message(texts::kReasonFolderFailed, {entry->name, entry->place, systemReason(ec)}));
        else
            result.folders.push_back(entry->name);
    }
    // From here on a failure is listed and the loop goes on, because files renamed earlier are
    // already in place and are not taken back.
    for (size_t i = 0; i < writers.size(); ++i) {
        std::error_code folderEc;
        makeFolders(writers[i]->target().parent_path(), folderEc);
        if (folderEc) {
            result.failed.push_back(
                Message(texts::kReasonFolderFailed,
                        {written[i]->name, fromPath(toPath(written[i]->place).parent_path()),
                         systemReason(folderEc)}));
            // The staged copy has no folder to go to, so it is given up while the others proceed.
            writers[i]->discard();
            continue;
        }
#ifdef _WIN32
        // A read-only file cannot be renamed over; the user agreed to replace it.
        std::error_code ec;
        if (fs::exists(writers[i]->target(), ec))
            fs::permissions(writers[i]->target(), fs::perms::owner_write, fs::perm_options::add,
                            ec);
#endif
        if (writers[i]->publish(&reason)) {
            result.written.push_back(written[i]->name);
            // Places, not entry names, because the digests given to beforePublish are keyed by
            // place as well.
            published.push_back(written[i]->place);
        } else {
            result.failed.push_back(Message(texts::kEntryReason, {written[i]->name, reason}));
        }
    }
    // Same condition as for beforePublish, so the two calls come as a pair. The list may be
    // shorter than the digests, or empty, when renames failed.
    if (journal && !writers.empty())
        journal->afterPublish(published);
    return result;
}

}  // namespace zephlin
