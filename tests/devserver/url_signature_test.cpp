/*
 * Checks both halves of request signing: url_signature, which computes a signature from the parts
 * of a request, and check_signed_target, which takes a whole target apart and gives a verdict. The
 * expected signatures are fixed texts, so the two functions are measured against outside values
 * and not just against each other. Accepted and refused targets are listed in tables, and most
 * refused ones are made from one valid target by a single replacement.
 */
#include "devserver/web/url_signature.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using devserver::SignatureVerdict;

// The signatures in this file that are expected to match were computed with this key, so changing
// it means computing them all again.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
// The order of the placeholders matters: a target has to carry their values in this same order,
// areaid first and keyword last.
constexpr const char* kNoticeTemplate = "{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}";
// Expected signatures below were computed once, independently, with Python's hashlib over the text to sign.
const std::string kNoticeTarget =
    "/v2/game/notice?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP&app_key=7-839"
    "&_signature=D02D304F08896367258424007251A7B2";

// The maps order their keys, so the order in which the pairs are written has no effect: b before a
// gives the signature that the ping target with a=1&b=x carries further down. Neither app_key nor
// _signature is among the signed pairs.
TEST(UrlSignature, SignsVersionPathMethodKeyAndSortedPairs) {
    const std::map<std::string, std::string> params = {
        {"kindid", "207"}, {"areaid", "1"}, {"channel", "1"}, {"version", "101"}, {"keyword", "WLQP"}};
    EXPECT_EQ(devserver::url_signature("v2", "/game/notice", "GET", kKey, params), "D02D304F08896367258424007251A7B2");
    EXPECT_EQ(devserver::url_signature("v2", "/game/ping", "GET", kKey, {{"b", "x"}, {"a", "1"}}),
              "FCFC2583E5EE1FD6621614234A384B61");
}

// The template query tells the check which parameters come from placeholders; what follows them is
// the caller's own.
struct AcceptedCase {
    const char* what;
    std::string target;
    const char* method;
    const char* template_query;
};

// Placeholder names differ from the parameter names: {USERID} is sent as numid and {ACCOUNTS} as
// userid. Where version appears twice, the placeholder's 101 is signed and the caller's 999 is
// not. Both password targets carry the same signature although their order differs, because only
// the {PASSWORDMD5} value goes into the signed text. The account is signed as wang%20lan, not in
// its decoded form.
TEST(SignedTarget, AcceptsWhatTheClientSigns) {
    const AcceptedCase cases[] = {
        {"placeholders only", kNoticeTarget, "GET", kNoticeTemplate},
        {"caller parameter after the placeholders",
         "/v2/login/uploadhead?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP&numid=10001&pthread=1"
         "&app_key=7-839&_signature=602BEB473073B75F5D94604A60A5228F",
         "GET",
         "{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}"},
        {"a caller's \"version\" is sent but the placeholder's is signed",
         "/v2/pay/appstore?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP&receipt=abc&version=999"
         "&app_key=7-839&_signature=19E6990D11B59AB6344CCCAB8D97C4E7",
         "POST",
         kNoticeTemplate},
        {"an account with a space is signed URL-encoded",
         "/v1/pay/getUserBodyGold?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP&numid=10001"
         "&userid=wang%20lan&app_key=7-839&_signature=E9ED6711B3F55947A3FAAEC772206A31",
         "GET",
         "{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}&{ACCOUNTS}"},
        {"a template without '?' appends with '&'",
         "/v2/game/ping&a=1&b=x&app_key=7-839&_signature=FCFC2583E5EE1FD6621614234A384B61",
         "GET",
         ""},
        {"{PASSWORDMD5} wins over {PASSWORD}",
         "/v2/x/y?numid=7&password=secret&password=5eb65d433a752f20d1da4eb86c784c8a"
         "&app_key=7-839&_signature=243CC8051EAD436AF4165A816891A9F2",
         "GET",
         "{USERID}&{PASSWORD}&{PASSWORDMD5}"},
        {"... in whichever order the template holds them",
         "/v2/x/y?numid=7&password=5eb65d433a752f20d1da4eb86c784c8a&password=secret"
         "&app_key=7-839&_signature=243CC8051EAD436AF4165A816891A9F2",
         "GET",
         "{USERID}&{PASSWORDMD5}&{PASSWORD}"},
    };
    for (const AcceptedCase& c : cases) {
        const devserver::SignatureCheck check =
            devserver::check_signed_target(c.target, c.method, c.template_query, kKey);
        EXPECT_EQ(check.verdict, SignatureVerdict::valid) << c.what;
    }
}

