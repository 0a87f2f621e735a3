#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zephlin {

// SHA-256 (FIPS 180-4), for naming file contents: two files with the same digest are taken to be
// the same bytes.
class Sha256 {
  public:
    Sha256();
    void add(std::string_view bytes);
    // The digest of everything added, as 64 lowercase hexadecimal digits. Ends the hashing.
    std::string hex();

  private:
    void block(const unsigned char* data);

    std::array<std::uint32_t, 8> m_state;
    std::array<unsigned char, 64> m_buffer{};
    std::size_t m_buffered = 0;
    std::uint64_t m_length = 0;  // bytes added
};

std::string sha256Hex(std::string_view bytes);
// The digest of a file's bytes; empty when it cannot be read.
std::string fileDigest(const std::string& path);

}  // namespace zephlin
