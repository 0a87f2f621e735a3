#include "support/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>

#include "util/file_io.h"

namespace fs = std::filesystem;

namespace zephlin::test {

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        m_path = fs::temp_directory_path() / ("zephlin-test-" + std::to_string(rd()));
        if (fs::create_directory(m_path))
            break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave read-only entries behind; make them removable first.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(m_path, ec);
}

std::string TempDir::dirText() const {
    return fromPath(m_path) + static_cast<char>(fs::path::preferred_separator);
}

// Paths come back with the native separator, as the program writes them, whichever the test
// wrote; in UTF-8, as the program keeps them.
std::string TempDir::file(const std::string& relative) const {
    return fromPath((m_path / toPath(relative)).make_preferred());
}

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
    const fs::path p = (m_path / toPath(relative)).make_preferred();
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return fromPath(p);
}

std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(m_path / toPath(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool makeLink(LinkKind kind, const fs::path& target, const fs::path& link) {
    std::error_code ec;
    if (kind == LinkKind::Symbolic)
        fs::create_symlink(target, link, ec);
    else
        fs::create_hard_link(target, link, ec);
#ifdef _WIN32
    return !ec && fs::exists(fs::symlink_status(link, ec));
#else
    if (ec)  // every Linux file system a test runs on makes both
        throw fs::filesystem_error("cannot make a link", target, link, ec);
    return true;
#endif
}

}  // namespace zephlin::test
