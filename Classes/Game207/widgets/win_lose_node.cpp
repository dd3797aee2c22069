/*
 * Shows a win or loss logo, with a star picture that grows in after a win, and writes the title
 * and stake. ShowWinLose makes the panel visible and OnClickClose hides it again; the detail
 * methods do not touch its visibility. Title and stake come from the global room client and
 * g_GameData, not from the record passed in.
 */
#include "Game207/widgets/win_lose_node.h"

#include <cstdio>

#include "Game207/rules/game_data.h"
#include "core/clients/game_room.h"
#include "core/net/game_user_data.h"
#include "engine/actions/action.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

namespace Game207 {

namespace {
// Indexed by the star count less one: 2 stars load "twostar.png".
constexpr const char* kStars[] = {
    "res/rvmj/winlose/onestar.png", "res/rvmj/winlose/twostar.png", "res/rvmj/winlose/threestar.png"};
} // namespace

const ui::Handlers<WinLoseNode> WinLoseNode::kHandlers{
    {"OnClickClose", &WinLoseNode::OnClickClose},
};

engine::RefPtr<WinLoseNode> WinLoseNode::CreateSelf() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void WinLoseNode::ShowWinLose(bool win, int stars) {
    set_visible(true);
    if (auto* logo = widget<engine::ImageView>("ImageWinLose"))
        logo->load_texture(win ? "res/rvmj/winlose/win.png" : "res/rvmj/winlose/lost.png");
    auto* score = widget<engine::ImageView>("ImageScore");
    if (!score) return;
    // A loss, or a count outside 1 to 3, hides the star picture left from an earlier result. The
    // range test also keeps the index into kStars within its three entries.
    if (!win || stars < 1 || stars > 3) {
        score->set_visible(false);
        return;
    }
    score->load_texture(kStars[stars - 1]);
    score->set_visible(true);
    // A repeated call stops the earlier growth and starts again from scale 0, so the new stars
    // grow in from the beginning.
    score->stop_all_actions();
    score->set_scale(0);
    score->run_action(engine::ScaleTo::create(kStarGrowSeconds, 1));
}

// Without own user data the title keeps its old text, but the stake is still written.
void WinLoseNode::ShowWinLoseDetail(const CMD_S_GameEnd&) {
    if (const tagUserData* self = g_the_game_room.get_self_user_data()) {
        char title[96];
        std::snprintf(title,
                      sizeof title,
                      "第%d桌 - 第%d位 - 编号：%d",
                      static_cast<int>(self->table_id),
                      static_cast<int>(self->chair_id),
                      static_cast<int>(self->user_id));
        if (auto* text = widget<engine::Text>("TextTitle")) text->set_text(title);
    }
    if (auto* base = widget<engine::Text>("TextBase")) base->set_text(std::to_string(g_GameData.nBasePoint));
}

void WinLoseNode::ShowWinLoseDetail(const CMD_S_GameEnd2&) {}

void WinLoseNode::OnClickClose(Ref*) {
    engine::log("OnClickClose");
    ui::play_effect(ui::kSoundButton);
    // The panel is only hidden, so a later ShowWinLose can bring the same node back.
    set_visible(false);
}

} // namespace Game207
