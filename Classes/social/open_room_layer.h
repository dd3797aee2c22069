#pragma once
// The friend picker of a new private table: the player ticks the friends to bring, sees their heads in a strip,
// and goes on to the game chooser. The friend host fills it, toggles its rows and keeps the strip in step
// through the operations below; the picker slides in from the right edge.
#include <set>

#include "core/data/friend_info.h"
#include "social/open_room_layer_names.h"
#include "ui/panel.h"

namespace engine {
class ScrollView;
} // namespace engine

class OpenRoomLayer final : public ui::Panel<OpenRoomLayer> {
public:
    static constexpr const char* kClassName = "OpenRoomLayer";
    static constexpr const ui::PanelNames& kNames = social::kOpenRoomLayerNames;
    static constexpr const char* kLayout = "RoomScene/OpenRoomLayer.csb";
    static const ui::Handlers<OpenRoomLayer> kHandlers;

    static engine::RefPtr<OpenRoomLayer> CreateSelf();

    /// Slides in or out; hiding also empties the strip and the list and shows the hint again.
    void ShowLayer(bool show);
    /// Asks the friend host for the game chooser with the ticked friends (none once hidden); shows nothing.
    void ShowLayerEx();
    /// Lists the confirmed friends again: those present first, then those offline, each in ascending user id.
    void CreateFriendListItem();
    /// Adds the friend's head to the strip unless it is there already.
    void AddImageListItem(struct_friend_info* info);
    /// Removes the friend's head and closes the gap.
    void DeleteImageListItem(int userid);
    /// The user ids of the ticked rows.
    void GetSelectList(std::set<int>& out);
    /// The hint shows exactly while no friend is ticked.
    void SetControlStatus(int count);

    void on_enter() override;

    engine::ScrollView* friend_list() const { return list_; }
    engine::ScrollView* head_strip() const { return heads_; }

private:
    friend class ui::Panel<OpenRoomLayer>;
    OpenRoomLayer() = default;
    void OnClickSpace(Ref*);
    void OnBtnCancel(Ref*);
    void OnBtnNext(Ref*);
    void post_picked();
    void clear();

    engine::Node* cover_ = nullptr;
    engine::Node* body_ = nullptr;
    engine::Node* next_ = nullptr;
    engine::Node* tip_ = nullptr;
    engine::ScrollView* heads_ = nullptr;
    engine::ScrollView* list_ = nullptr;
};

using OpenRoomLayerReader = ui::Reader<OpenRoomLayer>;
