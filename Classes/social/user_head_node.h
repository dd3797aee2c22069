#pragma once
// A friend's head tile: the head picture and, where the list wants it, the nickname below it. Used by the head
// strip of the private-table picker and by the face-to-face group.
#include "core/data/friend_info.h"
#include "social/user_head_node_names.h"
#include "ui/panel.h"

namespace engine {
class ImageView;
class Text;
} // namespace engine

class UserHeadNode final : public ui::Panel<UserHeadNode> {
public:
    static constexpr const char* kClassName = "UserHeadNode";
    static constexpr const ui::PanelNames& kNames = social::kUserHeadNodeNames;
    static constexpr const char* kLayout = "RoomScene/UserHeadNode.csb";
    static const ui::Handlers<UserHeadNode> kHandlers;

    /// A tile as large as its back image, laid out.
    static engine::RefPtr<UserHeadNode> CreateNode();

    /// Shows the friend's head, and the nickname when `showName`; nothing for a null record.
    void SetValue(struct_friend_info* info, bool showName);
    void OnFaceUrl(const std::string& name);

    void on_enter() override;
    void on_exit() override;

    int user_id() const { return user_id_; }
    engine::ImageView* back() const { return back_; }
    engine::ImageView* head() const { return head_; }
    engine::Text* nickname_text() const { return nickname_; }

private:
    friend class ui::Panel<UserHeadNode>;
    UserHeadNode() = default;
    void find_widgets();

    engine::ImageView* back_ = nullptr;
    engine::ImageView* head_ = nullptr;
    engine::Text* nickname_ = nullptr;
    int user_id_ = 0;
};

using UserHeadNodeReader = ui::Reader<UserHeadNode>;
