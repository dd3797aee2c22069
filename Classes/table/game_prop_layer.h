#pragma once
// The props page of the player card at a table: the player picks one of eight props and throws it at the player
// the card shows or at everybody at the table. The page only announces the choice ("GAMEPROPSEND",
// "GAMEPROPSENDALL", with itself as the object); a game table turns it into a gift to the game server.
#include <array>

#include "table/game_prop_layer_names.h"
#include "ui/panel.h"

namespace engine {
class CheckBox;
} // namespace engine

inline constexpr const char* kMsgGamePropSend = "GAMEPROPSEND";
inline constexpr const char* kMsgGamePropSendAll = "GAMEPROPSENDALL";

/// The panel that hosts the props page: it shows one user, whom a prop sent from the page goes to.
class GamePropHost {
public:
    virtual int shown_user_id() const = 0;
    /// Closes the host (the page with it).
    virtual void close_host() = 0;

protected:
    ~GamePropHost() = default;
};

class GamePropLayer final : public ui::Panel<GamePropLayer> {
public:
    static constexpr const char* kClassName = "GamePropLayer";
    static constexpr const ui::PanelNames& kNames = table::kGamePropLayerNames;
    static constexpr const char* kLayout = "RoomScene/GamePropLayer.csb";
    static constexpr int kPropCount = 8;
    static const ui::Handlers<GamePropLayer> kHandlers;

    static engine::RefPtr<GamePropLayer> CreateSelf();

    /// The host outlives the page, which lives inside it.
    void SetSourcePtr(GamePropHost* host) { host_ = host; }

    /// -1 while none is chosen.
    int chosen_prop() const { return chosen_; }
    /// The user id the last send went to (0 before any, or without a host).
    int target_user_id() const { return target_user_id_; }

    void on_enter() override;

private:
    friend class ui::Panel<GamePropLayer>;
    GamePropLayer() = default;
    void OnEventGift(Ref* sender, int event);
    void OnClickSend(Ref*);
    void OnClickSendAll(Ref*);
    void OnClickClose(Ref*);
    void OnClickSpace(Ref*);
    void send(const char* notification);
    void close();
    void show_send_buttons(bool show);

    std::array<engine::CheckBox*, kPropCount> gifts_{};
    engine::Node* send_ = nullptr;
    engine::Node* send_all_ = nullptr;
    int chosen_ = -1;
    int target_user_id_ = 0;
    GamePropHost* host_ = nullptr;
};

using GamePropLayerReader = ui::Reader<GamePropLayer>;
