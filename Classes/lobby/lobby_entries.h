#pragma once
// The lobby's ways into panels. An entry into another feature's panel is there when app/ has registered that
// panel; until then it stays hidden wherever the lobby would show it, as review mode hides it, and nothing
// stands in for it. The lobby's own entries are always there.
#include <string_view>

#include "ui/panel_registry.h"

namespace lobby {

enum class lobby_entry {
    shop,         ///< "ButtonShop" and the "+" beside the gold: the shop page
    bank,         ///< "ButtonBank": the bank panel
    mission,      ///< "ButtonMission": the prize exchange
    daylist,      ///< the daily missions button
    active,       ///< "Button_Active": the promotion page
    friends,      ///< "ButtonFriend": the friend host
    more,         ///< "ButtonMore": the pop-up with the ranking and the prop market
    profile,      ///< "ButtonHeadSet": the own profile page
    service,      ///< the more menu of help, game list, rules and history pages
    create_table, ///< "ButtonFCreate": opening a private table with friends
    join_table,   ///< "ButtonFJoin": the room-number keypad
    settings,     ///< the settings panel
};

/// The registered panel an entry opens; empty for the lobby's own entries.
constexpr std::string_view entry_panel(lobby_entry entry) {
    switch (entry) {
        case lobby_entry::shop:
            return "ShopLayer";
        case lobby_entry::bank:
            return "BankLayer";
        case lobby_entry::mission:
            return "MissionLayer";
        case lobby_entry::daylist:
            return "DayMissionLayer";
        case lobby_entry::active:
            return "ActiveLayer";
        case lobby_entry::friends:
            return "FriendLayer";
        case lobby_entry::more:
            return "RankLayer";
        case lobby_entry::profile:
            return "UserInfoLayer";
        // The private table with friends starts from the friend host's game chooser.
        case lobby_entry::create_table:
            return "FriendLayer";
        case lobby_entry::settings:
            return ui::kSettingsPanel;
        case lobby_entry::service:
        case lobby_entry::join_table:
            return {};
    }
    return {};
}

inline bool entry_available(lobby_entry entry) {
    const std::string_view panel = entry_panel(entry);
    return panel.empty() || ui::PanelRegistry::instance().has(panel);
}

} // namespace lobby
