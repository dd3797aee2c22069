#pragma once
// The lobby's back key: closes the first open lobby page (in a fixed order), else the game list of the gold
// plaza, and from the bare lobby asks whether to quit. A component of the main layer, attached while it is on
// screen.
#include "engine/scene/node.h"

class RoomController final : public engine::Node {
public:
    static constexpr const char* kName = "RoomController";
    static engine::RefPtr<RoomController> create();

    /// The lobby's entry transition has finished.
    void onEnterFinish();
    void RefreshRedFlag(engine::Ref* sender);
    void on_btn_ok(int, void*);
    /// What the back key does; always handles it.
    bool on_back_key();

    void on_enter() override;
    void on_exit() override;

private:
    RoomController() = default;
};
