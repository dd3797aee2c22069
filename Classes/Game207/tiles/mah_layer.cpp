/*
 * Turns tile bytes and counts into pictures on slots that the layout already holds, creating only
 * the covers and hints over the own hand. set_up finds and arranges those widgets, and each
 * display operation runs it first, so calls may come before the layer enters the scene. A list
 * operation checks its count, shows its area, hides the old slots and fills the new ones, so one
 * call replaces the whole list. A played tile goes through PlayingMahSet, PlayingMahAction and
 * OnActionEnd, a flipped one through FanPaiMahSet and FanPaiEnd; the tile and place remembered by
 * the first step drive the later ones.
 */
#include "Game207/tiles/mah_layer.h"

#include <algorithm>
#include <cmath>

#include "Game207/rules/game_data.h"
#include "Game207/tiles/jiao_node.h"
#include "Game207/tiles/mah_pictures.h"
#include "engine/actions/action.h"
#include "engine/ui/image_view.h"

namespace Game207 {

namespace {

using Slot = ui::DeclaredWidget<MahLayer, engine::ImageView, true>;
// The place is fixed in each pattern and the slot index fills the %d, so the entry for place 2
// with index 13 names HandMah2_13. These patterns must match the entries of kMahLayerWidgets.
constexpr Slot kHandSlotNames[kMahPlaces] = {"HandMah0_%d", "HandMah1_%d", "HandMah2_%d", "HandMah3_%d"};
// Indexed by place, then meld; the %d is the tile within the meld.
constexpr Slot kComboSlotNames[kMahPlaces][kMaxMelds] = {
    {"ComboMah0_0_%d", "ComboMah0_1_%d", "ComboMah0_2_%d", "ComboMah0_3_%d"},
    {"ComboMah1_0_%d", "ComboMah1_1_%d", "ComboMah1_2_%d", "ComboMah1_3_%d"},
    {"ComboMah2_0_%d", "ComboMah2_1_%d", "ComboMah2_2_%d", "ComboMah2_3_%d"},
    {"ComboMah3_0_%d", "ComboMah3_1_%d", "ComboMah3_2_%d", "ComboMah3_3_%d"},
};
// Here the %d is the meld number, as each meld has one arrow.
constexpr Slot kArrowNames[kMahPlaces] = {"Arrow_0_%d", "Arrow_1_%d", "Arrow_2_%d", "Arrow_3_%d"};
constexpr Slot kShownSlotNames[kMahPlaces] = {"MingMah0_%d", "MingMah1_%d", "MingMah2_%d", "MingMah3_%d"};
constexpr Slot kPlayedSlotNames[kMahPlaces] = {"PlayedMah0_%d", "PlayedMah1_%d", "PlayedMah2_%d", "PlayedMah3_%d"};
constexpr Slot kHuaSlotNames[kMahPlaces] = {"HuaMah0_%d", "HuaMah1_%d", "HuaMah2_%d", "HuaMah3_%d"};

constexpr float kFlightSeconds = 0.5f;
// Only a flight to the discards waits this long, so it ends 1.5 seconds after it was started;
// flights to a meld or the shown hand end after 0.5.
constexpr float kDiscardFlightDelay = 1.0f;
constexpr float kFanPaiMoveSeconds = 0.3f;
constexpr float kFanPaiSpinSeconds = 1.0f;

// Also turns away the -1 that ResetData and PlayingMahDrop store for "no place", which is how
// later steps notice that nothing is pending.
bool valid_place(int place) { return place >= 0 && place < kMahPlaces; }

// Widgets missing from the layout are kept as null, so visibility is switched through this check
// and a missing picture costs only itself.
void show(engine::Node* node, bool on) {
    if (node) node->set_visible(on);
}

/// Counts past an area's slots are cut to them: the layer never reads or writes past its arrays.
int clamp_count(const char* what, int place, int n, int slots) {
    // A full area is still in range: 30 discards pass unchanged, while 31 are logged and cut to
    // 30, and -1 becomes 0.
    if (n >= 0 && n <= slots) return n;
    engine::log("MahLayer: %s of place %d: %d tiles, shown as %d", what, place, n, n < 0 ? 0 : slots);
    return n < 0 ? 0 : slots;
}

/// A face-up tile in a slot; a byte that names no tile leaves the slot hidden rather than show a missing picture.
void show_face(engine::ImageView* slot, int place, std::uint8_t tile) {
    if (!slot) return;
    if (!IsDisplayableMah(tile)) {
        engine::log("MahLayer: tile 0x%02x of place %d has no face", tile, place);
        // The slot may still carry the picture of an earlier tile, so it is hidden explicitly.
        slot->set_visible(false);
        return;
    }
    slot->load_texture(MingMahPicture(place, tile));
    slot->set_visible(true);
}

/// Where a node's box centre lies in `space` (the node's area may be scaled).
engine::Vec2 centre_in(const engine::Node* space, const engine::Node* node) {
    // Goes through world coordinates because the two nodes can have different parents, as a
    // discard slot and the flying tile may. Without a space the world point itself is returned.
    const engine::Size s = node->content_size();
    const engine::Vec2 world = node->node_to_world_point({s.width * 0.5f, s.height * 0.5f});
    return space ? space->world_to_node(world) : world;
}

} // namespace

bool IsDisplayableMah(std::uint8_t tile) { return IsValidMah(tile); }

// A count that leaves remainder 2 when divided by 3 includes the drawn tile: 14 tiles start at
// slot 0 and 11 at slot 3, both ending in slot 13. Without it, 13 tiles start at slot 0 and 10 at
// slot 3, ending in slot 12. The second test keeps counts of 14 and more out of the branch that
// subtracts one further; up to 14 the result is never negative.
int FirstHandSlot(int n) { return (n % 3 == 2 || kHandSlots - n < 1) ? kHandSlots - n : kHandSlots - 1 - n; }

// The string must equal the handler name declared in kMahLayerHandlers, since the layout refers to
// the method by that name.
const ui::Handlers<MahLayer> MahLayer::kHandlers{
    {"OnTouchHandMah", &MahLayer::OnTouchHandMah},
};

// Returns null when the layout gives no layer. Setting up here lets the caller ask for hand
// origins and extents before the layer is entered.
engine::RefPtr<MahLayer> MahLayer::CreateMahLayer() {
    auto layer = create_from_file(kLayout);
    if (layer) layer->set_up();
    return layer;
}

// Only plain state is reset here; the widget lookup is left to set_up.
bool MahLayer::init() {
    ResetData();
    return true;
}

void MahLayer::on_enter() {
    Panel::on_enter();
    set_up();
}

// The order matters: hand areas are found and measured first, then the top and bottom ones are
// centred, and only then do the meld and shown-hand areas take over the final origins. Nodes that
// the layout lacks stay null and are skipped.
void MahLayer::set_up() {
    if (set_up_done_) return;
    // Set before the work starts, so the lookup and the centring happen once and the created
    // covers and hints are not added twice.
    set_up_done_ = true;
    const float width = engine::Director::instance().visible_size().width;

    for (int d = 0; d < kMahPlaces; ++d) {
        engine::Node* area = widget<engine::Node>("HandMah%dNode", d);
        hand_areas_[d] = area;
        if (!area) continue;
        hand_origins_[d] = area->position();
        for (int i = 0; i < kHandSlots; ++i) hand_slots_[d][i] = widget<engine::ImageView>(kHandSlotNames[d], i);
        engine::ImageView* first = hand_slots_[d][0];
        engine::ImageView* last = hand_slots_[d][kHandSlots - 1];
        if (first && last) {
            const engine::Size s = first->content_size();
            // The extent is the distance between the first and last slot plus one tile. With 13
            // steps of 60 and a tile 64 wide that gives 844 across; the other axis adds only the
            // tile's own size if the slots are in line. The absolute value allows slots that run
            // in either direction.
            hand_extents_[d] = {std::fabs(last->position().x - first->position().x) + s.width,
                                std::fabs(last->position().y - first->position().y) + s.height};
        }
        // Only the own hand gets a cover and a hint per slot. Both are children of the slot and so
        // move with it; the raw pointers in masks_ and hints_ rely on the slot keeping its
        // children.
        if (d == DIRECTION_BOTTOM) {
            for (int i = 0; i < kHandSlots; ++i) {
                engine::ImageView* slot = hand_slots_[d][i];
                if (!slot) continue;
                const engine::Size s = slot->content_size();
                auto cover = engine::ImageView::create(kMahMaskPicture);
                cover->set_touch_enabled(true);
                cover->set_anchor({0, 0});
                cover->set_position(0, 0);
                cover->set_content_size(s);
                cover->set_visible(false);
                slot->add_child(cover.get());
                masks_[i] = cover.get();
                auto hint = JiaoNode::CreateJiaoNode();
                if (hint) {
                    // Places the hint at the middle of the tile's upper edge.
                    hint->set_position(s.width * 0.5f, s.height);
                    hint->set_visible(false);
                    slot->add_child(hint.get());
                    hints_[i] = hint.get();
                }
            }
        }
        area->set_visible(false);
    }

    if (hand_areas_[DIRECTION_TOP]) {
        engine::Node* top = hand_areas_[DIRECTION_TOP];
        // Top and bottom are both centred, but the top area is placed by its right edge. With a
        // width of 1280 and an extent of 800, the top origin is at 1040 and the bottom one at 240,
        // the two ends of the same span.
        top->set_position_x(width - (width - hand_extents_[DIRECTION_TOP].width) * 0.5f);
        hand_origins_[DIRECTION_TOP] = top->position();
    }
    if (hand_areas_[DIRECTION_BOTTOM]) {
        engine::Node* bottom = hand_areas_[DIRECTION_BOTTOM];
        bottom->set_position_x((width - hand_extents_[DIRECTION_BOTTOM].width) * 0.5f);
        hand_origins_[DIRECTION_BOTTOM] = bottom->position();
        // Raises the own hand above siblings that have the default order of 0.
        bottom->set_local_z(1);
    }

    for (int d = 0; d < kMahPlaces; ++d) {
        engine::Node* combo = widget<engine::Node>("ComboMah%dNode", d);
        combo_areas_[d] = combo;
        if (combo) {
            for (int m = 0; m < kMaxMelds; ++m) {
                for (int i = 0; i < kComboSlots; ++i)
                    combo_slots_[d][m][i] = widget<engine::ImageView>(kComboSlotNames[d][m], i);
                combo_arrows_[d][m] = widget<engine::ImageView>(kArrowNames[d], m);
            }
            // Melds and the shown hand start from the same point as the concealed hand, so this
            // must follow the centring above.
            combo->set_position(hand_origins_[d]);
            combo->set_visible(false);
        }
        engine::Node* shown = widget<engine::Node>("MingMah%dNode", d);
        shown_areas_[d] = shown;
        if (shown) {
            for (int i = 0; i < kShownSlots; ++i) shown_slots_[d][i] = widget<engine::ImageView>(kShownSlotNames[d], i);
            shown->set_position(hand_origins_[d]);
            shown->set_visible(false);
        }
    }
    // Discards and flowers keep the positions given by the layout, unlike the areas in the loop
    // before.
    for (int d = 0; d < kMahPlaces; ++d) {
        engine::Node* played = widget<engine::Node>("PlayedMah%dNode", d);
        played_areas_[d] = played;
        if (played) {
            for (int i = 0; i < kPlayedSlots; ++i)
                played_slots_[d][i] = widget<engine::ImageView>(kPlayedSlotNames[d], i);
            played->set_visible(false);
        }
        engine::Node* hua = widget<engine::Node>("HuaMah%dNode", d);
        hua_areas_[d] = hua;
        if (hua) {
            for (int i = 0; i < kHuaSlots; ++i) hua_slots_[d][i] = widget<engine::ImageView>(kHuaSlotNames[d], i);
            hua->set_visible(false);
        }
    }

    flying_ = widget<engine::ImageView>("PlayingMahAction");
    show(flying_, false);
    for (int d = 0; d < kMahPlaces; ++d) {
        playing_[d] = widget<engine::ImageView>("PlayingMah%d", d);
        hu_marks_[d] = widget<engine::ImageView>("ImageHu%d", d);
        hu_arrows_[d] = widget<engine::ImageView>("ImageArrow_%d", d);
        show(playing_[d], false);
        show(hu_marks_[d], false);
        show(hu_arrows_[d], false);
    }
    fan_pai_ = widget<engine::ImageView>("FanPaiMah");
    if (fan_pai_) {
        // The layout position is where the flip ends. It is saved now because FanPaiMahSet moves
        // the image away to its starting point.
        fan_pai_target_ = fan_pai_->position();
        fan_pai_->set_visible(false);
    }
    if (hu_marks_[DIRECTION_BOTTOM]) hu_marks_[DIRECTION_BOTTOM]->set_local_z(1);
}

// Shows the own hand and records it. Entry k of own_hand_ belongs to slot first_own_slot_ + k, a
// link that HandMahUpdate depends on. A null list counts as an empty hand.
void MahLayer::HandMahSet(const std::uint8_t* tiles, int n) {
    set_up();
    n = clamp_count("hand", DIRECTION_BOTTOM, tiles ? n : 0, kHandSlots);
    show(hand_areas_[DIRECTION_BOTTOM], true);
    own_hand_.clear();
    for (engine::ImageView* slot : hand_slots_[DIRECTION_BOTTOM]) show(slot, false);
    first_own_slot_ = FirstHandSlot(n);
    for (int k = 0; k < n; ++k) {
        std::uint8_t tile = tiles[k];
        // Stored before the byte may be replaced below and before the null check, so own_hand_
        // keeps what was given and its indexes stay in step with the slots.
        own_hand_.push_back(tile);
        engine::ImageView* slot = hand_slots_[DIRECTION_BOTTOM][first_own_slot_ + k];
        if (!slot) continue;
        // INVALID_MAH is accepted as it is, and a byte without a face is drawn the same way; the
        // slot stays visible, so the hand keeps its length.
        if (tile != INVALID_MAH && !IsDisplayableMah(tile)) {
            engine::log("MahLayer: own tile 0x%02x has no face", tile);
            tile = INVALID_MAH;
        }
        slot->load_texture(HandMahPicture(tile));
        slot->set_visible(true);
    }
    HandMahDownAll();
    // Must come after own_hand_ and first_own_slot_ are filled, since covers and hints are placed
    // from both.
    HandMahUpdate();
}

// Shows a hand by its number of tiles alone, without loading pictures or touching own_hand_. A
// count outside 0 to 14 is ignored and the earlier display stays, instead of being cut as in the
// other lists.
void MahLayer::HandMahSet2(int place, int n) {
    set_up();
    if (!valid_place(place) || n < 0 || n >= 15) return;
    show(hand_areas_[place], true);
    for (engine::ImageView* slot : hand_slots_[place]) show(slot, false);
    const int first = FirstHandSlot(n);
    for (int k = 0; k < n; ++k) show(hand_slots_[place][first + k], true);
}

void MahLayer::MingMahSet(int place, const std::uint8_t* tiles, int n) {
    set_up();
    if (!valid_place(place)) return;
    n = clamp_count("shown hand", place, tiles ? n : 0, kShownSlots);
    show(shown_areas_[place], true);
    for (engine::ImageView* slot : shown_slots_[place]) show(slot, false);
    // Tiles are packed against the end: 3 tiles fill slots 11, 12 and 13. The last tile is thus in
    // slot 13, where PlayingMahAction aims its flight.
    for (int k = 0; k < n; ++k) show_face(shown_slots_[place][kShownSlots - n + k], place, tiles[k]);
}

void MahLayer::PlayedMahSet(int place, const std::uint8_t* tiles, int n) {
    set_up();
    if (!valid_place(place)) return;
    n = clamp_count("discards", place, tiles ? n : 0, kPlayedSlots);
    engine::Node* area = played_areas_[place];
    show(area, true);
    for (engine::ImageView* slot : played_slots_[place]) show(slot, false);
    for (int k = 0; k < n; ++k) show_face(played_slots_[place][k], place, tiles[k]);
    if (!area) return;
    // The scale is set afresh on each call, not multiplied onto the old one, so a shorter list
    // gets its full size back. More than 20 discards shrink the area from 0.68 to 0.578 at top and
    // bottom, and from 0.96 to 0.816 at the sides.
    double scale = (place == DIRECTION_TOP || place == DIRECTION_BOTTOM) ? 0.68 : 0.96;
    if (n > 20) scale *= 0.85;
    area->set_scale(static_cast<float>(scale));
}

// Flowers fill from slot 0 upwards, and a null list empties the area.
void MahLayer::HuaMahSet(int place, const std::uint8_t* tiles, int n) {
    set_up();
    if (!valid_place(place)) return;
    n = clamp_count("flowers", place, tiles ? n : 0, kHuaSlots);
    show(hua_areas_[place], true);
    for (engine::ImageView* slot : hua_slots_[place]) show(slot, false);
    for (int k = 0; k < n; ++k) show_face(hua_slots_[place][k], place, tiles[k]);
}

void MahLayer::ComboMahSet(int place, const tagComboMahjong* melds, int n) {
    set_up();
    if (!valid_place(place)) return;
    n = clamp_count("melds", place, melds ? n : 0, kMaxMelds);
    show(combo_areas_[place], true);
    for (auto& meld : combo_slots_[place])
        for (engine::ImageView* slot : meld) show(slot, false);
    // Arrows are hidden along with the slots, as a meld drawn below may need none.
    for (engine::ImageView* arrow : combo_arrows_[place]) show(arrow, false);
    for (int m = 0; m < n; ++m) {
        const tagComboMahjong& meld = melds[m];
        const int tiles = static_cast<int>(GetComboMahCount(meld.dwComboType));
        for (int i = 0; i < tiles; ++i) show_face(combo_slots_[place][m][i], place, meld.cbMahs[i]);
        const int provider = g_GameData.GetDirectionFromChair(meld.cbProvideChair);
        engine::ImageView* arrow = combo_arrows_[place][m];
        // The arrow shows which direction supplied the tile; a meld supplied by the place itself
        // has none.
        if (arrow && provider >= 0 && provider != place) {
            arrow->load_texture(ArrowPicture(provider));
            arrow->set_visible(true);
        }
    }
}

// The bytes are ordered by chair while the marks are ordered by screen direction, so both winner
// and discarder are converted. If states[1] is 3, chair 1 won on a tile from chair 2: the mark
// appears at chair 1's direction and the arrow picture is chosen by chair 2's. A null list leaves
// the marks unchanged.
void MahLayer::ShowHu(const std::uint8_t* states) {
    set_up();
    if (!states) return;
    for (int chair = 0; chair < kMahPlaces; ++chair) {
        const int d = g_GameData.GetDirectionFromChair(chair);
        if (!valid_place(d)) continue;
        engine::ImageView* mark = hu_marks_[d];
        engine::ImageView* arrow = hu_arrows_[d];
        const std::uint8_t state = states[chair];
        if (state == 0) {
            show(mark, false);
            show(arrow, false);
        } else if (state == 0xFF) {
            if (mark) mark->load_texture(kHuSelfDrawnPicture);
            show(mark, true);
            show(arrow, false);
        } else {
            if (mark) mark->load_texture(kHuOnDiscardPicture);
            show(mark, true);
            const int from = g_GameData.GetDirectionFromChair(state - 1);
            if (!valid_place(from)) {
                engine::log("MahLayer: win of chair %d on a discard of chair %d, which is no chair", chair, state - 1);
                // The win mark stays, as the win itself is known; only the arrow is dropped.
                show(arrow, false);
                continue;
            }
            if (arrow) arrow->load_texture(HuArrowPicture(from));
            show(arrow, true);
        }
    }
}

void MahLayer::PlayingMahSet(int place, std::uint8_t tile) {
    set_up();
    // Remembered before any check, so a tile or place that cannot be shown also replaces the
    // previous one, and PlayingMahAction then does nothing.
    playing_mah_ = tile;
    playing_place_ = place;
    for (engine::ImageView* image : playing_) show(image, false);
    if (!IsDisplayableMah(tile) || !valid_place(place) || !playing_[place]) return;
    // The picture for the bottom direction is used at each place, so the played tile faces the
    // player wherever it lies.
    playing_[place]->load_texture(MingMahPicture(DIRECTION_BOTTOM, tile));
    playing_[place]->set_visible(true);
}

// Flies the tile remembered by PlayingMahSet to its destination at `place`, which can differ from
// the place that played it. The count is that of the destination list with this tile included, so
// a count of 3 aims at index 2; a count outside the list falls back to index 0.
void MahLayer::PlayingMahAction(int place, int mask, int count) {
    set_up();
    if (!IsDisplayableMah(playing_mah_) || !valid_place(playing_place_) || !valid_place(place)) return;
    engine::ImageView* from = playing_[playing_place_];
    if (!flying_ || !from) return;

    engine::ImageView* target = nullptr;
    float delay = 0;
    const auto bits = static_cast<std::uint32_t>(mask);
    // The order of the tests decides: any of the low five bits means a meld, otherwise 0x80 means
    // the shown hand, and all other masks go to the discards. A mask of 0x81 therefore goes to a
    // meld.
    if (bits & 0x1F) {
        const int meld = (count - 1 >= 0 && count - 1 < kMaxMelds) ? count - 1 : 0;
        target = combo_slots_[place][meld][0];
    } else if (bits & 0x80) {
        target = shown_slots_[place][kShownSlots - 1];
    } else {
        const int slot = (count - 1 >= 0 && count - 1 < kPlayedSlots) ? count - 1 : 0;
        target = played_slots_[place][slot];
        delay = kDiscardFlightDelay;
    }

    // Stops an earlier flight first, or its final callback would hide the tile that starts now.
    flying_->stop_all_actions();
    flying_->load_texture(MingMahPicture(DIRECTION_BOTTOM, playing_mah_));
    flying_->set_anchor({0.5f, 0.5f});
    flying_->set_content_size(from->content_size());
    flying_->set_position(centre_in(flying_->parent(), from));
    // The previous flight ended at scale 0 and faded out, so size and opacity are restored before
    // the image is shown.
    flying_->set_scale(1.0f);
    flying_->set_opacity(255);
    flying_->set_visible(true);
    from->set_visible(false);

    // Without a target widget the tile shrinks and fades on the spot. Both points are in the
    // coordinates of the flying image's parent, which also accounts for scaled discards.
    const engine::Vec2 end = target ? centre_in(flying_->parent(), target) : flying_->position();
    // The callback holds a weak pointer, so a running flight neither keeps the layer alive nor
    // calls into one that is gone.
    engine::WeakPtr<MahLayer> self(this);
    auto move = engine::Sequence::create({engine::DelayTime::create(delay),
                                          engine::MoveTo::create(kFlightSeconds, end),
                                          engine::CallFunc::create([self] {
                                              if (auto* layer = self.get()) layer->OnActionEnd();
                                          })});
    // Each of the three parallel sequences carries the same delay, so moving, shrinking and fading
    // start and end together.
    auto shrink =
        engine::Sequence::create({engine::DelayTime::create(delay), engine::ScaleTo::create(kFlightSeconds, 0)});
    auto fade = engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeOut::create(kFlightSeconds)});
    flying_->run_action(engine::Spawn::create({move, shrink, fade}));
}

