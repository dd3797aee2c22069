// The controller's screen side: what each game message shows, and the table's voices and banners.
#include <cstdio>
#include <optional>
#include <random>

#include "Game207/chat/chat_layer2.h"
#include "Game207/chat/chat_node.h"
#include "Game207/chat/table_sounds.h"
#include "Game207/chat/talk_layer.h"
#include "Game207/emotion_strip.h"
#include "Game207/game_layer.h"
#include "Game207/rules/mah_tile.h"
#include "Game207/rules/operation_mask.h"
#include "Game207/tiles/action_node.h"
#include "Game207/tiles/mah_layer.h"
#include "Game207/widgets/animate_layer.h"
#include "Game207/widgets/end_layer.h"
#include "Game207/widgets/get_gift_node.h"
#include "Game207/widgets/head_node.h"
#include "Game207/widgets/info_node.h"
#include "Game207/widgets/mission_node.h"
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "engine/scene/director.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "table/game_animation_layer.h"

namespace Game207 {
namespace {

// Reaches the chat bubble through a cast to int, so a fraction would be lost: 2.5 would become 2.
constexpr float kChatSeconds = 5;
// The score label starts kWinLoseStart below the head's position and rises by this much. With the
// head at y 300 it goes from 250 to 350, so it ends as far above the head as it began below.
constexpr float kWinLoseRise = 100;
constexpr float kWinLoseStart = 50;

// Returns 0 to n-1. n must be above zero, because the remainder by zero is undefined. The
// generator is seeded once, on the first call, and later calls carry on from its state.
int random_below(int n) {
    static std::mt19937 random{std::random_device{}()};
    return static_cast<int>(random() % static_cast<unsigned>(n));
}

// An empty path means silence, so a caller can hand over the result of a lookup without testing it
// first.
void play(const std::string& path) {
    if (!path.empty()) engine::Director::instance().audio().play_effect(path, false, 1.0f, 0, 1.0f);
}

} // namespace

// ---- What the game messages show ------------------------------------------------------------------------------

void GameLayer::start_game(std::uint8_t die1, std::uint8_t die2) {
    // Names and user records are copied into g_GameData here, and store_bill later takes the names
    // from that copy instead of asking the room again. A chair without a user keeps the values it
    // had.
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        if (const tagUserData* user = get_user_data(chair)) {
            g_GameData.strNickNames[chair] = room().get_nickname(static_cast<int>(user->user_id));
            g_GameData.stUsers[chair] = *user;
        }
    }
    UpdateButton();
    // Clear runs only for a watcher, and ahead of the dice, so that whatever it resets cannot undo
    // the steps below.
    if (is_watching()) Clear();
    g_GameData.cbDice[0] = die1;
    g_GameData.cbDice[1] = die2;
    if (animate_layer_) {
        // The roll plays at the middle of the info box, between its plates; the dice then rest beside it.
        const engine::Size visible = engine::Director::instance().visible_size();
        // The centre of the info box is computed in that node's own coordinates, turned into world
        // space and then into the animation layer's space, since the two nodes need not share a
        // parent. Without an info box the roll plays in the middle of the visible area.
        const engine::Vec2 roll =
            info_node_ ? animate_layer_->world_to_node(info_node_->node_to_world_point(
                             {info_node_->content_size().width / 2, info_node_->content_size().height / 2}))
                       : engine::Vec2{visible.width / 2, visible.height / 2};
        animate_layer_->PlayAnimate(
            roll, kDiceFolder, kDiceName, kDiceFrames, kDiceFrameSeconds, 0, 1, nullptr, nullptr, false);
    }
    if (info_node_) info_node_->SetDice(die1, die2);
    engine::Director::instance().audio().play_music("sound/Music/InGame.mp3", true);
    play("sound/Effect/dice.mp3");
}

// Widget pointers are tested before use here and in the methods that follow: if one is missing,
// that part of the display is skipped and the rest of the message still takes effect.
void GameLayer::show_wall_count(int left) {
    if (info_node_) info_node_->SetWallCount(left);
}

void GameLayer::set_own_hand(const std::uint8_t* tiles, int count) {
    if (mah_layer_) mah_layer_->HandMahSet(tiles, count);
}

void GameLayer::set_played(int direction, const std::uint8_t* tiles, int count) {
    if (mah_layer_) mah_layer_->PlayedMahSet(direction, tiles, count);
}

