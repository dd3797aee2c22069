#pragma once
// The mahjong table's tile area: for each of the four screen places the concealed hand, the melds, the face-up
// hand, the discards and the flowers, plus the tile just played and its flight, the flipped tile and the win
// marks. It holds no rules: the table controller calls one display operation per server message. The own hand
// is also the touch surface that lifts and plays tiles, and carries the ready-hand hints.
//
// Places are screen directions (enumDirection: 0 top, 1 right, 2 bottom = own seat, 3 left); tiles are tile
// bytes. Every list given is copied into pictures at once.
#include <cstdint>
#include <vector>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/tiles/mah_layer_names.h"
#include "ui/panel.h"

namespace engine {
class ImageView;
} // namespace engine

namespace Game207 {

class JiaoNode;
class TableOperations;

inline constexpr int kMahPlaces = 4;
inline constexpr int kHandSlots = 14;
inline constexpr int kMaxMelds = 4;
inline constexpr int kComboSlots = 4;
inline constexpr int kShownSlots = 14;
inline constexpr int kPlayedSlots = 30;
inline constexpr int kHuaSlots = 8;

/// Suits 1-3 with values 1-9, suit 4 with 1-7, suit 5 with 1-8: the tiles that have a face picture.
bool IsDisplayableMah(std::uint8_t tile);
/// The first of the 14 slots that a hand of n tiles fills: a hand holding a freshly drawn tile ends in slot 13,
/// one without ends in slot 12 and leaves the drawn-tile slot empty.
int FirstHandSlot(int n);

class MahLayer final : public ui::Panel<MahLayer> {
public:
    static constexpr const char* kClassName = "MahLayer";
    static constexpr const ui::PanelNames& kNames = kMahLayerNames;
    static constexpr const char* kLayout = "GameScene/MahLayer.csb";
    static const ui::Handlers<MahLayer> kHandlers;

    static engine::RefPtr<MahLayer> CreateMahLayer();

    /// The controller that plays tiles and answers selections; it outlives the layer.
    void SetOperations(TableOperations* operations) { operations_ = operations; }

    // Display, one call per server message.
    void HandMahSet(const std::uint8_t* tiles, int n);
    void HandMahSet2(int place, int n);
    void MingMahSet(int place, const std::uint8_t* tiles, int n);
    void PlayedMahSet(int place, const std::uint8_t* tiles, int n);
    void ComboMahSet(int place, const tagComboMahjong* melds, int n);
    void HuaMahSet(int place, const std::uint8_t* tiles, int n);
    /// Four per-chair bytes: 0 no win, 0xFF self-drawn, else 1 + the chair that discarded the winning tile.
    void ShowHu(const std::uint8_t* states);
    void PlayingMahSet(int place, std::uint8_t tile);
    void PlayingMahAction(int place, int mask, int count);
    void FanPaiMahSet(int place, std::uint8_t tile);
    /// Takes the tile just played and its flight off the table: after a lost connection, the message that would
    /// have sent it on to where it ends up never comes, and the replay shows where it lies now.
    void PlayingMahDrop();
    void Clear();
    void ResetData();

    // Touch on the own hand and the selection of tiles for a chow or kong.
    void OnTouchHandMah(Ref* sender, engine::TouchEventType type);
    void HandMahUp(engine::ImageView* slot);
    void HandMahDown(engine::ImageView* slot);
    void HandMahDownAll();
    /// The tiles of all raised own slots, in hand order, and their number.
    void GetUpMahs(std::uint8_t* out, int& count) const;
    void HandMahEnable(bool enable, const std::uint8_t* tiles, int n);
    void HandMahUp(const std::uint8_t* tiles, int n);
    void ClearHandMahGray();
    void SetSelectMode(bool on) { select_mode_ = on; }
    bool IsSelectMode() const { return select_mode_; }

    /// Lowers the own hand, clears greys and hints, then shows the ready-hand hints of g_GameData.stJiaoInfo.
    void HandMahUpdate();

