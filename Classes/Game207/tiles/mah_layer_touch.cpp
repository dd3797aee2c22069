// The own hand as a touch surface: lift a tile by a tap, play it by a second tap or by dragging it up, and toggle
// tiles during a chow or kong selection.
#include <algorithm>

#include "Game207/rules/game_data.h"
#include "Game207/tiles/mah_layer.h"
#include "Game207/tiles/table_operations.h"
#include "engine/ui/image_view.h"

namespace Game207 {

// A slot counts as lifted by its height alone: any y above 0 qualifies, and a missing slot does
// not. Resting tiles therefore have to sit at y 0, where HandMahDown and HandMahDownAll put them.
bool MahLayer::raised(const engine::ImageView* slot) { return slot && slot->position().y > 0; }

// Hand index k is shifted by first_own_slot_: with first_own_slot_ at 3, tile 2 of own_hand_ sits
// in slot 5. A slot outside 0 to kHandSlots - 1 gives null, which raised() takes as not lifted.
engine::ImageView* MahLayer::own_slot_of(int k) const {
    const int slot = first_own_slot_ + k;
    return slot >= 0 && slot < kHandSlots ? hand_slots_[DIRECTION_BOTTOM][slot] : nullptr;
}

int MahLayer::slot_number_of(const engine::ImageView* slot) const {
    for (int i = 0; i < kHandSlots; ++i)
        if (slot && hand_slots_[DIRECTION_BOTTOM][i] == slot) return i;
    return -1;
}

// Outside a selection the other tiles are lowered first, so one tile is up at a time; during a
// selection they stay up. raised_ remembers just the latest one.
void MahLayer::HandMahUp(engine::ImageView* slot) {
    if (!slot) return;
    if (!select_mode_) HandMahDownAll();
    slot->set_position_y(slot->content_size().height * 0.5f);
    raised_ = slot;
}

void MahLayer::HandMahDown(engine::ImageView* slot) {
    if (!slot) return;
    slot->set_position_y(0);
    if (slot == raised_) raised_ = nullptr;
}

void MahLayer::HandMahDownAll() {
    for (engine::ImageView* slot : hand_slots_[DIRECTION_BOTTOM])
        if (slot) slot->set_position_y(0);
    raised_ = nullptr;
}

// Positions are read instead of raised_, since several tiles can be up during a selection. out
// needs room for as many tiles as own_hand_ holds; count is zeroed even when out is null.
void MahLayer::GetUpMahs(std::uint8_t* out, int& count) const {
    count = 0;
    if (!out) return;
    for (int k = 0; k < static_cast<int>(own_hand_.size()); ++k)
        if (raised(own_slot_of(k))) out[count++] = own_hand_[k];
}

// Sets the covers of all slots to enable, then switches one cover the other way per listed tile.
// With enable true and the list 0x11, 0x11, two copies of 0x11 end up uncovered and the other
// tiles covered. A null list stops after the first step.
void MahLayer::HandMahEnable(bool enable, const std::uint8_t* tiles, int n) {
    HandMahDownAll();
    for (engine::ImageView* cover : masks_)
        if (cover) cover->set_visible(enable);
    if (!tiles) return;
    n = std::clamp(n, 0, kHandSlots);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < static_cast<int>(own_hand_.size()); ++k) {
            const int slot = first_own_slot_ + k;
            engine::ImageView* cover = slot >= 0 && slot < kHandSlots ? masks_[slot] : nullptr;
            // The visibility test skips copies already switched, so a repeated tile moves on to
            // its next copy. Entries beyond the copies held change nothing.
            if (own_hand_[k] == tiles[i] && cover && cover->visible() == enable) {
                cover->set_visible(!enable);
                break;
            }
        }
    }
}

// Several listed tiles stay up together only while select_mode_ is set; otherwise HandMahUp(slot)
// lowers the rest at each step and the last match remains.
void MahLayer::HandMahUp(const std::uint8_t* tiles, int n) {
    HandMahDownAll();
    if (!tiles) return;
    n = std::clamp(n, 0, kHandSlots);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < static_cast<int>(own_hand_.size()); ++k) {
            engine::ImageView* slot = own_slot_of(k);
            if (own_hand_[k] == tiles[i] && slot && !raised(slot)) {
                HandMahUp(slot);
                break;
            }
        }
    }
}

