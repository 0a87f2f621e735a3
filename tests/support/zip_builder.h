#pragma once

#include <string>
#include <vector>

namespace zephlin::test {

// Builds a real ZIP archive with libzip, entry by entry, in the order added. Names are stored
// exactly as given, so a test can make archives that a careful writer never would.
class ZipBuilder {
  public:
    ZipBuilder& file(const std::string& name, const std::string& data);
    // A file stored without compression, so a test can find and damage its bytes.
    ZipBuilder& storedFile(const std::string& name, const std::string& data);
    ZipBuilder& folder(const std::string& name);
    // A Unix symbolic link entry pointing at target.
    ZipBuilder& symlink(const std::string& name, const std::string& target);

    // Writes the archive to path (replacing it); fails the test on a libzip error.
    void write(const std::string& path) const;

  private:
    enum class Kind { File, Stored, Folder, Symlink };
    struct Item {
        Kind kind;
        std::string name;
        std::string data;
    };
    std::vector<Item> m_items;
};

}  // namespace zephlin::test
