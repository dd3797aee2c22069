#pragma once
// The real client and devserver driven through the drive protocol into the lobby: the window's nodes read
// from `tree`, taps at their centres, and waits with a deadline.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driven_client.h"

namespace lobby_drive {

struct DrivenNode {
    std::string name, path, text, picture, handler;
    float x = 0, y = 0, w = 0, h = 0;
};

using Match = std::function<bool(const DrivenNode&)>;

/// Nodes as the player reads them, from the top of the window.
inline std::vector<DrivenNode> top_down(std::vector<DrivenNode> nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const DrivenNode& a, const DrivenNode& b) { return a.y < b.y; });
    return nodes;
}
inline std::vector<std::string> texts_of(const std::vector<DrivenNode>& nodes) {
    std::vector<std::string> out;
    for (auto& n : nodes) out.push_back(n.text);
    return out;
}
inline Match named(std::string name) {
    return [name](const DrivenNode& n) { return n.name == name; };
}
inline Match handled_by(std::string handler) {
    return [handler](const DrivenNode& n) { return n.handler == handler; };
}
inline Match showing(std::string picture) {
    return [picture](const DrivenNode& n) { return n.picture == picture; };
}
inline Match saying(std::string text) {
    return [text](const DrivenNode& n) { return n.text == text; };
}

class Lobby {
public:
    explicit Lobby(const std::string& scenario, const std::string& size = "1280x720",
                   std::vector<std::string> client_args = {}, testing_support::DrivenClientOptions more = {})
        : client_(WLQP_DEVSERVER, WLQP_CLIENT,
                  {.scenario = scenario,
                   .size = size,
                   .extra_client_args = std::move(client_args),
                   .seed = more.seed,
                   .extra_devserver_args = std::move(more.extra_devserver_args)}) {
        std::sscanf(size.c_str(), "%fx%f", &window_width_, &window_height_);
    }

    bool ready() const { return client_.ready(); }
    testing_support::DrivenClient& client() { return client_; }

    std::string scene() {
        rapidjson::Document tree = read_tree();
        return tree.IsObject() && tree.HasMember("scene") ? tree["scene"].GetString() : "";
    }

    std::vector<DrivenNode> nodes() {
        std::vector<DrivenNode> out;
        rapidjson::Document tree = read_tree();
        if (!tree.IsObject() || !tree.HasMember("nodes")) return out;
        for (const auto& n : tree["nodes"].GetArray()) {
            DrivenNode node;
            auto text = [&](const char* key) { return n.HasMember(key) ? std::string(n[key].GetString()) : ""; };
            node.name = text("name");
            node.path = text("path");
            node.text = text("text");
            node.picture = text("picture");
            node.handler = text("handler");
            const auto& box = n["box"];
            node.x = box[0].GetFloat();
            node.y = box[1].GetFloat();
            node.w = box[2].GetFloat();
            node.h = box[3].GetFloat();
            out.push_back(node);
        }
        return out;
    }

