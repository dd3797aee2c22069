// The devserver's account routes in-process, with requests signed as the client signs them: the rules a real
// server would hold to (a code serves once, a refusal does not use it up, a forced binding names the owner).
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>

#include "core/data/signed_url.h"
#include "devserver/common/md5.h"
#include "devserver/data/account_store.h"
#include "devserver/data/sms_outbox.h"
#include "devserver/web/api_account_routes.h"

#include "../support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
// Given both to the routes and to build_signed_url; the signatures agree only while the two share
// it.
constexpr const char* kKey = "00112233445566778899aabbccddeeff";
// The two templates differ only in {USERID}; get() picks the one that fits the path.
constexpr const char* kUserQuery = "?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kPlainQuery = "?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}";
constexpr int kPlayer = 10001, kBound = 10002;
constexpr const char* kBoundPhone = "13800000002";
constexpr const char* kFreePhone = "13900000009";

// The default rescode of -1 keeps a reply without a JSON result, such as a 403, apart from
// success, which is 0.
struct reply {
    int status = 0;
    int rescode = -1;
    std::string resmsg;
    rapidjson::Document doc;
    // Only for replies that carry "resdata": rapidjson asserts on a missing member, so check
    // rescode first.
    const rapidjson::Value& data() const { return doc["resdata"]; }
};

// Calls the routes directly, without a socket. get() builds a signed target, answer() runs it and
// unpacks the JSON; the tests then look into the same `store` and `sms` that the routes were
// given, to see what a request really changed.
class AccountRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        // open() and seed() return an error only when they fail, so nullopt is success.
        ASSERT_EQ(store.open(dir / "devserver.db"), std::nullopt);
        // One account without a phone and one with, which gives both sides of each ownership rule.
        // Passwords are seeded in plain text, while requests and replies carry their MD5 digest.
        std::vector<devserver::ScenarioAccount> accounts(2);
        accounts[0] = {.id = kPlayer, .account = "wanglan", .password = "123456", .nickname = "望岚老王"};
        accounts[1] = {
            .id = kBound, .account = "lanlan", .password = "654321", .nickname = "岚岚", .phone = kBoundPhone};
        ASSERT_EQ(store.seed(accounts), std::nullopt);
        devserver::ScenarioVersions versions;
        versions.av = "102";
        devserver::add_account_routes(routes, {store, sms, kKey, versions, dir / "devserver.db", dir / "files", 5});
    }

    std::string target(const std::string& path, const char* query, const std::map<std::string, std::string>& params,
                       int user_id) {
        struct_url_values values{
            .kind_id = 207, .area_id = 1, .channel_id = 1, .keyword = "WLQP", .version = 101, .user_id = user_id};
        // The result is a path beginning with "/v2", with `user_id` as its numid parameter where
        // the template asks for it.
        return build_signed_url(path + query, params, "GET", "v2", values, {kKey, "7-839", "/", "/"});
    }
    reply answer(const std::string& request_target, const std::string& method = "GET") {
        devserver::HttpResponse response = routes.answer({.method = method, .target = request_target});
        reply r;
        r.status = response.status;
        r.doc.Parse(response.body.c_str());
        // A body that does not parse leaves a null document, so the test for an object comes
        // before the member lookup.
        if (r.doc.IsObject() && r.doc.HasMember("rescode")) {
            r.rescode = r.doc["rescode"].GetInt();
            r.resmsg = r.doc["resmsg"].GetString();
        }
        return r;
    }
    reply get(const std::string& path, const std::map<std::string, std::string>& params, int user_id = kPlayer) {
        // These two paths are asked without a user id; the others act on the account that numid
        // names.
        return answer(target(
            path, path == "/game/userlogin" || path == "/game/message" ? kPlainQuery : kUserQuery, params, user_id));
    }
    std::string send_code(const std::string& phone, const char* kind = "0") {
        // Kind "0" is used for binding and "1" for recovering a password. A refusal fails the test
        // but does not stop it, and the code returned is then "" if none was sent before.
        EXPECT_EQ(get("/game/shortmessage", {{"phone", phone}, {"type", kind}}).rescode, 0);
        return sms.last_code(phone).value_or("");
    }

    testing_support::TempFolder folder{"wlqp-account-routes-"};
    // Refers into `folder`, so `folder` has to stay declared before it.
    const fs::path& dir = folder.path();
    devserver::AccountStore store;
    devserver::SmsOutbox sms;
    devserver::HttpRoutes routes;
};

