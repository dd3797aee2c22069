// The devserver's side of the channel on its own: the WebSocket service with stand-in connections, the readers
// of the client's texts, multipart forms, the upload answers and the file host's paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "devserver/data/account_store.h"
#include "devserver/data/face_store.h"
#include "devserver/room/room_directory.h"
#include "devserver/web/file_host.h"
#include "devserver/web/multipart_form.h"
#include "devserver/web/upload_service.h"
#include "devserver/ws/ws_client_messages.h"
#include "devserver/ws/ws_service.h"

#include "../devserver/fake_ws_peer.h"
#include "../support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace devserver;

// Calls the devserver's parts directly, with no socket in between. For the WebSocket service, fake
// peers record what is sent and whether and when a close is asked for, and the tests pass in texts
// and clock times, so hearts can be checked without waiting. The face store, file host and upload
// answers work on real files in temporary folders. An upload runs from form body to parsed parts,
// then through the account and picture checks into the face store, whose path becomes the address
// that is returned. Expected texts are compared byte for byte.
void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Just the leading signature bytes are those of a real picture. That is enough for an upload to be
// taken as one, so the bodies can stay plain text.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "jpeg body";
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "png body";

using fake_peer = devserver_test::FakeWsPeer;

class WsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in set-up keeps the test body from running, so no test works on a
        // half-opened store. From the stores, nullopt means that there was no error.
        ASSERT_TRUE(dir.made());
        ASSERT_EQ(accounts.open(dir.path() / "devserver.db"), std::nullopt);
        ScenarioAccount one{.id = 10001,
                            .account = "wanglan",
                            .password = "123456",
                            .nickname = "望岚老王",
                            .face_id = 3,
                            .gold = 88000,
                            .diamonds = 40,
                            .gift = 12,
                            .ticket = 3};
        // Gives no face, gold or counters, so this account runs on the defaults of
        // ScenarioAccount.
        ScenarioAccount two{.id = 10002, .account = "lanlan", .password = "654321", .nickname = "岚岚"};
        ASSERT_EQ(accounts.seed({one, two}), std::nullopt);
    }
    // The id numbers the connection, not the user: a peer belongs to no user until its login is
    // accepted.
    std::shared_ptr<fake_peer> connect(unsigned id) {
        auto peer = std::make_shared<fake_peer>(id);
        service.opened(peer);
        return peer;
    }
    // Stamps the text with the present time; tests that measure delays call the service themselves
    // with a time of their own.
    void say(const std::shared_ptr<fake_peer>& peer, const std::string& text) {
        service.received(peer, text, WsService::Clock::now());
    }

    // Declaration order matters: the face store takes its root from this folder, and the service
    // is built last from the three members above it. Destruction runs the other way, so the
    // service goes first.
    testing_support::TempFolder dir{"devserver_channel_"};
    AccountStore accounts;
    RoomDirectory rooms;
    FaceStore faces{dir.path() / "files"};
    WsService service{accounts, rooms, faces, [] { return std::string("http://files.test/"); }};
};

// Carries the lower-case MD5 of the password, while the account is seeded with the plain password
// "123456".
constexpr const char* kLogin = R"({"cmd":"login","userid":10001,"passwd":"e10adc3949ba59abbe56e057f20f883e"})";