    std::vector<DrivenNode> all(const Match& match) {
        std::vector<DrivenNode> out;
        for (auto& n : nodes())
            if (match(n)) out.push_back(n);
        return out;
    }
    std::optional<DrivenNode> first(const Match& match) {
        for (auto& n : nodes())
            if (match(n)) return n;
        return std::nullopt;
    }
    /// The node once it is on screen, or nothing when the deadline passed first.
    std::optional<DrivenNode> wait_for(const Match& match,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        do {
            if (auto n = first(match)) return n;
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }
    /// Whether the node has left the screen before the deadline.
    bool wait_gone(const Match& match, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        do {
            if (!first(match)) return true;
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    /// Whether the node stands still (the scene's slide-in has ended, a bar has come back) before the deadline:
    /// the same box for `still` of real time, since two answers may come from one step of the client.
    bool settled(const Match& match, std::chrono::milliseconds timeout = std::chrono::seconds(5),
                 std::chrono::milliseconds still = std::chrono::milliseconds(200)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        std::optional<DrivenNode> since = first(match);
        auto since_time = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < end) {
            std::optional<DrivenNode> now = first(match);
            const bool same =
                since && now && since->x == now->x && since->y == now->y && since->w == now->w && since->h == now->h;
            if (!same) {
                since = now;
                since_time = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since_time >= still) {
                return true;
            }
        }
        return false;
    }

    bool tap(const DrivenNode& n) {
        return command("tap " + std::to_string(static_cast<int>(n.x + n.w / 2)) + " " +
                       std::to_string(static_cast<int>(n.y + n.h / 2))) == "{}";
    }
    /// Taps the node once it stands still with its centre in the window (panels slide and bars move; a bar that
    /// waits out of sight before it comes back stands still too).
    bool tap(const Match& match, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (!wait_for(match, left) || !settled(match)) return false;
            auto n = first(match);
            if (n && centre_in_window(*n)) return tap(*n);
        }
        return false;
    }
    bool centre_in_window(const DrivenNode& n) const {
        const float x = n.x + n.w / 2, y = n.y + n.h / 2;
        return x >= 0 && y >= 0 && x < window_width_ && y < window_height_;
    }
    std::string command(const std::string& line) { return client_.command(line); }
    /// The client's clock (which --speed runs faster), in ms; negative when it does not answer.
    double clock_ms() {
        rapidjson::Document d;
        d.Parse(command("clock").c_str());
        return d.IsObject() && d.HasMember("clock_ms") && d["clock_ms"].IsNumber() ? d["clock_ms"].GetDouble() : -1;
    }

    /// The account panel's way in; true once the lobby is the running scene.
    bool logon(const std::string& account, const std::string& password) {
        return send_logon(account, password) && wait_scene("RoomScene");
    }
    /// The account panel opened, both fields typed and the logon button tapped; true when every tap landed.
    bool send_logon(const std::string& account, const std::string& password) {
        if (!tap(named("ButtonPasswd"), std::chrono::seconds(20))) return false;
        if (!tap(named("TextField_userid"))) return false;
        command("type " + account);
        if (!tap(named("TextField_password"))) return false;
        command("type " + password);
        return tap(handled_by("OnBtnLogin"));
    }
    /// Whether `name` becomes the running scene before the deadline.
    bool wait_scene(const std::string& name, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        do {
            if (scene() == name) return true;
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    /// Logged on and in the lobby, its game icons on screen and standing still; what failed first, if anything.
    ::testing::AssertionResult enter_lobby(const std::string& account, const std::string& password) {
        if (!ready()) return ::testing::AssertionFailure() << "the devserver or the client did not start";
        if (!logon(account, password)) return ::testing::AssertionFailure() << "the logon of " << account << " failed";
        return games_on_screen();
    }
    /// The lobby's game icons on screen and standing still (the scene's slide-in has ended).
    ::testing::AssertionResult games_on_screen() {
        if (!wait_for(showing(kGameIcon))) return ::testing::AssertionFailure() << "no game icon in the lobby";
        if (!settled(showing(kGameIcon))) return ::testing::AssertionFailure() << "the game icons do not settle";
        return ::testing::AssertionSuccess();
    }
    /// The first game's icon in the lobby.
    static constexpr const char* kGameIcon = "res/scene_room/207.png";

    /// A control line sent again until it is answered "{}" (the WebSocket service knows the player only once
    /// the lobby has started the channel), for at most `timeout`.
    bool control_until_ok(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end)
            if (control(line) == "{}") return true;
        return false;
    }
    /// The client's screen written as <build>/screenshots/<folder>/<name>.png; the path.
    std::string shot(const std::string& folder, const std::string& name) {
        const char* build = std::getenv("WLQP_BUILD_DIR");
        const std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "screenshots" / folder;
        std::filesystem::create_directories(dir);
        const std::string file = (dir / (name + ".png")).string();
        EXPECT_EQ(command("shot " + file), "{}");
        return file;
    }

    /// The text of the newest message box, once one is open.
    std::string dialog_text() {
        auto texts = wait_all(named("HostDialogText"));
        return texts.empty() ? "" : unwrapped(texts.back().text);
    }
    /// A text as written, without the line breaks that its box's wrapping put in.
    static std::string unwrapped(std::string text) {
        std::erase(text, '\n');
        return text;
    }
    /// Answers the newest message box with its confirming ("HostDialogOk") or other button.
    bool answer_dialog(bool confirm) {
        auto buttons = all(named(confirm ? "HostDialogOk" : "HostDialogCancel"));
        return !buttons.empty() && tap(buttons.back());
    }

    /// A line to the devserver's control channel; its answer.
    std::string control(const std::string& line) {
        if (!client_.devserver().write_line(line)) return "";
        return client_.devserver().read_line(std::chrono::seconds(10)).value_or("");
    }

private:
    std::vector<DrivenNode> wait_all(const Match& match) {
        wait_for(match);
        return all(match);
    }
    rapidjson::Document read_tree() {
        rapidjson::Document d;
        d.Parse(command("tree").c_str());
        return d;
    }
    testing_support::DrivenClient client_;
    float window_width_ = 1280, window_height_ = 720;
};

} // namespace lobby_drive
