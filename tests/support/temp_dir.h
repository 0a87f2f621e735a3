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

// The links a test can put in a folder: a symbolic link, or a second name of the same file (the
// link that Windows lets every user make).
enum class LinkKind { Symbolic, Hard };

// Makes a link of that kind at `link` to the file `target`; false where this system cannot (a
// symbolic link on Windows without the privilege, or under Wine). Tests of what the program does
// with such a link skip then, saying so (kNoLink).
bool makeLink(LinkKind kind, const std::filesystem::path& target,
              const std::filesystem::path& link);
inline constexpr const char* kNoLink = "this system cannot make that kind of link";

}  // namespace zephlin::test
