// The lobby line the client sends, in literal bytes, and the reader of the service's reply and relay: a relay is
// read as it came (its texts are bounded only where they are shown); a member that is missing or of another type
// reads as its default.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/channel/ws_messages.h"
#include "core/channel/ws_readers.h"
#include "core/data/json_reader.h"

namespace {

// Checks a lobby line on the wire in both directions: the writer's output is compared with literal
// JSON, and replies are parsed, read and compared member by member. The reader returns a code, a
// text, an optional chat line and the names of mistyped members. A missing or null member gives
// its default and is not named, while one of the wrong type gives its default and is named. The
// tests are tables of such inputs, and most checks print the input on failure.
rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document doc;
    // An ASSERT would not compile here, since it returns without a value; a failed parse is
    // recorded and the document is still returned.
    EXPECT_TRUE(parse_json(text, doc)) << text;
    return doc;
}

// The member text goes in raw behind user id 7, so it has to be one or more complete name and
// value pairs, already escaped as JSON.
std::string chat_with(const std::string& member) {
    return R"({"cmd":"flobbychat","rescode":0,"chat":{"userid":7,)" + member + "}}";
}

} // namespace

TEST(LobbyLineWire, TheSentLineIsCmdTypeAndChatInThatOrder) {
    // The expected words are spelled as their nine UTF-8 bytes, three for each character, so the
    // check does not depend on how this source is encoded.
    EXPECT_EQ(
        write_ws_chat_line("flobbychat", "大家好"),
        "{\"cmd\":\"flobbychat\",\"type\":\"friend\",\"chat\":{\"msg\":\"\xE5\xA4\xA7\xE5\xAE\xB6\xE5\xA5\xBD\"}}");
    // Quotes, backslashes and control characters stay inside the text.
    EXPECT_EQ(write_ws_chat_line("flobbychat", "a\"}\\\n"),
              R"({"cmd":"flobbychat","type":"friend","chat":{"msg":"a\"}\\\n"}})");
}

TEST(LobbyRelayReader, ReadsWhatTheRowsShowWithTheirDefaults) {
    struct Case {
        std::string relay;
        int userid, faceid, uright, pay;
        std::string nick, msg;
    };
    // The later cases show that nothing is cut or repaired while reading: 5000 letters, a NUL
    // written as an escape, a broken UTF-8 pair and a character missing its last byte come through
    // unchanged. The expected NUL text needs its length of 3, or it would end after the first
    // letter.
    const Case cases[] = {
        {R"({"cmd":"flobbychat","rescode":0,"resmsg":"","chat":{"userid":20002,"faceid":4,"uright":16777216,"pay":1,"nick":"富翁","msg":"三缺一"}})",
         20002,
         4,
         0x1000000,
         1,
         "富翁",
         "三缺一"},
        {R"({"chat":{"userid":0,"msg":"今晚八点停服"}})", 0, 0, 0, 0, "", "今晚八点停服"},
        {R"({"chat":{"userid":5,"nick":null,"msg":null}})", 5, 0, 0, 0, "", ""},
        {R"({"chat":{"userid":5}})", 5, 0, 0, 0, "", ""},
        {chat_with(R"("nick":"<b>x</b>","msg":"'; DROP TABLE broadcasts; --")"),
         7,
         0,
         0,
         0,
         "<b>x</b>",
         "'; DROP TABLE broadcasts; --"},
        {chat_with(R"("msg":"第一行\n第二行")"), 7, 0, 0, 0, "", "第一行\n第二行"},
        {R"({"chat":{}})", 0, 0, 0, 0, "", ""},
        {chat_with(R"("msg":")" + std::string(5000, 'a') + "\""), 7, 0, 0, 0, "", std::string(5000, 'a')},
        {R"({"chat":{"userid":-1,"nick":")" + std::string(500, 'n') + R"(","msg":"x"}})",
         -1,
         0,
         0,
         0,
         std::string(500, 'n'),
         "x"},
        {chat_with(R"("msg":"a\u0000b")"), 7, 0, 0, 0, "", std::string("a\0b", 3)},
        {chat_with("\"msg\":\"\xC3\x28\",\"nick\":\"\xE5\xA4\""), 7, 0, 0, 0, "\xE5\xA4", "\xC3\x28"},
    };
    for (const Case& c : cases) {
        rapidjson::Document doc;
        ASSERT_TRUE(parse_json(c.relay, doc)) << c.relay;
        // The reader returns a plain struct, as the last test shows, so this optional is never
        // empty. The member chat is the one that can be missing.
        const std::optional<struct_ws_lobby_chat> read = read_ws_lobby_chat(doc);
        ASSERT_TRUE(read->chat) << c.relay;
        // Holds also for the cases without a rescode, since its default is 0.
        EXPECT_EQ(read->rescode, 0);
        // Covers the null nickname and words too: null counts as missing, not as mistyped.
        EXPECT_TRUE(read->mistyped.empty()) << c.relay;
        EXPECT_EQ(read->chat->userid, c.userid) << c.relay;
        EXPECT_EQ(read->chat->faceid, c.faceid) << c.relay;
        EXPECT_EQ(read->chat->uright, c.uright) << c.relay;
        EXPECT_EQ(read->chat->pay, c.pay) << c.relay;
        EXPECT_EQ(read->chat->nick, c.nick) << c.relay;
        EXPECT_EQ(read->chat->msg, c.msg) << c.relay;
    }
}