TEST_F(AccountRoutes, OnlyRequestsSignedAsTheClientSignsThemAreServed) {
    std::string good = target("/game/shortmessage", kUserQuery, {{"phone", kFreePhone}, {"type", "0"}}, kPlayer);
    std::string tampered = good;
    // The 11 characters are replaced by 11 others while the signature stays that of the player, so
    // the request now claims another user and gets 403.
    tampered.replace(tampered.find("numid=10001"), 11, "numid=10002");
    std::string v1 = good;
    // Swaps the leading "/v2" for "/v1".
    v1.replace(0, 3, "/v1");
    EXPECT_EQ(answer(tampered).status, 403);
    EXPECT_EQ(answer(v1).status, 404); // no such route
    EXPECT_EQ(answer(good, "POST").status, 405);
    // None of the three refusals may have sent a code; this has to be checked before the good
    // request sends one.
    EXPECT_FALSE(sms.last_code(kFreePhone));
    EXPECT_EQ(answer(good).rescode, 0);
    EXPECT_EQ(sms.last_code(kFreePhone).value_or("").size(), 6u);
}

TEST_F(AccountRoutes, SmsCodesAreRefusedForBadNumbersUnknownKindsAndRecoveryOfAnUnboundNumber) {
    // Eleven digits, but the leading 2 makes it no mobile number. The next three use a free
    // number: kind 3 is unknown, kind 1 needs an owner, kind 2 does not.
    EXPECT_EQ(get("/game/shortmessage", {{"phone", "23800000002"}, {"type", "0"}}).rescode, 1);
    EXPECT_EQ(get("/game/shortmessage", {{"phone", kFreePhone}, {"type", "3"}}).rescode, 8);
    EXPECT_EQ(get("/game/shortmessage", {{"phone", kFreePhone}, {"type", "1"}}).rescode, 2);
    EXPECT_EQ(get("/game/shortmessage", {{"phone", kFreePhone}, {"type", "2"}}).rescode, 0); // a logon makes one
    EXPECT_EQ(get("/game/shortmessage", {{"phone", kBoundPhone}, {"type", "1"}}).rescode, 0);
}

TEST_F(AccountRoutes, ACodeBindsOnceAndTheNumberIsThenTheAccounts) {
    std::string code = send_code(kFreePhone);
    // The first use succeeds and spends the code.
    EXPECT_EQ(get("/game/phonebinding", {{"phone", kFreePhone}, {"code", code}}).rescode, 0);
    std::optional<devserver::StoredAccount> player = store.find_by_id(kPlayer);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->phone, kFreePhone);
    EXPECT_TRUE(player->user_right & devserver::kRightPhoneBound);
    // Now the other account asks with the spent code. The plain request still reports the number
    // as taken (1001); the forced one would have to use the code again and gets 4.
    EXPECT_EQ(get("/game/phonebinding", {{"phone", kFreePhone}, {"code", code}}, kBound).rescode, 1001);
    EXPECT_EQ(get("/game/phonebinding", {{"phone", kFreePhone}, {"code", code}, {"change", "1"}}, kBound).rescode, 4);
}

