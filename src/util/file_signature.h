#pragma once

#include <cstdint>
#include <string>

namespace zephlin {

// What a file held when Zephlin read it, to tell later whether someone else has written it since:
// its size and times (cheap to look at again) and a hash of its bytes (what decides). A file
// whose size and times are unchanged is not read again.
struct FileSignature {
    bool exists = false;  // a regular file (or a link to one) was there
    std::uint64_t size = 0, inode = 0;
    std::int64_t modified = 0, changed = 0;  // nanoseconds
    std::uint64_t hash = 0;                  // of the bytes

    // Whether both saw the same content (the times aside: a file written again with the same
    // bytes counts as unchanged).
    bool sameContent(const FileSignature& other) const {
        return exists == other.exists && size == other.size && hash == other.hash;
    }
};

// The hash of a file's bytes used by signatures.
std::uint64_t contentHash(const std::string& bytes);

// The signature of the file at path. With a previous signature whose size and times still match,
// its hash is taken without reading the file again.
FileSignature signatureOf(const std::string& path, const FileSignature* previous = nullptr);

// The signature of bytes just read from or written to path.
FileSignature signatureOfBytes(const std::string& path, const std::string& bytes);

}  // namespace zephlin
