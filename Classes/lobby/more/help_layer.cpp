/*
 * Binds the help page's buttons; the link handlers fetch their address from the global data at the
 * tap and share open_link for the sound and the opening.
 */
#include "lobby/more/help_layer.h"

#include "core/data/global_data.h"
#include "core/tools/class_tools.h"

namespace {
void open_link(const std::string& address) {
    ui::play_effect(ui::kSoundClick);
    // The second group link is empty in the address table; it is handed on as it is.
    class_tools::open_url(address);
}
} // namespace

// MorePage searches its own shared table before falling back to the panel's, so OnClickSpace and
// OnClickClose need no entry here.
const ui::Handlers<HelpLayer> HelpLayer::kHandlers{
    {"OnClickChat", &HelpLayer::OnClickChat},
    {"OnClickQQ", &HelpLayer::OnClickQQ},
    {"OnClickPay", &HelpLayer::OnClickPay},
    {"OnClickGroup", &HelpLayer::OnClickGroup},
    {"OnClickGroup2", &HelpLayer::OnClickGroup2},
};

void HelpLayer::OnClickChat(Ref*) { ui::play_effect(ui::kSoundButton); }
void HelpLayer::OnClickQQ(Ref*) { open_link(g_the_global_data.get_feedback_address()); }
void HelpLayer::OnClickPay(Ref*) { open_link(g_the_global_data.get_pay_address()); }
void HelpLayer::OnClickGroup(Ref*) { open_link(g_the_global_data.get_group_address()); }
void HelpLayer::OnClickGroup2(Ref*) { open_link(g_the_global_data.get_group2_address()); }
