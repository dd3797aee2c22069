#include "panel_tables.h"

#include "account/bind_mobile_layer_names.h"
#include "account/find_pwd_layer_names.h"
#include "account/find_pwd_type_node_names.h"
#include "account/set_layer_names.h"
#include "account/setting_layer_names.h"
#include "account/simple_reg_layer_names.h"
#include "account/switch_user_layer_names.h"
#include "account/update_layer_names.h"
#include "lobby/broadcast_layer_names.h"
#include "lobby/broadcast_node_names.h"
#include "lobby/game_animation_layer_names.h"
#include "lobby/game_list_layer_names.h"
#include "lobby/game_prop_layer_names.h"
#include "lobby/game_rule_layer_names.h"
#include "lobby/help_layer_names.h"
#include "lobby/his_layer_names.h"
#include "lobby/invite_layer_names.h"
#include "lobby/keyboard_layer_names.h"
#include "lobby/look_on_layer_names.h"
#include "lobby/look_on_node_names.h"
#include "lobby/more_layer_names.h"
#include "lobby/normal_room_layer_names.h"
#include "lobby/notice_detail_layer_names.h"
#include "lobby/notice_layer_names.h"
#include "lobby/notice_node_names.h"
#include "lobby/open_room_layer_names.h"
#include "lobby/payment_layer_names.h"
#include "lobby/payment_node_names.h"
#include "lobby/room_layer_names.h"
#include "lobby/room_node_names.h"
#include "lobby/rule207_layer_names.h"
#include "lobby/scroll_text_game_node_names.h"
#include "lobby/scroll_text_node_names.h"
#include "logon/account_login_layer_names.h"
#include "logon/account_register_layer_names.h"
#include "logon/logon_layer_names.h"
#include "logon/logon_type_layer_names.h"
#include "logon/phone_login_layer_names.h"
#include "logon/phone_login_pass_layer_names.h"
#include "social/user_head_node_names.h"
#include "social/user_item_node_names.h"
#include "ui/dialog_layer_names.h"
#include "ui/input_displayer_layer_names.h"
#include "ui/loading_layer_names.h"
#include "ui/toast_layer_names.h"

namespace layout_names {
namespace {

constexpr const ui::PanelNames* kTables[] = {
    &logon::kAccountLoginLayerNames,
    &logon::kAccountRegisterLayerNames,
    &account::kBindMobileLayerNames,
    &lobby::kBroadcastLayerNames,
    &lobby::kBroadcastNodeNames,
    &ui::kDialogLayerNames,
    &account::kFindPwdLayerNames,
    &account::kFindPwdTypeNodeNames,
    &lobby::kGameAnimationLayerNames,
    &lobby::kGameListLayerNames,
    &lobby::kGamePropLayerNames,
    &lobby::kGameRuleLayerNames,
    &lobby::kHelpLayerNames,
    &lobby::kHisLayerNames,
    &ui::kInputDisplayerLayerNames,
    &lobby::kInviteLayerNames,
    &lobby::kKeyboardLayerNames,
    &ui::kLoadingLayerNames,
    &logon::kLogonLayerNames,
    &logon::kLogonTypeLayerNames,
    &lobby::kLookOnLayerNames,
    &lobby::kLookOnNodeNames,
    &lobby::kMoreLayerNames,
    &lobby::kNormalRoomLayerNames,
    &lobby::kNoticeDetailLayerNames,
    &lobby::kNoticeLayerNames,
    &lobby::kNoticeNodeNames,
    &lobby::kOpenRoomLayerNames,
    &lobby::kPaymentLayerNames,
    &lobby::kPaymentNodeNames,
    &logon::kPhoneLoginLayerNames,
    &logon::kPhoneLoginPassLayerNames,
    &lobby::kRoomLayerNames,
    &lobby::kRoomNodeNames,
    &lobby::kRule207LayerNames,
    &lobby::kScrollTextGameNodeNames,
    &lobby::kScrollTextNodeNames,
    &account::kSetLayerNames,
    &account::kSettingLayerNames,
    &account::kSimpleRegLayerNames,
    &account::kSwitchUserLayerNames,
    &ui::kToastLayerNames,
    &account::kUpdateLayerNames,
    &social::kUserHeadNodeNames,
    &social::kUserItemNodeNames,
};

template <std::size_t N>
constexpr bool all_well_formed(const ui::PanelNames* const (&tables)[N]) {
    for (const ui::PanelNames* t : tables)
        if (!ui::well_formed(*t)) return false;
    return true;
}
static_assert(all_well_formed(kTables), "every names table is well formed (wlqp-layout-names says which is not)");

} // namespace

std::span<const ui::PanelNames* const> panel_tables() { return kTables; }

} // namespace layout_names
