// The room list of the main layer: the game icons of the gold plaza, a game's room cards, and the plazas that
// show private-table tiles or nothing.
#include <algorithm>

#include "core/data/global_data.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "lobby/entry_pictures.h"
#include "lobby/room_layer.h"
#include "lobby/room_scene.h"
#include "lobby/rooms/normal_room_layer.h"
#include "lobby/rooms/room_node.h"

namespace {
// The inner width every list starts from before its items are added. A plaza without icons or
// cards passes it unchanged.
constexpr float kListStartWidth = 30;
constexpr float kIconGap = 10;
constexpr float kIconMargin = 5;
constexpr float kCardGap = 30;
constexpr float kCardMargin = 15;
constexpr float kFadeSeconds = 0.5f;
constexpr float kTopBarSeconds = 0.5f;
constexpr float kTopBarReturnDelay = 0.3f;
constexpr float kTabPanelFadeSeconds = 1.0f;
constexpr int kKindMahjong = 207;
constexpr int kKindBull = 103;
// Rooms with a higher type get no card in the list.
constexpr int kLastOrdinaryRoomType = 4;
using lobby::kGameIcons;
// Runs parallel to kGameIcons: the icon at index i opens the game at index i, so both must be
// reordered together.
constexpr int kGameIconKinds[] = {kKindMahjong, kKindBull};
constexpr const char* kFriendRoomPicture = "res/scene_room/room_friend.png";
constexpr const char* kMatchHint = "比赛场暂未开放，敬请期待";
constexpr float kHintFontSize = 40;

// The opacity is set to 0 first, because FadeIn raises it from there; otherwise the node would
// flash fully visible before fading. The node must not be null.
void fade_in(engine::Node* node, float seconds) {
    node->set_opacity(0);
    node->run_action(engine::FadeIn::create(seconds));
}
} // namespace

// Rebuilds the list from nothing on each call. The old children go first, since fit_room_list
// measures whatever the list holds, and the function bar is refitted last, after the entries have
// been shown or hidden.
void RoomLayer::ShowRooms(int kind, bool animate) {
    if (!scroll_rooms_) return;
    scroll_rooms_->inner()->remove_all_children();
    fit_room_list(room_list_width_); // what the list places is laid out against the view as laid out
    if (kind == kShowGameIcons) {
        show_game_icons();
        if (!animate) move_top_bar(false, kTopBarReturnDelay);
    } else if (kind == kShowDiamondPlaza) {
        g_the_global_data.plaza_mode = 2;
        for (engine::Node* tile : {button_fcreate_, button_fjoin_, button_fbill_, button_fgold_}) {
            show_entry(tile, true);
            if (tile) fade_in(tile, kFadeSeconds);
        }
        // Each plaza shows one currency: diamonds here, gold in the other two. Going through
        // show_entry instead of set_visible keeps entries hidden that this lobby does not offer.
        for (engine::Node* n : {image_diamond_logo_, static_cast<engine::Node*>(text_diamond_)}) show_entry(n, true);
        for (engine::Node* n : {image_gold_logo_, static_cast<engine::Node*>(text_gold_)}) show_entry(n, false);
        fit_room_list(kListStartWidth);
    } else if (kind == kShowMatchPlaza) {
        g_the_global_data.plaza_mode = 3;
        for (engine::Node* n : {button_fcreate_,
                                button_fjoin_,
                                button_fbill_,
                                button_fgold_,
                                image_diamond_logo_,
                                static_cast<engine::Node*>(text_diamond_)})
            show_entry(n, false);
        for (engine::Node* n : {image_gold_logo_, static_cast<engine::Node*>(text_gold_), button_bank_})
            show_entry(n, true);
        add_match_hint();
        // Has to come after the hint is added: the hint is far wider than the 30 passed here, and
        // only by measuring it does the view stay wide enough to show it whole.
        fit_room_list(kListStartWidth);
    } else {
        show_room_cards(kind);
        // Without animation only the cards are replaced; the top bar and the room panel stay as
        // they are.
        if (animate) {
            move_top_bar(true, 0);
            if (normal_room_layer_) {
                normal_room_layer_->set_visible(true);
                fade_in(normal_room_layer_, kTabPanelFadeSeconds);
                if (kind == kKindMahjong) normal_room_layer_->OnEvent207(nullptr, 0);
                if (kind == kKindBull) normal_room_layer_->OnEvent103(nullptr, 0);
            }
        }
    }
    fit_function_bar();
}

