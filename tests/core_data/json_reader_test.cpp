#include <gtest/gtest.h>

#include <string>

#include "core/data/json_reader.h"

namespace {

rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document doc;
    EXPECT_TRUE(parse_json(text, doc)) << text;
    return doc;
}

TEST(JsonReader, FirstFailureSticksThroughChildReaders) {
    rapidjson::Document doc = parsed(R"({"a":1,"obj":{"b":"x"},"list":[1,2]})");
    class_json_reader in(doc);
    EXPECT_EQ(in.integer("a"), 1);
    class_json_reader obj = in.object("obj");
    EXPECT_EQ(obj.integer("b"), 0); // a text, not a number
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(obj.text("b"), "x"); // later reads still answer, the verdict stays
    EXPECT_FALSE(in.ok());
}

TEST(JsonReader, ReadsOfAbsentOrMistypedValues) {
    rapidjson::Document doc =
        parsed(R"({"i":2147483648,"big":-9223372036854775808,"t":"12","neg":"-7","bad":"1x","b":true,"arr":[5]})");
    struct read_case {
        const char* name;
        std::function<bool(class_json_reader&)> read; // true when the value read is the expected one
        bool ok;
    };
    const read_case cases[] = {
        {"int beyond 32 bits", [](class_json_reader& r) { return r.integer("i") == 0; }, false},
        {"int64 minimum", [](class_json_reader& r) { return r.int64("big") == INT64_MIN; }, true},
        {"int64 as text", [](class_json_reader& r) { return r.int64_text("t") == 12; }, true},
        {"negative int64 as text", [](class_json_reader& r) { return r.int64_text("neg") == -7; }, true},
        {"text with trailing garbage", [](class_json_reader& r) { return r.int64_text("bad") == 0; }, false},
        {"boolean", [](class_json_reader& r) { return r.boolean("b"); }, true},
        {"optional missing", [](class_json_reader& r) { return r.integer_or("none", 9) == 9; }, true},
        {"optional mistyped", [](class_json_reader& r) { return r.integer_or("t", 9) == 0; }, false},
        {"text or", [](class_json_reader& r) { return r.text_or("none", "d") == "d"; }, true},
        {"element", [](class_json_reader& r) { return r.array("arr").at(0).as_integer() == 5; }, true},
        {"element out of range", [](class_json_reader& r) { return r.array("arr").at(1).as_integer() == 0; }, false},
        {"object that is an array", [](class_json_reader& r) { return !r.object("arr").is_object(); }, false},
        {"has never fails", [](class_json_reader& r) { return !r.has("none") && r.has("i"); }, true},
    };
    for (const read_case& c : cases) {
        class_json_reader in(doc);
        EXPECT_TRUE(c.read(in)) << c.name;
        EXPECT_EQ(in.ok(), c.ok) << c.name;
    }
}

TEST(JsonReader, IfReadsGiveOnlyPresentValuesOfTheirTypeAndNeverFail) {
    rapidjson::Document doc =
        parsed(R"({"i":7,"big":2147483648,"d":1.0,"t":"x","g":"-12","bad":"1x","n":null,"o":{"k":1},"a":[1]})");
    class_json_reader in(doc);
    EXPECT_EQ(in.integer_if("i"), 7);
    for (const char* key : {"big", "d", "t", "n", "none", "o"}) EXPECT_EQ(in.integer_if(key), std::nullopt) << key;
    EXPECT_EQ(in.int64_text_if("g"), -12);
    for (const char* key : {"bad", "i", "n", "none"}) EXPECT_EQ(in.int64_text_if(key), std::nullopt) << key;
    EXPECT_EQ(in.text_if("t"), "x");
    for (const char* key : {"i", "n", "none", "a"}) EXPECT_EQ(in.text_if(key), std::nullopt) << key;
    ASSERT_TRUE(in.object_if("o"));
    EXPECT_EQ(in.object_if("o")->integer_if("k"), 1);
    EXPECT_FALSE(in.object_if("a"));
    EXPECT_FALSE(in.object_if("n"));
    ASSERT_TRUE(in.array_if("a"));
    EXPECT_EQ(in.array_if("a")->size(), 1u);
    EXPECT_FALSE(in.array_if("o"));
    EXPECT_TRUE(in.holds("t"));
    EXPECT_FALSE(in.holds("n")); // null is no value
    EXPECT_FALSE(in.holds("none"));
    EXPECT_TRUE(in.ok());
    rapidjson::Document list = parsed("[1]");
    EXPECT_EQ(class_json_reader(list).integer_if("x"), std::nullopt);
}

TEST(JsonReader, ReadingMembersOfANonObjectFails) {
    rapidjson::Document doc = parsed("[1]");
    class_json_reader in(doc);
    EXPECT_EQ(in.text("x"), "");
    EXPECT_FALSE(in.ok());
}

TEST(JsonReader, DeepNestingParsesWithoutRecursion) {
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    rapidjson::Document doc;
    EXPECT_TRUE(parse_json(deep, doc));
    EXPECT_FALSE(parse_json(std::string(1000, '['), doc));
}

} // namespace
