// Signed API addresses. The expected URLs and signatures were computed once with an independent script
// (Python hashlib and urllib) from the fixed key below, and are pasted here as literals.
#include <gtest/gtest.h>

#include "core/data/global_data.h"
#include "core/data/signed_url.h"
#include "data_test_support.h"

namespace {

class SignedUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        use_test_deployment();
        data.load_addresses();
        data.user_data.user_id = 12345;
        data.user_data.account = "guest_01";
        data.user_data.nickname_gbk = "\xd5\xc5\xc8\xfd"; // 张三 in GBK
        data.user_data.password = "pw";
        data.user_data.password_md5 = "e10adc3949ba59abbe56e057f20f883e";
    }
    class_global_data data;
};

struct signed_case {
    const char* path;
    std::map<std::string, std::string> params;
    const char* method;
    const char* version;
    const char* expected;
};

TEST_F(SignedUrlTest, MakeUrlSignsLikeTheServerExpects) {
    const signed_case cases[] = {
        {"/game/notice?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}",
         {},
         "GET",
         "v2",
         "https://api2.example.test/v2/game/notice?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP"
         "&app_key=7-839&_signature=D02D304F08896367258424007251A7B2"},
        {"/login/uploadhead?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}",
         {{"pthread", "1"}},
         "GET",
         "v2",
         "https://api2.example.test/v2/login/uploadhead?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP"
         "&numid=12345&pthread=1&app_key=7-839&_signature=B1C8DD6BEE97D5B3B81266C0E677F2A4"},
        // No '?': the whole template is the signed path and the parameters follow it with '&', in key order.
        {"/pay/plain",
         {{"b", "2"}, {"a", "1"}},
         "GET",
         "v2",
         "https://api2.example.test/v2/pay/plain&a=1&b=2&app_key=7-839&_signature=268A447391B93B31901AB88128C5E85F"},
        // The placeholder's value wins in the signed map; the caller's value still travels.
        {"/game/notice?{VERSION}",
         {{"version", "999"}},
         "GET",
         "v2",
         "https://api2.example.test/v2/game/notice?version=101&version=999&app_key=7-839"
         "&_signature=69D36E18A01B01E6E9D52A2600E88E46"},
        // Two "password=" pairs; the digest is the one signed.
        {"/market/page?{USERID}&{PASSWORD}&{PASSWORDMD5}",
         {},
         "GET",
         "v2",
         "https://api2.example.test/v2/market/page?numid=12345&password=pw"
         "&password=e10adc3949ba59abbe56e057f20f883e&app_key=7-839&_signature=036A7352825539581C8C848D1B0F1FDE"},
        {"/pay/getUserBodyGold?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}&{ACCOUNTS}",
         {},
         "GET",
         "v2",
         "https://api2.example.test/v2/pay/getUserBodyGold?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP"
         "&numid=12345&userid=guest_01&app_key=7-839&_signature=C650F670745135506856E27B7954418E"},
        // An unknown version has no base.
        {"/game/notice?{AREAID}",
         {},
         "GET",
         "v3",
         "v3/game/notice?areaid=1&app_key=7-839&_signature=C9BD84CF2E3E70C339E1E2578630C17B"},
        {"/pay/appstore?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}",
         {{"orderid", "A1"}, {"receipt", "x%2By"}},
         "POST",
         "v2",
         "https://api2.example.test/v2/pay/appstore?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP"
         "&orderid=A1&receipt=x%2By&app_key=7-839&_signature=2E010B0068FFE55546954FE02CBC775C"},
        // {GETCNF} on a signed URL, the GBK nickname URL-encoded, the v1 base.
        {"/login/cnf?{GETCNF}&{NICKNAME}",
         {},
         "GET",
         "v1",
         "https://api1.example.test/v1/login/cnf?getCnf=1&nickname=%D5%C5%C8%FD&app_key=7-839"
         "&_signature=7DE4B2417ED988009C2FC21C6A9BE329"},
    };
    for (const signed_case& c : cases) {
        EXPECT_EQ(data.make_url(c.path, c.params, c.method, c.version), c.expected) << c.path << " " << c.version;
    }
}

TEST_F(SignedUrlTest, ShortFormIsGetOnV2WithoutParameters) {
    EXPECT_EQ(data.make_url("/game/notice?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}", "POST"),
              "https://api2.example.test/v2/game/notice?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP"
              "&app_key=7-839&_signature=D02D304F08896367258424007251A7B2");
}

TEST_F(SignedUrlTest, AccountIsEncodedInUrlAndSignature) {
    data.user_data.account = "a b&c";
    EXPECT_EQ(data.make_url("/pay/x?{ACCOUNTS}", {}, "GET", "v2"),
              "https://api2.example.test/v2/pay/x?userid=a+b%26c&app_key=7-839"
              "&_signature=ED0BAF355826019AAC25A4571993A37C");
}

TEST_F(SignedUrlTest, ValueHoldingAPlaceholderIsNotExpandedAgain) {
    data.user_data.password = "{USERID}";
    EXPECT_EQ(data.make_url("/m?{PASSWORD}", {}, "GET", "v2"),
              "https://api2.example.test/v2/m?password={USERID}&app_key=7-839"
              "&_signature=9F1E842D613E8A2F765808DC74B1EFE0");
}

TEST(UrlSignature, TextIsVersionPathMethodKeyThenKeysAndValues) {
    EXPECT_EQ(url_signature("v2", "/game/notice", "GET", kTestSigningKey, {{"kindid", "207"}, {"areaid", "1"}}),
              "3CEE0F52DEA332F5E4DFE8E49AD3A0AD");
}

TEST_F(SignedUrlTest, MakeUrl2ExpandsUnsignedAndLeavesGetCnf) {
    EXPECT_EQ(data.make_url2(data.config_url_template),
              "http://config.example.test/mobile/config.php?kindid=207&areaid=1&channel=1&version=101&keyword=WLQP");
    EXPECT_EQ(data.make_url2("http://h/p?{USERID}&{ACCOUNTS}&{NICKNAME}&{PASSWORD}&{PASSWORDMD5}&{GETCNF}&x=1"),
              "http://h/p?numid=12345&userid=guest_01&nickname=%D5%C5%C8%FD&password=pw"
              "&password=e10adc3949ba59abbe56e057f20f883e&{GETCNF}&x=1");
    EXPECT_EQ(data.make_url2("{KINDID}{KINDID}"), "kindid=207kindid=207");
}

} // namespace