TEST_F(WsServiceTest, ALoginIsAnsweredWithUserDataAndAWrongOneClosesTheConnection) {
    auto peer = connect(1);
    say(peer, kLogin);
    EXPECT_EQ(peer->sent,
              std::vector<std::string>{
                  R"({"cmd":"userdata","userdata":{"gift":12,"ticket":3,"IsInGame":0,"diamond":40,"pay":0}})"});
    EXPECT_FALSE(peer->closed);
    // Each text spoils one thing in a good login: upper-case digest, unknown user, user id as a
    // string, no digest at all. None of them gets an answer, only the close.
    for (const char* refused : {R"({"cmd":"login","userid":10001,"passwd":"E10ADC3949BA59ABBE56E057F20F883E"})",
                                R"({"cmd":"login","userid":10009,"passwd":"e10adc3949ba59abbe56e057f20f883e"})",
                                R"({"cmd":"login","userid":"10001","passwd":"e10adc3949ba59abbe56e057f20f883e"})",
                                R"({"cmd":"login","userid":10001})"}) {
        auto other = connect(2);
        say(other, refused);
        EXPECT_TRUE(other->sent.empty()) << refused;
        EXPECT_TRUE(other->closed) << refused;
        // The fake peer only notes that it was closed, so the service must be told, as a real
        // connection would do. Connection number 2 is then free for the next round.
        service.closed(*other);
    }
    EXPECT_EQ(service.logged_on_count(), 1);
}

TEST_F(WsServiceTest, NothingButALoginIsServedBeforeIt) {
    auto peer = connect(1);
    // The first, second and fourth texts are well formed and would be handled after a login, so
    // their silence comes from the missing login and not from their content.
    for (const char* text : {R"({"cmd":"req_faceurl","type":"friend","userid":10001})",
                             R"({"cmd":"reportpos","isingame":1})",
                             "not json",
                             R"({"cmd":"flobbychat","type":"friend","chat":{"msg":"hi"}})"})
        say(peer, text);
    EXPECT_TRUE(peer->sent.empty());
    EXPECT_EQ(service.position_of(10001), 0);
}

TEST_F(WsServiceTest, TheSameUserLoggingOnAgainSendsTheFirstConnectionAway) {
    auto first = connect(1);
    auto second = connect(2);
    say(first, kLogin);
    say(second, kLogin);
    // Two texts: the user data for its own login, then the relogin.
    ASSERT_EQ(first->sent.size(), 2u);
    EXPECT_EQ(first->sent[1], R"({"cmd":"relogin"})");
    // Closed a second later, so that the client has handled the relogin before its connection goes.
    EXPECT_FALSE(first->closed);
    EXPECT_EQ(first->close_delay, std::chrono::seconds(1));
    EXPECT_FALSE(second->closed);
    EXPECT_EQ(second->close_delay, std::nullopt);

    // Until then it is served nothing: neither a login of its own (which would send the second away) nor a heart.
    say(first, kLogin);
    say(first, R"({"cmd":"reportpos","isingame":207001})");
    // The heart timer is told to go on although no heart is sent: the count of sent texts stays at
    // 2.
    EXPECT_TRUE(service.heart_due(first, WsService::Clock::now()));
    EXPECT_EQ(first->sent.size(), 2u);
    EXPECT_EQ(second->close_delay, std::nullopt);
    EXPECT_EQ(service.position_of(10001), 0);
    EXPECT_EQ(service.logged_on_count(), 1);

    // A push by user id reaches the newer connection alone, even while the older one is still
    // open.
    EXPECT_TRUE(service.push(10001, "x"));
    EXPECT_EQ(second->sent.back(), "x");
    EXPECT_EQ(first->sent.size(), 2u);
}

TEST_F(WsServiceTest, HeartsCarryTheMeasuredRoundTripAndUnansweredOnesCloseTheConnection) {
    auto peer = connect(1);
    say(peer, kLogin);
    const auto start = WsService::Clock::now();
    ASSERT_TRUE(service.heart_due(peer, start));
    EXPECT_EQ(peer->sent.back(), R"({"cmd":"heart"})");
    // The heart left at start and its echo is dated 84 ms later, so the next heart reports a delay
    // of 84.
    service.received(peer, R"({"cmd":"heart"})", start + std::chrono::milliseconds(84));
    ASSERT_TRUE(service.heart_due(peer, start + std::chrono::seconds(5)));
    EXPECT_EQ(peer->sent.back(), R"({"cmd":"heart","delay":84})");
    // No echo: the third missed heart ends it.
    EXPECT_TRUE(service.heart_due(peer, start + std::chrono::seconds(10)));
    EXPECT_TRUE(service.heart_due(peer, start + std::chrono::seconds(15)));
    // At 10 s the heart of 5 s is unanswered, at 15 s that of 10 s as well, and at 20 s that of 15
    // s makes three. A false return tells the caller that the connection is finished.
    EXPECT_FALSE(service.heart_due(peer, start + std::chrono::seconds(20)));
}

