#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../support/temp_folder.h"
#include "core/tools/class_tools.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "loopback_http_server.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUploadFailed = "\xe4\xb8\x8a\xe4\xbc\xa0\xe5\xa4\xb1\xe8\xb4\xa5";   // 上传失败
constexpr const char* kDownloadFailed = "\xe4\xb8\x8b\xe8\xbd\xbd\xe5\xa4\xb1\xe8\xb4\xa5"; // 下载失败

/// The target of a transfer's callbacks: records what arrives and on which thread.
class recorder : public engine::Ref {
public:
    std::vector<int> percents;
    int code = -100;
    std::string text;
    bool finished = false;
    bool progress_after_finish = false;
    bool off_engine_thread = false;

    void on_progress(int percent, void* data) {
        check_thread();
        progress_after_finish = progress_after_finish || finished;
        EXPECT_EQ(data, nullptr);
        percents.push_back(percent);
    }
    void on_finish(int c, void* data) {
        check_thread();
        code = c;
        text = static_cast<const char*>(data);
        finished = true;
    }

private:
    void check_thread() { off_engine_thread = off_engine_thread || !engine::Director::instance().on_engine_thread(); }
};

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class transfer_test : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = engine::Director::instance();
        d.reset();
        d.clock().set_manual(0);
        d.set_view(std::make_unique<engine::View>("test", engine::Size{1280, 720}));
        d.run_with_scene(engine::Scene::create());
        ASSERT_TRUE(folder.made());
        d.files().set_writable_path(dir.string() + "/");
        engine::set_log_sink([this](const std::string& line) {
            std::lock_guard lock(log_mutex);
            logs.push_back(line);
        });
    }
    void TearDown() override {
        engine::set_log_sink(nullptr);
        engine::Director::instance().reset();
    }

    /// Runs `transfer` on a worker thread and pumps the engine's steps until `done` holds, within a deadline.
    template <typename Transfer>
    void run(Transfer transfer, const std::function<bool()>& done,
             std::chrono::seconds deadline = std::chrono::seconds(30)) {
        std::thread worker(transfer);
        auto give_up = std::chrono::steady_clock::now() + deadline;
        while (!done() && std::chrono::steady_clock::now() < give_up) {
            engine::Director::instance().step();
            std::this_thread::yield();
        }
        worker.join();
        engine::Director::instance().step(); // whatever the worker posted last
        ASSERT_TRUE(done()) << "the transfer did not finish in time";
    }

    void download(const std::string& url, const fs::path& local, recorder* r,
                  std::chrono::seconds deadline = std::chrono::seconds(30)) {
        run(
            [url, local, r] {
                class_tools::download_file(url, local.string(), r, &recorder::on_progress, r, &recorder::on_finish);
            },
            [r] { return r->finished; },
            deadline);
    }

    void upload(const fs::path& file, const std::string& url, const std::map<std::string, std::string>& params,
                recorder* r) {
        run(
            [file, url, params, r] {
                class_tools::upload_file(
                    file.string(), url, params, r, &recorder::on_progress, r, &recorder::on_finish);
            },
            [r] { return r->finished; });
    }

    bool logged(const std::string& line) {
        std::lock_guard lock(log_mutex);
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    }

    testing_support::TempFolder folder{"wlqp-transfer-"};
    const fs::path& dir = folder.path();
    loopback_http_server server;
    std::mutex log_mutex;
    std::vector<std::string> logs;
};

std::string pattern_bytes(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
    return s;
}

TEST_F(transfer_test, download_writes_the_file_and_reports_on_the_engine_thread) {
    const std::string body = pattern_bytes(3 * 1024 * 1024);
    server.route("/APK/207/WLQP_V102.apk", {.body = body});
    auto r = engine::make_ref<recorder>();
    const fs::path local = dir / "download/sub/new.apk"; // folders that do not exist yet
    download(server.url("/APK/207/WLQP_V102.apk"), local, r.get());

    EXPECT_EQ(r->code, 0);
    EXPECT_EQ(r->text, server.url("/APK/207/WLQP_V102.apk"));
    EXPECT_EQ(read_file(local), body);
    EXPECT_FALSE(r->off_engine_thread);
    EXPECT_FALSE(r->progress_after_finish);
    ASSERT_FALSE(r->percents.empty());
    EXPECT_EQ(r->percents.back(), 100);
    for (std::size_t i = 1; i < r->percents.size(); ++i) EXPECT_LT(r->percents[i - 1], r->percents[i]);
    EXPECT_TRUE(logged("succeed downloading package " + server.url("/APK/207/WLQP_V102.apk")));
    EXPECT_TRUE(logged("downloading... 100%"));
}

