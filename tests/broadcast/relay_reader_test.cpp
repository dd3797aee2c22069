// The lobby line the client sends, in literal bytes, and the checked reader of the service's reply and relay:
// every case that does not read changes nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/channel/ws_messages.h"
#include "core/channel/ws_readers.h"
#include "core/data/json_reader.h"

namespace {

rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document doc;
    EXPECT_TRUE(parse_json(text, doc)) << text;
    return doc;
}

std::string chat_with(const std::string& member) {
    return R"({"cmd":"flobbychat","rescode":0,"chat":{"userid":7,)" + member + "}}";
}

} // namespace

TEST(LobbyLineWire, TheSentLineIsCmdTypeAndChatInThatOrder) {
    EXPECT_EQ(write_ws_chat_line("flobbychat", "大家好"),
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
    const Case cases[] = {
        {R"({"cmd":"flobbychat","rescode":0,"resmsg":"","chat":{"userid":20002,"faceid":4,"uright":16777216,"pay":1,"nick":"富翁","msg":"三缺一"}})",
         20002, 4, 0x1000000, 1, "富翁", "三缺一"},
        {R"({"chat":{"userid":0,"msg":"今晚八点停服"}})", 0, 0, 0, 0, "", "今晚八点停服"},
        {R"({"chat":{"userid":5,"nick":null,"msg":null}})", 5, 0, 0, 0, "", ""},
        {R"({"chat":{"userid":5}})", 5, 0, 0, 0, "", ""},
        {chat_with(R"("nick":"<b>x</b>","msg":"'; DROP TABLE broadcasts; --")"), 7, 0, 0, 0, "<b>x</b>",
         "'; DROP TABLE broadcasts; --"},
        {chat_with(R"("msg":"第一行\n第二行")"), 7, 0, 0, 0, "", "第一行\n第二行"},
        {chat_with(R"("msg":")" + std::string(kMaxBroadcastTextBytes, 'a') + "\""), 7, 0, 0, 0, "",
         std::string(kMaxBroadcastTextBytes, 'a')},
    };
    for (const Case& c : cases) {
        std::optional<struct_ws_lobby_chat> read = read_ws_lobby_chat(parsed(c.relay));
        ASSERT_TRUE(read && read->chat) << c.relay;
        EXPECT_EQ(read->rescode, 0);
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
        std::optional<struct_ws_lobby_chat> read = read_ws_lobby_chat(parsed(c.reply));
        ASSERT_TRUE(read) << c.reply;
        EXPECT_EQ(read->rescode, c.rescode);
        EXPECT_EQ(read->resmsg, c.resmsg);
        EXPECT_FALSE(read->chat);
    }
}

TEST(LobbyRelayReader, MalformedHostileAndOverlongRelaysDoNotRead) {
    const std::string too_long_text(kMaxBroadcastTextBytes + 1, 'a');
    const std::string too_long_nick(kMaxBroadcastNickBytes + 1, 'n');
    const std::string refused[] = {
        R"({"cmd":"flobbychat","rescode":"0","chat":{"userid":1}})",
        R"({"rescode":0.5,"chat":{"userid":1}})",
        R"({"resmsg":5})",
        R"({"chat":"x"})",
        R"({"chat":[1]})",
        R"({"chat":{"msg":"no speaker"}})",
        R"({"chat":{"userid":"1","msg":"x"}})",
        R"({"chat":{"userid":1.5,"msg":"x"}})",
        R"({"chat":{"userid":4294967296,"msg":"x"}})",
        R"({"chat":{"userid":-1,"msg":"x"}})",
        R"({"chat":{"userid":1,"msg":3}})",
        R"({"chat":{"userid":1,"msg":["x"]}})",
        R"({"chat":{"userid":1,"nick":{"a":1}}})",
        R"({"chat":{"userid":1,"faceid":"2"}})",
        R"({"chat":{"userid":1,"uright":null}})",
        chat_with(R"("msg":")" + too_long_text + "\""),
        chat_with(R"("nick":")" + too_long_nick + "\""),
        chat_with(R"("msg":"a\u0000b")"),
        chat_with("\"msg\":\"\xC3\x28\""),          // a lead byte without its continuation
        chat_with("\"nick\":\"\xE5\xA4\""),         // cut in the middle of a character
        chat_with("\"msg\":\"\xF8\x88\x80\x80\x80\""),  // five bytes: no character
    };
    for (const std::string& relay : refused) {
        rapidjson::Document doc;
        if (!parse_json(relay, doc)) continue;  // a syntax error never reaches the reader
        EXPECT_FALSE(read_ws_lobby_chat(doc)) << relay;
    }
}
