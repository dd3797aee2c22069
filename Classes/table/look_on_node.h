#pragma once
// One person at the own table in the spectator panel: head, nickname and, for a watcher of the own seat, the
// switch that lets them look on. Ticking the switch posts "LOOKONMESSAGE" with the row; tapping the row posts
// "FRIENDMESSAGE" (code 29, the row as pointer) so that the friend host opens the person's card.
#include <string>

#include "table/look_on_node_names.h"
#include "ui/panel.h"

struct tagUserData;
namespace engine {
class CheckBox;
class ImageView;
class Text;
} // namespace engine

inline constexpr const char* kMsgLookOn = "LOOKONMESSAGE";
inline constexpr const char* kMsgFriend = "FRIENDMESSAGE";
inline constexpr int kFriendNotifyLookOnRow = 29;

class LookOnNode final : public ui::Panel<LookOnNode> {
public:
    static constexpr const char* kClassName = "LookOnNode";
    static constexpr const ui::PanelNames& kNames = table::kLookOnNodeNames;
    static constexpr const char* kLayout = "RoomScene/LookOnNode.csb";
    static const ui::Handlers<LookOnNode> kHandlers;

    static engine::RefPtr<LookOnNode> CreateNode();

    void SetValue(const tagUserData* user);
    /// Ticks or unticks the switch, and the allowed flag with it.
    void SetAllowed(bool allowed);
    void ShowCheckBox(bool show);

    const std::string& nickname() const { return nickname_; }
    bool allowed() const { return allowed_; }
    int user_id() const { return user_id_; }
    int table_id() const { return table_id_; }
    int chair_id() const { return chair_id_; }
    int face_id() const { return face_id_; }
    engine::CheckBox* check_box() const { return check_; }
    engine::Node* back() const { return back_; }

    void on_enter() override;
    void on_exit() override;

private:
    friend class ui::Panel<LookOnNode>;
    LookOnNode() = default;
    bool init() override;
    void find_widgets();
    void OnItemSelected(Ref* sender, int event);
    void OnClickItem(Ref*);
    void show_face_file(const std::string& file_name);

    engine::Node* back_ = nullptr;
    engine::ImageView* head_ = nullptr;
    engine::Text* name_text_ = nullptr;
    engine::CheckBox* check_ = nullptr;
    std::string nickname_;
    bool allowed_ = false;
    int user_id_ = 0;
    int table_id_ = -1;
    int chair_id_ = -1;
    int face_id_ = 0;
};

using LookOnNodeReader = ui::Reader<LookOnNode>;