void MahLayer::OnActionEnd() { show(flying_, false); }

void MahLayer::PlayingMahDrop() {
    set_up();
    playing_mah_ = 0xFF;
    playing_place_ = -1;
    for (engine::ImageView* image : playing_) show(image, false);
    // Stopping the flight also drops its callback, so the image has to be hidden here directly.
    if (flying_) flying_->stop_all_actions();
    show(flying_, false);
}

// Slides the tile face down from the played-tile position to its saved target in 0.3 seconds, then
// spins it twice in one second; FanPaiEnd turns up the face after 1.3 seconds in all.
void MahLayer::FanPaiMahSet(int place, std::uint8_t tile) {
    set_up();
    if (!fan_pai_) return;
    if (!valid_place(place)) {
        engine::log("MahLayer: flipped tile 0x%02x at place %d, which is no place", tile, place);
        return;
    }
    fan_pai_place_ = place;
    fan_pai_mah_ = tile;
    fan_pai_->stop_all_actions();
    // A flip that was interrupted in mid-spin leaves the image at an angle.
    fan_pai_->set_rotation(0);
    if (playing_[place]) fan_pai_->set_position(playing_[place]->position());
    fan_pai_->load_texture(kMahBackPicture);
    fan_pai_->set_visible(true);
    engine::WeakPtr<MahLayer> self(this);
    fan_pai_->run_action(engine::Sequence::create({engine::MoveTo::create(kFanPaiMoveSeconds, fan_pai_target_),
                                                   engine::RotateBy::create(kFanPaiSpinSeconds, 720),
                                                   engine::CallFunc::create([self] {
                                                       if (auto* layer = self.get()) layer->FanPaiEnd();
                                                   })}));
}

