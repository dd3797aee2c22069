/*
 * Feeds request targets and JSON texts to the two masking functions and compares the whole result,
 * so both a leaked secret and a needlessly changed byte fail. Each table row pairs an input with
 * its exact logged form.
 */
#include "devserver/common/loggable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kDigest = "e10adc3949ba59abbe56e057f20f883e";

// The field `what` is printed when a row fails, as the loops run all rows in one test.
struct MaskCase {
    const char* what;
    std::string given;
    std::string logged;
};

// Names are matched decoded and without regard to case, yet logged as they came: pass%77ord reads
// as password because %77 is w. Only a value after "=" is replaced, so a bare password gains no
// stars, and pwd is not among the masked names.
const MaskCase kTargets[] = {
    {"the two passwords of a signed logon and the rest as it came",
     std::string("/v2/user/login?numid=12345&userid=guest_01&password=pw&password=") + kDigest +
         "&app_key=7-839&_signature=036A7352825539581C8C848D1B0F1FDE",
     "/v2/user/login?numid=12345&userid=guest_01&password=***&password=***&app_key=7-839"
     "&_signature=036A7352825539581C8C848D1B0F1FDE"},
    {"a provider token, an SMS code and a new password",
     "/login/login?token=wx-0815&sdkid=7&ext%5Bphone%5D=13800000002&code=402913&newpassword=abc",
     "/login/login?token=***&sdkid=7&ext%5Bphone%5D=13800000002&code=***&newpassword=***"},
    {"a name spelled with escapes or in capitals",
     std::string("/x?pass%77ord=") + kDigest + "&PASSWD=1&Token=2",
     "/x?pass%77ord=***&PASSWD=***&Token=***"},
    {"empty items, a name without a value and a broken escape",
     "/x?&password&&pwd=5&a=%zz&=v&",
     "/x?&password&&pwd=5&a=%zz&=v&"},
    {"no query at all", "/mobile/config.php", "/mobile/config.php"},
    {"an empty query", "/x?", "/x?"},
};

TEST(LoggableText, TargetsKeepEverythingButTheirSecrets) {
    for (const MaskCase& c : kTargets) {
        EXPECT_EQ(devserver::loggable_target(c.given), c.logged) << c.what;
    }
}

// A masked string keeps its quotes, while a number or a whole array becomes bare stars. Only
// member names count: "password" as the value of y stays. An escaped quote does not end a value,
// and a digest cut after 10 characters is still masked, with a closing quote added.
const MaskCase kJsonTexts[] = {
    {"the WebSocket login",
     std::string(R"({"cmd":"login","userid":10001,"passwd":")") + kDigest + R"("})",
     R"({"cmd":"login","userid":10001,"passwd":"***"})"},
    {"spaces, a number and an escaped name",
     std::string(R"({ "passwd" : 123456 , "pass\u0077ord":")") + kDigest + R"(", "cmd" : "login" })",
     R"({ "passwd" : ***, "pass\u0077ord":"***", "cmd" : "login" })"},
    {"a value with escaped quotes and a nested secret",
     std::string(R"({"token":"a\"b\\","x":{"password":[")") + kDigest + R"(",1]},"y":"password"})",
     R"({"token":"***","x":{"password":***},"y":"password"})"},
    {"a text cut inside the digest",
     std::string(R"({"cmd":"login","passwd":")") + std::string(kDigest, 10),
     R"({"cmd":"login","passwd":"***")"},
    {"a text cut after the colon", R"({"passwd": )", R"({"passwd": )"},
    {"what is no JSON", "passwd: e10adc", "passwd: e10adc"},
    {"texts without secrets",
     R"({"cmd":"fgamehis","roundkeys":[1,2],"pwds":[123456]})",
     R"({"cmd":"fgamehis","roundkeys":[1,2],"pwds":[123456]})"},
};

TEST(LoggableText, JsonTextsKeepEverythingButTheirSecrets) {
    for (const MaskCase& c : kJsonTexts) {
        EXPECT_EQ(devserver::loggable_json(c.given), c.logged) << c.what;
    }
}

} // namespace
