/*
 * Gathers the names tables of the lobby, logon, account, social, table and game panels into one
 * constant list and hands it out as a span. The tables themselves live in the included headers,
 * next to the panels they describe, and only their addresses are kept here. Before the program can
 * be built, a compile-time check walks the whole list and refuses it if a table is malformed. The
 * tool then passes the span on, first to look for a fault and then to write the manifest.
 */
#include "panel_tables.h"

#include "Game103/cards/calculate_node_names.h"
#include "Game103/cards/hand_node_names.h"
#include "Game103/game_layer_names.h"
#include "Game103/widgets/chip_node_names.h"
#include "Game103/widgets/clock_node_names.h"
#include "Game103/widgets/get_gift_node_names.h"
#include "Game103/widgets/head_node_names.h"
#include "Game103/widgets/mission_node_names.h"
#include "Game103/widgets/result_numer_node_names.h"
#include "Game103/widgets/toolbar_layer_names.h"
#include "Game207/game_layer_names.h"
#include "Game207/tiles/action_node_names.h"
#include "Game207/tiles/jiao_node_names.h"
#include "Game207/tiles/mah_layer_names.h"
#include "Game207/widgets/clock_node_names.h"
#include "Game207/widgets/end_layer_names.h"
#include "Game207/widgets/end_node_names.h"
#include "Game207/widgets/game_set_layer_names.h"
#include "Game207/widgets/get_gift_node_names.h"
#include "Game207/widgets/head_node_names.h"
#include "Game207/widgets/info_node_names.h"
#include "Game207/widgets/mission_node_names.h"
#include "Game207/widgets/shell_nodes_names.h"
#include "Game207/widgets/toolbar_layer_names.h"
#include "Game207/widgets/win_lose_node_names.h"
#include "account/bind_mobile_layer_names.h"
#include "account/find_pwd_layer_names.h"
#include "account/find_pwd_type_node_names.h"
#include "account/set_layer_names.h"
#include "account/setting_layer_names.h"
#include "account/simple_reg_layer_names.h"
#include "account/switch_user_layer_names.h"
#include "account/update_layer_names.h"
#include "lobby/bills/payment_layer_names.h"
#include "lobby/bills/payment_node_names.h"
#include "lobby/broadcast/broadcast_layer_names.h"
#include "lobby/broadcast/broadcast_node_names.h"
#include "lobby/more/game_list_layer_names.h"
#include "lobby/more/game_rule_layer_names.h"
#include "lobby/more/help_layer_names.h"
#include "lobby/more/his_layer_names.h"
#include "lobby/more/more_layer_names.h"
#include "lobby/notices/notice_detail_layer_names.h"
#include "lobby/notices/notice_layer_names.h"
#include "lobby/notices/notice_node_names.h"
#include "lobby/private_tables/keyboard_layer_names.h"
#include "lobby/private_tables/rule207_layer_names.h"
#include "lobby/room_layer_names.h"
#include "lobby/rooms/normal_room_layer_names.h"
#include "lobby/rooms/room_node_names.h"
#include "lobby/scroll_text_node_names.h"
#include "logon/account_login_layer_names.h"
#include "logon/account_register_layer_names.h"
#include "logon/logon_layer_names.h"
#include "logon/logon_type_layer_names.h"
#include "logon/phone_login_layer_names.h"
#include "logon/phone_login_pass_layer_names.h"
#include "social/invite_layer_names.h"
#include "social/open_room_layer_names.h"
#include "social/user_head_node_names.h"
#include "social/user_item_node_names.h"
#include "table/chat_names.h"
#include "table/game_animation_layer_names.h"
#include "table/game_prop_layer_names.h"
#include "table/look_on_layer_names.h"
#include "table/look_on_node_names.h"
#include "table/scroll_text_game_node_names.h"
#include "ui/dialog_layer_names.h"
#include "ui/input_displayer_layer_names.h"
#include "ui/loading_layer_names.h"
#include "ui/toast_layer_names.h"

