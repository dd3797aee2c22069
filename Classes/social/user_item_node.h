#pragma once
// One friend row, shared by the five friend lists: head, nickname and presence lamp, and by the list type gold
// and diamonds, the last chat message and its time, the city, an add button, an action button or a check box.
// Taps become "FRIENDMESSAGE" events for the friend host; the row talks to no server.
#include <cstdint>
#include <map>
#include <string>

#include "core/data/friend_info.h"
#include "social/user_item_node_names.h"
#include "ui/panel.h"

namespace engine {
class Button;
class CheckBox;
class ImageView;
class Text;
} // namespace engine

class UserItemNode final : public ui::Panel<UserItemNode> {
public:
    static constexpr const char* kClassName = "UserItemNode";
    static constexpr const ui::PanelNames& kNames = social::kUserItemNodeNames;
    static constexpr const char* kLayout = "RoomScene/UserItemNode.csb";
    static const ui::Handlers<UserItemNode> kHandlers;

    /// A row at its laid-out size. The caller tags it with the user id, adds it to its list, sizes it (back image
    /// likewise, see `set_row_size`) and fills it with `SetValue`.
    static engine::RefPtr<UserItemNode> CreateNode();

    /// Fills the row from the friend map's record of `userid`, else from `info`, else blank. `flag`: list type 2,
    /// a pending request; list type 3, not yet a friend.
    void SetValue(int userid, int listType, bool flag, struct_friend_info* info);
    void UpdateValue(std::string nick, int faceid, int uright, int pay, long long gold, int gift, int diamond);
    void UpdateOnlineStatus(int presence);
    /// Turns a request row (list type 2) into a friend row.
    void UpdateItemStatus();
    /// Records the tick change and tells the friend host (event 18 with this row).
    void UpdateSelectItemCount(bool ticked, int userid);

    void OnClickItem(Ref* sender);
    void OnBtnAction(Ref* sender);
    void OnBtnAdd(Ref* sender);
    void OnItemSelected(Ref* sender, int event);
    void OnFaceUrl(const std::string& name);

    /// Gives the row and its back image one size and lays the row out again.
    void set_row_size(engine::Size size);

    void on_enter() override;
    void on_exit() override;

    // What the friend host and the lists read.
    int list_type() const { return list_type_; }
    int user_id() const { return user_id_; }
    bool request_flag() const { return request_; }
    bool read_flag() const { return read_; }
    void set_read_flag(bool read) { read_ = read; }
    bool seen_flag() const { return seen_; }
    void set_seen_flag(bool seen) { seen_ = seen; }
    const std::string& nickname() const { return nickname_; }
    const std::string& city() const { return city_; }
    int face_id() const { return face_id_; }
    uint32_t rights() const { return rights_; }
    int pay() const { return pay_; }
    int spare_value() const { return spare_; }
    long long gold() const { return gold_; }
    int gift() const { return gift_; }
    int diamonds() const { return diamonds_; }
    int game_kind() const { return game_kind_; }
    int room() const { return room_; }
    int presence() const { return presence_; }
    bool selected() const { return selected_; }
    void set_selected(bool on) { selected_ = on; }
    bool just_ticked() const { return just_ticked_; }
    int user_to_drop() const { return user_to_drop_; }
    int last_message_time() const { return last_message_time_; }
    /// List type 5: wall-clock second of the last invitation, by user id.
    std::map<int, int>& invitations() { return invitations_; }

    engine::ImageView* back() const { return back_; }
    engine::ImageView* head() const { return head_; }
    engine::ImageView* lamp() const { return lamp_; }
    engine::ImageView* red_dot() const { return red_dot_; }
    engine::Button* add_button() const { return add_; }
    engine::Button* action_button() const { return action_; }
    engine::CheckBox* check_box() const { return check_; }

private:
    friend class ui::Panel<UserItemNode>;
    UserItemNode() = default;
    void find_widgets();
    void show_head(int face_id);
    void set_lamp(int presence);
    void set_text(engine::Text* text, const std::string& value);
    void post(int code, void* data);

    engine::ImageView* back_ = nullptr;
    engine::ImageView* lamp_ = nullptr;
    engine::ImageView* gold_icon_ = nullptr;
    engine::ImageView* diamond_icon_ = nullptr;
    engine::ImageView* head_ = nullptr;
    engine::ImageView* red_dot_ = nullptr;
    engine::Text* nickname_text_ = nullptr;
    engine::Text* gold_text_ = nullptr;
    engine::Text* diamond_text_ = nullptr;
    engine::Text* message_text_ = nullptr;
    engine::Text* message_time_text_ = nullptr;
    engine::Text* request_title_ = nullptr;
    engine::Text* city_text_ = nullptr;
    engine::Button* add_ = nullptr;
    engine::Button* action_ = nullptr;
    engine::CheckBox* check_ = nullptr;

    int list_type_ = 0;
    bool request_ = false;
    bool read_ = true;
    bool seen_ = true;
    std::string nickname_;
    std::string city_;
    int user_id_ = 0;
    int face_id_ = 0;
    uint32_t rights_ = 0;
    int pay_ = 0;
    int spare_ = 0;
    long long gold_ = 0;
    int gift_ = 0;
    int diamonds_ = 0;
    int game_kind_ = 0;
    int room_ = 0;
    int presence_ = 0;
    bool selected_ = false;
    bool just_ticked_ = false;
    int user_to_drop_ = 0;
    int last_message_time_ = 0;
    std::map<int, int> invitations_;
};

using UserItemNodeReader = ui::Reader<UserItemNode>;
