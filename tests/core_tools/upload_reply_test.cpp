#include "core/tools/upload_reply.h"

#include <gtest/gtest.h>

namespace {

TEST(upload_reply, the_first_word_is_the_address_or_a_code) {
    struct row {
        const char* word;
        int code;
        const char* text;
    };
    const row rows[] = {
        {"http://127.0.0.1:8080/FACE/207/10001.jpg", 0, "http://127.0.0.1:8080/FACE/207/10001.jpg"},
        {"http:x", 0, "http:x"},
        {"-1:file too large", -1, "\xe4\xb8\x8a\xe4\xbc\xa0\xe5\xa4\xb1\xe8\xb4\xa5"},
        {"403:denied", 403, "\xe4\xb8\x8a\xe4\xbc\xa0\xe5\xa4\xb1\xe8\xb4\xa5"},
        {"nocolon", 4, "\xe4\xb8\x8a\xe4\xbc\xa0\xe5\xa4\xb1\xe8\xb4\xa5"},
        {"", 4, "\xe4\xb8\x8a\xe4\xbc\xa0\xe5\xa4\xb1\xe8\xb4\xa5"},
        {"HTTP://x", 4, "\xe4\xb8\x8a\xe4\xbc\xa0\xe5\xa4\xb1\xe8\xb4\xa5"},    // exactly "http"
        {"https://x/y", 4, "\xe4\xb8\x8a\xe4\xbc\xa0\xe5\xa4\xb1\xe8\xb4\xa5"}, // likewise
        {"error:busy", 4, "\xe4\xb8\x8a\xe4\xbc\xa0\xe5\xa4\xb1\xe8\xb4\xa5"},  // no code: never 0
        {"0:ok", 4, "\xe4\xb8\x8a\xe4\xbc\xa0\xe5\xa4\xb1\xe8\xb4\xa5"},
        {"99999999999:x", 4, "\xe4\xb8\x8a\xe4\xbc\xa0\xe5\xa4\xb1\xe8\xb4\xa5"}, // beyond int
        {"-2147483648:x", -2147483647 - 1, "\xe4\xb8\x8a\xe4\xbc\xa0\xe5\xa4\xb1\xe8\xb4\xa5"},
    };
    for (const row& r : rows) {
        upload_outcome o = read_upload_reply(r.word);
        EXPECT_EQ(o.code, r.code) << r.word;
        EXPECT_EQ(o.text, r.text) << r.word;
    }
}

TEST(upload_reply, reads_the_first_word_within_255_characters) {
    struct row {
        std::string body;
        std::string word;
    };
    const row rows[] = {
        {"http://a/b.jpg", "http://a/b.jpg"},
        {"  \r\n\thttp://a/b.jpg rest of the page", "http://a/b.jpg"},
        {"-1:x\r\n", "-1:x"},
        {"", ""},
        {" \n ", ""},
        {std::string(300, 'a'), std::string(255, 'a')},
        {std::string(1000, ' ') + "x:1", "x:1"},
        {std::string("ab\0cd ef", 8), "ab"},
    };
    for (const row& r : rows) EXPECT_EQ(first_reply_word(r.body), r.word) << r.body;
}

} // namespace
