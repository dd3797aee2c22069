// The update panel against the devserver's update text and package: the waiting text, the must-update offer
// and what its buttons do, the download with its progress, the installer hand-off and the retry dialog of a
// package too small to be one.
#include <filesystem>
#include <fstream>

#include "account/update_layer.h"
#include "account_fixture.h"
#include "core/data/global_data.h"
#include "engine/net/http_client.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "ui/dialog_layer.h"
#include "ui/loading_layer.h"

namespace account_test {
namespace {

namespace fs = std::filesystem;

// Each test starts with a registered player logged on and a panel that is added but not yet shown.
// The node pointers are looked up once from that panel, so a test that puts another panel in its
// place has to look up again the ones it uses.
class Update : public AccountPanelTest {
protected:
    void SetUp() override {
        AccountPanelTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // code below would go on with a fixture that is half built.
        if (HasFatalFailure()) return;
        log_on_as(kPlayer, kUserRightRegistered);
        panel = add_panel(UpdateLayer::CreateSelf(), false);
        ASSERT_NE(panel, nullptr);
        message = panel->find_as<engine::Text>("TextUpdateMsg");
        title = panel->find_as<engine::Text>("TextTitle");
        confirm = panel->find("Button_Confirm");
        percent = panel->find_as<engine::Text>("TextDownload");
        bar = panel->find_as<engine::LoadingBar>("LoadingBarDownload");
    }
    void open(int mode) {
        // ShowLayer starts the text request, and the loading layer hides when the request ends,
        // with a text or with a failure, so this also serves the test of a refused request.
        panel->ShowLayer(mode);
        ASSERT_TRUE(pump_until([&] { return !panel->loading()->visible(); })) << "no reply to the update text";
    }
    /// A package of `bytes` where the file host keeps the latest version's.
    void host_package(std::uintmax_t bytes) {
        // The path has to end as the address does that the tests look for,
        // "/APK/207/WLQP_V102.apk".
        fs::path file = server_dir() / "files" / "APK" / "207" / "WLQP_V102.apk";
        fs::create_directories(file.parent_path());
        // The stream only creates the file, or empties an earlier one, and is closed at once.
        // resize_file then gives it its length in zero bytes, so an 11 MiB package needs no data
        // written here.
        std::ofstream(file, std::ios::binary).close();
        fs::resize_file(file, bytes);
    }
    /// Confirms and waits for the download's end: the installer hand-off, a dialog or a message.
    void download() {
        tap(confirm);
        // The wait ends on the first sign of a result, so `opened` and `boxes` must be empty
        // beforehand. An entry left from an earlier step would end it at once, with the download
        // still running.
        ASSERT_TRUE(pump_until([&] { return !opened.empty() || dialog() || !boxes.empty(); }, std::chrono::seconds(60)))
            << "the download did not end";
    }
    // Looks only at the panel's direct children and gives null when no dialog is among them. The
    // search is made anew at each call, because a tap on either button takes the dialog away.
    DialogLayer* dialog() {
        for (const auto& child : panel->children())
            if (auto* d = dynamic_cast<DialogLayer*>(child.get())) return d;
        return nullptr;
    }
    // A retry ends in the same file as the first attempt, so this one path serves both.
    fs::path local_package() const { return client_dir() / "download" / "new.apk"; }

