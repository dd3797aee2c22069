#include <gtest/gtest.h>

#include "core/tools/class_tools.h"

namespace {

struct gbk_pair {
    const char* what;
    std::string gbk;
    std::string utf8;
};

// Literal bytes on both sides; every row converts both ways.
const gbk_pair kPairs[] = {
    {"empty", "", ""},
    {"ASCII", "Abc 123,.!", "Abc 123,.!"},
    {"中文", "\xd6\xd0\xce\xc4", "\xe4\xb8\xad\xe6\x96\x87"},
    {"the app's title", "\xcd\xfb\xe1\xb0\xc6\xe5\xc5\xc6", "\xe6\x9c\x9b\xe5\xb2\x9a\xe6\xa3\x8b\xe7\x89\x8c"},
    {"提示", "\xcc\xe1\xca\xbe", "\xe6\x8f\x90\xe7\xa4\xba"},
    {"full-width comma among text",
     "\xcd\xf8\xc2\xe7\xb3\xac\xca\xb1\xa3\xac\xc7\xeb\xd6\xd8\xca\xd4",
     "\xe7\xbd\x91\xe7\xbb\x9c\xe8\xb6\x85\xe6\x97\xb6\xef\xbc\x8c\xe8\xaf\xb7\xe9\x87\x8d\xe8\xaf\x95"},
    {"full-width digits", "\xa3\xb1\xa3\xb2\xa3\xb3", "\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93"},
    {"GBK extension 丂 (first lead byte 0x81)", "\x81\x40", "\xe4\xb8\x82"},
    {"euro sign of code page 936", "\x80", "\xe2\x82\xac"},
    {"middle dot, em dash", "\xa1\xa4\xa1\xaa", "\xc2\xb7\xe2\x80\x94"},
    {"mixed ASCII and Chinese", "id=\xd6\xd0;", "id=\xe4\xb8\xad;"},
};

TEST(gbk_conversion, converts_both_ways) {
    for (const gbk_pair& p : kPairs) {
        EXPECT_EQ(class_tools::gbk2utf(p.gbk, true), p.utf8) << p.what;
        EXPECT_EQ(class_tools::utf2gbk(p.utf8), p.gbk) << p.what;
    }
}

TEST(gbk_conversion, without_convert_the_text_comes_back_unchanged) {
    const std::string raw("\xd6\xd0\xff\x00z", 5);
    EXPECT_EQ(class_tools::gbk2utf(raw, false), raw);
}

TEST(gbk_conversion, stops_at_the_first_bad_sequence_keeping_what_came_before) {
    struct row {
        const char* what;
        std::string in;
        std::string out;
    };
    const row gbk_rows[] = {
        {"byte 0xFF", "\xd6\xd0\xff\xce\xc4", "\xe4\xb8\xad"},
        {"lead byte without its trail byte at the end", "a\xd6\xd0\xce", "a\xe4\xb8\xad"},
        {"trail byte out of range", "a\xd6\x20", "a"},
        {"NUL ends the text", std::string("\xd6\xd0\x00\xce\xc4", 5), "\xe4\xb8\xad"},
        {"a leading NUL gives nothing", std::string("\x00\xd6\xd0", 3), ""},
    };
    for (const row& r : gbk_rows) EXPECT_EQ(class_tools::gbk2utf(r.in, true), r.out) << r.what;

    const row utf8_rows[] = {
        {"byte 0xFF",
         "a\xff"
         "b",
         "a"},
        {"cut sequence at the end", "\xe4\xb8\xad\xe6\x96", "\xd6\xd0"},
        {"lone continuation byte", "\xe4\xb8\xad\x80z", "\xd6\xd0"},
        {"over-long slash", "a\xc0\xaf", "a"},
        {"an emoji has no GBK form", "ok\xf0\x9f\x98\x80!", "ok"},
        {"UTF-16 surrogate written as UTF-8", "x\xed\xa0\xbd", "x"},
        {"NUL ends the text", std::string("\xe4\xb8\xad\x00z", 5), "\xd6\xd0"},
    };
    for (const row& r : utf8_rows) EXPECT_EQ(class_tools::utf2gbk(r.in), r.out) << r.what;
}

TEST(gbk_conversion, handles_a_megabyte_of_text) {
    std::string gbk, utf8;
    for (int i = 0; i < 400000; ++i) {
        gbk += "\xd6\xd0";
        utf8 += "\xe4\xb8\xad";
    }
    gbk += "\xff"; // the bad byte at the very end still ends the conversion there
    EXPECT_EQ(class_tools::gbk2utf(gbk, true), utf8);
    EXPECT_EQ(class_tools::utf2gbk(utf8), gbk.substr(0, gbk.size() - 1));
}

} // namespace
