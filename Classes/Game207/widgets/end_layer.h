#pragma once
// The result panel over the mahjong table: the outcome of each hand (who won with which fans, how many "冲",
// what each chair holds and won or lost) and, at the end of a private table's series, the totals with the big
// winner. It only displays what the hand-end and series-end records, the table state and the room client hold.
#include <cstdint>

#include "Game207/rules/table_records.h"
#include "Game207/widgets/end_layer_names.h"
#include "Game207/widgets/series_tally.h"
#include "ui/panel.h"

namespace Game207 {

class CGameFanType;
class EndNode;
class WidgetHost;

#pragma pack(push, 1)
// A diamond fee (nothing sends one): the two amounts of the badge.
struct CMD_GF_DiamondFee {
    std::int32_t nFee;
    std::int32_t nFee2;
};
#pragma pack(pop)

inline constexpr const char* kShareFile = "share.jpg";
inline constexpr const char* kCaptureFailedText = "截图失败";
inline constexpr int kCaptureFailedSeconds = 5;

/// The big winner of a series: the first chair whose total is above 0 and above every earlier chair's; -1 when
/// no chair is above 0.
int big_winner_chair(const std::int32_t (&totals)[GAME_PLAYER]);

class EndLayer final : public ui::Panel<EndLayer> {
public:
    static constexpr const char* kClassName = "EndLayer";
    static constexpr const ui::PanelNames& kNames = kEndLayerNames;
    static constexpr const char* kLayout = "GameScene/EndLayer.csb";
    static const ui::Handlers<EndLayer> kHandlers;

    /// Built at the visible size.
    static engine::RefPtr<EndLayer> CreateSelf();

    void ShowWinLoseDetail(const CMD_S_GameEnd* record);
    void ShowRoundEnd(const CMD_S_GameEnd3* record);
    void ShowDiamondFee(const CMD_GF_DiamondFee* fee);
    /// A hand has begun: until its result comes, a series ended now counts it among its games.
    void HandStarted() { hand_under_way_ = true; }

    void set_host(WidgetHost* host) { host_ = host; }
    /// The controller's fan table, which names the fans; without one the panel uses its own.
    void set_fan_type(const CGameFanType* fan_type) { fan_type_ = fan_type; }
    EndNode* row(int chair) const;
    /// The hands shown since the last series result.
    const SeriesTally& tally() const { return tally_; }

    void on_enter() override;

private:
    friend class ui::Panel<EndLayer>;
    EndLayer() = default;
    void OnClickReady(Ref*);
    void OnClickShare(Ref*);
    void OnClickDiss(Ref*);
    void OnClickBill(Ref*);

    WidgetHost* host_ = nullptr;
    const CGameFanType* fan_type_ = nullptr;
    SeriesTally tally_;
    bool series_over_ = false;
    bool hand_under_way_ = false;
    int aborted_hands_ = 0;
};

using EndLayerReader = ui::Reader<EndLayer>;

} // namespace Game207
