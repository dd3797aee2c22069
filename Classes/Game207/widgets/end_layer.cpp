/*
 * Shows the result of one hand and the final account of a series on the same panel.
 * ShowWinLoseDetail fills a row per chair from the record and g_GameData and adds the hand to
 * tally_; ShowRoundEnd refills the rows with the totals and, when the tally covers the whole
 * series, its details. Both empty a row before filling it. The flags series_over_ and
 * hand_under_way_ link the two, deciding when a new tally begins and whether a hand without a
 * result is counted. Button taps go on to host_ where one is set.
 */
#include "Game207/widgets/end_layer.h"

#include <cinttypes>
#include <cstdio>

#include "Game207/rules/fan_table.h"
#include "Game207/rules/game_data.h"
#include "Game207/rules/game_fan_type.h"
#include "Game207/rules/game_logic.h"
#include "Game207/widgets/end_node.h"
#include "Game207/widgets/head_node.h"
#include "Game207/widgets/series_tally.h"
#include "Game207/widgets/shell_nodes.h"
#include "Game207/widgets/table_room.h"
#include "Game207/widgets/widget_host.h"
#include "core/data/global_data.h"
#include "core/net/room_records.h"
#include "core/tools/class_tools.h"
#include "engine/render/render_texture.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

namespace Game207 {

namespace {
constexpr const char* kLogoWin = "res/rvmj/winlose/win.png";
constexpr const char* kLogoLost = "res/rvmj/winlose/lost.png";
constexpr const char* kLogoDrawn = "res/rvmj/winlose/draw.png";
constexpr const char* kLogoRoundEnd = "res/rvmj/friend/roundEnd.png";
constexpr const char* kMarkSelfDrawn = "res/rvmj/winlose/rezimo.png";
constexpr const char* kMarkWin = "res/rvmj/winlose/rehu.png";
constexpr const char* kMarkBigWinner = "res/rvmj/friend/Z_dayingjia.png";
constexpr std::uint64_t kFanSelfDrawn = 2;
constexpr int kShareQuality = 90;

void show(engine::Node* node, bool visible) {
    if (node) node->set_visible(visible);
}
void show_text(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->set_text(value);
    text->set_visible(true);
}

// Used when no fan_type_ is set. Both objects are built on the first call and kept; logic comes
// first because fan_type is constructed from it.
const CGameFanType& own_fan_type() {
    static Gamelogic logic;
    static const CGameFanType fan_type(logic);
    return fan_type;
}
} // namespace

const ui::Handlers<EndLayer> EndLayer::kHandlers{
    {"OnClickReady", &EndLayer::OnClickReady},
    {"OnClickShare", &EndLayer::OnClickShare},
    {"OnClickDiss", &EndLayer::OnClickDiss},
    {"OnClickBill", &EndLayer::OnClickBill},
};

// Only a total above 0 can win, so -1 is returned when nobody is ahead. The strict comparison
// gives a tie to the lower chair: with 8 at chairs 1 and 2 as the best total, chair 1 wins.
int big_winner_chair(const std::int32_t (&totals)[GAME_PLAYER]) {
    int winner = -1;
    std::int32_t best = 0;
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        if (totals[chair] > best) {
            best = totals[chair];
            winner = chair;
        }
    }
    return winner;
}

engine::RefPtr<EndLayer> EndLayer::CreateSelf() {
    // The readers are registered before the layout is loaded, so that the nested rows, heads and
    // win/lose node can be created as their own classes.
    EndNodeReader::reg();
    HeadNodeReader::reg();
    WinLoseAnimNodeReader::reg();
    return create_from_file(kLayout);
}

// Null when the layout has no row for the chair; callers skip such a chair.
EndNode* EndLayer::row(int chair) const { return widget<EndNode>("EndNode%d", chair); }

void EndLayer::on_enter() {
    Panel::on_enter();
    show(widget<engine::Text>("TextInfo"), false);
    show(widget<engine::ImageView>("Image_Diamond_Cost"), false);
    show(widget<WinLoseAnimNode>("FileNode_winorlose"), false);
    if (is_friend_room()) {
        show(widget<engine::Button>("ButtonShare"), false);
        const float middle = engine::Director::instance().visible_size().width / 2;
        // Ready and Bill may share the middle because ShowWinLoseDetail shows one or the other,
        // and ShowRoundEnd hides both.
        if (auto* ready = widget<engine::Button>("ButtonReady")) ready->set_position_x(middle);
        if (auto* bill = widget<engine::Button>("ButtonBill")) bill->set_position_x(middle);
    }
}

