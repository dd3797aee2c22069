/*
 * Translates panel notifications into calls on the table, taking the user and the choice from the
 * page or row and handing back the table's result.
 */
#include "table/table_panel_calls.h"

#include "core/clients/game_frame.h"
#include "table/game_prop_layer.h"
#include "table/look_on_node.h"
#include "ui/toast_layer.h"

int send_prop_of_page(class_game_frame& table, const GamePropLayer& page, bool to_all, ToastLayer* toast) {
    const tagUserData* self = table.get_self_user_data();
    if (!self) return 0;
    if (self->user_status == USER_STATUS_WATCHING) {
        if (toast) toast->ShowMsg(kWatcherCannotGiveText, kWatcherCannotGiveSeconds, engine::Color3B::white());
        return 0;
    }
    // Target 0 is what goes out for a gift to everyone.
    return table.send_gift(to_all ? 0 : page.target_user_id(), page.chosen_prop());
}

int answer_look_on_row(class_game_frame& table, const LookOnNode& row) {
    return table.send_allow_look(row.user_id(), row.allowed());
}