void MahLayer::ClearHandMahGray() {
    for (int k = 0; k < static_cast<int>(own_hand_.size()); ++k) {
        const int slot = first_own_slot_ + k;
        if (slot >= 0 && slot < kHandSlots && masks_[slot]) masks_[slot]->set_visible(false);
    }
    // Only a chow selection is ended here; another mode keeps its value.
    if (g_GameData.nSelectMode == SELECT_MODE_CHI) g_GameData.nSelectMode = SELECT_MODE_NONE;
}

void MahLayer::OnTouchHandMah(Ref* sender, engine::TouchEventType type) {
    auto* slot = dynamic_cast<engine::ImageView*>(sender);
    const int number = slot_number_of(slot);
    if (number < 0) return;
    const int index = number - first_own_slot_;
    engine::log("OnTouchHandMah mah=%x,type=%d",
                index >= 0 && index < static_cast<int>(own_hand_.size()) ? own_hand_[index] : 0xFF,
                static_cast<int>(type));
    switch (type) {
        case engine::TouchEventType::Began: {
            touched_ = slot;
            // Compared before HandMahUp, which makes this slot the raised one and would turn a
            // first tap into a second.
            second_tap_ = slot == raised_;
            if (!select_mode_) {
                HandMahUp(slot);
                // Taken after the lift, so an abandoned drag returns the tile to its raised
                // position, not to the row.
                saved_position_ = slot->position();
            } else {
                second_tap_ = false;
                if (raised(slot)) {
                    HandMahDown(slot);
                } else {
                    slot->set_position_y(slot->content_size().height * 0.5f);
                    raised_ = slot;
                }
                // Called after the toggle, so that GetUpMahs already reports the new choice.
                if (operations_) operations_->OnClickMah(slot);
            }
            break;
        }
        case engine::TouchEventType::Moved: {
            if (select_mode_ || slot != touched_) break;
            const engine::Vec2 at = slot->touch_moved_position();
            for (engine::ImageView* other : hand_slots_[DIRECTION_BOTTOM]) {
                if (!other || !other->visible() || !other->hit_test(at)) continue;
                engine::ImageView* cover = masks_[slot_number_of(other)];
                // Sliding along the hand lifts the tile under the finger unless it is covered.
                // touched_ stays the slot first pressed, so dragging is possible only while that
                // one is the raised tile.
                if (other != raised_ && !dragging_ && !(cover && cover->visible())) HandMahUp(other);
                break;
            }
            if (touched_ == raised_ && g_GameData.cbCanPlay != 0) {
                const engine::Vec2 local = world_to_node(at);
                // The drag starts above half a tile over the hand's origin: with origin y 20 and
                // tile height 100, the finger must pass y 70 in layer coordinates.
                const float line = hand_origins_[DIRECTION_BOTTOM].y + touched_->content_size().height * 0.5f;
                engine::log("pt.y=%f mah.y=%f", static_cast<double>(local.y), static_cast<double>(line));
                if (local.y > line) {
                    const engine::Node* area = touched_->parent();
                    const engine::Vec2 now = area ? area->world_to_node(at) : at;
                    const engine::Vec2 began =
                        area ? area->world_to_node(slot->touch_began_position()) : slot->touch_began_position();
                    // Both touch points are converted to the parent's space before subtracting, so
                    // the tile follows the finger even when the parent is scaled.
                    touched_->set_position(saved_position_ + now - began);
                    dragging_ = true;
                } else if (dragging_) {
                    touched_->set_position(saved_position_);
                    dragging_ = false;
                }
            }
            break;
        }
        case engine::TouchEventType::Ended:
        case engine::TouchEventType::Canceled: {
            if (select_mode_ || slot != touched_) break;
            const bool on_slot =
                type == engine::TouchEventType::Ended && touched_->hit_test(touched_->touch_ended_position());
            // Remembered because the flag is cleared and the tile put back before the play is
            // decided.
            const bool was_dragging = dragging_;
            if (dragging_) {
                touched_->set_position(saved_position_);
                dragging_ = false;
            }
            // A tap plays only when it is the second one and ends on the tile. A drag still above
            // the line plays on Ended and Canceled alike; one brought back below it has already
            // cleared dragging_.
            if ((on_slot && second_tap_) || was_dragging) {
                const int k = slot_number_of(touched_) - first_own_slot_;
                engine::log("out mah index=%d", k);
                if (k >= 0 && k < static_cast<int>(own_hand_.size()) && operations_)
                    operations_->ActionPlayMah(own_hand_[k], k);
            }
            break;
        }
    }
}

} // namespace Game207