namespace layout_names {
namespace {

// A new panel needs two edits: its header among the includes and its address here. A table that is
// left out is neither checked below nor written to the manifest, and nothing in this list points
// that out. The order here is the order of the panels in the manifest, and an address given twice
// would be written twice. The namespace belongs to each entry, since Game103 and Game207 both have
// tables such as kClockNodeNames and kHeadNodeNames, and dropping it would leave the two games'
// panels indistinguishable.
constexpr const ui::PanelNames* kTables[] = {
    &logon::kAccountLoginLayerNames,  &logon::kAccountRegisterLayerNames,
    &account::kBindMobileLayerNames,  &lobby::kBroadcastLayerNames,
    &lobby::kBroadcastNodeNames,      &ui::kDialogLayerNames,
    &account::kFindPwdLayerNames,     &account::kFindPwdTypeNodeNames,
    &table::kGameAnimationLayerNames, &lobby::kGameListLayerNames,
    &table::kGamePropLayerNames,      &lobby::kGameRuleLayerNames,
    &lobby::kHelpLayerNames,          &lobby::kHisLayerNames,
    &ui::kInputDisplayerLayerNames,   &social::kInviteLayerNames,
    &lobby::kKeyboardLayerNames,      &ui::kLoadingLayerNames,
    &logon::kLogonLayerNames,         &logon::kLogonTypeLayerNames,
    &table::kLookOnLayerNames,        &table::kLookOnNodeNames,
    &lobby::kMoreLayerNames,          &lobby::kNormalRoomLayerNames,
    &lobby::kNoticeDetailLayerNames,  &lobby::kNoticeLayerNames,
    &lobby::kNoticeNodeNames,         &social::kOpenRoomLayerNames,
    &lobby::kPaymentLayerNames,       &lobby::kPaymentNodeNames,
    &logon::kPhoneLoginLayerNames,    &logon::kPhoneLoginPassLayerNames,
    &lobby::kRoomLayerNames,          &lobby::kRoomNodeNames,
    &lobby::kRule207LayerNames,       &table::kScrollTextGameNodeNames,
    &lobby::kScrollTextNodeNames,     &account::kSetLayerNames,
    &account::kSettingLayerNames,     &account::kSimpleRegLayerNames,
    &account::kSwitchUserLayerNames,  &ui::kToastLayerNames,
    &account::kUpdateLayerNames,      &social::kUserHeadNodeNames,
    &social::kUserItemNodeNames,      &Game207::kMahLayerNames,
    &Game207::kGameLayerNames,        &Game207::kActionNodeNames,
    &Game207::kJiaoNodeNames,         &Game207::kHeadNodeNames,
    &Game207::kClockNodeNames,        &Game207::kInfoNodeNames,
    &Game207::kGetGiftNodeNames,      &Game207::kMissionNodeNames,
    &Game207::kToolbarLayerNames,     &Game207::kGameSetLayerNames,
    &Game207::kEndLayerNames,         &Game207::kEndNodeNames,
    &Game207::kWinLoseAnimNodeNames,  &Game207::kActionAnimNodeNames,
    &table::kChatLayer2Names,         &table::kEmotionLayerNames,
    &table::kTalkLayerNames,          &table::kChatLayerNames,
    &table::kChatNodeNames,           &table::kChatNode2Names,
    &Game207::kWinLoseNodeNames,      &Game103::kChipNodeNames,
    &Game103::kClockNodeNames,        &Game103::kResultNumerNodeNames,
    &Game103::kHeadNodeNames,         &Game103::kGetGiftNodeNames,
    &Game103::kMissionNodeNames,      &Game103::kToolbarLayerNames,
    &Game103::kHandNodeNames,         &Game103::kCalculateNodeNames,
    &Game103::kGameLayerNames,
};

// Takes the array by reference so that its length N is deduced from the type; as a plain pointer
// it would lose its length. Being constexpr, it can run inside the static_assert, which in turn
// requires the tables behind the pointers to be compile-time constants.
template <std::size_t N>
constexpr bool all_well_formed(const ui::PanelNames* const (&tables)[N]) {
    // The first malformed table ends the walk. A null entry would not slip through either:
    // following it during constant evaluation is a compile error.
    for (const ui::PanelNames* t : tables)
        if (!ui::well_formed(*t)) return false;
    return true;
}
// Runs while compiling, so a malformed table in the list stops the build instead of reaching the
// baker. The check yields one bool for the whole list, which is why the message cannot name the
// table; first_fault does that, with the class and the fault.
static_assert(all_well_formed(kTables), "every names table is well formed (wlqp-layout-names says which is not)");

} // namespace

// The array turns into a span that carries its length, so callers need no count and a longer list
// needs no change here. The span owns nothing, but the array lives as long as the program, so it
// can be kept and copied freely.
std::span<const ui::PanelNames* const> panel_tables() { return kTables; }

} // namespace layout_names