void MahLayer::FanPaiEnd() {
    // After ResetData the place is -1, so nothing is revealed for a table already cleared.
    if (!valid_place(fan_pai_place_) || !fan_pai_) return;
    fan_pai_->set_rotation(0);
    if (IsDisplayableMah(fan_pai_mah_)) {
        fan_pai_->load_texture(MingMahPicture(DIRECTION_BOTTOM, fan_pai_mah_));
    } else {
        // Without a face the back stays up.
        engine::log("MahLayer: flipped tile 0x%02x has no face", fan_pai_mah_);
    }
}

// Hides whole areas and leaves the pictures in their slots; the next list operation shows its area
// again and refills it.
void MahLayer::Clear() {
    set_up();
    for (int d = 0; d < kMahPlaces; ++d) {
        show(hand_areas_[d], false);
        show(combo_areas_[d], false);
        show(shown_areas_[d], false);
        show(played_areas_[d], false);
        show(hua_areas_[d], false);
        show(playing_[d], false);
        show(hu_marks_[d], false);
        show(hu_arrows_[d], false);
    }
    if (fan_pai_) {
        // Stopped before the state is reset, so FanPaiEnd does not run for the old tile.
        fan_pai_->stop_all_actions();
        fan_pai_->set_visible(false);
    }
    ResetData();
}

