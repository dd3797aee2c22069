/*
 * Brings the rows in line with the users at the own table each time the layer is shown: rows of
 * people who left are removed, newcomers are appended, and the remaining rows keep their ticks. A
 * row is recognised by its tag, which holds the user id; the removal, the duplicate check and
 * row_of all depend on it.
 */
#include "table/look_on_layer.h"

#include <algorithm>

#include "core/clients/game_frame.h"
#include "core/clients/game_room.h"
#include "engine/ui/scroll_view.h"
#include "table/look_on_node.h"

const ui::Handlers<LookOnLayer> LookOnLayer::kHandlers{
    {"OnClickSpace", &LookOnLayer::OnClickSpace},
};

engine::RefPtr<LookOnLayer> LookOnLayer::CreateSelf() { return create_from_file(kLayout); }

void LookOnLayer::on_enter() {
    Panel::on_enter();
    if (engine::Node* back = widget<engine::Node>("ImageBack"))
        back->set_content_size(engine::Director::instance().visible_size());
    list_ = widget<engine::ListView>("ListView_LookOn");
}

void LookOnLayer::ShowLayer(bool show) {
    set_visible(show);
    if (show) refresh_rows();
}

void LookOnLayer::refresh_rows() {
    auto* frame = dynamic_cast<class_game_frame*>(parent());
    if (!frame || !list_) return;
    const tagUserData* self = frame->get_self_user_data();
    if (!self) return;
    // A null table leaves `users` empty, so the removal loop below clears the list.
    const class_game_table* table = self->table_id == kNoTable ? nullptr : g_the_game_room.get_table(self->table_id);

    // Players by chair, then watchers, as the room client holds them.
    std::vector<const tagUserData*> users;
    if (table) {
        for (const auto& [chair, user] : table->users())
            if (user) users.push_back(user);
        for (const tagUserData* user : table->look_users())
            if (user) users.push_back(user);
    }
    const auto at_table = [&users](int user_id) {
        return std::any_of(users.begin(), users.end(), [user_id](const tagUserData* u) {
            return static_cast<int>(u->user_id) == user_id;
        });
    };

    // Runs backwards so that a removal does not shift the items still to be checked: three items
    // are visited as 2, 1, 0, and an empty list not at all.
    for (size_t i = list_->items().size(); i-- > 0;) {
        if (!at_table(list_->item(i)->tag())) list_->remove_item(i);
    }
    const float width = list_->inner_size().width;
    for (const tagUserData* user : users) {
        // row_of searches the list as it grows, so a user who occurs twice in `users` still gets
        // one row.
        if (user->table_id != self->table_id || row_of(static_cast<int>(user->user_id))) continue;
        engine::RefPtr<LookOnNode> row = LookOnNode::CreateNode();
        if (!row) continue;
        row->set_tag(static_cast<int>(user->user_id));
        list_->push_back_item(row.get());
        // The row takes the list's width and keeps its own height; do_layout has to follow the
        // resizing to place the children for the new size.
        const engine::Size size{width, row->content_size().height};
        row->set_content_size(size);
        if (row->back()) row->back()->set_content_size(size);
        row->do_layout();
        row->SetValue(user);
    }
    list_->refresh();

    const bool watching = self->user_status == USER_STATUS_WATCHING;
    // Seated on chair 2, the own user sees switches on the rows of chair 2; as a watcher, on none.
    for (LookOnNode* row : rows()) row->ShowCheckBox(!watching && row->chair_id() == self->chair_id);
}

LookOnNode* LookOnLayer::row_of(int user_id) const {
    for (LookOnNode* row : rows())
        if (row->tag() == user_id) return row;
    return nullptr;
}

// The pointers are borrowed from the list's items, so do not keep them past a refresh, which may
// remove rows.
std::vector<LookOnNode*> LookOnLayer::rows() const {
    std::vector<LookOnNode*> found;
    if (!list_) return found;
    for (const auto& item : list_->items())
        if (auto* row = dynamic_cast<LookOnNode*>(item.get())) found.push_back(row);
    return found;
}

// A user without a row is passed over, and the permission is not remembered for a row made later.
void LookOnLayer::UpdateLookStatus(int user_id, bool allowed) {
    if (LookOnNode* row = row_of(user_id)) row->SetAllowed(allowed);
}

void LookOnLayer::GetAllowLookonUser(std::vector<int>& users) {
    users.clear();
    for (LookOnNode* row : rows())
        if (row->allowed()) users.push_back(row->user_id());
}