void GameLayer::set_combos(int direction, const tagComboMahjong* combos, int count) {
    if (mah_layer_) mah_layer_->ComboMahSet(direction, combos, count);
}

// The direction indexes the array without a range check, so the caller must already have turned
// the chair into a direction and dropped a negative result. The same holds for show_get_gift,
// set_user_status and set_seat_wind.
void GameLayer::set_banker(int direction) {
    if (heads_[direction]) heads_[direction]->SetBanker();
}

void GameLayer::show_open_hand(int direction, const std::uint8_t* tiles, int count, bool hide_face_down) {
    if (!mah_layer_) return;
    // Sets the seat's face-down count to zero before the open tiles are laid, or the hand would be
    // shown twice, once closed and once open.
    if (hide_face_down) mah_layer_->HandMahSet2(direction, 0);
    mah_layer_->MingMahSet(direction, tiles, count);
}

// The two halves decide separately. The animation needs a chair that maps to a direction, while
// the voice does not, so a sound can play without a picture.
void GameLayer::play_action(int chair, std::uint32_t mask, std::uint8_t tile) {
    PlayActionSound(chair, mask, tile);
    PlayActionAnim(chair, mask);
}

void GameLayer::clear_hand_gray() {
    if (mah_layer_) mah_layer_->ClearHandMahGray();
}

void GameLayer::show_offer() {
    // Select mode is left before the action buttons are refreshed, so a new offer does not start
    // in the mode of an earlier one.
    if (mah_layer_) mah_layer_->SetSelectMode(false);
    if (action_node_) action_node_->UpdateAction();
}

void GameLayer::tile_played(int chair, int direction, std::uint8_t tile) {
    PlayMahSound(chair, tile);
    // A negative direction only stops the drawing; the tile's voice has been started by then.
    if (mah_layer_ && direction >= 0) mah_layer_->PlayingMahSet(direction, tile);
}

void GameLayer::show_base(int base) {
    if (info_node_) info_node_->SetBase(base);
}

void GameLayer::auto_play_changed() {
    UpdateButton();
    UpdateUser();
}

void GameLayer::set_hand_count(int direction, int count) {
    if (mah_layer_) mah_layer_->HandMahSet2(direction, count);
}

void GameLayer::play_hu(int chair, int kind) {
    PlayHuSound(chair, kind);
    PlayHuAnim(chair, kind);
}

void GameLayer::PlayHuSound(int chair, int kind) { play(voice_folder(chair) + HuVoiceName(kind)); }

void GameLayer::play_effect(const std::string& path) { play(path); }

void GameLayer::show_hu(const std::uint8_t* states) {
    if (!mah_layer_) return;
    mah_layer_->ShowHu(states);
    mah_layer_->HandMahUpdate();
}

void GameLayer::playing_action(int direction, std::uint32_t mask, int slot) {
    if (mah_layer_) mah_layer_->PlayingMahAction(direction, static_cast<int>(mask), slot);
}

void GameLayer::refresh_hand() {
    if (mah_layer_) mah_layer_->HandMahUpdate();
}

void GameLayer::show_get_gift(int direction, int gift) {
    if (gift_nodes_[direction]) gift_nodes_[direction]->ShowGetGift(gift);
}

void GameLayer::set_flowers(int direction, const std::uint8_t* flowers, int count) {
    if (mah_layer_) mah_layer_->HuaMahSet(direction, flowers, count);
}

void GameLayer::play_action_sound(int chair, std::uint32_t mask, std::uint8_t tile) {
    PlayActionSound(chair, mask, tile);
}

void GameLayer::set_user_status(int direction, std::uint32_t status) {
    if (heads_[direction]) heads_[direction]->SetUserStatus(static_cast<int>(status));
}

void GameLayer::show_mission(const tagMissionInfo2& info) {
    if (mission_node_) {
        mission_node_->SetMissionInfo2(&info);
        mission_node_->ShowLayer(true);
    }
    // The button appears even when there is no mission node to fill.
    if (button_mission_) button_mission_->set_visible(true);
}

void GameLayer::show_flipped(int direction, std::uint8_t tile) {
    if (mah_layer_) mah_layer_->FanPaiMahSet(direction, tile);
}

void GameLayer::set_seat_wind(int direction, int wind) {
    // Winds 0-3 east to north name their pictures "dir_0" to "dir_3".
    if (heads_[direction]) heads_[direction]->SetDirMah(static_cast<std::uint8_t>(wind));
}

