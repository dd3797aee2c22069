#pragma once
// One seat row of the result panel: the head, the fans and "冲" of a winner, the hand or series score, the
// lose-three mark and what the chair holds (melds, concealed tiles, flowers, the flipped tile). Row i shows chair i.
#include <cstdint>
#include <string>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/game_data.h"
#include "Game207/widgets/end_node_names.h"
#include "ui/panel.h"

namespace Game207 {

class HeadNode;

/// "res/rvmj/2/mingmah_%d%d.png" of the tile's suit and value.
std::string end_tile_picture(std::uint8_t tile);

class EndNode final : public ui::Panel<EndNode> {
public:
    static constexpr const char* kClassName = "EndNode";
    static constexpr const ui::PanelNames& kNames = kEndNodeNames;
    static constexpr const char* kLayout = "GameScene/EndNode.csb";
    static const ui::Handlers<EndNode> kHandlers;

    static engine::RefPtr<EndNode> CreateSelf();

    /// Hides everything the row can show.
    void Clear();
    // The direction argument is ignored: the rows are not rotated around the own seat.
    void ComboMahSet(enumDirection dir, const tagComboMahjong* melds, int count);
    void MingMahSet(enumDirection dir, const unsigned char* tiles, int count);
    void HuaMahSet(enumDirection dir, const unsigned char* tiles, int count);
    void FanPaiMahSet(enumDirection dir, unsigned char tile);
    /// The series totals' account of the chair across the band: its counts on the upper line, every hand's
    /// score below; `Clear` puts the two texts back in their places of a hand result.
    void ShowSeriesTally(const std::string& counts, const std::string& scores);

    HeadNode* head() const;

    void on_enter() override;

private:
    friend class ui::Panel<EndNode>;
    EndNode() = default;
    void remember_text_places();

    struct TextPlace {
        engine::Vec2 position;
        engine::Size size;
        float font_size = 0;
    };
    bool places_known_ = false;
    TextPlace fan_type_place_, fan_num_place_;
};

using EndNodeReader = ui::Reader<EndNode>;

} // namespace Game207
