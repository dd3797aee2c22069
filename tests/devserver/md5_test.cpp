/*
 * Checks the two MD5 hex functions against known digests. One test runs a table of inputs through
 * the lower-case function, and the other checks the upper-case one on a single input.
 */
#include "devserver/common/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Md5Case {
    // Held as std::string so that a row can be built as a run of one letter. Padding adds at least
    // 9 bytes: 55 + 9 = 64 still fills one block, 56 needs a second, and 119 and 120 repeat that
    // edge one block later.
    std::string input;
    const char* hex;
};

// RFC 1321's test suite, then lengths around the 56- and 64-byte block edges, then UTF-8.
const Md5Case kCases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
    {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
    {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
    {"123456", "e10adc3949ba59abbe56e057f20f883e"},
    {"望岚棋牌", "b7174e683edd38c67ada937566abed12"},
};

TEST(Md5, MatchesKnownDigests) {
    for (const Md5Case& c : kCases) {
        // A failure prints the length, which is what tells the runs of 'a' apart.
        EXPECT_EQ(devserver::md5_hex_lower(c.input), c.hex) << "input of " << c.input.size() << " bytes";
    }
}

TEST(Md5, UpperCaseHexIsTheSameDigest) {
    EXPECT_EQ(devserver::md5_hex_upper("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

} // namespace