// Plays a picture strip whose frames lie side by side: the strip is shifted under a clipping
// window one frame wide, so one frame shows at a time. Nothing is displayed if the chair has no
// direction, if the picture or its description is missing, or if the description cannot be read.
void GameLayer::PlayEmotion(int chair, int id) {
    const int direction = g_GameData.GetDirectionFromChair(chair);
    if (direction < 0) return;
    engine::FileUtils& files = engine::Director::instance().files();
    // The folder part takes 26 characters and an int at most 11, so with the closing NUL no more
    // than 38 of the 64 bytes are used.
    char base[64];
    std::snprintf(base, sizeof(base), "res/sprite_public/emotion/%d", id);
    const std::string picture = std::string(base) + ".png";
    const std::optional<std::string> json = files.read_text(std::string(base) + ".json");
    if (!files.exists(picture) || !json) {
        engine::log("emotion %d: no picture or description", id);
        return;
    }
    const std::optional<EmotionStrip> strip = read_emotion_strip(*json);
    if (!strip) {
        engine::log("emotion %d: its description is refused", id);
        return;
    }

    // The seat's earlier emotions slide aside by one frame; a fourth pushes the oldest out.
    auto& shown = emotions_[direction];
    // A finished emotion removes its own window, which leaves a dead weak pointer behind. These
    // are dropped first so they do not count towards the limit.
    std::erase_if(shown, [](const engine::WeakPtr<engine::Node>& e) { return !e.alive(); });
    const float width = static_cast<float>(strip->width);
    // Top and right seats slide towards smaller x, the other two towards larger x. With frames 100
    // wide, a newcomer moves the earlier ones by -100 or +100.
    const float slide = direction == DIRECTION_TOP || direction == DIRECTION_RIGHT ? -width : width;
    for (auto& earlier : shown) {
        if (engine::Node* node = earlier.get()) node->run_action(engine::MoveBy::create(0.2f, {slide, 0}));
    }
    // Room is made before the new window is added, hence >= and not >. New windows are appended at
    // the back, so the front is the oldest.
    while (static_cast<int>(shown.size()) >= kMaxEmotionsShown) {
        if (engine::Node* oldest = shown.front().get()) {
            // The running sequence holds callbacks with raw pointers to the window and its strip,
            // so it is stopped before the window is taken out.
            oldest->stop_all_actions();
            oldest->remove_from_parent();
        }
        shown.erase(shown.begin());
    }

    auto window = engine::Widget::create();
    window->set_content_size({width, static_cast<float>(strip->height)});
    window->set_anchor({0.5f, 0.5f});
    window->set_clips_children(true);
    window->set_scale(1.2f);
    window->set_position(head_position(direction));
    // Stays hidden until the first step of the sequence shows it.
    window->set_visible(false);
    auto frames = engine::ImageView::create(picture);
    // With the anchor in its corner, the strip's position is the offset of its left edge inside
    // the window, which the frame steps below rely on.
    frames->set_anchor({0, 0});
    window->add_child(frames.get());
    add_child(window.get(), 1);
    // Only a weak pointer is kept: the scene tree owns the window, and the last step of its
    // sequence removes it.
    shown.emplace_back(window.get());

    // The callbacks capture raw pointers because the actions belong to the window itself; owning
    // captures would make the window and its actions keep one another alive. The strip is a child
    // of the window, so it lives as long.
    engine::Node* strip_node = frames.get();
    engine::Node* window_node = window.get();
    std::vector<engine::RefPtr<engine::Action>> steps;
    steps.push_back(engine::CallFunc::create([window_node] { window_node->set_visible(true); }));
    // With width 100, count 3 and turn 2, the strip stands at x 0, -100 and -200, then repeats.
    // That gives 12 steps here, and 15 with the showing, the reset and the removal.
    for (int pass = 0; pass < strip->turn; ++pass) {
        for (int frame = 0; frame < strip->count; ++frame) {
            const float x = -width * static_cast<float>(frame);
            steps.push_back(engine::CallFunc::create([strip_node, x] { strip_node->set_position(x, 0); }));
            steps.push_back(engine::DelayTime::create(strip->frame_delay()));
        }
    }
    steps.push_back(engine::CallFunc::create([strip_node] { strip_node->set_position(0, 0); }));
    steps.push_back(engine::CallFunc::create([window_node] { window_node->remove_from_parent(); }));
    window->run_action(engine::Sequence::create(std::move(steps)));
}

