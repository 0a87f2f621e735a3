#include "util/file_io.h"

#include <cerrno>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace zephlin {

fs::path toPath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string fromPath(const fs::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

const std::string& separator() {
    static const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
    return sep;
}

std::string nativeRelative(const std::string& backslashed) {
    std::string out = backslashed;
    for (char& c : out) {
        if (c == '\\' || c == '/')
            c = separator()[0];
    }
    return out;
}

static std::string reasonOf(int err) {
    return err ? std::string(std::strerror(err)) : std::string("unknown error");
}

bool readFileBytes(const std::string& path, std::string& bytes, std::string* error) {
    std::error_code ec;
    const fs::path p = toPath(path);
    if (fs::is_directory(p, ec)) {
        if (error)
            *error = "it is a folder, not a file";
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        if (error)
            *error = reasonOf(errno);
        return false;
    }
    std::string data;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) data.append(chunk, size_t(in.gcount()));
    if (in.bad()) {
        if (error)
            *error = "the file could not be read to its end";
        return false;
    }
    bytes = std::move(data);
    return true;
}

namespace {

// Writes bytes to a new file and makes sure they reached the disk before it is closed.
bool writeDurably(const fs::path& file, const std::string& bytes, std::string* error) {
#ifdef _WIN32
    FILE* out = _wfopen(file.c_str(), L"wb");
#else
    FILE* out = std::fopen(file.c_str(), "wb");
#endif
    if (!out) {
        if (error)
            *error = reasonOf(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = std::fflush(out) == 0 && ok;
#ifdef _WIN32
    ok = _commit(_fileno(out)) == 0 && ok;
#else
    ok = fsync(fileno(out)) == 0 && ok;
#endif
    const int writeErrno = errno;
    ok = std::fclose(out) == 0 && ok;
    if (!ok && error)
        *error = "the disk refused the data (" + reasonOf(writeErrno) + ")";
    return ok;
}

}  // namespace

bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    std::error_code ec;
    fs::path target = toPath(path);
    // A linked file is written through its link: the link stays and its target changes.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    if (fs::is_directory(target, ec)) {
        if (error)
            *error = "a folder of that name is in the way";
        return false;
    }
    const bool replacing = fs::exists(target, ec);
    if (replacing &&
        (fs::status(target, ec).permissions() & fs::perms::owner_write) == fs::perms::none) {
        if (error)
            *error = "the file is read-only";
        return false;
    }
    static unsigned counter = 0;
    fs::path temp = target;
    temp += ".zeptmp" + std::to_string(std::random_device{}() % 100000) + "-" +
            std::to_string(++counter);
    if (!writeDurably(temp, bytes, error)) {
        fs::remove(temp, ec);
        return false;
    }
    // Keep the permissions of the file we replace.
    if (replacing) {
        const auto perms = fs::status(target, ec).permissions();
        if (!ec)
            fs::permissions(temp, perms, ec);
    }
    fs::rename(temp, target, ec);
    if (ec) {
        if (error)
            *error = ec.message();
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

std::string saveFailedMessage(const std::string& path, const std::string& reason) {
    return "Could not save \"" + path + "\": " + reason + ".\nThe file was left as it was.";
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(toPath(path), ec);
}

}  // namespace zephlin
