// The avatar manager against the devserver's WebSocket service, upload service and file host: the own picture
// uploaded and taken back, other users' pictures fetched by id, the request pace, and the answers that must
// start no download.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "channel_fixture.h"
#include "core/channel/face_manager.h"
#include "core/channel/web_socket.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "devserver/channel_services.h"
#include "engine/scene/director.h"

namespace {

using channel_test::ChannelTest;
using channel_test::kOtherId;
using channel_test::kOwnId;
using channel_test::notifications;
namespace fs = std::filesystem;

// The head of a JPEG file and a little more: neither side decodes it.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20) +
                          std::string(300, '\x5A') + "\xFF\xD9";

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

/// The photo editor's part: the upload's answer handed to the avatar manager.
class upload_result : public engine::Ref {
public:
    void on_finish(int result, void* text) {
        code = result;
        address = static_cast<const char*>(text);
        finished = true;
        if (code == 0) g_the_face_manager.DownloadFace(kOwnId, address);
    }
    int code = -100;
    std::string address;
    bool finished = false;
};

class FaceManagerTest : public ChannelTest {
protected:
    std::string file_host() const { return server_->channel_services().file_host(); }
    fs::path local(const std::string& name) const { return fs::path(writable_path()) / "face" / name; }
    /// Stores a picture of the user on the devserver, as an upload would.
    std::string stored(int user_id) {
        std::optional<std::string> path = server_->channel_services().faces().store(user_id, "jpg", kJpeg);
        EXPECT_TRUE(path.has_value());
        return path.value_or("");
    }
    int face_requests(int of_user) const {
        const std::string request = R"({"cmd":"req_faceurl","type":"friend","userid":)" + std::to_string(of_user) + "}";
        int n = 0;
        for (const std::string& text : received_from(kOwnId)) n += text == request;
        return n;
    }
    /// Steps with 0.01-s updates until `ticks` have passed (for checking that nothing more happens).
    void tick_for(int ticks) {
        for (int i = 0; i < ticks; ++i) tick();
    }
};

TEST_F(FaceManagerTest, TheOwnPictureIsUploadedDownloadedAndRemembered) {
    notifications seen({kMsgUpdateFaceUrl});
    write_file(local("head.jpg"), kJpeg);
    auto result = engine::make_ref<upload_result>();
    transfer_callbacks callbacks{{}, {result.get(), &upload_result::on_finish}};
    std::thread([path = local("head.jpg").string(),
                 url = g_the_global_data.upload_url,
                 callbacks = std::move(callbacks)]() mutable {
        std::map<std::string, std::string> params{{"userid", std::to_string(kOwnId)},
                                                  {"dir", g_the_global_data.face_host_dir}};
        class_tools::upload_file(path, url, params, std::move(callbacks));
    }).detach();

    ASSERT_TRUE(pump_until([&] { return !seen.face_files.empty(); }));
    ASSERT_TRUE(result->finished);
    EXPECT_EQ(result->code, 0);
    EXPECT_EQ(result->address, file_host() + "FACE/207/10001_1.jpg");
    EXPECT_EQ(seen.face_files, std::vector<std::string>{"10001_1.jpg"});
    EXPECT_EQ(read_file(local("10001_1.jpg")), kJpeg);
    EXPECT_FALSE(fs::exists(local("10001_1.jpg.part")));
    EXPECT_EQ(g_the_face_manager.GetUserFace(kOwnId), "10001_1.jpg");
    EXPECT_EQ(g_the_global_data.user_data.face_url, result->address);
    EXPECT_EQ(g_the_global_data.get_version_value("face_url", ""), result->address);
    EXPECT_EQ(g_the_global_data.user_data.face_path, local("10001_1.jpg").string());
    EXPECT_EQ(read_file(fs::path(server_->channel_services().files_root()) / "FACE/207/10001_1.jpg"), kJpeg);
}

TEST_F(FaceManagerTest, AnotherUsersPictureIsAskedForDownloadedAndAnnounced) {
    notifications seen({kMsgUpdateFaceUrl});
    stored(kOtherId);
    EXPECT_EQ(g_the_face_manager.GetUserFace(kOtherId), "");
    ASSERT_TRUE(pump_until([&] { return !seen.face_files.empty(); }));
    EXPECT_EQ(seen.face_files, std::vector<std::string>{"10002_1.jpg"});
    EXPECT_EQ(g_the_face_manager.GetUserFace(kOtherId), "10002_1.jpg");
    EXPECT_EQ(read_file(local("10002_1.jpg")), kJpeg);
    EXPECT_EQ(face_requests(kOtherId), 1);

    // A newer picture of the same user has a new name and replaces the known one.
    deliver(R"({"cmd":"req_faceurl","userid":10002,"faceurl":")" + file_host() + stored(kOtherId) + R"("})");
    ASSERT_TRUE(pump_until([&] { return seen.face_files.size() == 2; }));
    EXPECT_EQ(seen.face_files.back(), "10002_2.jpg");
    EXPECT_EQ(g_the_face_manager.GetUserFace(kOtherId), "10002_2.jpg");
}

TEST_F(FaceManagerTest, TenNewIdsOfOneTickAreAskedForOnePerFifthOfASecond) {
    g_the_face_manager.update(channel_test::kRequestPeriod); // starts the period afresh
    for (int id = 20001; id <= 20010; ++id) EXPECT_EQ(g_the_face_manager.GetUserFace(id), "");
    std::vector<size_t> queued;
    for (int tick = 1; tick <= 200; ++tick) {
        g_the_face_manager.update(0.01f);
        if (tick % 20 == 19 || tick % 20 == 0) queued.push_back(g_the_face_manager.queued_requests());
    }
    EXPECT_EQ(queued, (std::vector<size_t>{10, 9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0}));
    ASSERT_TRUE(pump_until([&] { return face_requests(20010) == 1; }));
    for (int id = 20001; id <= 20010; ++id) EXPECT_EQ(face_requests(id), 1) << id;
    // The service knows no picture of them: they stay unknown and are asked for again.
    EXPECT_EQ(g_the_face_manager.GetUserFace(20001), "");
    EXPECT_EQ(g_the_face_manager.queued_requests(), 1u);
}

TEST_F(FaceManagerTest, TheSameNewIdAskedTwiceIsRequestedTwiceAndDownloadedOnce) {
    notifications seen({kMsgUpdateFaceUrl});
    stored(kOtherId);
    g_the_face_manager.GetUserFace(kOtherId);
    g_the_face_manager.GetUserFace(kOtherId);
    ASSERT_TRUE(pump_until([&] { return log_.contains("already down") && !seen.face_files.empty(); }));
    tick_for(30);
    EXPECT_EQ(face_requests(kOtherId), 2);
    EXPECT_EQ(seen.face_files, std::vector<std::string>{"10002_1.jpg"});
}

TEST_F(FaceManagerTest, AnAddressWhoseFileStartsWithAnotherIdStartsNoDownload) {
    notifications seen({kMsgUpdateFaceUrl});
    const std::string someone_else = file_host() + stored(kOwnId);
    deliver(R"({"cmd":"req_faceurl","userid":10002,"faceurl":")" + someone_else + R"("})");
    tick_for(30);
    EXPECT_TRUE(seen.face_files.empty());
    EXPECT_FALSE(fs::exists(local("10001_1.jpg")));
    EXPECT_EQ(g_the_face_manager.GetUserFace(kOtherId), "");
    EXPECT_EQ(g_the_face_manager.queued_requests(), 1u); // still unknown
}

TEST_F(FaceManagerTest, APictureAlreadyOnTheDeviceIsAnnouncedWithoutDownloading) {
    notifications seen({kMsgUpdateFaceUrl});
    const std::string mine = "device copy";
    write_file(local("10002_7.jpg"), mine);
    deliver(R"({"cmd":"req_faceurl","userid":10002,"faceurl":"http://127.0.0.1:1/FACE/207/10002_7.jpg"})");
    ASSERT_TRUE(pump_until([&] { return !seen.face_files.empty(); }));
    EXPECT_EQ(seen.face_files, std::vector<std::string>{"10002_7.jpg"});
    EXPECT_EQ(read_file(local("10002_7.jpg")), mine);
    EXPECT_EQ(g_the_face_manager.GetUserFace(kOtherId), "10002_7.jpg");
}

TEST_F(FaceManagerTest, AFailedDownloadLeavesNoFileAndTheUserFailedUntilInit) {
    struct Case {
        std::string address;
        const char* logged;
    } cases[] = {
        {"FACE/207/10002_3.jpg", "on_download_finish err not a picture"}, // the file host's 404 page
        {"http://127.0.0.1:1/FACE/207/10002_3.jpg", "on_download_finish err"},
    };
    for (Case& c : cases) {
        if (c.address.rfind("http", 0) != 0) c.address = file_host() + c.address;
        notifications seen({kMsgUpdateFaceUrl});
        g_the_face_manager.init();
        log_.clear();
        deliver(R"({"cmd":"req_faceurl","userid":10002,"faceurl":")" + c.address + R"("})");
        ASSERT_TRUE(pump_until([&] { return log_.contains(c.logged); })) << c.address;
        tick_for(10);
        EXPECT_TRUE(seen.face_files.empty()) << c.address;
        EXPECT_FALSE(fs::exists(local("10002_3.jpg"))) << c.address;
        EXPECT_EQ(g_the_face_manager.GetUserFace(kOtherId), "") << c.address;
        EXPECT_EQ(g_the_face_manager.queued_requests(), 0u) << c.address;
    }
    g_the_face_manager.init();
    g_the_face_manager.GetUserFace(kOtherId);
    EXPECT_EQ(g_the_face_manager.queued_requests(), 1u);
}

TEST_F(FaceManagerTest, UnsafeOrMalformedAnswersAreRefused) {
    notifications seen({kMsgUpdateFaceUrl});
    for (const char* text : {
             R"({"cmd":"req_faceurl","userid":10002,"faceurl":"http://127.0.0.1:1/x/10002_..%2F..%2Fevil"})",
             R"({"cmd":"req_faceurl","userid":10002,"faceurl":"10002_1.jpg"})",
             R"({"cmd":"req_faceurl","userid":"10002","faceurl":"http://h/10002_1.jpg"})",
             R"({"cmd":"req_faceurl","userid":10002,"faceurl":["http://h/10002_1.jpg"]})",
         })
        deliver(text);
    tick_for(20);
    EXPECT_TRUE(seen.face_files.empty());
    EXPECT_EQ(g_the_face_manager.GetUserFace(kOtherId), "");
    EXPECT_EQ(g_the_face_manager.queued_requests(), 1u);
    // A user id of another type reads as 0, whose answer names no picture of user 0; an address of another type
    // reads as none. Both are logged.
    EXPECT_EQ(log_.count("class_face_manager::OnWSMessage req_faceurl: "), 2);
    EXPECT_TRUE(log_.contains("req_faceurl: userid of another type, read as empty or zero"));
    EXPECT_TRUE(log_.contains("req_faceurl: faceurl of another type, read as empty or zero"));
}

} // namespace
