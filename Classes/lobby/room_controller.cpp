/*
 * Answers the back key by trying the bills page, the keypad and the game list in that order, and
 * asks about quitting when none is open. One press closes one page, since each branch returns
 * after its own close. The key listener comes with on_enter() and the red flag observer with
 * onEnterFinish(); on_exit() takes both away.
 */
#include "lobby/room_controller.h"

#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "engine/scene/director.h"
#include "lobby/bills/payment_layer.h"
#include "lobby/private_tables/keyboard_layer.h"
#include "lobby/room_layer.h"
#include "lobby/room_scene.h"
#include "lobby/rooms/normal_room_layer.h"

namespace {
constexpr const char* kQuitQuestion = "是否确定退出游戏？";
constexpr int kOkAndCancel = 1;

/// A page that drops from above is open while it stands at the top of the screen.
bool dropped_in(const engine::Node* page) { return page && page->visible() && page->position().y == 0; }
} // namespace

engine::RefPtr<RoomController> RoomController::create() {
    auto controller = engine::RefPtr<RoomController>::adopt(new RoomController);
    controller->set_name(kName);
    return controller;
}

void RoomController::on_enter() {
    Node::on_enter();
    engine::Director::instance().add_back_key_listener(this, [this] { return on_back_key(); });
}

void RoomController::on_exit() {
    engine::Director::instance().remove_back_key_listeners(this);
    engine::Director::instance().notifications().remove_observer(this, kMsgUpdateRedFlag);
    Node::on_exit();
}

void RoomController::onEnterFinish() {
    RefreshRedFlag(nullptr);
    engine::Director::instance().notifications().add_observer(
        this, kMsgUpdateRedFlag, [this](void*) { RefreshRedFlag(nullptr); });
}

void RoomController::RefreshRedFlag(engine::Ref*) {}

bool RoomController::on_back_key() {
    RoomScene* scene = g_pRoomScene;
    // The one path that reports the key as not handled: there is no lobby scene to act on.
    if (!scene) return false;
    // The shop, ranking, market and exchange pages come first once they are part of the lobby.
    if (PaymentLayer* bills = scene->payment_layer(); dropped_in(bills)) {
        bills->OnClickReturn(nullptr);
        return true;
    }
    RoomLayer* layer = scene->room_layer();
    // Without a room layer both the keypad and the game list count as closed, and the press goes
    // on to the quit question.
    if (KeyboardLayer* keypad = layer ? layer->keyboard_layer() : nullptr; keypad && keypad->is_open()) {
        keypad->ShowLayer(false);
        return true;
    }
    if (NormalRoomLayer* games = layer ? layer->normal_room_layer() : nullptr; games && games->visible()) {
        games->OnClickButtonReturn(nullptr);
        return true;
    }
    // Only asks. The press counts as handled, and the program ends when the message box calls
    // on_btn_ok().
    class_tools::show_messagebox(kQuitQuestion, "提示", kOkAndCancel, this, &RoomController::on_btn_ok);
    return true;
}

void RoomController::on_btn_ok(int, void*) { engine::Director::instance().end(); }
