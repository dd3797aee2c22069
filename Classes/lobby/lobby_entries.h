#pragma once
// The lobby's ways into panels that belong to other parts of the client. An entry whose panel is not part of the
// client yet stays hidden wherever the lobby would show it, as review mode hides it; nothing stands in for it.
namespace lobby {

enum class lobby_entry {
    shop,          ///< "ButtonShop" and the "+" beside the gold: the shop page
    bank,          ///< "ButtonBank": the bank panel
    mission,       ///< "ButtonMission": the prize exchange
    daylist,       ///< the daily missions button
    active,        ///< "Button_Active": the promotion page
    friends,       ///< "ButtonFriend": the friend host
    more,          ///< "ButtonMore": the pop-up with the ranking and the prop market
    profile,       ///< "ButtonHeadSet": the own profile page
    service,       ///< the more menu of help, game list, rules and history pages
    create_table,  ///< "ButtonFCreate": opening a private table with friends
    join_table,    ///< "ButtonFJoin": the room-number keypad
    settings,      ///< the settings panel
};

constexpr bool entry_available(lobby_entry entry) {
    switch (entry) {
    case lobby_entry::settings:
    case lobby_entry::service:
    case lobby_entry::join_table:
        return true;
    default:
        return false;
    }
}

} // namespace lobby