TEST_F(AccountRoutes, ANumberOfAnotherAccountIsOfferedWithoutUsingTheCodeAndTheForcedBindingNamesItsOwner) {
    std::string code = send_code(kBoundPhone);
    // Picks a code that is sure to differ from the one sent, even if that happens to be 000000.
    std::string wrong = code == "000000" ? "000001" : "000000";
    EXPECT_EQ(get("/game/phonebinding", {{"phone", kBoundPhone}, {"code", wrong}}).rescode, 4); // no probing
    // With the right code the owner is named in the message. The code is not spent by this, as the
    // forced request below succeeds with the same one.
    reply offer = get("/game/phonebinding", {{"phone", kBoundPhone}, {"code", code}});
    EXPECT_EQ(offer.rescode, 1001);
    EXPECT_NE(offer.resmsg.find("lanlan"), std::string::npos) << offer.resmsg;
    reply forced = get("/game/phonebinding", {{"phone", kBoundPhone}, {"code", code}, {"change", "1"}});
    ASSERT_EQ(forced.rescode, 0) << forced.resmsg;
    // The reply carries what the client needs to log on as the owner: id, account name and
    // password digest.
    EXPECT_EQ(forced.data()["UserID"].GetInt(), kBound);
    EXPECT_STREQ(forced.data()["RegAccounts"].GetString(), "lanlan");
    EXPECT_EQ(forced.data()["LogonPass"].GetString(), devserver::md5_hex_lower("654321"));
    // Forcing does not move the number: the asking account stays without a phone. The code is
    // spent, though, so repeating the request gives 4.
    EXPECT_EQ(store.find_by_id(kPlayer)->phone, "");
    EXPECT_EQ(get("/game/phonebinding", {{"phone", kBoundPhone}, {"code", code}, {"change", "1"}}).rescode, 4);
}

TEST_F(AccountRoutes, APasswordIsResetWithTheBoundNumbersCodeAndThenTestsTrue) {
    std::string digest = devserver::md5_hex_lower("newpass8");
    std::string code = send_code(kBoundPhone, "1");
    // Two refusals come first, for a number without an account (2) and for a password that is not
    // a digest (8). The same code then still works once, and the fourth request finds it spent.
    EXPECT_EQ(get("/game/userresetpwd", {{"phone", kFreePhone}, {"code", code}, {"password", digest}}).rescode, 2);
    EXPECT_EQ(get("/game/userresetpwd", {{"phone", kBoundPhone}, {"code", code}, {"password", "newpass8"}}).rescode, 8);
    EXPECT_EQ(get("/game/userresetpwd", {{"phone", kBoundPhone}, {"code", code}, {"password", digest}}).rescode, 0);
    EXPECT_EQ(get("/game/userresetpwd", {{"phone", kBoundPhone}, {"code", code}, {"password", digest}}).rescode, 4);

    // The old digest must fail and the new one pass, which shows that the reset reached the stored
    // account and not just the reply.
    reply old_password = get("/game/userlogin",
                             {{"userid", "lanlan"}, {"password", devserver::md5_hex_lower("654321")}, {"ismd5", "1"}});
    EXPECT_EQ(old_password.rescode, 9);
    reply tested = get("/game/userlogin", {{"userid", "lanlan"}, {"password", digest}, {"ismd5", "1"}});
    ASSERT_EQ(tested.rescode, 0) << tested.resmsg;
    EXPECT_EQ(tested.data()["numid"].GetInt(), kBound);
}