// Voice and bubble are independent: the voice needs the chair's user record, the bubble needs the
// talk page that holds the phrase text.
void GameLayer::PlayChat(int chair, int index) {
    const tagUserData* user = get_user_data(chair);
    if (user) play(PhraseVoicePath(*user, index));
    if (chat_layer_ && chat_layer_->talk_page()) ShowChat(chair, chat_layer_->talk_page()->PhraseText(index));
}

void GameLayer::play_gift(int from, int to, int gift) {
    engine::log("GameLayer::PlayGift from=%d,to=%d,gift=%d", from, to, gift);
    const int a = g_GameData.GetDirectionFromChair(from);
    const int b = g_GameData.GetDirectionFromChair(to);
    // Both ends must map to a seat, since the flight is drawn from one head to the other.
    if (a < 0 || b < 0 || !prop_layer_) return;
    prop_layer_->PlayAnim(head_position(a), head_position(b), gift);
}

void GameLayer::set_game_status(int status) {
    // The base class handles the status first; the end layer is then told only when the value is
    // 100.
    class_game_frame::set_game_status(status);
    if (status == 100 && end_layer_) end_layer_->HandStarted();
}

void GameLayer::hand_ended(const CMD_S_GameEnd& record, bool drawn) {
    UpdateButton();
    ShowWinLose(record.llScore, 5);
    if (drawn) ShowLiuJu();
    engine::Director::instance().audio().stop_music();
    if (end_layer_) end_layer_->ShowWinLoseDetail(&record);
    UpdateButton();
}

void GameLayer::series_ended(const CMD_S_GameEnd3& record) {
    UpdateButton();
    // nShow decides only whether the result is displayed. The bill is stored and the round entry
    // deleted in either case, both using nRoundNum.
    if (record.nShow > 0 && end_layer_) end_layer_->ShowRoundEnd(&record);
    UpdateButton();
    store_bill(record);
    g_the_global_data.del_game_round(std::to_string(record.nRoundNum));
}

void GameLayer::store_bill(const CMD_S_GameEnd3& record) {
    struct_bill_data bill;
    bill.gametime = record.nRoundNum;
    bill.kindid = 207;
    // The std::string copy gives atoi the terminating NUL it needs. Text without leading digits
    // yields 0, and leading zeros are lost, so "0123" is stored as 123.
    bill.passwd = std::atoi(std::string(wire::text_of(room().m_private_table.table_number)).c_str());
    // The names are the ones start_game saved, indexed by chair like the totals beside them.
    bill.nick0 = g_GameData.strNickNames[0];
    bill.score0 = record.nTotalScore[0];
    bill.nick1 = g_GameData.strNickNames[1];
    bill.score1 = record.nTotalScore[1];
    bill.nick2 = g_GameData.strNickNames[2];
    bill.score2 = record.nTotalScore[2];
    bill.nick3 = g_GameData.strNickNames[3];
    bill.score3 = record.nTotalScore[3];
    g_the_global_data.add_game_his(bill);
}

// ---- Bubbles, voices and banners ------------------------------------------------------------------------------

void GameLayer::ShowChat(int chair, const std::string& text) {
    const int direction = g_GameData.GetDirectionFromChair(chair);
    // An unknown chair has a negative direction, which must be ruled out before it is used as an
    // index.
    if (direction < 0 || !chat_nodes_[direction]) return;
    chat_nodes_[direction]->SetChat(
        direction == DIRECTION_BOTTOM || direction == DIRECTION_LEFT, text, static_cast<int>(kChatSeconds));
}

std::string GameLayer::voice_folder(int chair) const {
    // The cast lets this const method call get_user_data; the record is only read.
    const tagUserData* user = const_cast<GameLayer*>(this)->get_user_data(chair);
    // For an empty chair a zeroed record stands in, so a folder is still chosen.
    tagUserData none{};
    return VoiceFolder(user ? *user : none, g_GameData.cbLocalVoice == 1);
}

// Picks one of three variants, 0 to 2, at random. If that recording does not exist the fallback
// voice is played, and a tile for which no variant path is given stays silent.
void GameLayer::PlayMahSound(int chair, std::uint8_t tile) {
    const std::string folder = voice_folder(chair);
    const std::string variant = TileVoicePath(folder, tile, random_below(3));
    if (variant.empty()) return;
    play(engine::Director::instance().files().exists(variant) ? variant : TileVoiceFallback(folder, tile));
}