// The record supplies scores, fans and the banker, while the tiles and users come from g_GameData.
// It therefore has to be called while g_GameData still holds the finished hand.
void EndLayer::ShowWinLoseDetail(const CMD_S_GameEnd* record) {
    if (!record) return;
    set_visible(true);
    const int own = g_GameData.GetMyChair();
    const bool own_won = own < GAME_PLAYER && record->llScore[own] > 0;
    // A hand nobody won is a draw for every chair, not a loss: its logo says so.
    const char* logo_picture = is_drawn_hand(*record) ? kLogoDrawn : own_won ? kLogoWin : kLogoLost;
    if (auto* logo = widget<engine::ImageView>("ImageLogo")) logo->load_texture(logo_picture);
    // The first result after a finished series opens a new account; without this the old games
    // would be added to the new ones.
    if (series_over_) {
        tally_.clear();
        aborted_hands_ = 0;
    }
    series_over_ = false;
    // This hand now has its result, so a following ShowRoundEnd must not count it as aborted too.
    hand_under_way_ = false;
    tally_.add_hand(*record, g_GameData.stComboMahs, g_GameData.cbComboCount);

    const CGameFanType& fans = fan_type_ ? *fan_type_ : own_fan_type();
    bool flipped_shown = false;
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        EndNode* line = row(chair);
        if (!line) continue;
        line->Clear();
        if (HeadNode* head = line->head()) {
            head->SetUserData(&g_GameData.stUsers[chair]);
            head->SetDirMah(g_GameData.cbDirection[chair]);
            if (chair == record->cbBanker) head->SetBanker();
        }
        const std::uint64_t mask = record->llFanMask[chair];
        show_text(line->widget<engine::Text>("TextFanType"), class_tools::gbk2utf(fans.GetFanName(mask), true));
        if (record->nChong[chair] > 0)
            show_text(line->widget<engine::Text>("TextFanNum"), std::to_string(record->nChong[chair]) + "冲");

        const std::int64_t score = record->llScore[chair];
        char text[32];
        // The plus sign is added by hand and the minus comes from the number: 120 gives "+120",
        // -35 gives "-35" and 0 gives "+0".
        std::snprintf(text, sizeof text, score >= 0 ? "+%" PRId64 : "%" PRId64, score);
        show_text(line->widget<engine::Text>("TextWinLose"), text);
        if (score < 0 && record->cbLoseFlag[chair] != 0) show(line->widget<engine::Text>("TextLoseThree"), true);

        if (auto* mark = line->widget<engine::ImageView>("ImageLogo")) {
            // The mark is the same widget that ShowRoundEnd uses at full size, so each view sets
            // its own scale.
            mark->set_scale(0.5f);
            if (mask != 0) {
                // The self-drawn fan is tested as one bit: a mask of 6 contains 2 and gets the
                // self-drawn mark, a mask of 4 gets the other. A mask of 0 shows no mark.
                mark->load_texture((mask & kFanSelfDrawn) ? kMarkSelfDrawn : kMarkWin);
                mark->set_visible(true);
            }
        }
        // The flipped tiles are common to the table, so they appear once, in the row of the lowest
        // chair with a fan, even when several chairs have one.
        if (mask != 0 && !flipped_shown) {
            line->FanPaiMahSet(static_cast<enumDirection>(-1), g_GameData.cbFanPaiMah);
            flipped_shown = true;
        }
        const auto none = static_cast<enumDirection>(-1);
        line->ComboMahSet(none, g_GameData.stComboMahs[chair], g_GameData.cbComboCount[chair]);
        line->MingMahSet(none, g_GameData.cbHandMahs[chair], g_GameData.cbHandCount[chair]);
        line->HuaMahSet(none, g_GameData.cbHuaMahs[chair], g_GameData.cbHuaCount[chair]);
    }

    show(widget<engine::Button>("ButtonDiss"), false);
    show(widget<engine::Button>("ButtonReady"), true);
    // Only a table with a series (a private table) can have played it out; elsewhere the record is empty.
    const CMD_GR_PrivateTable& table = private_table();
    // Without the first test an empty record would pass as played out, since 0 equals 0. With 8
    // games in the series, Ready stays after the 7th and gives way to Bill after the 8th, or
    // earlier if bRoundEnd is set.
    const bool series_played = table.series_count > 0 && table.played_count == table.series_count;
    if (series_played || g_GameData.bRoundEnd) {
        show(widget<engine::Button>("ButtonReady"), false);
        show(widget<engine::Button>("ButtonBill"), true);
    }
}

