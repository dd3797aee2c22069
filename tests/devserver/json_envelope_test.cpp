/*
 * Builds one HttpResponse per kind of answer while the case table is set up, then compares status
 * and body in a single loop. Bodies are compared as whole strings, so member order, spacing and
 * escaping all count. A refusal carries no resdata at all, unlike a success without data, which
 * carries an empty object.
 */
#include "devserver/web/json_envelope.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using devserver::HttpResponse;
using devserver::JsonWriter;

// Every API answer goes through these; the bytes are the ones the client's readers are tested against.
TEST(JsonEnvelope, SuccessAndRefusalsTravelInTheSameEnvelope) {
    const struct {
        const char* name;
        HttpResponse response;
        int status;
        std::string body;
    } cases[] = {
        {"no data", devserver::success_response(), 200, R"({"rescode":0,"resmsg":"","resdata":{}})"},
        {"data members",
         devserver::success_response([](JsonWriter& w) {
             w.Key("numid");
             w.Int(10001);
             w.Key("nick");
             // The explicit length keeps the NUL inside the string: three UTF-8 bytes for 岚, one
             // for NUL and one for x make 5.
             devserver::write_text(w, std::string("岚\0x", 5));
         }),
         200,
         R"({"rescode":0,"resmsg":"","resdata":{"numid":10001,"nick":"岚\u0000x"}})"},
        {"data an array, members after it",
         devserver::success_response_with(
             [](JsonWriter& w) {
                 w.StartArray();
                 w.String("a;");
                 w.EndArray();
             },
             [](JsonWriter& w) {
                 // This callback runs after resdata is complete, so bv lands beside it and not
                 // inside.
                 w.Key("bv");
                 w.String("101");
             }),
         200,
         R"({"rescode":0,"resmsg":"","resdata":["a;"],"bv":"101"})"},
        {"refusal", devserver::envelope_response(200, 4, "验证码错误"), 200, R"({"rescode":4,"resmsg":"验证码错误"})"},
        {"unknown path",
         devserver::no_such_path("/v2/nothing"),
         404,
         R"({"rescode":404,"resmsg":"没有这个接口：/v2/nothing"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.response.status, c.status) << c.name;
        EXPECT_EQ(c.response.body, c.body) << c.name;
    }
}

} // namespace