TEST_F(AccountRoutes, AGuestRegistersOnceUnderAFreeNameWithAWellFormedNicknameAndDigest) {
    std::optional<devserver::StoredAccount> guest = store.create(
        {.account = "guest100001", .password_md5 = std::string(32, 'a'), .nickname = "游客", .gold = 2000});
    ASSERT_TRUE(guest);
    std::string digest = devserver::md5_hex_lower("secret88");
    struct attempt {
        const char *account, *nickname, *gender;
        int rescode;
    };
    // In order: name taken (6), five characters (5), an underscore (5), empty nickname (8),
    // nickname too long (8), unknown gender (8). The long nickname has 16 characters of two GBK
    // bytes each, though UTF-8 needs 48 bytes for it.
    const attempt refused[] = {
        {"lanlan", "岚", "1", 6},
        {"abc12", "岚", "1", 5},
        {"abc_def", "岚", "1", 5},
        {"xiaoyu99", "", "1", 8},
        {"xiaoyu99", "一二三四五六七八九十一二三四五六", "1", 8}, // 32 bytes in GBK
        {"xiaoyu99", "岚", "2", 8},
    };
    for (const attempt& a : refused) {
        SCOPED_TRACE(a.account);
        std::map<std::string, std::string> params{{"userid", a.account},
                                                  {"nickname", a.nickname},
                                                  {"password", digest},
                                                  {"gender", a.gender},
                                                  {"faceid", "0"}};
        // All attempts use the same guest; the good registration below also shows that no refusal
        // marked it as registered.
        EXPECT_EQ(get("/game/usermodify", params, guest->id).rescode, a.rescode);
    }
    // Sent as kPlayer, the default user. The name is free, so the 7 comes from the account and not
    // from the name.
    EXPECT_EQ(get("/game/usermodify",
                  {{"userid", "wanglan88"}, {"nickname", "岚"}, {"password", digest}, {"gender", "1"}, {"faceid", "0"}})
                  .rescode,
              7); // a registered account
    // The nickname is percent-encoded UTF-8 here; the stored one is compared in its decoded form,
    // 小雨.
    std::map<std::string, std::string> good{{"userid", "xiaoyu99"},
                                            {"nickname", "%E5%B0%8F%E9%9B%A8"},
                                            {"password", digest},
                                            {"gender", "0"},
                                            {"faceid", "0"}};
    reply registered = get("/game/usermodify", good, guest->id);
    ASSERT_EQ(registered.rescode, 0) << registered.resmsg;
    // The guest began with 2000 gold, so the bonus of 3000 has to leave 5000 in the store.
    EXPECT_EQ(registered.data()["addgold"].GetInt(), 3000);
    std::optional<devserver::StoredAccount> after = store.find_by_id(guest->id);
    EXPECT_EQ(after->account, "xiaoyu99");
    EXPECT_EQ(after->nickname, "小雨");
    EXPECT_EQ(after->password_md5, digest);
    EXPECT_EQ(after->gold, 5000);
    EXPECT_TRUE(after->user_right & devserver::kRightRegistered);
    // The same request again meets an account that is registered by now.
    EXPECT_EQ(get("/game/usermodify", good, guest->id).rescode, 7);
}

TEST_F(AccountRoutes, TheUpdateTextNamesTheLatestVersionAndThePackageIsServed) {
    reply text = get("/game/message", {{"type", "1"}});
    ASSERT_EQ(text.rescode, 0);
    std::string content = text.data()["content"].GetString();
    // The "102" from SetUp is shown to players as 1.02.
    EXPECT_NE(content.find("1.02"), std::string::npos) << content;
    EXPECT_NE(content.find("12 MB"), std::string::npos) << content;
    EXPECT_EQ(get("/game/message", {{"type", "2"}}).rescode, 8);

    // Packages are fetched by a plain, unsigned path. With no such file on disk the server makes
    // up a body of the default size that starts with the ZIP signature; the explicit length 4
    // states how much of the literal is compared.
    devserver::HttpResponse made_up = routes.answer({.method = "GET", .target = "/APK/207/WLQP_V102.apk"});
    EXPECT_EQ(made_up.body.size(), devserver::kDefaultPackageBytes);
    EXPECT_EQ(made_up.body.substr(0, 4), std::string("PK\x03\x04", 4));
    // A real file under files/ at the same relative path takes the place of the made-up package.
    fs::create_directories(dir / "files" / "APK" / "207");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // request reads them.
    std::ofstream(dir / "files" / "APK" / "207" / "WLQP_V102.apk") << "tiny";
    EXPECT_EQ(routes.answer({.method = "GET", .target = "/APK/207/WLQP_V102.apk"}).body, "tiny");
}

} // namespace
