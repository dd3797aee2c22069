#include <gtest/gtest.h>

#include <climits>

#include "core/tools/class_tools.h"

namespace {

TEST(input_checks, tell_letters_and_digits_from_the_rest) {
    struct row {
        std::string text;
        bool special, simple, phone;
    };
    const row rows[] = {
        {"", false, true, false},
        {"abcXYZ019", false, true, false},
        {"\xe4\xb8\xad\xe6\x96\x87"
         "ab",
         false,
         false,
         false}, // Chinese then letters: allowed, but not simple
        {"ab cd", true, false, false},
        {"a_b", true, false, false},
        {"a\tb", true, false, false},
        {std::string("a\0b", 3), true, false, false},
        {"\x7f", true, false, false},
        {"1380013800", false, true, false},   // ten digits
        {"1380013800a", false, true, false},  // ten digits and a letter
        {"13800138000", false, true, true},   // eleven digits
        {"138001380001", false, true, false}, // twelve
        {"1380013800 ", true, false, false},
        {"\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xef\xbc\x94"
         "567",
         false,
         false,
         false}, // full-width digits
    };
    for (const row& r : rows) {
        EXPECT_EQ(class_tools::have_special_characters(r.text), r.special) << r.text;
        EXPECT_EQ(class_tools::is_simple_characters(r.text), r.simple) << r.text;
        EXPECT_EQ(class_tools::is_phone_characters(r.text), r.phone) << r.text;
    }
}

TEST(string_replace_key, replaces_every_occurrence_once) {
    struct row {
        const char* text;
        const char* key;
        const char* value;
        const char* out;
    };
    const row rows[] = {
        {"a{X}b{X}", "{X}", "1", "a1b1"},
        {"{X}", "{X}", "{X}{X}", "{X}{X}"}, // the inserted value is not scanned again
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaaa", "aa", "b", "bb"},
        {"abc", "", "z", "abc"}, // an empty key replaces nothing (and does not loop)
        {"", "a", "b", ""},
        {"abc", "abcd", "z", "abc"},
        {"x=1&x=2", "x", "", "=1&=2"},
    };
    for (const row& r : rows) EXPECT_EQ(class_tools::string_replace_key(r.text, r.key, r.value), r.out) << r.text;
}

TEST(gold_text, short_form_counts_whole_ten_thousands) {
    struct row {
        long long v;
        const char* out;
    };
    const row rows[] = {
        {0, "0"},
        {99999, "99999"},
        {100000, "10W"},
        {999999, "99W"},
        {123456789, "12345W"},
        {-500000, "-500000"},
        {LLONG_MIN, "-9223372036854775808"},
        {LLONG_MAX, "922337203685477W"},
    };
    for (const row& r : rows) EXPECT_EQ(class_tools::convert_gold_tostring(r.v), r.out) << r.v;
}

TEST(gold_text, display_form_uses_wan_and_yi_in_single_precision) {
    struct row {
        long long v;
        const char* out;
    };
    const row rows[] = {
        {99999, "99999"},
        {-500000, "-500000"},
        {0, "0"},
        {100000, "10.0\xe4\xb8\x87"},
        {128000, "12.8\xe4\xb8\x87"},
        {999999, "100.0\xe4\xb8\x87"},
        {1000000, "100\xe4\xb8\x87"},
        {1225000, "122\xe4\xb8\x87"}, // 122.5 rounds to even
        {15000000, "1500\xe4\xb8\x87"},
        {99999999, "10000\xe4\xb8\x87"}, // 99999999 becomes the float 100000000
        {100000000, "1.0\xe4\xba\xbf"},
        {123456789, "1.2\xe4\xba\xbf"},
        {5000000000, "50.0\xe4\xba\xbf"},
        {LLONG_MIN, "-9223372036854775808"},
    };
    for (const row& r : rows) EXPECT_EQ(class_tools::convert_gold_tostring2(r.v), r.out) << r.v;
}

// U+1F600 as four bytes, and as the surrogates D83D DE00 written as two three-byte sequences.
const std::string kEmoji = "\xf0\x9f\x98\x80";
const std::string kEmojiSurrogates = "\xed\xa0\xbd\xed\xb8\x80";

TEST(emoji_surrogates, android_form_splits_supplementary_code_points) {
    struct row {
        const char* what;
        std::string in, out;
    };
    const row rows[] = {
        {"emoji between letters", "a" + kEmoji + "b", "a" + kEmojiSurrogates + "b"},
        {"U+10000", "\xf0\x90\x80\x80", "\xed\xa0\x80\xed\xb0\x80"},
        {"U+EFFFF", "\xf3\xaf\xbf\xbf", "\xed\xad\xbf\xed\xbf\xbf"},
        {"U+F0000 stays", "\xf3\xb0\x80\x80", "\xf3\xb0\x80\x80"},
        {"over-long four-byte form stays", "\xf0\x80\x80\xa0", "\xf0\x80\x80\xa0"},
        {"Chinese stays", "\xe4\xb8\xad", "\xe4\xb8\xad"},
        {"bad bytes are copied", "\xff\x80z\xf0\x9f", "\xff\x80z\xf0\x9f"},
    };
    for (const row& r : rows) EXPECT_EQ(class_tools::check_emoji_android(r.in), r.out) << r.what;
}

TEST(emoji_surrogates, ios_form_joins_surrogate_pairs) {
    struct row {
        const char* what;
        std::string in, out;
    };
    const row rows[] = {
        {"pair between letters", "a" + kEmojiSurrogates + "b", "a" + kEmoji + "b"},
        {"pair at the end", kEmojiSurrogates, kEmoji},
        {"lone high surrogate at the end stays", "a\xed\xa0\xbd", "a\xed\xa0\xbd"},
        {"high surrogate and a letter: the letter alone", "\xed\xa0\xbdx", "x"},
        {"low before high: the second alone", "\xed\xb8\x80\xed\xa0\xbd", "\xed\xa0\xbd"},
        {"surrogate before a bad byte stays", "\xed\xa0\xbd\xff", "\xed\xa0\xbd\xff"},
        {"plain text stays",
         "\xe4\xb8\xad"
         "abc" +
             kEmoji,
         "\xe4\xb8\xad"
         "abc" +
             kEmoji},
        {"cut sequence at the end is copied", "ab\xe4\xb8", "ab\xe4\xb8"},
    };
    for (const row& r : rows) EXPECT_EQ(class_tools::check_emoji_ios(r.in), r.out) << r.what;
}

TEST(emoji_surrogates, embedded_nul_is_copied_like_any_byte) {
    const std::string in = std::string("a\0", 2) + kEmoji;
    EXPECT_EQ(class_tools::check_emoji_android(in), std::string("a\0", 2) + kEmojiSurrogates);
    EXPECT_EQ(class_tools::check_emoji_ios(class_tools::check_emoji_android(in)), in);
}

} // namespace