TEST_F(WsServiceTest, PositionsFaceAddressesLobbyLinesAndOpenRoundsAreAnswered) {
    auto peer = connect(1);
    auto friend_peer = connect(2);
    say(peer, kLogin);
    say(friend_peer, R"({"cmd":"login","userid":10002,"passwd":"c33367701511b4f6020ec61ded352059"})");
    // Drops the login answers so that the comparisons below start from empty lists.
    peer->sent.clear();
    friend_peer->sent.clear();

    say(peer, R"({"cmd":"reportpos","isingame":207001})");
    // A negative position is ignored and the earlier one stays.
    say(peer, R"({"cmd":"reportpos","isingame":-1})");
    EXPECT_EQ(service.position_of(10001), 207001);

    // Asked before and after a picture is stored: the first answer has no address, the second has
    // the base address followed by the stored path.
    say(peer, R"({"cmd":"req_faceurl","type":"friend","userid":10002})");
    ASSERT_TRUE(faces.store(10002, "png", kPng));
    say(peer, R"({"cmd":"req_faceurl","type":"friend","userid":10002})");
    say(peer, R"({"cmd":"fgamehis","type":"friend","roundkeys":[1700000000],"pwds":[123456]})");
    // One round key but no table number: lists of unequal length get no answer, which is why three
    // answers are expected below.
    say(peer, R"({"cmd":"fgamehis","type":"friend","roundkeys":[1],"pwds":[]})");
    EXPECT_EQ(peer->sent,
              (std::vector<std::string>{
                  R"({"cmd":"req_faceurl","userid":10002})",
                  R"({"cmd":"req_faceurl","userid":10002,"faceurl":"http://files.test/FACE/207/10002_1.png"})",
                  R"({"cmd":"fgamehis","gamehis":[]})"}));

    peer->sent.clear();
    say(peer, R"({"cmd":"flobbychat","type":"friend","chat":{"msg":"大家好"}})");
    say(peer, R"({"cmd":"flobbychat","type":"friend","chat":{"msg":""}})");
    const std::string line =
        R"({"cmd":"flobbychat","rescode":0,"resmsg":"","chat":{"userid":10001,"faceid":3,"uright":268435456,"pay":0,"nick":"望岚老王","msg":"大家好"}})";
    EXPECT_EQ(peer->sent,
              (std::vector<std::string>{line, R"({"cmd":"flobbychat","rescode":1,"resmsg":"内容不能为空"})"}));
    // The accepted line goes to both users, the sender included; the refusal of the empty one goes
    // to its sender alone.
    EXPECT_EQ(friend_peer->sent, std::vector<std::string>{line});
}

TEST_F(WsServiceTest, OtherFamiliesAddTheirCommands) {
    auto peer = connect(1);
    say(peer, kLogin);
    // Added after the login, and it still works for this peer: handlers are looked up when a text
    // arrives. The request carries the user of the connection, so the handler need not trust an id
    // in the message.
    service.add_command("flist", [](const WsRequest& request, const rapidjson::Document& message) {
        request.reply("flist for " + std::to_string(request.user_id()) + " " + message["type"].GetString());
    });
    say(peer, R"({"cmd":"flist","type":"friend"})");
    say(peer, R"({"cmd":"nothing"})");
    // The flist answer is still the last text, so the unknown command was passed over without a
    // reply.
    EXPECT_EQ(peer->sent.back(), "flist for 10001 friend");
}

