/*
 * Pins the text codings to fixed tables: MD5, base64, URL escapes and UTF-8, with the odd inputs
 * next to the ordinary ones. Where a function writes into a caller's buffer, the buffer is first
 * filled with a marker value, so a missing terminator or a byte too many becomes visible. Round
 * trips complement the tables by covering byte values that these do not list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/tools/class_tools.h"

namespace {

TEST(md5, matches_the_rfc_1321_test_suite) {
    struct row {
        const char* text;
        const char* digest;
    };
    const row rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const row& r : rows) EXPECT_EQ(class_tools::md5(r.text), r.digest) << r.text;
}

TEST(md5, digests_the_text_up_to_its_first_nul) {
    // The explicit length 7 keeps the NUL inside the string. The expected digest is that of "abc".
    EXPECT_EQ(class_tools::md5(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(md5, pieces_cut_across_block_boundaries_give_the_same_digest) {
    const std::string million(1000000, 'a');
    // MD5 works on blocks of 64 bytes, and its padding needs a marker byte and an 8-byte length,
    // so 55 bytes still fit into one block and 56 do not. The sizes sit on both sides of these
    // limits.
    for (std::size_t piece : {1u, 55u, 56u, 63u, 64u, 65u, 4096u}) {
        CMD5 md5;
        for (std::size_t at = 0; at < million.size(); at += piece) {
            // The last piece may be shorter: with pieces of 4096, 576 bytes remain.
            md5.update(million.data() + at, std::min(piece, million.size() - at));
        }
        md5.final();
        char hex[33];
        // 32 digits and the terminator fill the array. With the 'x' filling, a forgotten
        // terminator cannot pass by luck.
        std::memset(hex, 'x', sizeof hex);
        md5.hex_digest(hex);
        EXPECT_STREQ(hex, "7707d6ae4e027c70eea2a935c2296f21") << piece;
    }
}

TEST(base64, encodes_with_padding) {
    struct row {
        std::string data;
        const char* text;
    };
    const row rows[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA=="},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
        {"\xe4\xb8\xad", "5Lit"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(class_tools::base64_encode(r.data.data(), static_cast<unsigned>(r.data.size())), r.text);
    }
}

TEST(base64, decodes_complete_groups_and_a_final_partial_one) {
    struct row {
        const char* text;
        std::string data;
    };
    // Each character carries six bits. "YQ" holds 12, which give one byte, and the four left over
    // are dropped. "YW Jj" stops at the space with the same 12 bits and gives "a".
    const row rows[] = {
        {"YWJj", "abc"},
        {"YWI=", "ab"},
        {"YWI", "ab"},
        {"YQ==", "a"},
        {"YQ", "a"},
        {"Y", ""}, // one character carries no whole byte
        {"", ""},
        {"YWJj=YWJj", "abc"}, // stops at the first '='
        {"YW Jj", "a"},       // and at any character outside the alphabet
        {"YW\nJj", "a"},
        {"AP/+", std::string("\x00\xff\xfe", 3)},
        {"=YWJj", ""},
    };
    for (const row& r : rows) EXPECT_EQ(class_tools::base64_decode(r.text), r.data) << r.text;
}

TEST(base64, every_byte_value_survives_the_round_trip) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // The lengths leave remainders of 0, 1 and 2 when divided by three, so each form of padding
    // occurs.
    for (std::size_t n : {0u, 1u, 2u, 3u, 255u, 256u}) {
        std::string data = all.substr(0, n);
        EXPECT_EQ(class_tools::base64_decode(class_tools::base64_encode(data.data(), static_cast<unsigned>(n))), data);
    }
}

TEST(url_encode, keeps_the_unreserved_set_and_escapes_the_rest) {
    struct row {
        std::string in;
        const char* out;
    };
    // A space becomes a plus sign, so a real plus has to be escaped to stay distinguishable.
    const row rows[] = {
        {"", ""},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},
        {"\xe4\xb8\xad", "%E4%B8%AD"},
        {"-_.!~*'()", "-_.!~*'()"},
        {"AZaz09", "AZaz09"},
        {"a/b?c=d&e#f%", "a%2Fb%3Fc%3Dd%26e%23f%25"},
        {"\x01\x7f\x80\xff", "%01%7F%80%FF"},
        {std::string("ab\0cd", 5), "ab"}, // the text ends at its first NUL
    };
    for (const row& r : rows) EXPECT_EQ(UrlEncodeString(r.in), r.out) << r.in;
    EXPECT_EQ(class_tools::UrlEncodeString("a b"), "a+b");
}

TEST(url_encode, never_writes_past_the_buffer_nor_splits_an_escape) {
    struct row {
        unsigned size;
        const char* out;
    };
    // The size includes the terminator. Size 5 holds "a%E4" and its NUL; with size 4 the
    // three-character escape no longer fits, so it is left out whole.
    const row rows[] = {{1, ""}, {3, "a"}, {4, "a"}, {5, "a%E4"}, {7, "a%E4"}, {8, "a%E4%B8"}, {11, "a%E4%B8%AD"}};
    for (const row& r : rows) {
        std::vector<char> out(r.size + 1, '#'); // one guard byte beyond the given size
        unsigned n = UrlEncode("a\xe4\xb8\xad", out.data(), r.size);
        EXPECT_STREQ(out.data(), r.out) << r.size;
        EXPECT_EQ(n, std::strlen(r.out));
        EXPECT_EQ(out[r.size], '#') << r.size;
    }
    char untouched = '#';
    // With size 0 not even a terminator is written.
    EXPECT_EQ(UrlEncode("abc", &untouched, 0), 0u);
    EXPECT_EQ(untouched, '#');
}

TEST(url_decode, turns_escapes_back_into_bytes) {
    struct row {
        const char* in;
        std::string out;
    };
    // A percent sign without two hex digits becomes a question mark, and reading goes on at the
    // next character: "%%41" gives "?" and then "A".
    const row rows[] = {
        {"a+b", "a b"},
        {"%41%4a%4A", "AJJ"},
        {"%E4%B8%AD", "\xe4\xb8\xad"},
        {"%4", "?4"}, // one hex digit at the end
        {"%", "?"},
        {"%zz", "?zz"},
        {"%%41", "?A"},
        {"%4g", "?4g"},
        {"100%", "100?"},
        {"%00x", std::string("\0x", 2)},
        {"", ""},
    };
    for (const row& r : rows) {
        // Decoding does not lengthen the text, so the input length plus a terminator is enough.
        std::vector<char> out(std::strlen(r.in) + 1, '#');
        int n = UrlDecode(r.in, out.data());
        // The returned length is used because "%00" puts a NUL inside the result.
        EXPECT_EQ(std::string(out.data(), static_cast<std::size_t>(n)), r.out) << r.in;
        EXPECT_EQ(out[static_cast<std::size_t>(n)], '\0');
        EXPECT_EQ(UrlDecodeString(r.in), r.out) << r.in;
    }
}

TEST(url_codec, decoding_undoes_encoding) {
    std::string all;
    // Starts at 1, since encoding ends at the first NUL.
    for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(UrlDecodeString(UrlEncodeString(all)), all);
}

TEST(utf8_codec, reads_sequences_of_one_to_six_bytes) {
    struct row {
        const char* bytes;
        int length;
        unsigned code;
    };
    // The lead byte gives the length and the top bits, and each following byte adds six: E4 B8 AD
    // is 4, 0x38 and 0x2D, together 0x4E2D.
    const row rows[] = {
        {"A", 1, 0x41},
        {"\xc3\xa9", 2, 0xe9},
        {"\xe4\xb8\xad", 3, 0x4e2d},
        {"\xf0\x9f\x98\x80", 4, 0x1f600},
        {"\xf8\x88\x80\x80\x80", 5, 0x200000},
        {"\xfc\x84\x80\x80\x80\x80", 6, 0x4000000},
        {"\xfd\xbf\xbf\xbf\xbf\xbf", 6, 0x7fffffff},
        {"\xc0\xaf", 2, 0x2f}, // over-long forms are read as they are
        {"", 1, 0},
    };
    for (const row& r : rows) {
        // The start value matches no row, so a call that leaves the code unset fails, even where 0
        // is expected.
        unsigned code = 0xdeadbeef;
        EXPECT_EQ(UTF8_To_UCS4(reinterpret_cast<const unsigned char*>(r.bytes), code), r.length) << r.bytes;
        EXPECT_EQ(code, r.code) << r.bytes;
    }
}

TEST(utf8_codec, refuses_what_does_not_start_a_sequence) {
    // Refused are lone continuation bytes, FE and FF, and sequences cut short. In the latter the
    // string's own NUL stands where a continuation byte should be.
    for (const char* bad : {"\x80", "\xbf", "\xfe", "\xff", "\xe4\xb8", "\xe4\x41\x80", "\xc3", "\xf0\x9f\x98"}) {
        unsigned code = 0;
        EXPECT_EQ(UTF8_To_UCS4(reinterpret_cast<const unsigned char*>(bad), code), 0) << bad;
    }
}

TEST(utf8_codec, writes_the_shortest_sequence) {
    struct row {
        unsigned code;
        std::vector<unsigned char> bytes;
    };
    // The rows are the first and last code of each length, such as 0x7FF with two bytes and 0x800
    // with three. Codes above 0x7FFFFFFF give length 0.
    const row rows[] = {
        {0x00, {0x00}},
        {0x7f, {0x7f}},
        {0x80, {0xc2, 0x80}},
        {0x7ff, {0xdf, 0xbf}},
        {0x800, {0xe0, 0xa0, 0x80}},
        {0xffff, {0xef, 0xbf, 0xbf}},
        {0x10000, {0xf0, 0x90, 0x80, 0x80}},
        {0x1fffff, {0xf7, 0xbf, 0xbf, 0xbf}},
        {0x200000, {0xf8, 0x88, 0x80, 0x80, 0x80}},
        {0x3ffffff, {0xfb, 0xbf, 0xbf, 0xbf, 0xbf}},
        {0x4000000, {0xfc, 0x84, 0x80, 0x80, 0x80, 0x80}},
        {0x7fffffff, {0xfd, 0xbf, 0xbf, 0xbf, 0xbf, 0xbf}},
        {0x80000000, {}},
        {0xffffffff, {}},
    };
    for (const row& r : rows) {
        unsigned char out[8] = {0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa, 0xaa};
        // With a null buffer the call only reports the length, which must agree with the writing
        // call below.
        EXPECT_EQ(UCS4_To_UTF8(r.code, nullptr), static_cast<int>(r.bytes.size())) << r.code;
        ASSERT_EQ(UCS4_To_UTF8(r.code, out), static_cast<int>(r.bytes.size())) << r.code;
        EXPECT_EQ(std::vector<unsigned char>(out, out + r.bytes.size()), r.bytes) << r.code;
        // The byte after the sequence still holds its filling, so no terminator is added.
        EXPECT_EQ(out[r.bytes.size()], 0xaa) << r.code;
    }
}

} // namespace