TEST_F(transfer_test, an_http_error_page_still_counts_as_a_download) {
    server.route("/missing.jpg", {.status = "404 Not Found", .body = "<html>not here</html>"});
    auto r = engine::make_ref<recorder>();
    download(server.url("/missing.jpg"), dir / "face/1.jpg", r.get());
    EXPECT_EQ(r->code, 0);
    EXPECT_EQ(read_file(dir / "face/1.jpg"), "<html>not here</html>");
}

TEST_F(transfer_test, download_follows_redirects) {
    server.route("/old", {.status = "302 Found", .headers = "Location: /new\r\n", .body = "moved"});
    server.route("/new", {.body = "the picture"});
    auto r = engine::make_ref<recorder>();
    download(server.url("/old"), dir / "startup.jpg", r.get());
    EXPECT_EQ(r->code, 0);
    EXPECT_EQ(r->text, server.url("/old"));
    EXPECT_EQ(read_file(dir / "startup.jpg"), "the picture");
}

TEST_F(transfer_test, download_failures_finish_with_their_codes) {
    refusing_port refused;
    auto r = engine::make_ref<recorder>();
    download("http://127.0.0.1:" + std::to_string(refused.port()) + "/x", dir / "x.bin", r.get());
    EXPECT_EQ(r->code, 3);
    EXPECT_EQ(r->text, kDownloadFailed);
    EXPECT_TRUE(logged("error when download package"));

    write_file(dir / "plain", "a file where a folder should be");
    auto cannot = engine::make_ref<recorder>();
    download(server.url("/x"), dir / "plain/x.bin", cannot.get());
    EXPECT_EQ(cannot->code, 1);
    // 文件创建失败
    EXPECT_EQ(cannot->text, "\xe6\x96\x87\xe4\xbb\xb6\xe5\x88\x9b\xe5\xbb\xba\xe5\xa4\xb1\xe8\xb4\xa5");
    EXPECT_TRUE(logged("can not create file " + (dir / "plain/x.bin").string()));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(transfer_test, a_stalled_download_gives_up_and_keeps_the_partial_file) {
    server.route("/slow", {.body = pattern_bytes(1000), .stall_after = 1});
    auto r = engine::make_ref<recorder>();
    download(server.url("/slow"), dir / "slow.bin", r.get(), std::chrono::seconds(60));
    EXPECT_EQ(r->code, 3);
    EXPECT_EQ(read_file(dir / "slow.bin"), pattern_bytes(1));
}

TEST_F(transfer_test, consecutive_reports_of_a_kind_never_repeat_a_percentage) {
    server.route("/a", {.body = pattern_bytes(100)});
    auto first = engine::make_ref<recorder>();
    auto second = engine::make_ref<recorder>();
    download(server.url("/a"), dir / "a1", first.get());
    download(server.url("/a"), dir / "a2", second.get());
    std::vector<int> all = first->percents;
    all.insert(all.end(), second->percents.begin(), second->percents.end());
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_NE(all[i - 1], all[i]) << i;
    EXPECT_EQ(second->code, 0);
}

TEST_F(transfer_test, a_target_destroyed_during_the_transfer_is_not_called) {
    server.route("/a", {.body = pattern_bytes(100000)});
    auto keep = engine::make_ref<recorder>(); // finishes the wait; the other one is gone by then
    recorder* gone = new recorder;
    engine::RefPtr<recorder> owner = engine::RefPtr<recorder>::adopt(gone);
    transfer_callbacks callbacks{{gone, &recorder::on_progress}, {gone, &recorder::on_finish}};
    owner.reset();
    run([this, callbacks] { class_tools::download_file(server.url("/a"), (dir / "a").string(), callbacks); },
        [this] { return logged("succeed downloading package " + server.url("/a")); });
    EXPECT_EQ(read_file(dir / "a"), pattern_bytes(100000));
}

/// The part of a multipart body that carries `name`, from its Content-Disposition line to the next boundary.
std::string form_part(const std::string& request, const std::string& name) {
    std::string head = "Content-Disposition: form-data; name=\"" + name + "\"";
    std::size_t at = request.find(head);
    if (at == std::string::npos) return {};
    std::size_t end = request.find("\r\n--", at);
    return request.substr(at, end - at);
}

TEST_F(transfer_test, upload_posts_the_parameters_in_key_order_then_the_file) {
    const std::string picture = "\xff\xd8\xff\xe0 a small jpeg " + pattern_bytes(2000);
    write_file(dir / "head.jpg", picture);
    server.route("/upload", {.body = "http://127.0.0.1/FACE/207/10001.jpg\r\nthe rest is ignored"});
    auto r = engine::make_ref<recorder>();
    upload(dir / "head.jpg", server.url("/upload"), {{"userid", "10001"}, {"dir", "FACE/207/"}}, r.get());

    EXPECT_EQ(r->code, 0);
    EXPECT_EQ(r->text, "http://127.0.0.1/FACE/207/10001.jpg");
    EXPECT_FALSE(r->off_engine_thread);
    EXPECT_FALSE(r->progress_after_finish);
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    EXPECT_EQ(request.rfind("POST /upload HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(request.find("Content-Type: multipart/form-data; boundary="), std::string::npos);
    EXPECT_EQ(form_part(request, "dir"), "Content-Disposition: form-data; name=\"dir\"\r\n\r\nFACE/207/");
    EXPECT_EQ(form_part(request, "userid"), "Content-Disposition: form-data; name=\"userid\"\r\n\r\n10001");
    std::string file_part = form_part(request, "fileData");
    EXPECT_EQ(file_part.rfind("Content-Disposition: form-data; name=\"fileData\"; filename=\"head.jpg\"\r\n", 0), 0u);
    EXPECT_EQ(file_part.substr(file_part.find("\r\n\r\n") + 4), picture);
    EXPECT_LT(request.find("name=\"dir\""), request.find("name=\"userid\""));
    EXPECT_LT(request.find("name=\"userid\""), request.find("name=\"fileData\""));
    EXPECT_EQ(read_file(dir / "upload.log"), "http://127.0.0.1/FACE/207/10001.jpg\r\nthe rest is ignored");
    EXPECT_TRUE(logged("succeed upload file " + (dir / "head.jpg").string()));
}

TEST_F(transfer_test, upload_replies_that_are_no_address_are_failures) {
    write_file(dir / "head.jpg", "jpeg");
    struct row {
        const char* reply;
        int code;
        const char* log;
    };
    const row rows[] = {
        {"-1:too large", -1, "error when upload code"},
        {"refused", 4, "error when upload return"},
        {"", 4, "error when upload return"},
        {"https://x/1.jpg", 4, "error when upload code"},
    };
    for (const row& w : rows) {
        server.route("/upload", {.body = w.reply});
        auto r = engine::make_ref<recorder>();
        upload(dir / "head.jpg", server.url("/upload"), {}, r.get());
        EXPECT_EQ(r->code, w.code) << w.reply;
        EXPECT_EQ(r->text, kUploadFailed) << w.reply;
        EXPECT_TRUE(logged(w.log)) << w.reply;
    }
}

TEST_F(transfer_test, upload_failures_finish_with_their_codes) {
    write_file(dir / "head.jpg", "jpeg");
    refusing_port refused;
    auto r = engine::make_ref<recorder>();
    upload(dir / "head.jpg", "http://127.0.0.1:" + std::to_string(refused.port()) + "/upload", {}, r.get());
    EXPECT_EQ(r->code, 3);
    EXPECT_EQ(r->text, kUploadFailed);
    EXPECT_TRUE(logged("error when upload file"));

    auto missing = engine::make_ref<recorder>();
    server.route("/upload", {.body = "http://x"});
    upload(dir / "no-such.jpg", server.url("/upload"), {}, missing.get());
    EXPECT_EQ(missing->code, 3);

    fs::remove_all(dir); // no writable folder: upload.log cannot be made
    auto no_log = engine::make_ref<recorder>();
    upload(dir / "head.jpg", server.url("/upload"), {}, no_log.get());
    EXPECT_EQ(no_log->code, 1);
    EXPECT_TRUE(logged("can not create file upload.log"));
    fs::create_directories(dir);
}

TEST_F(transfer_test, upload_progress_reaches_every_percent_it_passes_once) {
    write_file(dir / "big.jpg", pattern_bytes(4 * 1024 * 1024));
    server.route("/upload", {.body = "http://127.0.0.1/FACE/207/big.jpg"});
    auto r = engine::make_ref<recorder>();
    upload(dir / "big.jpg", server.url("/upload"), {{"userid", "1"}}, r.get());
    EXPECT_EQ(r->code, 0);
    ASSERT_FALSE(r->percents.empty());
    for (std::size_t i = 1; i < r->percents.size(); ++i) EXPECT_LT(r->percents[i - 1], r->percents[i]);
    EXPECT_EQ(r->percents.back(), 100);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_NE(server.requests()[0].find(pattern_bytes(4 * 1024 * 1024)), std::string::npos);
}

} // namespace