void RoomLayer::show_game_icons() {
    g_the_global_data.plaza_mode = 1;
    for (engine::Node* n : {button_fcreate_,
                            button_fjoin_,
                            button_fbill_,
                            button_fgold_,
                            image_diamond_logo_,
                            static_cast<engine::Node*>(text_diamond_)})
        show_entry(n, false);
    for (engine::Node* n : {image_gold_logo_, static_cast<engine::Node*>(text_gold_), button_bank_})
        show_entry(n, true);
    const float height = scroll_rooms_->content_size().height;
    float width = kListStartWidth;
    // Both large icons are looked up together; their pixels are decoded with the first frame that shows them.
    engine::Director::instance().textures().prefetch({kGameIcons[0], kGameIcons[1]});
    for (int i = 0; i < 2; ++i) {
        auto icon = engine::ImageView::create(kGameIcons[i]);
        icon->set_anchor({0.5f, 0.5f});
        const float w = icon->content_size().width;
        // With icons 300 wide, the centres lie at 5 + 150 = 155 and 310 + 155 = 465, and the inner
        // width becomes 30 + 2 * 310 = 650. Each offset uses the icon's own width, so the gap is
        // even only if both pictures are equally wide.
        icon->set_position(static_cast<float>(i) * (w + kIconGap) + kIconMargin + w / 2, height / 2);
        icon->set_touch_enabled(true);
        const int game = kGameIconKinds[i];
        icon->set_click_callback([game](engine::Ref*) {
            ui::play_effect(ui::kSoundButton);
            if (g_pRoomScene) g_pRoomScene->SwitchLayer(game, true);
        });
        scroll_rooms_->add_child_to_inner(icon.get());
        fade_in(icon.get(), kFadeSeconds);
        width += w + kIconGap;
    }
    fit_room_list(width);
}

void RoomLayer::show_room_cards(int kind) {
    const float height = scroll_rooms_->content_size().height;
    float width = kListStartWidth;
    int n = 0;
    for (const struct_room_data& room : g_the_global_data.rooms) {
        // Skipped rooms do not advance n, so the cards that are shown stand side by side without
        // holes.
        if (room.kind_id != kind || room.room_type > kLastOrdinaryRoomType) continue;
        auto card = RoomNode::CreateNode();
        if (!card) continue;
        scroll_rooms_->add_child_to_inner(card.get());
        const engine::Size size = card->content_size();
        // With cards 200 wide the step is 230: centres at 115, 345, 575. The vertical term comes
        // down to height / 2, the middle of the list.
        card->set_position(static_cast<float>(n) * (size.width + kCardGap) + kCardMargin + size.width / 2,
                           (height - size.height) / 2 + size.height / 2);
        card->SetRoomData(room);
        fade_in(card.get(), kFadeSeconds);
        width += size.width + kCardGap;
        ++n;
    }
    // Mahjong gets one more tile after its last card, a picture leading to the private tables. It
    // takes slot n, computed with its own width, so it lines up when it is as wide as a card.
    if (kind == kKindMahjong) {
        auto picture = engine::ImageView::create(kFriendRoomPicture);
        picture->set_anchor({0.5f, 0.5f});
        const engine::Size size = picture->content_size();
        picture->set_position(static_cast<float>(n) * (size.width + kCardGap) + kCardMargin + size.width / 2,
                              (height - size.height) / 2 + size.height / 2);
        picture->set_touch_enabled(true);
        // A weak pointer, so that the callback does not keep the layer alive; a tap that comes
        // after the layer is gone is ignored.
        engine::WeakPtr<RoomLayer> self(this);
        picture->set_click_callback([self](engine::Ref*) {
            RoomLayer* layer = self.get();
            if (!layer) return;
            ui::play_effect(ui::kSoundButton);
            // The room panel is sent back before the tab changes, so it does not remain over the
            // diamond plaza.
            if (layer->normal_room_layer_) layer->normal_room_layer_->OnClickButtonReturn(nullptr);
            layer->OnEventPlaza(layer->tab_diamond_, 0);
        });
        scroll_rooms_->add_child_to_inner(picture.get());
        fade_in(picture.get(), kFadeSeconds);
        width += size.width + kCardGap;
    }
    fit_room_list(width);
}

