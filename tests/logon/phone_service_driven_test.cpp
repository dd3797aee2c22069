// The host's simulated WeChat login over the logon screen of the real client: another app that covers the game,
// however long it stays open, and a dialog of three buttons that fits its paper at every window size.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "lobby_drive.h"

using namespace lobby_drive;
using namespace std::chrono_literals;

namespace {

constexpr const char* kTimeOut = "网络超时，请重试";
/// The loading overlay's time-out of the logon road, in ms of the client's clock.
constexpr double kOverlayTimeOutMs = 10000;

bool says_time_out(Lobby& lobby) {
    for (const DrivenNode& n : lobby.all(named("HostDialogText")))
        if (Lobby::unwrapped(n.text) == kTimeOut) return true;
    return false;
}

bool inside(const DrivenNode& outer, const DrivenNode& inner) {
    constexpr float kRounding = 1; // boxes are whole window pixels
    return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding &&
           inner.x + inner.w <= outer.x + outer.w + kRounding && inner.y + inner.h <= outer.y + outer.h + kRounding;
}

} // namespace

TEST(PhoneServiceDriven, TheWeChatDialogOpenLongerThanTheOverlaysTimeOutShowsNoTimeOutAndTheLogonGoesOn) {
    Lobby lobby("", "1280x720", {"--speed", "10"});
    ASSERT_TRUE(lobby.ready());
    ASSERT_TRUE(lobby.tap(handled_by("OnClickWeixin"), 20s)); // shows "正在微信登录..." and leaves for WeChat
    ASSERT_TRUE(lobby.wait_for(named("HostDialogCode")));
    const double opened = lobby.clock_ms();
    ASSERT_GE(opened, 0);

    // Three times the overlay's time-out on the client's clock, looking all the while.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (lobby.clock_ms() < opened + 3 * kOverlayTimeOutMs) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the client's clock stands still";
        ASSERT_FALSE(says_time_out(lobby)) << "the time-out ran while WeChat covered the game";
        ASSERT_TRUE(lobby.first(named("HostDialogCode"))) << "the WeChat dialog closed by itself";
    }
    lobby.shot("phone_service", "wechat_login_held");

    ASSERT_TRUE(lobby.tap(named("HostDialogCode")));
    EXPECT_TRUE(lobby.wait_scene("RoomScene")) << "the sample code's logon did not reach the lobby";
    EXPECT_FALSE(says_time_out(lobby));
}

TEST(PhoneServiceDriven, TheThreeButtonDialogFitsItsPaperAtEverySize) {
    for (const char* size : {"1280x720", "1024x768", "1600x720", "800x480", "480x320"}) {
        SCOPED_TRACE(size);
        Lobby lobby("", size);
        ASSERT_TRUE(lobby.ready());
        ASSERT_TRUE(lobby.tap(handled_by("OnClickWeixin"), 20s));
        ASSERT_TRUE(lobby.wait_for(named("HostDialogPaper")));
        ASSERT_TRUE(lobby.settled(named("HostDialogCode")));
        const DrivenNode paper = *lobby.first(named("HostDialogPaper"));
        std::vector<DrivenNode> buttons;
        for (const char* name : {"HostDialogOk", "HostDialogCode", "HostDialogCancel"}) {
            auto button = lobby.first(named(name));
            ASSERT_TRUE(button) << name;
            EXPECT_TRUE(inside(paper, *button)) << name << " at x " << button->x << " w " << button->w
                                                << " runs past the paper at x " << paper.x << " w " << paper.w;
            buttons.push_back(*button);
        }
        for (size_t i = 1; i < buttons.size(); ++i)
            EXPECT_LE(buttons[i - 1].x + buttons[i - 1].w, buttons[i].x) << "buttons " << i - 1 << " and " << i;
        auto text = lobby.first(named("HostDialogText"));
        ASSERT_TRUE(text);
        EXPECT_TRUE(inside(paper, *text));
        EXPECT_LE(text->y + text->h, buttons[0].y) << "the text runs into the buttons";
        if (std::string(size) == "1024x768") lobby.shot("phone_service", "wechat_login_4_3");
    }
}