TEST(FaceStore, EachUploadOfAUserGetsTheNextNumber) {
    const testing_support::TempFolder dir{"devserver_channel_"};
    ASSERT_TRUE(dir.made());
    FaceStore faces(dir.path());
    EXPECT_EQ(faces.latest(7), std::nullopt);
    EXPECT_EQ(faces.store(7, "jpg", kJpeg), "FACE/207/7_1.jpg");
    EXPECT_EQ(faces.store(70, "jpg", kJpeg), "FACE/207/70_1.jpg");
    // The number runs on per user across file types: after 7_1.jpg comes 7_2.png, not 7_1.png.
    // User 70 counts separately although the name also begins with 7.
    EXPECT_EQ(faces.store(7, "png", kPng), "FACE/207/7_2.png");
    // Were this name counted, its 9 would beat the 2 of the newest real picture. A foreign
    // extension or a number that is not one must be skipped.
    write_file(dir.path() / "FACE/207/7_9.gif", "not ours");
    write_file(dir.path() / "FACE/207/7_x.jpg", "not ours");
    EXPECT_EQ(faces.latest(7), "FACE/207/7_2.png");
    EXPECT_EQ(faces.latest(70), "FACE/207/70_1.jpg");
}

TEST(FileHost, ServesOnlyPlainPathsBelowItsRoot) {
    const testing_support::TempFolder dir{"devserver_channel_"};
    ASSERT_TRUE(dir.made());
    const fs::path root = dir.path() / "files";
    write_file(root / "FACE/207/7_1.jpg", kJpeg);
    write_file(root / ".hidden", "x");
    write_file(dir.path() / "secret.txt", "x");
    // The link itself has a plain name below the root, so its path passes every check on the text;
    // it must be refused for where it leads.
    fs::create_symlink(dir.path() / "secret.txt", root / "FACE/207/link.jpg");
    // Escapes are decoded before the path is judged: %2F works as a separator, and %2E%2E is
    // refused just like two dots. Also refused are empty segments, a trailing slash, folders,
    // hidden names, backslashes, a zero byte and an escape that is not hexadecimal.
    struct Case {
        const char* path;
        bool served;
    } cases[] = {
        {"/FACE/207/7_1.jpg", true},
        {"/FACE%2F207%2F7_1.jpg", true},
        {"/FACE/207/../../secret.txt", false},
        {"/FACE/207/%2E%2E/%2E%2E/secret.txt", false},
        {"/../secret.txt", false},
        {"//etc/passwd", false},
        {"/FACE//207/7_1.jpg", false},
        {"/FACE/207/7_1.jpg/", false},
        {"/FACE/207/link.jpg", false},
        {"/.hidden", false},
        {"/FACE/207", false},
        {"/", false},
        {"/FACE/207/7_1.jpg%00.png", false},
        {"/FACE\\207\\7_1.jpg", false},
        {"/FACE/207/%zz", false},
    };
    for (const Case& c : cases) EXPECT_EQ(resolve_hosted_file(root, c.path).has_value(), c.served) << c.path;

    // The query after the question mark is not part of the file name.
    HttpResponse ok = answer_file_request(root, {.method = "GET", .target = "/FACE/207/7_1.jpg?v=1"});
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.content_type, "image/jpeg");
    EXPECT_EQ(ok.body, kJpeg);
    EXPECT_EQ(answer_file_request(root, {.method = "GET", .target = "/FACE/207/8_1.jpg"}).status, 404);
    // The file exists, so the 405 comes from the method and not from the path.
    EXPECT_EQ(answer_file_request(root, {.method = "POST", .target = "/FACE/207/7_1.jpg"}).status, 405);
}

// Opens with a preamble, which a reader must skip. The line break after a part belongs to the next
// delimiter and not to the part's data.
std::string form(const std::vector<std::string>& parts) {
    std::string body = "preamble\r\n";
    for (const std::string& part : parts) body += "--XyZ\r\n" + part + "\r\n";
    return body + "--XyZ--\r\n";
}

std::string text_part(const std::string& name, const std::string& value) {
    return "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value;
}

