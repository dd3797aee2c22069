/*
 * Slides the invite panel in and, once it stands, builds its rows from the global friend map or
 * asks for a fresh list when that map is stale. A one-second tick drives the presence polls.
 * Commands leave through the parent node, so the panel must be a child of a `FriendCommandSender`
 * for them to go out. The WeChat invitation leaves as a notification that carries the panel
 * itself.
 */
#include "social/invite_layer.h"

#include "core/data/global_data.h"
#include "engine/ui/scroll_view.h"
#include "social/friend_command_sender.h"
#include "social/friend_events.h"
#include "social/user_item_node.h"
#include "ui/hidden_child.h"
#include "ui/loading_layer.h"

namespace {
constexpr float kTickSeconds = 1.0f;
constexpr int kFriendListTimeoutSeconds = 10;
constexpr int kLoadingZ = 2;
constexpr int kTransparentBack = 2;
} // namespace

const ui::Handlers<InviteLayer> InviteLayer::kHandlers{
    {"OnClickSpace", &InviteLayer::OnClickSpace},
    {"OnBtnInvite", &InviteLayer::OnBtnInvite},
};

engine::RefPtr<InviteLayer> InviteLayer::CreateSelf() { return create_from_file(kLayout); }

bool InviteLayer::init() {
    schedule([this](float dt) { on_update(dt); }, kTickSeconds, "status");
    return true;
}

void InviteLayer::on_enter() {
    Panel::on_enter();
    const engine::Size visible = engine::Director::instance().visible_size();
    cover_ = widget<engine::Node>("ImageBack");
    if (cover_) cover_->set_content_size(visible);
    body_ = widget<engine::Node>("ImageInviteBack");
    ui::park_side_body(body_);
    list_ = widget<engine::ListView>("ListViewFriend");
    // The overlay survives leaving the scene, so entering again must not add a second one.
    if (!loading_) {
        loading_ = ui::add_hidden(*this, LoadingLayer::CreateLayer(kTransparentBack), kLoadingZ);
        if (loading_) {
            loading_->set_anchor({0.5f, 0.5f});
            loading_->set_position(content_size().width / 2, content_size().height / 2);
        }
    }
}

// The commands sent from here need no parameters, so the message keeps its defaults. Under a
// parent of another type nothing is sent.
void InviteLayer::send(const char* cmd) {
    auto* host = dynamic_cast<FriendCommandSender*>(parent());
    if (!host) return;
    struct_friend_ws_msg msg;
    host->SendFriendWSMessage(cmd, msg);
}

void InviteLayer::on_update(float dt) {
    status_timer += dt;
    // The comparison is strict: counted from 0, ticks of exactly 1 s reach 5 without a poll and
    // poll at 6. While hidden the sum still runs and resets, but nothing is sent.
    if (status_timer <= kPollSeconds) return;
    if (active) send("fstat");
    status_timer = 0;
}

void InviteLayer::ShowLayer(bool show) {
    if (!body_) return;
    if (!show) {
        active = false;
        slide(body_, cover_, false);
        return;
    }
    active = true;
    // Starting at the threshold makes the next tick pass it, so presence is asked for at once
    // instead of after a full period.
    status_timer = kPollSeconds;
    slide(body_, cover_, true);
    // The delayed call can come when the panel is already gone; the weak pointer then yields null
    // and the call does nothing.
    engine::WeakPtr<InviteLayer> self(this);
    body_->run_action(engine::Sequence::create({
        engine::DelayTime::create(ui::kPanelSlideSeconds), // the friend list comes once the body stands
        engine::CallFunc::create([self] {
            if (auto* layer = self.get()) layer->InviteLayerActionCallBack();
        }),
    }));
}

void InviteLayer::InviteLayerActionCallBack() {
    if (g_the_global_data.friend_list_stale) {
        send("flist");
        if (loading_) loading_->ShowLoading(true, "", kFriendListTimeoutSeconds);
        return;
    }
    CreateFriendListItem();
}

void InviteLayer::CreateFriendListItem() {
    engine::log("CreateFriendListItem");
    if (!list_) return;
    for (const auto& [id, f] : g_the_global_data.friends) {
        if (f.ftype != kFriendTypeFriend) continue;
        // The tag holds the user id and marks a friend as listed. A repeated call therefore adds
        // only new friends and leaves existing rows untouched.
        bool listed = false;
        for (const auto& item : list_->items())
            if (item->tag() == id) listed = true;
        if (listed) continue;
        auto row = UserItemNode::CreateNode();
        if (!row) continue;
        row->set_tag(id);
        row->set_row_size({list_->inner_size().width, row->content_size().height});
        list_->push_back_item(row.get());
        row->SetValue(id, social::kListInvite, false, nullptr);
    }
}

void InviteLayer::OnBtnInvite(Ref*) {
    ui::play_effect(ui::kSoundClick);
    // Set before posting, because the observer reads the mode from the panel it is handed. `keep`
    // holds the panel until the post has returned.
    invite_mode = kInviteByWeChat;
    engine::RefPtr<InviteLayer> keep(this);
    engine::Director::instance().notifications().post(kMsgInviteMessage, this);
}

void InviteLayer::OnClickSpace(Ref*) {
    ShowLayer(false);
    ui::play_effect(ui::kSoundSlideClose);
}
