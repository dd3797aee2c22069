#pragma once
// The spectator panel of a game table: the people at the own table, players and watchers, one row each, and for
// a seated player a switch on each row of the own seat that lets that watcher look on. It lives with the table
// (its parent is the table's game frame); rows and their switches survive hiding and showing.
#include <vector>

#include "table/look_on_layer_names.h"
#include "ui/panel.h"

namespace engine {
class ListView;
} // namespace engine
class LookOnNode;

class LookOnLayer final : public ui::Panel<LookOnLayer> {
public:
    static constexpr const char* kClassName = "LookOnLayer";
    static constexpr const ui::PanelNames& kNames = table::kLookOnLayerNames;
    static constexpr const char* kLayout = "RoomScene/LookOnLayer.csb";
    static const ui::Handlers<LookOnLayer> kHandlers;

    static engine::RefPtr<LookOnLayer> CreateSelf();

    /// Showing refreshes the rows from the table (only under a game frame that knows the own user).
    void ShowLayer(bool show);
    /// Ticks or unticks the switch of that user's row.
    void UpdateLookStatus(int user_id, bool allowed);
    /// Empties `users`, then appends the user id of every row whose watcher is allowed.
    void GetAllowLookonUser(std::vector<int>& users);

    LookOnNode* row_of(int user_id) const;
    std::vector<LookOnNode*> rows() const;

    void on_enter() override;

private:
    friend class ui::Panel<LookOnLayer>;
    LookOnLayer() = default;
    void OnClickSpace(Ref*) { ShowLayer(false); }
    void refresh_rows();

    engine::ListView* list_ = nullptr;
};

using LookOnLayerReader = ui::Reader<LookOnLayer>;
