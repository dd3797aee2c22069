#pragma once
// The broadcast panel: the public lines of every player and of the system, newest on top (at most 50), and a field
// to send one. It slides in from the right edge. A sent line shows only when the service broadcasts it back
// like any other. It gathers lines while hidden too; its first opening rebuilds the rows from the stored lines.
#include <cstddef>
#include <deque>
#include <string>

#include "core/data/broadcast_data.h"
#include "lobby/broadcast/broadcast_layer_names.h"
#include "ui/panel.h"

namespace engine {
class ListView;
class TextField;
} // namespace engine
class BroadcastNode;
class InputDisplayerLayer;

class BroadcastLayer final : public ui::Panel<BroadcastLayer> {
public:
    static constexpr const char* kClassName = "BroadcastLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kBroadcastLayerNames;
    static constexpr const char* kLayout = "RoomScene/BroadcastLayer.csb";
    static const ui::Handlers<BroadcastLayer> kHandlers;
    static constexpr std::size_t kMaxRows = 50;

    static engine::RefPtr<BroadcastLayer> CreateSelf();

    /// Slides the panel in (rebuilding its rows on the first opening) or out.
    void ShowLayer(bool show);
    /// Adds one row on top, dropping the oldest when 50 are shown.
    void AddMessage(const struct_broadcast_data& record);
    /// Rebuilds the rows from the stored lines, oldest first; leaves them as they are when none is stored.
    void RecoverMessage();
    /// Sends `cmd` with the text to send on the WebSocket channel; dropped without a connection.
    void SendWSMessage(std::string cmd);

    void on_enter() override;
    void on_exit() override;

    engine::ListView* list() const { return list_; }
    /// The rows shown, oldest first.
    const std::deque<BroadcastNode*>& rows() const { return rows_; }
    engine::TextField* input() const { return input_; }
    engine::Node* body() const { return body_; }
    engine::Node* backdrop() const { return back_; }
    InputDisplayerLayer* echo() const { return echo_; }

private:
    friend class ui::Panel<BroadcastLayer>;
    BroadcastLayer() = default;
    void OnBtnSend(Ref*);
    void OnClickClose(Ref*) { ShowLayer(false); }
    void OnClickSpace(Ref*) { ShowLayer(false); }
    void OnEventInput(Ref* sender, int event);
    void remove_row(BroadcastNode* row);

    engine::Node* back_ = nullptr;
    engine::Node* body_ = nullptr;
    engine::ListView* list_ = nullptr;
    engine::TextField* input_ = nullptr;
    engine::Node* send_ = nullptr;
    engine::Node* empty_hint_ = nullptr; ///< shown while the list has no row
    InputDisplayerLayer* echo_ = nullptr;
    std::deque<BroadcastNode*> rows_; ///< owned by the list
    std::string text_to_send_;
    bool first_show_ = true;
};

using BroadcastLayerReader = ui::Reader<BroadcastLayer>;