// The filename is what makes this a file: a fileData part without one is answered with "4:no-file"
// in the upload test.
std::string file_part(const std::string& bytes) {
    return "Content-Disposition: form-data; name=\"fileData\"; filename=\"head.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" +
           bytes;
}

TEST(MultipartForm, ReadsThePartsOfACurlForm) {
    EXPECT_EQ(form_boundary("multipart/form-data; boundary=------------------------d74496d66958873e"),
              "------------------------d74496d66958873e");
    // A quoted boundary may contain a semicolon, so the parameters cannot simply be split at each
    // one. The media type is matched without regard to case.
    EXPECT_EQ(form_boundary("Multipart/Form-Data; charset=x; boundary=\"a;b\""), "a;b");
    EXPECT_EQ(form_boundary("application/x-www-form-urlencoded"), std::nullopt);
    EXPECT_EQ(form_boundary("multipart/form-data"), std::nullopt);
    // The multipart standard allows a boundary of at most 70 characters; this one has 71.
    EXPECT_EQ(form_boundary("multipart/form-data; boundary=" + std::string(71, 'a')), std::nullopt);

    // The file holds a line that starts like a delimiter but goes on with "-n", where a real one
    // has a line break or two hyphens. Its last line break is data too and must survive next to
    // the one that the delimiter owns.
    const std::string body = form({text_part("dir", "FACE/207/"),
                                   text_part("userid", "10001"),
                                   file_part("\xFF\xD8\r\n--XyZ-not-a-delimiter\r\n")});
    std::optional<std::vector<FormPart>> parts = parse_multipart_form(body, "XyZ");
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 3u);
    EXPECT_EQ((*parts)[0].name, "dir");
    EXPECT_EQ((*parts)[0].data, "FACE/207/");
    EXPECT_FALSE((*parts)[0].filename);
    EXPECT_EQ((*parts)[2].filename, "head.jpg");
    EXPECT_EQ((*parts)[2].content_type, "image/jpeg");
    EXPECT_EQ((*parts)[2].data, "\xFF\xD8\r\n--XyZ-not-a-delimiter\r\n");

    for (const std::string& broken : {
             std::string("--XyZ\r\n") + text_part("dir", "x"),                     // never closed
             std::string("--XyZ\r\nContent-Type: text/plain\r\n\r\nx\r\n--XyZ--"), // no disposition
             std::string("--XyZ\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\nx\r\n--XyZ--"),
             std::string("--XyZ\r\nContent-Disposition: form-data\r\n\r\nx\r\n--XyZ--"), // no name
             std::string("--XyZ\r\n\r\nx\r\n--XyZ--"),
             std::string("--XyZ\r\nContent-Disposition form-data\r\n\r\nx\r\n--XyZ--"),
             std::string("nothing"),
         })
        EXPECT_FALSE(parse_multipart_form(broken, "XyZ")) << broken;
    // A form closed at once is valid and has no parts, which differs from the nullopt of a broken
    // one.
    EXPECT_TRUE(parse_multipart_form("--XyZ--", "XyZ")->empty());
}

