#include "Game207/tiles/mah_layer.h"

#include "Game207/tiles/jiao_node.h"
#include "engine/ui/image_view.h"

namespace Game207 {

bool IsDisplayableMah(std::uint8_t tile) {
    const int suit = tile >> 4;
    const int value = tile & 0x0F;
    if (suit >= 1 && suit <= 3) return value >= 1 && value <= 9;
    if (suit == 4) return value >= 1 && value <= 7;
    if (suit == 5) return value >= 1 && value <= 8;
    return false;
}

int FirstHandSlot(int n) { return (n % 3 == 2 || kHandSlots - n < 1) ? kHandSlots - n : kHandSlots - 1 - n; }

const ui::Handlers<MahLayer> MahLayer::kHandlers{
    {"OnTouchHandMah", &MahLayer::OnTouchHandMah},
};

engine::RefPtr<MahLayer> MahLayer::CreateMahLayer() { return create_from_file(kLayout); }

bool MahLayer::init() {
    ResetData();
    return true;
}

void MahLayer::on_enter() {
    Panel::on_enter();
    set_up();
}

void MahLayer::set_up() { set_up_done_ = true; }

void MahLayer::HandMahSet(const std::uint8_t*, int) {}
void MahLayer::HandMahSet2(int, int) {}
void MahLayer::MingMahSet(int, const std::uint8_t*, int) {}
void MahLayer::PlayedMahSet(int, const std::uint8_t*, int) {}
void MahLayer::ComboMahSet(int, const tagComboMahjong*, int) {}
void MahLayer::HuaMahSet(int, const std::uint8_t*, int) {}
void MahLayer::ShowHu(const std::uint8_t*) {}
void MahLayer::PlayingMahSet(int, std::uint8_t) {}
void MahLayer::PlayingMahAction(int, int, int) {}
void MahLayer::FanPaiMahSet(int, std::uint8_t) {}
void MahLayer::Clear() { ResetData(); }

void MahLayer::ResetData() {
    touched_ = nullptr;
    raised_ = nullptr;
    second_tap_ = false;
    dragging_ = false;
    first_own_slot_ = 0;
    select_mode_ = false;
    playing_mah_ = 0xFF;
    playing_place_ = -1;
    fan_pai_mah_ = 0xFF;
    fan_pai_place_ = -1;
}

void MahLayer::OnTouchHandMah(Ref*, engine::TouchEventType) {}
void MahLayer::HandMahUp(engine::ImageView*) {}
void MahLayer::HandMahDown(engine::ImageView*) {}
void MahLayer::HandMahDownAll() {}
void MahLayer::GetUpMahs(std::uint8_t*, int& count) const { count = 0; }
void MahLayer::HandMahEnable(bool, const std::uint8_t*, int) {}
void MahLayer::HandMahUp(const std::uint8_t*, int) {}
void MahLayer::ClearHandMahGray() {}
void MahLayer::HandMahUpdate() {}
void MahLayer::OnActionEnd() {}
void MahLayer::FanPaiEnd() {}

namespace {
bool valid_place(int place) { return place >= 0 && place < kMahPlaces; }
} // namespace

engine::Vec2 MahLayer::hand_origin(int place) const {
    return valid_place(place) ? hand_origins_[place] : engine::Vec2{};
}
engine::Size MahLayer::hand_extent(int place) const {
    return valid_place(place) ? hand_extents_[place] : engine::Size{};
}
engine::Node* MahLayer::hand_area(int place) const { return valid_place(place) ? hand_areas_[place] : nullptr; }
engine::ImageView* MahLayer::hand_slot(int place, int index) const {
    return valid_place(place) && index >= 0 && index < kHandSlots ? hand_slots_[place][index] : nullptr;
}
engine::ImageView* MahLayer::mask(int index) const {
    return index >= 0 && index < kHandSlots ? masks_[index] : nullptr;
}
JiaoNode* MahLayer::hint(int index) const { return index >= 0 && index < kHandSlots ? hints_[index] : nullptr; }
engine::Node* MahLayer::combo_area(int place) const { return valid_place(place) ? combo_areas_[place] : nullptr; }
engine::ImageView* MahLayer::combo_slot(int place, int meld, int index) const {
    return valid_place(place) && meld >= 0 && meld < 4 && index >= 0 && index < kComboSlots
               ? combo_slots_[place][meld][index]
               : nullptr;
}
engine::ImageView* MahLayer::combo_arrow(int place, int meld) const {
    return valid_place(place) && meld >= 0 && meld < 4 ? combo_arrows_[place][meld] : nullptr;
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
