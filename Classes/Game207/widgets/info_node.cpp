/*
 * Fills the table's information box, looking each widget up by name on every call and skipping
 * those the layout lacks. The room type decides two things: on_enter shows the table number for a
 * friend room, and SetBase then prints the games played instead of the stake. SetBase and
 * SetWallCount reveal their label and its backing, which Clear hides again along with the dice.
 * SetDice also starts the timer that takes the dice away.
 */
#include "Game207/widgets/info_node.h"

#include <cstdio>

#include "Game207/widgets/table_room.h"
#include "core/net/room_records.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

namespace Game207 {

namespace {
void show(engine::Node* node, bool visible) {
    if (node) node->set_visible(visible);
}
// A value of 3 gives "res/rvmj/shaiziAnim/shaizi3.png"; the fixed text plus the longest int still
// fits the 48 bytes.
std::string dice_picture(int value) {
    char picture[48];
    std::snprintf(picture, sizeof picture, "res/rvmj/shaiziAnim/shaizi%d.png", value);
    return picture;
}
} // namespace

const ui::Handlers<InfoNode> InfoNode::kHandlers{};

engine::RefPtr<InfoNode> InfoNode::CreateInfoNode() {
    auto node = create_node_from_file(kLayout);
    // A failed load skips the layout step and hands the null on to the caller.
    if (node) node->do_layout();
    return node;
}

void InfoNode::on_enter() {
    Panel::on_enter();
    auto* back = widget<engine::ImageView>("ImageRoomPassBack");
    auto* number = widget<engine::Text>("TextRoomPass");
    const bool friend_room = is_friend_room();
    show(back, friend_room);
    show(number, friend_room);
    if (friend_room && number) number->set_text("房号：" + private_table_number());
}

// In a friend room `base` is ignored. The count is read from the private-table record at the time
// of the call, so a later change shows only after another call.
void InfoNode::SetBase(int base) {
    char text[48];
    if (is_friend_room())
        std::snprintf(text, sizeof text, "局数：%d", static_cast<int>(private_table().played_count));
    else
        std::snprintf(text, sizeof text, "底注%d", base);
    if (auto* label = widget<engine::Text>("TextBase")) {
        label->set_text(text);
        label->set_visible(true);
    }
    show(widget<engine::ImageView>("ImageBaseBack"), true);
}

void InfoNode::SetWallCount(int count) {
    char text[32];
    std::snprintf(text, sizeof text, "剩余%d张", count);
    if (auto* label = widget<engine::Text>("TextLeft")) {
        label->set_text(text);
        label->set_visible(true);
    }
    show(widget<engine::ImageView>("ImageLeftBack"), true);
}

void InfoNode::SetDice(int a, int b) {
    auto* first = widget<engine::ImageView>("ImageDice1");
    auto* second = widget<engine::ImageView>("ImageDice2");
    if (first) {
        first->load_texture(dice_picture(a));
        first->set_visible(true);
    }
    if (second) {
        second->load_texture(dice_picture(b));
        second->set_visible(true);
    }
    // The callback looks the images up again by name instead of keeping the two pointers from this
    // call for two seconds.
    schedule_once(
        [this](float) {
            show(widget<engine::ImageView>("ImageDice1"), false);
            show(widget<engine::ImageView>("ImageDice2"), false);
        },
        kDiceShowSeconds,
        "hide_dice");
}

void InfoNode::Clear() {
    show(widget<engine::Text>("TextBase"), false);
    show(widget<engine::Text>("TextLeft"), false);
    show(widget<engine::ImageView>("ImageBaseBack"), false);
    show(widget<engine::ImageView>("ImageLeftBack"), false);
    show(widget<engine::ImageView>("ImageDice1"), false);
    show(widget<engine::ImageView>("ImageDice2"), false);
}

} // namespace Game207
