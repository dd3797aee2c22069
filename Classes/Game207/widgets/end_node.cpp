/*
 * Fills one seat row from plain tile arrays and strings. Entering the scene stretches the band and
 * records where the two fan texts sit. Each tile setter then shows its group, hides all the
 * group's slots and fills just those it needs, so a shorter set leaves no old tiles behind.
 * ShowSeriesTally borrows the two fan texts for other content, and Clear must run before the row
 * shows a hand result again.
 */
#include "Game207/widgets/end_node.h"

#include <algorithm>
#include <cstdio>

#include "Game207/widgets/head_node.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

namespace Game207 {

namespace {
constexpr int kHandSlots = MAX_HAND_MAHS;
constexpr int kMeldSlots = 4;
constexpr int kFlowerSlots = MAX_HUA_MAHS;
// The series account across the band, in the row's design units: counts over the tiles' line, scores below.
constexpr float kTallyX = 180;
constexpr float kTallyWidth = 1300;
constexpr float kTallyCountsY = 118;
constexpr float kTallyScoresY = 56;
constexpr float kTallyCountsFont = 36;
constexpr float kTallyScoresFont = 30;

void show(engine::Node* node, bool visible) {
    if (node) node->set_visible(visible);
}
void show_tile(engine::ImageView* slot, std::uint8_t tile) {
    if (!slot) return;
    slot->load_texture(end_tile_picture(tile));
    slot->set_visible(true);
}
} // namespace

const ui::Handlers<EndNode> EndNode::kHandlers{};

// The high four bits are the suit and the low four the value, both printed in decimal: 0x25 gives
// "res/rvmj/2/mingmah_25.png".
std::string end_tile_picture(std::uint8_t tile) {
    char picture[48];
    std::snprintf(picture, sizeof picture, "res/rvmj/%d/mingmah_%d%d.png", 2, tile >> 4, tile & 0xF);
    return picture;
}

engine::RefPtr<EndNode> EndNode::CreateSelf() {
    // The layout nests a HeadNode, so its reader is registered before the file is loaded.
    HeadNodeReader::reg();
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

HeadNode* EndNode::head() const { return widget<HeadNode>("HeadNode"); }

void EndNode::on_enter() {
    Panel::on_enter();
    if (HeadNode* h = head()) show(h->widget<engine::ImageView>("ImageGold"), false);
    show(widget<engine::ImageView>("ImageFanPaiMah"), false);
    auto* melds = widget<engine::Node>("ComboMah2Node");
    // Concealed tiles share the melds' origin; MingMahSet fills towards the last slot, which keeps
    // the low slots free when melds shorten the hand.
    if (auto* hand = widget<engine::Node>("MingMah2Node"); hand && melds) hand->set_position(melds->position());
    if (auto* back = widget<engine::ImageView>("ImageBack"))
        back->set_content_size({engine::Director::instance().visible_size().width, back->content_size().height});
    do_layout();
    // Runs after do_layout so that the recorded places are the laid-out ones.
    remember_text_places();
}

void EndNode::remember_text_places() {
    // Recorded once only: a second pass after ShowSeriesTally would store the tally's places as
    // the originals.
    if (places_known_) return;
    auto place_of = [](engine::Text* text) {
        return text ? TextPlace{text->position(), text->content_size(), text->font_size()} : TextPlace{};
    };
    fan_type_place_ = place_of(widget<engine::Text>("TextFanType"));
    fan_num_place_ = place_of(widget<engine::Text>("TextFanNum"));
    places_known_ = true;
}

void EndNode::ShowSeriesTally(const std::string& counts, const std::string& scores) {
    // Covers a call made before on_enter; the places must be known before the texts are moved.
    remember_text_places();
    auto put = [](engine::Text* text, const std::string& value, float y, float font) {
        if (!text) return;
        text->set_font_size(font);
        text->set_box({kTallyWidth, text->content_size().height});
        text->set_position({kTallyX, y});
        text->set_text(value);
        text->set_visible(true);
    };
    put(widget<engine::Text>("TextFanType"), counts, kTallyCountsY, kTallyCountsFont);
    put(widget<engine::Text>("TextFanNum"), scores, kTallyScoresY, kTallyScoresFont);
}

void EndNode::Clear() {
    if (HeadNode* h = head()) {
        h->Clear();
        if (auto* nick = h->widget<engine::Text>("TextNick")) nick->set_text_color({255, 255, 255, 255});
    }
    show(widget<engine::ImageView>("ImageLogo"), false);
    show(widget<engine::Text>("TextFanNum"), false);
    show(widget<engine::Text>("TextFanType"), false);
    show(widget<engine::Node>("ComboMah2Node"), false);
    show(widget<engine::Node>("MingMah2Node"), false);
    show(widget<engine::Node>("HuaMah2Node"), false);
    show(widget<engine::Text>("TextWinLose"), false);
    show(widget<engine::Text>("TextEndWinLose"), false);
    show(widget<engine::ImageView>("ImageFanPaiMah"), false);
    show(widget<engine::Text>("TextLoseThree"), false);
    // With nothing recorded, restoring would give the texts a zero size and font.
    if (!places_known_) return;
    auto restore = [](engine::Text* text, const TextPlace& place) {
        if (!text) return;
        text->set_font_size(place.font_size);
        text->set_box(place.size);
        text->set_position(place.position);
    };
    restore(widget<engine::Text>("TextFanType"), fan_type_place_);
    restore(widget<engine::Text>("TextFanNum"), fan_num_place_);
}

void EndNode::ComboMahSet(enumDirection, const tagComboMahjong* melds, int count) {
    show(widget<engine::Node>("ComboMah2Node"), true);
    // Four rows are filled by name below, so MAX_COMBO_COUNT has to agree with that number.
    engine::ImageView* slots[MAX_COMBO_COUNT][kMeldSlots];
    for (int j = 0; j < kMeldSlots; ++j) {
        slots[0][j] = widget<engine::ImageView>("ComboMah2_0_%d", j);
        slots[1][j] = widget<engine::ImageView>("ComboMah2_1_%d", j);
        slots[2][j] = widget<engine::ImageView>("ComboMah2_2_%d", j);
        slots[3][j] = widget<engine::ImageView>("ComboMah2_3_%d", j);
    }
    for (auto& meld : slots)
        for (engine::ImageView* slot : meld) show(slot, false);
    if (!melds) return;
    const int shown = std::clamp(count, 0, MAX_COMBO_COUNT);
    for (int k = 0; k < shown; ++k) {
        const tagComboMahjong& meld = melds[k];
        // A gang shows four tiles, any other meld three, its fourth slot staying hidden from the
        // loop above.
        const int tiles = IsGangCombo(meld.dwComboType) ? 4 : 3;
        for (int j = 0; j < tiles; ++j) show_tile(slots[k][j], meld.cbMahs[j]);
    }
}

void EndNode::MingMahSet(enumDirection, const unsigned char* tiles, int count) {
    show(widget<engine::Node>("MingMah2Node"), true);
    for (int k = 0; k < kHandSlots; ++k) show(widget<engine::ImageView>("MingMah2_%d", k), false);
    if (!tiles || count <= 0) return;
    // A hand holding its drawn tile ends at the last slot; a waiting hand leaves the last slot free.
    const int first = count % 3 == 2 ? kHandSlots - count : kHandSlots - 1 - count;
    for (int i = 0; i < count; ++i) {
        const int slot = first + i;
        // An oversized hand starts below zero: 17 tiles in 14 slots give first = -3, and the first
        // three tiles are skipped.
        if (slot < 0 || slot >= kHandSlots) continue;
        show_tile(widget<engine::ImageView>("MingMah2_%d", slot), tiles[i]);
    }
}

void EndNode::HuaMahSet(enumDirection, const unsigned char* tiles, int count) {
    show(widget<engine::Node>("HuaMah2Node"), true);
    for (int k = 0; k < kFlowerSlots; ++k) show(widget<engine::ImageView>("HuaMah2_%d", k), false);
    if (!tiles) return;
    // Flowers beyond the last slot are dropped; a negative count makes the loop below do nothing.
    const int shown = std::min(count, kFlowerSlots);
    for (int k = 0; k < shown; ++k) show_tile(widget<engine::ImageView>("HuaMah2_%d", k), tiles[k]);
}

void EndNode::FanPaiMahSet(enumDirection, unsigned char tile) {
    show_tile(widget<engine::ImageView>("ImageFanPaiMah"), tile);
}

} // namespace Game207