    UpdateLayer* panel = nullptr;
    engine::Text *message = nullptr, *title = nullptr, *percent = nullptr;
    engine::Node* confirm = nullptr;
    engine::LoadingBar* bar = nullptr;
};

TEST_F(Update, TheServersTextReplacesTheWaitingText) {
    // ShowLayer is called directly, because open() would pump until the reply is in and the
    // waiting state could no longer be seen.
    panel->ShowLayer(UpdateLayer::kModeOptional);
    EXPECT_TRUE(panel->visible());
    EXPECT_TRUE(panel->loading()->visible());
    EXPECT_EQ(message->text(), "获取更新内容中...");
    ASSERT_TRUE(pump_until([&] { return !panel->loading()->visible(); }));
    EXPECT_NE(message->text().find("1.02"), std::string::npos) << message->text();
    EXPECT_EQ(title->text(), "发现新版本");
    EXPECT_TRUE(panel->find("ButtonClose")->visible());
    EXPECT_TRUE(boxes.empty());
    shot("update");
    tap(panel->find("ButtonClose"));
    EXPECT_FALSE(panel->visible());
}

TEST_F(Update, TheMustUpdateModeLeavesNoWayToCloseEvenWhenOpenedAgainAsOptional) {
    open(UpdateLayer::kModeMust);
    EXPECT_FALSE(panel->find("ButtonClose")->visible());
    EXPECT_EQ(title->text(), "您的版本太老啦！");
    shot("update_must");
    // The same panel is shown a second time. The optional mode must not bring back the close
    // button or the milder title "发现新版本".
    open(UpdateLayer::kModeOptional);
    EXPECT_FALSE(panel->find("ButtonClose")->visible());
    EXPECT_EQ(title->text(), "您的版本太老啦！");
}

TEST_F(Update, TheMustUpdateOfferStaysOpenWhileItsButtonsOpenTheBrowserAndTheInstaller) {
    open(UpdateLayer::kModeMust);
    EXPECT_NE(message->text().find("1.02"), std::string::npos) << message->text();
    EXPECT_TRUE(boxes.empty());
    shot("update_must_offer");

    tap_at(panel->find("ImageBack"), 0.05f); // the shade beside the paper
    EXPECT_TRUE(panel->visible());

    tap(panel->find("ButtonDownload")); // "浏览器下载": the system browser fetches the package
    ASSERT_EQ(opened.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a test for the prefix. The
    // port that follows is left open.
    EXPECT_EQ(opened[0].rfind("http://127.0.0.1:", 0), 0u) << opened[0];
    EXPECT_NE(opened[0].find("/APK/207/WLQP_V102.apk"), std::string::npos) << opened[0];
    EXPECT_TRUE(panel->visible());

    // The browser's address is still in the list. Left there, it would end the wait in download()
    // at once and spoil the comparison with the installer's path.
    opened.clear();
    download(); // "立即更新"
    // The streamed text is evaluated only when the assertion fails, that is when boxes has an
    // entry, so boxes[0] is not read from an empty list.
    ASSERT_TRUE(boxes.empty()) << boxes[0].text;
    EXPECT_EQ(opened, std::vector<std::string>{local_package().string()});
    EXPECT_TRUE(panel->visible());
    EXPECT_FALSE(panel->find("ButtonClose")->visible());
    EXPECT_FALSE(confirm->visible());
    EXPECT_EQ(title->text(), "您的版本太老啦！");
}

TEST_F(Update, AFailedMustUpdateOffersTheRetryAndTheBrowserButStillNoWayOut) {
    // 4096 bytes are far below the 10485760 a package needs, so the file arrives whole and the
    // retry dialog opens instead of a failure message.
    host_package(4096);
    open(UpdateLayer::kModeMust);
    download();
    ASSERT_NE(dialog(), nullptr);
    shot("update_must_retry");
    tap(dialog()->find("Button_No"));
    EXPECT_EQ(dialog(), nullptr);
    // Exactly one entry shows that the small file never reached the installer: the address comes
    // from the tap on Button_No.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("/APK/207/WLQP_V102.apk"), std::string::npos) << opened[0];
    EXPECT_TRUE(panel->visible());
    EXPECT_FALSE(panel->find("ButtonClose")->visible());
    // The browser is what is left: the confirm button stays hidden after a download.
    EXPECT_FALSE(confirm->visible());
    EXPECT_TRUE(panel->find("ButtonDownload")->visible());
}

TEST_F(Update, AReplyAfterThePlayerLeftTheLobbyIsDropped) {
    panel->ShowLayer(UpdateLayer::kModeOptional);
    // The scene changes before any frame is pumped, so the reply finds the player already gone
    // from the lobby.
    g_the_global_data.set_curr_scene(kSceneGame);
    run_for(0.5f);
    // Waits until the request is really over. Otherwise the unchanged text below might only mean
    // that the reply had not come yet.
    ASSERT_TRUE(pump_until([] { return engine::HttpClient::getInstance().pending() == 0; }));
    EXPECT_EQ(message->text(), "获取更新内容中...");
    EXPECT_TRUE(panel->loading()->visible());
}

TEST_F(Update, AFailedTextRequestKeepsTheWaitingText) {
    // The fault must be set before open(), since ShowLayer sends the request.
    fault("http", "refuse");
    open(UpdateLayer::kModeOptional);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("获取更新信息失败...(0) ", 0), 0u) << boxes[0].text;
    EXPECT_EQ(message->text(), "获取更新内容中...");
}

TEST_F(Update, AWholePackageGoesToTheInstallerAfterTheProgress) {
    open(UpdateLayer::kModeOptional);
    // Taps by hand instead of calling download(), because the look between the tap and the end is
    // what the next lines check.
    tap(confirm);
    EXPECT_FALSE(confirm->visible());
    EXPECT_TRUE(bar->visible());
    EXPECT_TRUE(panel->find("ImageDownload")->visible());
    EXPECT_EQ(percent->text(), "准备下载中");
    std::vector<std::string> seen;
    ASSERT_TRUE(pump_until(
        [&] {
            // Keeps a text only when it differs from the last one kept, so `seen` holds the
            // sequence of changes and not one entry per frame.
            if (seen.empty() || seen.back() != percent->text()) seen.push_back(percent->text());
            if (seen.size() == 3) shot("update_downloading");
            return !opened.empty() || !boxes.empty();
        },
        std::chrono::seconds(60)));
    ASSERT_TRUE(boxes.empty()) << boxes[0].text;
    EXPECT_EQ(opened, std::vector<std::string>{local_package().string()});
    // The package the server offers when the test puts no other in its place: 12 × 1048576 =
    // 12582912 bytes, above the limit.
    EXPECT_EQ(fs::file_size(local_package()), 12u << 20);
    EXPECT_EQ(percent->text(), "100%");
    EXPECT_FLOAT_EQ(bar->percent(), 100);
    EXPECT_GT(seen.size(), 2u); // the waiting text, then percentages
    EXPECT_FALSE(confirm->visible());
}

TEST_F(Update, TenMebibytesIsThePackageLimit) {
    struct sized {
        std::uintmax_t bytes;
        bool installer;
    };
    // 10 × 1024 × 1024 = 10485760. One byte less brings the dialog and the exact size goes to the
    // installer, so the limit itself is accepted.
    for (const sized& c : {sized{10485759, false}, sized{10485760, true}}) {
        SCOPED_TRACE(c.bytes);
        host_package(c.bytes);
        // The first pass ends with the browser's address in the list, which would otherwise end
        // the second pass's wait too early.
        opened.clear();
        // A new panel: the confirm button stays hidden after a download.
        panel->remove_from_parent();
        panel = add_panel(UpdateLayer::CreateSelf(), false);
        // Only `confirm` is looked up again, as download() taps it. The other node pointers still
        // belong to the removed panel and must not be used in this loop.
        confirm = panel->find("Button_Confirm");
        open(UpdateLayer::kModeOptional);
        download();
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(!opened.empty(), c.installer);
        EXPECT_EQ(dialog() != nullptr, !c.installer);
        if (DialogLayer* d = dialog()) {
            EXPECT_EQ(d->find_as<engine::Text>("Text_Msg")->text(),
                      "貌似更新失败了，是否重试或者直接下载最新apk安装包？");
            shot("update_retry");
            tap(d->find("Button_No")); // "直接下载": the browser gets the package's address
            EXPECT_EQ(opened.size(), 1u);
            EXPECT_NE(opened[0].find("/APK/207/WLQP_V102.apk"), std::string::npos) << opened[0];
            EXPECT_EQ(opened[0].rfind("http://127.0.0.1:", 0), 0u);
        }
    }
}

TEST_F(Update, TheRetryDialogStartsANewDownload) {
    host_package(4096);
    open(UpdateLayer::kModeOptional);
    download();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->find_as<engine::Button>("Button_Yes")->title_text(), "立即重试");
    EXPECT_EQ(dialog()->find_as<engine::Button>("Button_No")->title_text(), "直接下载");
    // The larger package has to be in place before the tap, as the retry fetches whatever the host
    // holds then.
    host_package(11 << 20);
    tap(dialog()->find("Button_Yes"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(percent->text(), "准备下载中");
    // download() cannot be used here: it taps the confirm button, while the retry was started from
    // the dialog.
    ASSERT_TRUE(pump_until([&] { return !opened.empty() || !boxes.empty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(opened, std::vector<std::string>{local_package().string()});
    // The size shows that the second package replaced the 4096 bytes of the first attempt under
    // the same name.
    EXPECT_EQ(fs::file_size(local_package()), 11u << 20);
}

TEST_F(Update, AFailedDownloadShowsItsMessageAndKeepsTheDownloadingLook) {
    open(UpdateLayer::kModeOptional);
    // Set only after the update text has arrived, so that the refusal hits the package and not the
    // text request.
    fault("http", "refuse");
    download();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "下载失败");
    EXPECT_FALSE(confirm->visible());
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace account_test
