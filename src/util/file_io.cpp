#include "util/file_io.h"

#include <cerrno>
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
        if (c == '\\' || c == '/') c = separator()[0];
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
        if (error) *error = "it is a folder, not a file";
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        if (error) *error = reasonOf(errno);
        return false;
    }
    std::string data;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) data.append(chunk, size_t(in.gcount()));
    if (in.bad()) {
        if (error) *error = "the file could not be read to its end";
        return false;
    }
    bytes = std::move(data);
    return true;
}

bool writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    const fs::path target = toPath(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        if (error) *error = "a folder of that name is in the way";
        return false;
    }
    if (fs::exists(target, ec) &&
        (fs::status(target, ec).permissions() & fs::perms::owner_write) == fs::perms::none) {
        if (error) *error = "the file is read-only";
        return false;
    }
    std::random_device rd;
    fs::path temp = target;
    temp += ".zeptmp" + std::to_string(rd() % 100000);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            if (error) *error = reasonOf(errno);
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            if (error) *error = "the disk refused the data (" + reasonOf(errno) + ")";
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    // Keep the permissions of the file we replace.
    if (fs::exists(target, ec)) {
        const auto perms = fs::status(target, ec).permissions();
        if (!ec) fs::permissions(temp, perms, ec);
    }
    fs::rename(temp, target, ec);
    if (ec) {
        if (error) *error = ec.message();
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(toPath(path), ec);
}

}  // namespace zephlin
