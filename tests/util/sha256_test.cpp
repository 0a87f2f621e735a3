/*
 * Checks SHA-256 digests in lower-case hex, both from a single call and from an object fed piece
 * by piece.
 */
#include "util/sha256.h"

#include <gtest/gtest.h>

namespace zephlin {
namespace {

// Digests published with the standard, and a long input fed in uneven pieces.
TEST(Sha256, GivesThePublishedDigests) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    const std::string million(1000000, 'a');
    EXPECT_EQ(sha256Hex(million),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    Sha256 pieces;
    // The position advances by the old step before the step changes, so pieces of 1, 8, 57 and 400
    // bytes follow without gaps. The step stays within 1 to 997, so the loop always advances, and
    // substr shortens the last piece.
    for (std::size_t at = 0, step = 1; at < million.size(); at += step, step = step * 7 % 997 + 1)
        pieces.add(std::string_view(million).substr(at, step));
    EXPECT_EQ(pieces.hex(), sha256Hex(million));
}

}  // namespace
}  // namespace zephlin
