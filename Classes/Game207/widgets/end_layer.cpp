#include "Game207/widgets/end_layer.h"

#include "Game207/widgets/end_node.h"
#include "Game207/widgets/head_node.h"
#include "Game207/widgets/shell_nodes.h"
#include "Game207/widgets/widget_host.h"

namespace Game207 {

const ui::Handlers<EndLayer> EndLayer::kHandlers{
    {"OnClickReady", &EndLayer::OnClickReady},
    {"OnClickShare", &EndLayer::OnClickShare},
    {"OnClickDiss", &EndLayer::OnClickDiss},
    {"OnClickBill", &EndLayer::OnClickBill},
};

int big_winner_chair(const std::int32_t (&)[GAME_PLAYER]) { return -1; }

engine::RefPtr<EndLayer> EndLayer::CreateSelf() {
    EndNodeReader::reg();
    HeadNodeReader::reg();
    WinLoseAnimNodeReader::reg();
    return create_from_file(kLayout);
}

EndNode* EndLayer::row(int chair) const { return widget<EndNode>("EndNode%d", chair); }
void EndLayer::on_enter() { Panel::on_enter(); }
void EndLayer::ShowWinLoseDetail(const CMD_S_GameEnd*) {}
void EndLayer::ShowRoundEnd(const CMD_S_GameEnd3*) {}
void EndLayer::ShowDiamondFee(const CMD_GF_DiamondFee*) {}
void EndLayer::OnClickReady(Ref*) {}
void EndLayer::OnClickShare(Ref*) {}
void EndLayer::OnClickDiss(Ref*) {}
void EndLayer::OnClickBill(Ref*) {}

} // namespace Game207
