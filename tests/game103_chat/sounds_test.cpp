// The bull table's sounds by name: the phrase and mode voices chosen by the speaker's gender, and every sound the
// table can name baked into the assets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game103/chat/table_sounds.h"
#include "core/net/game_user_data.h"

namespace {

namespace fs = std::filesystem;

// Sets the gender alone by hand. The cast keeps the low eight bits, so 255 stays 255 and counts as
// non-zero, while 256 would turn into 0 and pick the woman's voice.
tagUserData with_gender(int gender) {
    tagUserData user;
    user.gender = static_cast<std::uint8_t>(gender);
    return user;
}

TEST(BullSounds, AVoiceIsTheMansForAnyNonZeroGenderTheWomansForZero) {
    // Phrases run from 0 to 6 and modes from 0 to 13. Indexes 7, 10 and 13 therefore have no
    // phrase but still a mode voice, and 14 and -1 have neither: an index out of range gives an
    // empty path.
    const struct {
        int gender;
        int index;
        const char* phrase;
        const char* mode;
    } cases[] = {
        {1, 0, "res/scene_game103/sound/man/chat0.mp3", "res/scene_game103/sound/man/niu0.mp3"},
        {2, 6, "res/scene_game103/sound/man/chat6.mp3", "res/scene_game103/sound/man/niu6.mp3"},
        {255, 3, "res/scene_game103/sound/man/chat3.mp3", "res/scene_game103/sound/man/niu3.mp3"},
        {0, 5, "res/scene_game103/sound/woman/chat5.mp3", "res/scene_game103/sound/woman/niu5.mp3"},
        {0, 7, "", "res/scene_game103/sound/woman/niu7.mp3"},
        {1, 10, "", "res/scene_game103/sound/man/niu10.mp3"},
        {0, 13, "", "res/scene_game103/sound/woman/niu13.mp3"},
        {1, 14, "", ""},
        {0, -1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gender) + "/" + std::to_string(c.index));
        EXPECT_EQ(Game103::PhraseVoicePath(with_gender(c.gender), c.index), c.phrase);
        EXPECT_EQ(Game103::ModeVoicePath(with_gender(c.gender), c.index), c.mode);
    }
}

TEST(BullSounds, EverySoundTheTableNamesIsBaked) {
    const char* build = std::getenv("WLQP_BUILD_DIR");
    // Stops here when the variable is unset, because building a path from a null pointer is
    // undefined.
    ASSERT_NE(build, nullptr);
    const fs::path assets = fs::path(build) / "assets";
    // The first four names are compared by position with the constants below, so a new name
    // belongs after them, and the count further down has to grow with it.
    std::vector<std::string> names = {"res/scene_game103/sound/game_start.mp3",
                                      "res/scene_game103/sound/down_coin.mp3",
                                      "res/scene_game103/sound/win.mp3",
                                      "res/scene_game303/sound/Card_Click.mp3",
                                      "sound/Effect/button.mp3",
                                      "sound/Effect/click.mp3",
                                      "sound/Effect/slide_open.mp3",
                                      "sound/Effect/slide_close.mp3"};
    EXPECT_EQ(names[0], Game103::kSoundGameStart);
    EXPECT_EQ(names[1], Game103::kSoundDownCoin);
    EXPECT_EQ(names[2], Game103::kSoundWin);
    EXPECT_EQ(names[3], Game103::kSoundCardClick);
    for (int gender : {0, 1}) {
        const tagUserData user = with_gender(gender);
        for (int i = 0; i < 7; ++i) names.push_back(Game103::PhraseVoicePath(user, i));
        for (int mode = 0; mode < 14; ++mode) names.push_back(Game103::ModeVoicePath(user, mode));
    }
    // 8 fixed names plus 7 phrases and 14 modes for both genders make 8 + 2 * 21 = 50.
    ASSERT_EQ(names.size(), 8u + 2 * (7 + 14));
    for (const std::string& name : names) {
        std::error_code ec;
        EXPECT_GT(fs::file_size(assets / name, ec), 1000u) << name;
    }
    // An emotion needs two files under the same number, the picture and its json, for numbers 0 to
    // 23.
    for (int i = 0; i < 24; ++i) {
        const std::string base = "res/sprite_public/emotion/" + std::to_string(i);
        EXPECT_TRUE(fs::exists(assets / (base + ".png"))) << base;
        EXPECT_TRUE(fs::exists(assets / (base + ".json"))) << base;
    }
}

} // namespace
