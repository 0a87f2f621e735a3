#pragma once

#include <filesystem>
#include <string>

namespace zephlin::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The folder as text with a trailing separator, the way the game directory is kept.
    std::string dirText() const;
    std::string file(const std::string& relative) const;
    // Writes bytes to a file below the folder (creating folders), returns its path.
    std::string write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

  private:
    std::filesystem::path m_path;
};

}  // namespace zephlin::test
