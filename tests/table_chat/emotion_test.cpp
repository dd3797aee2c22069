// The animated emotions over the seats: the description read through one checked reader, the strip's frames in
// turn, the slide that pushes the seat's earlier emotions, at most three a seat, and each removed when it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "chat_fixture.h"
#include "engine/scene/director.h"
#include "table/emotion_seats.h"

namespace {

namespace fs = std::filesystem;
using table_chat_test::ChatTest;

TEST(EmotionStrip, TheDescriptionIsReadWholeOrNotAtAll) {
    const auto strip =
        table::read_emotion_strip(R"({"width": 120, "height": 96.5, "count": 4, "turn": 3, "time": 1.8})", "t.json");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->width, 120);
    EXPECT_EQ(strip->height, 96.5f);
    EXPECT_EQ(strip->count, 4);
    EXPECT_EQ(strip->turn, 3);
    EXPECT_FLOAT_EQ(strip->frame_seconds(), 0.15f);

    const char* refused[] = {
        "",
        "[120, 120, 4, 3, 1.8]",
        R"({"width": 120, "height": 120, "count": 4, "turn": 3})",
        R"({"width": "120", "height": 120, "count": 4, "turn": 3, "time": 1.8})",
        R"({"width": 120, "height": 120, "count": 4.5, "turn": 3, "time": 1.8})",
        R"({"width": 120, "height": 120, "count": 0, "turn": 3, "time": 1.8})",
        R"({"width": 120, "height": 120, "count": 4, "turn": 0, "time": 1.8})",
        R"({"width": 120, "height": 120, "count": 4, "turn": 3, "time": 0})",
        R"({"width": -120, "height": 120, "count": 4, "turn": 3, "time": 1.8})",
        R"({"width": 120, "height": 0, "count": 4, "turn": 3, "time": 1.8})",
        R"({"width": 120, "height": 120, "count": 65, "turn": 3, "time": 1.8})",
        R"({"width": 120, "height": 120, "count": 4, "turn": 21, "time": 1.8})",
        R"({"width": 120, "height": 120, "count": 4, "turn": 3, "time": 61})",
        R"({"width": 120, "height": 120, "count": 4, "turn": 3, "time": 1.8)",
    };
    for (const char* json : refused) EXPECT_FALSE(table::read_emotion_strip(json, "t.json")) << json;
}

class EmotionTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        // A folder of our own emotions: the baked strip 0 with descriptions of other lengths and sizes.
        folder = fs::path(panel_scene().writable_dir()) / "emotions";
        fs::create_directories(folder);
        const fs::path strip = panel_scene().assets() / "res/sprite_public/emotion/0.png";
        for (int i : {0, 1, 2, 3}) fs::copy_file(strip, folder / (std::to_string(i) + ".png"));
        describe(0, R"({"width": 120, "height": 120, "count": 4, "turn": 2, "time": 0.8})");
        describe(1, R"({"width": 120, "height": 120, "count": 4, "turn": 1, "time": 0.2})");
        describe(2, R"({"width": 120, "height": 120, "count": 5, "turn": 1, "time": 1})"); // the strip holds 4
        describe(3, R"({"width": 120, "height": 120, "count": 4, "turn": 3, "time": 0})");
        seats = std::make_unique<table::EmotionSeats>(folder.string() + "/");
    }
    void TearDown() override {
        if (seats) seats->Clear();
        seats.reset();
        ChatTest::TearDown();
    }
    void describe(int index, const std::string& json) {
        std::ofstream(folder / (std::to_string(index) + ".json")) << json;
    }

    fs::path folder;
    std::unique_ptr<table::EmotionSeats> seats;
    const engine::Vec2 head{400, 300};
};