TEST_F(WsServiceTest, UploadsAreStoredAndAnsweredWithTheirAddressOrACodeAndReason) {
    auto upload = [&](const std::string& body, const char* type = "multipart/form-data; boundary=XyZ") {
        return answer_upload({.method = "POST", .target = "/upload", .content_type = type, .body = body},
                             accounts,
                             faces,
                             "http://files.test/");
    };
    const std::string dir_part = text_part("dir", "FACE/207/");
    const std::string user_part = text_part("userid", "10001");
    HttpResponse stored = upload(form({dir_part, user_part, file_part(kJpeg)}));
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, "http://files.test/FACE/207/10001_1.jpg");
    EXPECT_EQ(faces.latest(10001), "FACE/207/10001_1.jpg");

    // The code in each answer names the first check that fails, while the rest of the form stays
    // good. The last body starts with the JPEG bytes and is longer than the limit by their length,
    // so it fails for its size alone.
    struct Case {
        std::string body;
        const char* answer;
    } cases[] = {
        {"not a form", "1:not-a-multipart-form"},
        {form({dir_part, file_part(kJpeg)}), "2:no-such-user"},
        {form({dir_part, text_part("userid", "10009"), file_part(kJpeg)}), "2:no-such-user"},
        {form({dir_part, text_part("userid", "10001x"), file_part(kJpeg)}), "2:no-such-user"},
        {form({text_part("dir", "../../"), user_part, file_part(kJpeg)}), "3:another-folder"},
        {form({dir_part, user_part}), "4:no-file"},
        {form({dir_part, user_part, text_part("fileData", kJpeg)}), "4:no-file"},
        {form({dir_part, user_part, file_part("<html>404</html>")}), "5:not-a-picture"},
        {form({dir_part, user_part, file_part(kJpeg + std::string(kMaxUploadBytes, 'x'))}), "6:too-large"},
    };
    for (const Case& c : cases) {
        HttpResponse refused = upload(c.body);
        EXPECT_EQ(refused.status, 400) << c.answer;
        EXPECT_EQ(refused.body, c.answer);
    }
    // The body is a good form; the content type alone makes it fail.
    EXPECT_EQ(upload(form({dir_part, user_part, file_part(kJpeg)}), "text/plain").body, "1:not-a-multipart-form");
    // Still number 1: no refused upload left a file or used up a number.
    EXPECT_EQ(faces.latest(10001), "FACE/207/10001_1.jpg");
}

TEST(WsClientMessages, ReadTheClientsTextsStrictly) {
    EXPECT_FALSE(read_ws_client_message("\xff"));
    EXPECT_FALSE(read_ws_client_message(R"({"cmd":"\xff"})")); // not UTF-8
    EXPECT_FALSE(read_ws_client_message(R"({"cmd":null})"));
    EXPECT_EQ(read_ws_client_message(R"({"cmd":"login"})")->cmd, "login");
    // Takes the document out of the optional by move, as a rapidjson document cannot be copied.
    // Use it only with texts that are known to parse, since the optional is not checked.
    auto doc = [](const char* text) { return std::move(read_ws_client_message(text)->doc); };
    EXPECT_EQ(read_ws_position(doc(R"({"cmd":"reportpos","isingame":103002})")), 103002);
    EXPECT_FALSE(read_ws_position(doc(R"({"cmd":"reportpos","isingame":"1"})")));
    EXPECT_EQ(read_ws_face_request(doc(R"({"cmd":"req_faceurl","userid":5})")), 5);
    // Zero is a number but not a user id, so it is refused like a wrong type.
    EXPECT_FALSE(read_ws_face_request(doc(R"({"cmd":"req_faceurl","userid":0})")));
    EXPECT_EQ(read_ws_lobby_line(doc(R"({"cmd":"flobbychat","chat":{"msg":"x"}})")), "x");
    EXPECT_FALSE(read_ws_lobby_line(doc(R"({"cmd":"flobbychat","msg":"x"})")));
    EXPECT_EQ(read_ws_round_query(doc(R"({"cmd":"fgamehis","roundkeys":[1,2],"pwds":[3,4]})"))->table_numbers,
              (std::vector<std::int64_t>{3, 4}));
    // One key of the wrong type refuses the whole query; the good entries are not kept.
    EXPECT_FALSE(read_ws_round_query(doc(R"({"cmd":"fgamehis","roundkeys":[1,"2"],"pwds":[3,4]})")));
    // Gold is written as a string, sign included, while the other counters are numbers. This is
    // the form that the client reads in the notice test over loopback.
    EXPECT_EQ(write_ws_notice({.gift = 1, .ticket = 2, .diamond = 3, .pay = 0, .gold = -9}),
              R"({"cmd":"notice","notice":{"gift":1,"gold":"-9","ticket":2,"diamond":3,"pay":0}})");
}

} // namespace
