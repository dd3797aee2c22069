#pragma once
// The mahjong table's chat in a running scene drawn offscreen: the baked assets, a manual clock, the engine's own
// input road for taps and typing, an audio stand-in that records every effect, and a table that records what the
// chat asks it to send. The room client knows the users' nicknames as the room server gave them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/game_user_data.h"
#include "engine/audio/audio.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "panel_scene.h"
#include "table/chat_sends.h"

namespace table_chat_test {

inline constexpr int kOwnUserId = 10001;

class RecordingAudio final : public engine::SilentAudio {
public:
    explicit RecordingAudio(std::vector<std::string>& played) : played_(played) {}
    int play_effect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        played_.push_back(path);
        return SilentAudio::play_effect(path, loop, pitch, pan, gain);
    }

private:
    std::vector<std::string>& played_;
};

/// A game table as far as the chat needs one: it records the sends the chat's pages ask of it.
class RecordingTable final : public engine::Node, public table::ChatSends {
public:
    static engine::RefPtr<RecordingTable> create() { return engine::RefPtr<RecordingTable>::adopt(new RecordingTable); }
    void SendEmotion(int index) override { emotions.push_back(index); }
    void SendChat(int index) override { phrases.push_back(index); }
    void SendUserChat(const std::string& gbk) override { texts.push_back(gbk); }

    std::vector<int> emotions;
    std::vector<int> phrases;
    std::vector<std::string> texts; // GBK

private:
    RecordingTable() { set_anchor({0, 0}); }
};

/// A user at the table: face and gender as given, no uploaded avatar unless said.
tagUserData table_user(int user_id, int face_id, int gender, std::uint32_t rights = 0);

class ChatTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void tap(engine::Node* node) { panel_.tap(node); }
    void type(const std::string& text) { panel_.type(text); }
    void run_for(float seconds) { panel_.run_for(seconds); }
    bool run_until(const std::function<bool()>& done, float seconds = 5) { return panel_.run_until(done, seconds); }
    std::string shot(const std::string& name) { return panel_.screenshot("table_chat", name); }
    /// Effects played since the last call.
    std::vector<std::string> take_effects();
    /// The room client learns a user and its UTF-8 nickname, as from the room server.
    void room_knows(int user_id, const std::string& nickname);
    const testing_support::PanelScene& panel_scene() const { return panel_; }

    /// The screen the test draws on; a test may change it before SetUp.
    testing_support::PanelSceneOptions options{.temp_prefix = "wlqp-table-chat-"};
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<RecordingTable> table;
    std::vector<std::string> effects;

private:
    testing_support::PanelScene panel_;
};

} // namespace table_chat_test