TEST_F(EmotionTest, AnEmotionPlaysItsFramesAtTheHeadSlidesAndIsRemovedAtItsEnd) {
    table::EmotionSprite* sprite = seats->Play(table.get(), 2, head, 0, 1, 1.2f, 1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->parent(), table.get());
    EXPECT_EQ(sprite->local_z(), 1);
    EXPECT_EQ(sprite->scale_x(), 1.2f);
    EXPECT_EQ(sprite->content_size(), (engine::Size{120, 120}));
    EXPECT_FALSE(sprite->visible());

    run_for(0.05f);
    EXPECT_TRUE(sprite->visible());
    EXPECT_EQ(sprite->frame(), 0);
    run_for(0.1f); // 0.15 s: each frame stays 0.1 s
    EXPECT_EQ(sprite->frame(), 1);
    run_for(0.1f);
    EXPECT_EQ(sprite->frame(), 2);
    // The slide of 0.2 s moves it by its width, to the right here.
    EXPECT_EQ(sprite->position(), (engine::Vec2{head.x + 120, head.y}));
    run_for(0.2f); // 0.45 s: the second turn has begun
    EXPECT_EQ(sprite->frame(), 0);
    ASSERT_EQ(seats->playing(2).size(), 1u);

    run_for(0.45f);
    EXPECT_TRUE(seats->playing(2).empty());
    for (const auto& child : table->children()) EXPECT_EQ(dynamic_cast<table::EmotionSprite*>(child.get()), nullptr);
}

TEST_F(EmotionTest, AFourthEmotionRemovesTheOldestAndTheOthersShiftByAWidth) {
    // Held here so that it can be looked at once the seat let it go.
    engine::RefPtr<table::EmotionSprite> first(seats->Play(table.get(), 0, head, 0, -1, 1.2f, 1));
    ASSERT_NE(first, nullptr);
    run_for(0.25f);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(seats->Play(table.get(), 0, head, 0, -1, 1.2f, 1), nullptr);
        run_for(0.25f);
    }
    const auto& playing = seats->playing(0);
    ASSERT_EQ(playing.size(), 3u);
    EXPECT_NE(playing.front(), first);
    EXPECT_EQ(first->parent(), nullptr);
    // Newest first: one width, two widths and three widths to the left of the head.
    EXPECT_EQ(playing[2]->position().x, head.x - 120);
    EXPECT_EQ(playing[1]->position().x, head.x - 240);
    EXPECT_EQ(playing[0]->position().x, head.x - 360);
    EXPECT_TRUE(seats->playing(1).empty());
}

TEST_F(EmotionTest, AShortEmotionThatEndsFirstLeavesTheLongerOnesPlaying) {
    engine::RefPtr<table::EmotionSprite> longer(seats->Play(table.get(), 1, head, 0, -1, 1.2f, 1));
    engine::RefPtr<table::EmotionSprite> shorter(seats->Play(table.get(), 1, head, 1, -1, 1.2f, 1));
    ASSERT_TRUE(longer && shorter);
    run_for(0.4f);
    ASSERT_EQ(seats->playing(1).size(), 1u);
    EXPECT_EQ(seats->playing(1).front(), longer);
    EXPECT_EQ(longer->parent(), table.get());
    EXPECT_TRUE(longer->visible());
    EXPECT_EQ(shorter->parent(), nullptr);
}

TEST_F(EmotionTest, NothingPlaysForABadSeatOrAMissingOrRefusedEmotion) {
    EXPECT_EQ(seats->Play(table.get(), 4, head, 0, 1, 1, 1), nullptr);
    EXPECT_EQ(seats->Play(table.get(), -1, head, 0, 1, 1, 1), nullptr);
    EXPECT_EQ(seats->Play(table.get(), 0, head, 9, 1, 1, 1), nullptr); // no such files
    EXPECT_EQ(seats->Play(table.get(), 0, head, 2, 1, 1, 1), nullptr); // five frames in a strip of four
    EXPECT_EQ(seats->Play(table.get(), 0, head, 3, 1, 1, 1), nullptr); // no time
    EXPECT_EQ(seats->Play(nullptr, 0, head, 0, 1, 1, 1), nullptr);
    EXPECT_TRUE(table->children().empty());

    // Every baked emotion plays.
    table::EmotionSeats baked;
    for (int i = 0; i < 24; ++i) EXPECT_NE(baked.Play(table.get(), i % 4, head, i, 1, 1.2f, 1), nullptr) << i;
    baked.Clear();
}

} // namespace