TEST(SignedTarget, ReportsWhatWasSigned) {
    const devserver::SignatureCheck check = devserver::check_signed_target(
        "/v2/pay/appstore?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP&receipt=abc&version=999"
        "&app_key=7-839&_signature=19E6990D11B59AB6344CCCAB8D97C4E7",
        "POST",
        kNoticeTemplate,
        kKey);
    ASSERT_EQ(check.verdict, SignatureVerdict::valid);
    // The version in the path and the version parameter are separate: this one is "v2", while
    // params holds "101". The path is reported without its version prefix and query.
    EXPECT_EQ(check.version, "v2");
    EXPECT_EQ(check.path, "/pay/appstore");
    // The caller's version=999 must not appear or replace 101, and app_key and _signature are left
    // out.
    const std::map<std::string, std::string> expected = {{"areaid", "1"},
                                                         {"channel", "1"},
                                                         {"keyword", "WLQP"},
                                                         {"kindid", "207"},
                                                         {"receipt", "abc"},
                                                         {"version", "101"}};
    EXPECT_EQ(check.params, expected);
}

// Has no template of its own, because the loop checks each of these targets against
// kNoticeTemplate.
struct RefusedCase {
    const char* what;
    std::string target;
    const char* method;
    const char* key;
    SignatureVerdict verdict;
};

// Changes a copy, and only the first place where the text occurs; an empty replacement removes it.
// The text must occur in the target: otherwise find() returns npos and replace() throws
// std::out_of_range.
std::string notice_with(const std::string& from, const std::string& to) {
    std::string target = kNoticeTarget;
    target.replace(target.find(from), from.size(), to);
    return target;
}

TEST(SignedTarget, RefusesWhatTheClientDidNotSign) {
    // The verdicts also show which check comes first. Swapping areaid and kindid leaves the sorted
    // pairs, and so the signature, unchanged; only the order check can refuse it. The case with z
    // before a carries a signature made for other parameters, yet counts as malformed. Version v1
    // is known and fails on its signature, whereas v3 is malformed. A signature that is not the
    // last parameter counts as no signature at all.
    const RefusedCase cases[] = {
        {"lower-case signature", notice_with("D02D304F", "d02d304f"), "GET", kKey, SignatureVerdict::wrong_signature},
        {"other method", kNoticeTarget, "POST", kKey, SignatureVerdict::wrong_signature},
        {"other key", kNoticeTarget, "GET", "ffffffffffffffffffffffffffffffff", SignatureVerdict::wrong_signature},
        {"changed value", notice_with("areaid=1", "areaid=2"), "GET", kKey, SignatureVerdict::wrong_signature},
        {"changed path", notice_with("/notice", "/notices"), "GET", kKey, SignatureVerdict::wrong_signature},
        {"other version", notice_with("/v2/", "/v1/"), "GET", kKey, SignatureVerdict::wrong_signature},
        {"no signature",
         notice_with("&_signature=D02D304F08896367258424007251A7B2", ""),
         "GET",
         kKey,
         SignatureVerdict::unsigned_request},
        {"signature not last", kNoticeTarget + "&x=1", "GET", kKey, SignatureVerdict::unsigned_request},
        {"wrong app key", notice_with("7-839", "7-840"), "GET", kKey, SignatureVerdict::wrong_app_key},
        {"no app key", notice_with("&app_key=7-839", ""), "GET", kKey, SignatureVerdict::wrong_app_key},
        {"placeholders out of template order",
         notice_with("areaid=1&kindid=207", "kindid=207&areaid=1"),
         "GET",
         kKey,
         SignatureVerdict::malformed},
        {"a placeholder missing", notice_with("&keyword=WLQP", ""), "GET", kKey, SignatureVerdict::malformed},
        {"unknown version", notice_with("/v2/", "/v3/"), "GET", kKey, SignatureVerdict::malformed},
        {"caller parameters out of key order",
         "/v2/login/uploadhead?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP&z=1&a=1"
         "&app_key=7-839&_signature=602BEB473073B75F5D94604A60A5228F",
         "GET",
         kKey,
         SignatureVerdict::malformed},
    };
    for (const RefusedCase& c : cases) {
        EXPECT_EQ(devserver::check_signed_target(c.target, c.method, kNoticeTemplate, c.key).verdict, c.verdict)
            << c.what;
    }
}

} // namespace
