/*
 * Takes a file's signature and spares the read when an earlier one still fits. signatureOf looks
 * at the file's status first, compares it with the previous signature, and reads and hashes the
 * bytes only when something differs; on Windows it reads them each time. signatureOfBytes combines
 * the same status with a hash of bytes the caller already holds.
 */
#include "util/file_signature.h"

#include <sys/stat.h>

#include <string_view>

#include "util/file_io.h"

namespace zephlin {
namespace {

// Size and times as the file system has them; false when no regular file is there.
bool statOf(const std::string& path, FileSignature& signature) {
#ifdef _WIN32
    // Times only to the second there: the hash decides on its own.
    std::error_code ec;
    const auto p = toPath(path);
    if (!std::filesystem::is_regular_file(p, ec))
        return false;
    signature.size = std::uint64_t(std::filesystem::file_size(p, ec));
    return !ec;
#else
    struct stat st {};
    if (::stat(toPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    signature.size = std::uint64_t(st.st_size);
    signature.inode = std::uint64_t(st.st_ino);
    signature.modified = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    signature.changed = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
#endif
}

}  // namespace

std::uint64_t contentHash(const std::string& bytes) {
    // std::hash promises equal results for equal bytes only within one run of the program.
    return std::uint64_t(std::hash<std::string_view>{}(bytes));
}

FileSignature signatureOf(const std::string& path, const FileSignature* previous) {
    FileSignature signature;
    // The status is taken before the bytes: after a write in between, the older times kept here
    // let the next call notice and read again.
    if (!statOf(path, signature))
        return {};
    signature.exists = true;
#ifndef _WIN32
    // The change time also moves when a program sets the modification time back, so both must
    // match.
    if (previous && previous->exists && previous->size == signature.size &&
        previous->inode == signature.inode && previous->modified == signature.modified &&
        previous->changed == signature.changed) {
        signature.hash = previous->hash;
        return signature;
    }
#else
    (void)previous;
#endif
    std::string bytes;
    if (!readFileBytes(path, bytes))
        return {};
    signature.size = bytes.size();
    signature.hash = contentHash(bytes);
    return signature;
}

FileSignature signatureOfBytes(const std::string& path, const std::string& bytes) {
    FileSignature signature;
    statOf(path, signature);
    signature.exists = true;
    signature.size = bytes.size();
    signature.hash = contentHash(bytes);
    return signature;
}

}  // namespace zephlin