void RoomLayer::move_top_bar(bool out, float delay) {
    if (!top_back_) return;
    // Also cancels a return still waiting out its delay, which would otherwise pull the bar back
    // after a newer request to move it out.
    top_back_->stop_all_actions();
    const engine::Vec2 target{top_back_home_.x, top_back_home_.y + (out ? top_back_->content_size().height : 0)};
    // Moves to where the bar belongs rather than by its height, so that a second request never moves it twice.
    std::vector<engine::RefPtr<engine::Action>> steps;
    if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
    steps.push_back(engine::MoveTo::create(kTopBarSeconds, target));
    top_back_->run_action(engine::Sequence::create(std::move(steps)));
}

// Takes the full width of the content and may show less of it. With a laid-out width of 1000,
// content of 1200 gives a view of 1000 that scrolls, while content of 650 shrinks the view to 650.
// The children must already be in place.
void RoomLayer::fit_room_list(float width) {
    const float height = scroll_rooms_->content_size().height;
    float view_width = std::min(width, room_list_width_);
    float middle = view_width / 2; // of what the view shows, in the view's own space
    const auto& children = scroll_rooms_->inner()->children();
    if (width <= room_list_width_ && !children.empty()) {
        engine::Rect span = children.front()->bounding_box();
        // For two icons 300 wide the boxes span 5 to 615: the view stays 650 wide and its middle
        // is 310, not 325, so the icons themselves are centred. A hint 440 wide, centred in a view
        // of 1000, spans 280 to 720; the sum of 1000 widens the view from 30 back to 1000.
        for (const auto& child : children) span = span.united(child->bounding_box());
        // The cards sit at the list's own offsets inside its width; a hint laid out in the wider view reaches
        // past that width, and the view keeps it whole.
        view_width = std::min(room_list_width_, std::max(width, span.min_x() + span.max_x()));
        middle = (span.min_x() + span.max_x()) / 2;
    }
    scroll_rooms_->set_content_size({view_width, height});
    scroll_rooms_->set_inner_size({width, height});
    if (engine::Node* parent = scroll_rooms_->parent()) {
        // Puts middle on the parent's centre line: a parent 1280 wide and a middle of 310 give a
        // left edge at 330. The anchor term then converts that edge into the position of the
        // anchor point.
        const float left = parent->content_size().width / 2 - middle;
        scroll_rooms_->set_position_x(left + scroll_rooms_->anchor().x * view_width);
    }
}

void RoomLayer::add_match_hint() {
    // The match plaza holds no room: say so rather than leave an empty screen.
    auto hint = engine::Text::create(kMatchHint, kHintFontSize, "serif");
    hint->set_font("serif", true);
    hint->set_text_color({0xfb, 0xe2, 0x9a, 255});
    hint->set_shadow({0, -2}, {0x0a, 0x1c, 0x20, 0xcc});
    hint->set_anchor({0.5f, 0.5f});
    // Relies on ShowRooms having restored the laid-out width beforehand; measured against a list
    // narrowed by an earlier plaza, the hint would be centred in the wrong place.
    const engine::Size view = scroll_rooms_->content_size();
    hint->set_position(view.width / 2, view.height / 2);
    scroll_rooms_->add_child_to_inner(hint.get());
    fade_in(hint.get(), kFadeSeconds);
}