TEST(LobbyRelayReader, ARefusalCarriesItsTextAndNoLine) {
    struct Case {
        std::string reply;
        int rescode;
        std::string resmsg;
    } const cases[] = {
        {R"({"cmd":"flobbychat","rescode":1,"resmsg":"内容不能为空"})", 1, "内容不能为空"},
        {R"({"cmd":"flobbychat","rescode":2})", 2, ""},
        {R"({"cmd":"flobbychat","rescode":-3,"resmsg":null})", -3, ""},
    };
    for (const Case& c : cases) {
        // The parsed document is a temporary and gone after this statement, so the result has to
        // own its texts.
        std::optional<struct_ws_lobby_chat> read = read_ws_lobby_chat(parsed(c.reply));
        EXPECT_EQ(read->rescode, c.rescode);
        EXPECT_EQ(read->resmsg, c.resmsg);
        EXPECT_FALSE(read->chat);
    }
}

// A chat that is no object yields no line and is named as a whole. Inside an object a bad member
// costs only itself: the line is still read, with the default in that place. The user id
// 4294967296 is 2 to the power of 32, too large for an int, and is treated as mistyped.
TEST(LobbyRelayReader, MistypedMembersReadAsTheirDefaultsAndAreNamed) {
    struct Case {
        std::string relay;
        int rescode;
        bool line;
        int userid, faceid;
        std::string msg;
        ws_mistyped mistyped;
    } const cases[] = {
        {R"({"cmd":"flobbychat","rescode":"1","chat":{"userid":1}})", 0, true, 1, 0, "", {"rescode"}},
        {R"({"rescode":0.5,"resmsg":5})", 0, false, 0, 0, "", {"rescode", "resmsg"}},
        {R"({"chat":"x"})", 0, false, 0, 0, "", {"chat"}},
        {R"({"chat":[1]})", 0, false, 0, 0, "", {"chat"}},
        {R"({"chat":null})", 0, false, 0, 0, "", {}},
        {R"({"chat":{"userid":"1","msg":"x"}})", 0, true, 0, 0, "x", {"chat.userid"}},
        {R"({"chat":{"userid":4294967296,"faceid":"2","msg":["x"]}})",
         0,
         true,
         0,
         0,
         "",
         {"chat.userid", "chat.faceid", "chat.msg"}},
        {R"({"chat":{"userid":1,"nick":{"a":1},"uright":null,"pay":true}})",
         0,
         true,
         1,
         0,
         "",
         {"chat.pay", "chat.nick"}},
    };
    for (const Case& c : cases) {
        const struct_ws_lobby_chat read = read_ws_lobby_chat(parsed(c.relay));
        EXPECT_EQ(read.rescode, c.rescode) << c.relay;
        // Fatal, because the checks below look into the line when the case expects one.
        ASSERT_EQ(read.chat.has_value(), c.line) << c.relay;
        if (c.line) {
            EXPECT_EQ(read.chat->userid, c.userid) << c.relay;
            EXPECT_EQ(read.chat->faceid, c.faceid) << c.relay;
            EXPECT_EQ(read.chat->msg, c.msg) << c.relay;
        }
        // The names come in the reader's order and not in the document's: the last case has nick
        // before pay but expects pay first. Its null uright is not named.
        EXPECT_EQ(read.mistyped, c.mistyped) << c.relay;
    }
}