    // Where things stand, for the controller's placement of the heads and for tests.
    engine::Vec2 hand_origin(int place) const;
    engine::Size hand_extent(int place) const;
    engine::Node* hand_area(int place) const;
    engine::ImageView* hand_slot(int place, int index) const;
    engine::ImageView* mask(int index) const;
    JiaoNode* hint(int index) const;
    engine::Node* combo_area(int place) const;
    engine::ImageView* combo_slot(int place, int meld, int index) const;
    engine::ImageView* combo_arrow(int place, int meld) const;
    engine::Node* shown_area(int place) const;
    engine::ImageView* shown_slot(int place, int index) const;
    engine::Node* played_area(int place) const;
    engine::ImageView* played_slot(int place, int index) const;
    engine::Node* hua_area(int place) const;
    engine::ImageView* hua_slot(int place, int index) const;
    engine::ImageView* fan_pai_image() const { return fan_pai_; }
    engine::ImageView* playing_image(int place) const;
    engine::ImageView* flying_image() const { return flying_; }
    engine::ImageView* hu_mark(int place) const;
    engine::ImageView* hu_arrow(int place) const;
    const std::vector<std::uint8_t>& own_hand() const { return own_hand_; }
    int first_own_slot() const { return first_own_slot_; }
    engine::ImageView* raised_slot() const { return raised_; }

    void on_enter() override;

private:
    friend class ui::Panel<MahLayer>;
    MahLayer() = default;
    bool init() override;
    /// Looks every widget up once and arranges the areas; later calls do nothing.
    void set_up();
    void OnActionEnd();
    void FanPaiEnd();
    /// The own slot that shows hand position k, or null.
    engine::ImageView* own_slot_of(int k) const;
    /// Which of the 14 own slots this is, or -1.
    int slot_number_of(const engine::ImageView* slot) const;
    static bool raised(const engine::ImageView* slot);

    engine::Vec2 hand_origins_[kMahPlaces] = {};
    engine::Size hand_extents_[kMahPlaces] = {};
    engine::Node* hand_areas_[kMahPlaces] = {};
    engine::ImageView* hand_slots_[kMahPlaces][kHandSlots] = {};
    engine::ImageView* masks_[kHandSlots] = {};
    std::vector<std::uint8_t> own_hand_;
    engine::ImageView* touched_ = nullptr;
    engine::ImageView* raised_ = nullptr;
    bool second_tap_ = false;
    engine::Vec2 saved_position_;
    bool dragging_ = false;
    int first_own_slot_ = 0;
    int fan_pai_place_ = -1;
    std::uint8_t fan_pai_mah_ = 0xFF;
    bool select_mode_ = false;
    JiaoNode* hints_[kHandSlots] = {};
    engine::Node* combo_areas_[kMahPlaces] = {};
    engine::ImageView* combo_slots_[kMahPlaces][kMaxMelds][kComboSlots] = {};
    engine::ImageView* combo_arrows_[kMahPlaces][kMaxMelds] = {};
    engine::Node* shown_areas_[kMahPlaces] = {};
    engine::ImageView* shown_slots_[kMahPlaces][kShownSlots] = {};
    engine::Node* played_areas_[kMahPlaces] = {};
    engine::ImageView* played_slots_[kMahPlaces][kPlayedSlots] = {};
    engine::Node* hua_areas_[kMahPlaces] = {};
    engine::ImageView* hua_slots_[kMahPlaces][kHuaSlots] = {};
    engine::ImageView* fan_pai_ = nullptr;
    engine::Vec2 fan_pai_target_;
    engine::ImageView* playing_[kMahPlaces] = {};
    engine::ImageView* flying_ = nullptr;
    std::uint8_t playing_mah_ = 0xFF;
    int playing_place_ = -1;
    engine::ImageView* hu_marks_[kMahPlaces] = {};
    engine::ImageView* hu_arrows_[kMahPlaces] = {};
    bool set_up_done_ = false;
    TableOperations* operations_ = nullptr;
};

using MahLayerReader = ui::Reader<MahLayer>;

} // namespace Game207