void GameLayer::PlayActionSound(int chair, std::uint32_t mask, std::uint8_t tile) {
    // A win has no action voice of its own: its voice comes with the win announcement.
    const std::string name = ActionVoiceName(mask, random_below(2));
    if (!name.empty()) play(voice_folder(chair) + name);
    // Both comparisons are exact, so a mask carrying a further bit does not get the special sound.
    if (mask == ACTION_PENG || mask == ACTION_MING_GANG) PlaySpecialSound(chair, tile);
}

// The high four bits of a tile are its suit and the low four its value. 0x45 splits into suit 4
// and value 5 and passes the first test. Seat directions count from 0 but tile values from 1,
// hence the +1: a chair whose direction is 2 matches 0x43.
void GameLayer::PlaySpecialSound(int chair, std::uint8_t tile) {
    const int suit = tile >> 4;
    const int value = tile & 0x0F;
    const bool dragon = suit == 4 && value >= 5 && value <= 7;
    const bool own_wind = suit == 4 && chair >= 0 && chair < GAME_PLAYER && value == g_GameData.cbDirection[chair] + 1;
    if (dragon || own_wind) play("sound/Effect/Special.mp3");
}

void GameLayer::PlayHuAnim(int chair, int kind) {
    const int direction = g_GameData.GetDirectionFromChair(chair);
    if (direction < 0 || !animate_layer_) return;
    // Kind 4 has its own animation; other kinds share "hu".
    animate_layer_->PlayCommonAnimate(head_position(direction), kind == 4 ? "zimo" : "hu");
}

void GameLayer::PlayActionAnim(int chair, std::uint32_t mask) {
    const int direction = g_GameData.GetDirectionFromChair(chair);
    if (direction < 0 || !animate_layer_) return;
    const char* name = nullptr;
    // The first match wins, so a mask with both a chi and a gang bit shows "chi". Chi and gang are
    // tested for any of their bits, peng for the whole mask. A mask that fits none leaves the name
    // null and nothing plays.
    if (mask & ACTION_CHI_ANY) {
        name = "chi";
    } else if (mask == ACTION_PENG) {
        name = "peng";
    } else if (mask & ACTION_GANG_ANY) {
        name = "gang";
    }
    if (!name) return;
    // Uses the seat's own animation place when the layout has one, otherwise the head.
    const engine::Vec2 place = anim_places_[direction] ? anim_places_[direction]->position() : head_position(direction);
    animate_layer_->PlayCommonAnimate(place, name);
}

void GameLayer::ShowWinLose(const std::int64_t (&scores)[GAME_PLAYER], float delay) {
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        const int direction = g_GameData.GetDirectionFromChair(chair);
        engine::BitmapText* label = direction >= 0 ? win_lose_labels_[direction] : nullptr;
        // A chair with a score of zero is skipped, and its label is left as it was.
        if (!label || scores[chair] == 0) continue;
        char text[32];
        if (scores[chair] > 0) {
            label->set_font_file("res/rvmj/winlose/font_num1.fnt");
            // The plus sign is written out because %lld prints only a minus: 250 gives "+250" and
            // -80 gives "-80".
            std::snprintf(text, sizeof(text), "+%lld", static_cast<long long>(scores[chair]));
        } else {
            label->set_font_file("res/rvmj/winlose/font_num2.fnt");
            std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(scores[chair]));
        }
        label->set_text(text);
        const engine::Vec2 head = head_position(direction);
        // The previous run may have left the label moved and faded to nothing, or still be going.
        // Stopping it and resetting position and opacity lets the new run start from the same
        // state.
        label->stop_all_actions();
        label->set_position(head.x, head.y - kWinLoseStart);
        label->set_opacity(255);
        label->set_visible(true);
        // The steps run one after another: with a delay of 5 the label rises for 0.5 seconds,
        // holds for 5 and fades for 2, so it is gone after 7.5.
        label->run_action(engine::Sequence::create({engine::MoveBy::create(0.5f, {0, kWinLoseRise}),
                                                    engine::DelayTime::create(delay),
                                                    engine::FadeOut::create(2.0f)}));
    }
}

void GameLayer::ShowLiuJu() {
    if (!image_liu_ju_) return;
    // Ends an earlier shrink, so that two scale actions do not work on the picture at once. It
    // then drops from four times its size to normal in 0.3 seconds and stays visible.
    image_liu_ju_->stop_all_actions();
    image_liu_ju_->set_visible(true);
    image_liu_ju_->set_scale(4);
    image_liu_ju_->run_action(engine::ScaleTo::create(0.3f, 1));
}

} // namespace Game207
