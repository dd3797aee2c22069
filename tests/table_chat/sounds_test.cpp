// The mahjong table's sounds by name: the voice folder and file chosen by the speaker's gender, tile, operation
// and phrase, and every file the table can name baked into the assets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game207/chat/table_sounds.h"
#include "core/net/game_user_data.h"

namespace {

namespace fs = std::filesystem;

// Only the gender matters to the voices, so the other fields keep their defaults.
tagUserData with_gender(int gender) {
    tagUserData user;
    user.gender = static_cast<std::uint8_t>(gender);
    return user;
}

// Gender 2 speaks phrases as the boy, yet in the next test it gets the girl's folder for tiles and
// operations. The two rules differ, so one can't stand in for the other. An index outside 0 to 6
// gives an empty path for either gender.
TEST(TableSounds, APhraseVoiceIsTheBoysForAnyNonZeroGenderTheGirlsForZero) {
    const struct {
        int gender;
        int index;
        const char* path;
    } cases[] = {
        {1, 0, "sound/Voice/boy/chat0.mp3"},
        {2, 6, "sound/Voice/boy/chat6.mp3"},
        {0, 3, "sound/Voice/girl/chat3.mp3"},
        {0, 7, ""},
        {1, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game207::PhraseVoicePath(with_gender(c.gender), c.index), c.path) << c.gender << "/" << c.index;
}

TEST(TableSounds, TileAndOperationVoicesLieInTheFolderOfGenderOne) {
    EXPECT_EQ(Game207::VoiceFolder(with_gender(1), false), "sound/Voice/boy/");
    // Only 1 leads to the boy's folder here; 0 and 2 both lead to the girl's.
    EXPECT_EQ(Game207::VoiceFolder(with_gender(2), false), "sound/Voice/girl/");
    EXPECT_EQ(Game207::VoiceFolder(with_gender(0), false), "sound/Voice/girl/");
    EXPECT_EQ(Game207::VoiceFolder(with_gender(1), true), "sound/Voice/boy/local/");

    // The high four bits are the suit and the low four the value: 0x25 is suit 2, value 5, hence
    // 5wan. Suits 1 to 3 run from 1 to 9 and suit 4 only to 7, so 0x48 has no word, nor has 0x10
    // with its value of 0.
    const struct {
        std::uint8_t tile;
        const char* word;
    } tiles[] = {{0x11, "1tong"},
                 {0x19, "9tong"},
                 {0x25, "5wan"},
                 {0x33, "3tiao"},
                 {0x41, "1zi"},
                 {0x47, "7zi"},
                 {0x51, ""},
                 {0x10, ""},
                 {0x48, ""},
                 {0xFF, ""}};
    for (const auto& t : tiles) EXPECT_EQ(Game207::TileVoiceWord(t.tile), t.word) << int(t.tile);
    // The variant, 0 to 2, is put after the word. A variant of 3 or a tile without a word empties
    // the whole path, folder included.
    EXPECT_EQ(Game207::TileVoicePath("sound/Voice/girl/", 0x25, 2), "sound/Voice/girl/5wan2.mp3");
    EXPECT_EQ(Game207::TileVoicePath("sound/Voice/girl/", 0x25, 3), "");
    EXPECT_EQ(Game207::TileVoicePath("sound/Voice/girl/", 0x55, 0), "");
    // The fallback is the same name without a variant number.
    EXPECT_EQ(Game207::TileVoiceFallback("sound/Voice/boy/", 0x46), "sound/Voice/boy/6zi.mp3");

    // Each named operation is a single bit. The three lowest share one file, and of the cases here
    // only 0x8 puts the variant in its name. Two bits together, as in 0x3, give no name, and
    // neither does 0.
    const struct {
        std::uint32_t mask;
        int variant;
        const char* name;
    } ops[] = {{0x1, 0, "chi.mp3"},
               {0x2, 0, "chi.mp3"},
               {0x4, 1, "chi.mp3"},
               {0x8, 0, "peng0.mp3"},
               {0x8, 1, "peng1.mp3"},
               {0x10, 0, "gangm.mp3"},
               {0x20, 0, "ganga.mp3"},
               {0x40, 0, "gangb.mp3"},
               {0x200, 0, "buhua.mp3"},
               {0x80, 0, ""},
               {0x3, 0, ""},
               {0, 0, ""}};
    for (const auto& o : ops) EXPECT_EQ(Game207::ActionVoiceName(o.mask, o.variant), o.name) << o.mask;
    EXPECT_EQ(Game207::HuVoiceName(3), "hu.mp3");
    EXPECT_EQ(Game207::HuVoiceName(4), "zimo.mp3");
    EXPECT_EQ(Game207::HuVoiceName(5), "");
}

TEST(TableSounds, EverySoundTheTableNamesIsBaked) {
    const char* build = std::getenv("WLQP_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const fs::path assets = fs::path(build) / "assets";
    std::vector<std::string> names = {Game207::kMusicReady,
                                      Game207::kMusicInGame,
                                      Game207::kSoundSpecial,
                                      Game207::kSoundTimer,
                                      Game207::kSoundDice,
                                      Game207::kSoundWinNormal,
                                      Game207::kSoundWinSelf,
                                      Game207::kSoundTriplet,
                                      "sound/Effect/button.mp3",
                                      "sound/Effect/click.mp3",
                                      "sound/Effect/slide_open.mp3",
                                      "sound/Effect/slide_close.mp3"};
    // 0 and 1 are enough to reach both folders under the phrase rule as well as the folder rule.
    for (int gender : {0, 1}) {
        const tagUserData user = with_gender(gender);
        const std::string folder = Game207::VoiceFolder(user, false);
        for (int i = 0; i < 7; ++i) names.push_back(Game207::PhraseVoicePath(user, i));
        for (int suit = 1; suit <= 4; ++suit) {
            for (int value = 1; value <= (suit == 4 ? 7 : 9); ++value) {
                // The shift binds before the or, so suit 2 and value 5 give 0x25.
                const auto tile = static_cast<std::uint8_t>(suit << 4 | value);
                for (int variant = 0; variant < 3; ++variant)
                    names.push_back(Game207::TileVoicePath(folder, tile, variant));
                names.push_back(Game207::TileVoiceFallback(folder, tile));
            }
        }
        // The first bit stands for all three that share its file. Operations that ignore the
        // variant put the same name in twice, which the count below includes.
        for (std::uint32_t mask : {0x1u, 0x8u, 0x10u, 0x20u, 0x40u, 0x200u})
            for (int variant : {0, 1}) names.push_back(folder + Game207::ActionVoiceName(mask, variant));
        names.push_back(folder + Game207::HuVoiceName(3));
        names.push_back(folder + Game207::HuVoiceName(4));
    }
    // For each gender 7 phrases, 34 tiles (three suits of 9 and one of 7) with three variants and
    // a fallback each, 6 operations twice, and 2 more: 157. Twice that and the 12 common names
    // make 326.
    ASSERT_EQ(names.size(), 12u + 2 * (7 + 34 * 4 + 12 + 2));
    for (const std::string& name : names) {
        std::error_code ec;
        EXPECT_GT(fs::file_size(assets / name, ec), 1000u) << name;
    }
    // An emotion needs both its strip and the description that tells how to play it.
    for (int i = 0; i < 24; ++i) {
        const std::string base = "res/sprite_public/emotion/" + std::to_string(i);
        EXPECT_TRUE(fs::exists(assets / (base + ".png"))) << base;
        EXPECT_TRUE(fs::exists(assets / (base + ".json"))) << base;
    }
}

} // namespace