// May run more than once for a series, as OnClickBill calls it with the stored record; the row
// contents are rebuilt each time.
void EndLayer::ShowRoundEnd(const CMD_S_GameEnd3* record) {
    if (!record) return;
    set_visible(true);
    show(widget<WinLoseAnimNode>("FileNode_winorlose"), false);
    if (auto* logo = widget<engine::ImageView>("ImageLogo")) logo->load_texture(kLogoRoundEnd);

    const CMD_GR_PrivateTable& table = private_table();
    // The account covers the series only when this panel saw each of its games (not after a reconnect
    // mid-series); a game dismissed before its end counts among them without a result.
    if (!series_over_ && hand_under_way_) ++aborted_hands_;
    series_over_ = true;
    hand_under_way_ = false;
    const int seen = tally_.hands() + aborted_hands_;
    // With 8 games played, 7 results and one aborted hand make 8 and the tally is shown. After
    // joining late with 3 results, 3 is below 8 and the rows carry totals alone.
    const bool tally_known = tally_.hands() > 0 && seen >= static_cast<int>(table.played_count);
    if (!tally_known && tally_.hands() > 0)
        engine::log("EndLayer: %d of the series' %d games were seen here: the totals alone are shown",
                    seen,
                    static_cast<int>(table.played_count));
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        EndNode* line = row(chair);
        if (!line) continue;
        line->Clear();
        if (HeadNode* head = line->head()) {
            head->SetUserData(&g_GameData.stUsers[chair]);
            // The user copy is taken when a hand starts, so its score lacks the last hand: show the total instead.
            head->SetScore(record->nTotalScore[chair]);
            const std::uint32_t user_id = g_GameData.stUsers[chair].user_id;
            // The test against 0 keeps an empty seat from matching a table whose owner id is 0 as
            // well.
            if (user_id != 0 && user_id == table.owner_user_id) head->SetRoomMaster();
        }
        const std::int32_t total = record->nTotalScore[chair];
        char text[24];
        std::snprintf(text, sizeof text, total >= 0 ? "+%d" : "%d", total);
        show_text(line->widget<engine::Text>("TextEndWinLose"), text);
        if (auto* mark = line->widget<engine::ImageView>("ImageLogo")) mark->set_scale(1.0f);
        if (tally_known) line->ShowSeriesTally(tally_.counts_text(chair), tally_.scores_text(chair));
    }
    // With no total above 0 the winner is -1 and no row gets the mark.
    if (const int winner = big_winner_chair(record->nTotalScore); winner >= 0) {
        if (EndNode* line = row(winner)) {
            if (auto* mark = line->widget<engine::ImageView>("ImageLogo")) {
                mark->load_texture(kMarkBigWinner);
                mark->set_visible(true);
            }
        }
    }

    show(widget<engine::Button>("ButtonShare"), true);
    show(widget<engine::Button>("ButtonDiss"), true);
    show(widget<engine::Button>("ButtonReady"), false);
    show(widget<engine::Button>("ButtonBill"), false);
    char info[128];
    const std::string number = private_table_number();
    // A series cut short also states how many games were played; a complete one leaves that number
    // out.
    if (table.played_count < table.series_count)
        std::snprintf(info,
                      sizeof info,
                      "房号:%s, 局数:%d, 局号:%d",
                      number.c_str(),
                      static_cast<int>(table.played_count),
                      record->nRoundNum);
    else
        std::snprintf(info, sizeof info, "房号:%s, 局号:%d", number.c_str(), record->nRoundNum);
    show_text(widget<engine::Text>("TextInfo"), info);
}

void EndLayer::ShowDiamondFee(const CMD_GF_DiamondFee* fee) {
    if (!fee) return;
    show(widget<engine::ImageView>("Image_Diamond_Cost"), true);
    auto* first = widget<engine::BitmapText>("BitmapFontLabel_number");
    if (first) {
        first->set_text("x" + std::to_string(fee->nFee));
        first->set_visible(true);
    }
    auto* divider = widget<engine::ImageView>("Image_4");
    auto* second = widget<engine::BitmapText>("BitmapFontLabel_number1");
    // Equal fees are shown once: 10 and 10 give "x10", while 10 and 20 give "x10" and "x20" with
    // the divider between them.
    const bool same = fee->nFee2 == fee->nFee;
    show(divider, !same);
    show(second, !same);
    if (!same && second) second->set_text("x" + std::to_string(fee->nFee2));
}

// The panel is hidden before the host acts. Without a host just the button sound is played here.
void EndLayer::OnClickReady(Ref*) {
    set_visible(false);
    show(widget<engine::ImageView>("Image_Diamond_Cost"), false);
    if (host_)
        host_->ActionReady();
    else
        ui::play_effect(ui::kSoundButton);
}

void EndLayer::OnClickShare(Ref*) {
    ui::play_effect(ui::kSoundButton);
    // The capture runs on the next engine turn, once this tap's frame is done.
    engine::WeakPtr<EndLayer> self(this);
    engine::Director::instance().post([self] {
        EndLayer* layer = self.get();
        if (!layer) return;
        auto& director = engine::Director::instance();
        const std::string path = director.files().writable_path() + kShareFile;
        engine::Node* scene = director.running_scene();
        engine::RenderTexture picture(director.visible_size());
        // The steps stop at the first failure, so a missing scene, a failed rendering and a failed
        // save all end in the same toast, and sharing starts only once the picture is written.
        if (scene && picture.render(scene) && picture.save_jpg(path, kShareQuality)) {
            g_the_global_data.need_tick = 0;
            class_tools::wx_share_pic(path, "");
        } else {
            engine::log("OnClickShare: the screen capture failed");
            if (layer->host_) layer->host_->ShowToast(kCaptureFailedText, kCaptureFailedSeconds);
        }
    });
}

void EndLayer::OnClickDiss(Ref*) {
    ui::play_effect(ui::kSoundButton);
    if (host_) host_->ActionLeaveTable();
}

void EndLayer::OnClickBill(Ref*) {
    ui::play_effect(ui::kSoundButton);
    // Shows what stRoundEnd holds at the time of the tap, so the round-end record has to be stored
    // there before Bill is offered.
    ShowRoundEnd(&g_GameData.stRoundEnd);
}

} // namespace Game207