// Touches no widget, which is why init can call it before set_up has found them.
void MahLayer::ResetData() {
    touched_ = nullptr;
    raised_ = nullptr;
    second_tap_ = false;
    dragging_ = false;
    first_own_slot_ = 0;
    select_mode_ = false;
    playing_mah_ = INVALID_MAH;
    playing_place_ = -1;
    fan_pai_mah_ = INVALID_MAH;
    fan_pai_place_ = -1;
}

// The getters from here on do not run set_up: before it they give zero or null. A place or index
// out of range gives the same, so null can also mean a widget the layout lacks.
engine::Vec2 MahLayer::hand_origin(int place) const {
    return valid_place(place) ? hand_origins_[place] : engine::Vec2{};
}
engine::Size MahLayer::hand_extent(int place) const {
    return valid_place(place) ? hand_extents_[place] : engine::Size{};
}
engine::Node* MahLayer::hand_area(int place) const { return valid_place(place) ? hand_areas_[place] : nullptr; }
// The index is a slot number, not a hand position: own tile k is at first_own_slot() + k.
engine::ImageView* MahLayer::hand_slot(int place, int index) const {
    return valid_place(place) && index >= 0 && index < kHandSlots ? hand_slots_[place][index] : nullptr;
}
// Covers and hints exist for the bottom hand alone, so no place is asked for.
engine::ImageView* MahLayer::mask(int index) const {
    return index >= 0 && index < kHandSlots ? masks_[index] : nullptr;
}
JiaoNode* MahLayer::hint(int index) const { return index >= 0 && index < kHandSlots ? hints_[index] : nullptr; }
engine::Node* MahLayer::combo_area(int place) const { return valid_place(place) ? combo_areas_[place] : nullptr; }
engine::ImageView* MahLayer::combo_slot(int place, int meld, int index) const {
    return valid_place(place) && meld >= 0 && meld < kMaxMelds && index >= 0 && index < kComboSlots
               ? combo_slots_[place][meld][index]
               : nullptr;
}
engine::ImageView* MahLayer::combo_arrow(int place, int meld) const {
    return valid_place(place) && meld >= 0 && meld < kMaxMelds ? combo_arrows_[place][meld] : nullptr;
}
engine::Node* MahLayer::shown_area(int place) const { return valid_place(place) ? shown_areas_[place] : nullptr; }
engine::ImageView* MahLayer::shown_slot(int place, int index) const {
    return valid_place(place) && index >= 0 && index < kShownSlots ? shown_slots_[place][index] : nullptr;
}
engine::Node* MahLayer::played_area(int place) const { return valid_place(place) ? played_areas_[place] : nullptr; }
engine::ImageView* MahLayer::played_slot(int place, int index) const {
    return valid_place(place) && index >= 0 && index < kPlayedSlots ? played_slots_[place][index] : nullptr;
}
engine::Node* MahLayer::hua_area(int place) const { return valid_place(place) ? hua_areas_[place] : nullptr; }
engine::ImageView* MahLayer::hua_slot(int place, int index) const {
    return valid_place(place) && index >= 0 && index < kHuaSlots ? hua_slots_[place][index] : nullptr;
}
engine::ImageView* MahLayer::playing_image(int place) const { return valid_place(place) ? playing_[place] : nullptr; }
engine::ImageView* MahLayer::hu_mark(int place) const { return valid_place(place) ? hu_marks_[place] : nullptr; }
engine::ImageView* MahLayer::hu_arrow(int place) const { return valid_place(place) ? hu_arrows_[place] : nullptr; }

} // namespace Game207
