#include "support/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>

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
    return m_path.string() + static_cast<char>(fs::path::preferred_separator);
}

std::string TempDir::file(const std::string& relative) const {
    return (m_path / relative).string();
}

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
    const fs::path p = m_path / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}

std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(m_path / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace zephlin::test
