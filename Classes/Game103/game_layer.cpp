/*
 * Binds the table's layout to the running game. The first entry looks the widgets up by name into
 * arrays indexed by view seat and then adds the chat, gift, toast and marquee views; each entry
 * subscribes to the in-game bus and each exit unsubscribes. After that, control arrives by three
 * paths: a timer that pumps the room and the socket, bus events from other panels such as the
 * hands, and user callbacks that redraw heads and buttons. The room speaks in chairs, the arrays
 * in view seats, so a chair is converted before it is used as an index.
 */
#include "Game103/game_layer.h"

#include "Game103/cards/calculate_node.h"
#include "Game103/cards/hand_node.h"
#include "Game103/chat/chat_layer2.h"
#include "Game103/chat/chat_node.h"
#include "Game103/game_controller.h"
#include "Game103/game_scene.h"
#include "Game103/rules/game_data.h"
#include "Game103/table_messages.h"
#include "Game103/widgets/chip_node.h"
#include "Game103/widgets/clock_node.h"
#include "Game103/widgets/get_gift_node.h"
#include "Game103/widgets/head_node.h"
#include "Game103/widgets/mission_node.h"
#include "Game103/widgets/result_numer_node.h"
#include "Game103/widgets/toolbar_layer.h"
#include "core/channel/face_manager.h"
#include "core/channel/web_socket.h"
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "table/game_animation_layer.h"
#include "table/scroll_text_game_node.h"
#include "ui/hidden_child.h"
#include "ui/toast_layer.h"

namespace Game103 {

// Left are the names the layout asks for, right the methods that answer. The chat button shares
// OnBtnExpressionClick with the bus event kBusOpenChat, so both open the chat the same way.
const ui::Handlers<GameLayer> GameLayer::kHandlers{
    {"OnBtnChatClick", &GameLayer::OnBtnExpressionClick},
    {"OnClickCapture", &GameLayer::OnClickCapture},
    {"onClickNiu", &GameLayer::OnClickNiu},
    {"onClickNoNiu", &GameLayer::OnClickNoNiu},
    {"OnClickHint", &GameLayer::OnClickHint},
    {"OnClickReady", &GameLayer::OnClickReady},
    {"OnClickChange", &GameLayer::OnClickChange},
    {"OnClickRob", &GameLayer::OnClickRob},
    {"OnClickNoRob", &GameLayer::OnClickNoRob},
    {"OnClickReward", &GameLayer::OnClickReward},
};

namespace {

constexpr float kPumpSeconds = 0.01f;
constexpr const char* kPumpKey = "GameLayer.pump";
constexpr int kOverTable = 1;
constexpr int kGiftZ = 3;
constexpr int kMarqueeZ = 2;
constexpr int kToastZ = 1002;
constexpr int kChatWindowZ = 1003;
constexpr float kOtherHandScale = 0.5f;

// Does no range check: a negative view would turn into a huge index, so callers test the view
// first or loop within the seats.
std::size_t at(int view) { return static_cast<std::size_t>(view); }

template <typename T>
T* add_view(engine::Node& host, engine::RefPtr<T> view, int z = 0) {
    // A view that could not be created is skipped and gives null. Otherwise the host's child list
    // holds the view, and the returned pointer is valid only as long as it stays there.
    if (!view) return nullptr;
    host.add_child(view.get(), z);
    return view.get();
}

void show(engine::Node* node, bool shown) {
    if (node) node->set_visible(shown);
}

} // namespace

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() = default;

bool GameLayer::init() {
    // Shared round data is emptied before the timer below can deliver room messages into it.
    GameData::getInstance()->Reset();
    schedule([this](float dt) { tick(dt); }, kPumpSeconds, kPumpKey);
    auto controller = GameController::create([] {
        // With a toolbar present the back key takes the path of its exit button. Without one,
        // kBusExit is posted, which NotificationCallBack turns into OnBtnExitClick.
        if (g_pGameScene && g_pGameScene->toolbar()) {
            g_pGameScene->toolbar()->OnBtnExitClick(nullptr);
        } else {
            post_game_view(kBusExit);
        }
    });
    // The local reference ends with this function; the child list keeps the component alive and
    // controller_ only points at it.
    controller_ = controller.get();
    add_child(controller.get());
    return true;
}

bool GameLayer::watching() const {
    // The base class getter is not const, hence the cast. With no own user yet the answer is
    // false.
    const tagUserData* self = const_cast<GameLayer*>(this)->get_self_user_data();
    return self != nullptr && self->user_status == kUserStatusLookOn;
}

int GameLayer::self_chair() const { return const_cast<GameLayer*>(this)->get_self_chair_id(); }

engine::Vec2 GameLayer::head_position(int view) const {
    // A view out of range or a head the layout lacks gives the zero point, not an error.
    const HeadNode* head = view >= 0 && view < GAME_PLAYER ? heads_[at(view)] : nullptr;
    return head ? head->position() : engine::Vec2{};
}

int GameLayer::seat_of_head(const HeadNode* head) const {
    for (int v = 0; v < GAME_PLAYER; ++v) {
        // The null test on head matters: a null argument would otherwise match the first seat
        // whose head is missing.
        if (head && heads_[at(v)] == head) return v;
    }
    return -1;
}

// ---- Entering and leaving the stage --------------------------------------------------------------------------

void GameLayer::on_enter() {
    Panel::on_enter();
    // Subscribing is repeated on each entry because on_exit cancels it; the widget lookup and the
    // added views are made once and survive leaving the stage.
    handleNotification();
    if (!entered_) {
        entered_ = true;
        find_widgets();
        // Must follow find_widgets: the bubbles take their positions from the heads, the gift
        // views theirs from no_rob_places_.
        create_views();
    }
    observe();
}

void GameLayer::find_widgets() {
    const engine::Size visible = engine::Director::instance().visible_size();
    image_bg_ = widget<engine::ImageView>("Image_bg");
    image_table_ = widget<engine::ImageView>("Image_table");
    for (engine::ImageView* back : {image_bg_, image_table_}) {
        if (back) back->set_content_size(visible);
    }
    image_wait_ = widget<engine::ImageView>("Image_wait");
    show(image_wait_, false);
    banker_ani_ = widget<engine::ImageView>("banker_ani");
    if (banker_ani_) {
        // The layout position is kept so that the picture can be put back after it has been moved.
        banker_home_ = banker_ani_->position();
        banker_ani_->set_visible(false);
    }
    start_panel_ = widget<engine::Widget>("StartPanel");
    button_ok_ = widget<engine::Button>("Button_OK");
    button_change_ = widget<engine::Button>("Button_changeroom");
    banker_panel_ = widget<engine::Widget>("BankerPanel");
    niu_panel_ = widget<engine::Widget>("NiuPanel");
    button_niu_ = widget<engine::Button>("Button_niu");
    button_noniu_ = widget<engine::Button>("Button_noniu");
    button_tishi_ = widget<engine::Button>("Button_tishi");
    show(banker_panel_, false);
    show(niu_panel_, false);
    // Comes after the three button lookups, since it works on the pointers they fill.
    SetNiuBtnEnable(false);
    button_reward_ = widget<engine::Button>("Button_reward");
    show(button_reward_, false);
    button_capture_ = widget<engine::Button>("ButtonCapture");
    status_bar_ = table::StatusBar(widget<engine::Text>("TextTime"),
                                   widget<engine::ImageView>("ImageTimeBack"),
                                   widget<engine::ImageView>("ImageDL"),
                                   widget<engine::Text>("TextDelay"));
    for (engine::Node* node : std::initializer_list<engine::Node*>{widget<engine::Text>("TextTime"),
                                                                   widget<engine::ImageView>("ImageTimeBack"),
                                                                   widget<engine::ImageView>("ImageDL"),
                                                                   widget<engine::Text>("TextDelay"),
                                                                   button_capture_}) {
        if (node) node->set_local_z(kOverTable);
    }

    // Widgets are named by view seat, from 0. One that the layout lacks leaves a null in its slot,
    // which the later code tests for.
    for (int v = 0; v < GAME_PLAYER; ++v) {
        const std::size_t i = at(v);
        heads_[i] = widget<HeadNode>("HeadNode_%d", v);
        if (heads_[i]) {
            heads_[i]->SetViewChiar(static_cast<std::uint8_t>(v));
            heads_[i]->set_host(this);
            heads_[i]->set_visible(false);
        }
        ready_marks_[i] = widget<engine::ImageView>("Ready_%d", v);
        show(ready_marks_[i], false);
        no_rob_marks_[i] = widget<engine::ImageView>("NoRob_%d", v);
        if (no_rob_marks_[i]) {
            // Read while the mark still stands where the layout put it; create_views places the
            // seat's gift view on the same spot.
            no_rob_places_[i] = no_rob_marks_[i]->position();
            no_rob_marks_[i]->set_visible(false);
        }
        chips_[i] = widget<ChipNode>("ChipNode_%d", v);
        show(chips_[i], false);
        results_[i] = widget<ResultNumerNode>("ResultNum_%d", v);
        if (results_[i]) {
            results_[i]->set_visible(false);
            // The home position has to be saved before the next line moves the panel, or the drop
            // would become part of it. With a home y of 300, the panel waits at 300 - kResultDrop.
            result_places_[i] = results_[i]->position();
            results_[i]->set_position(result_places_[i].x, result_places_[i].y - kResultDrop);
        }
        hands_[i] = widget<HandNode>("HandCard_%d", v);
        if (hands_[i]) {
            hands_[i]->setSelfViewId(v);
            hands_[i]->Clear(); // nothing is dealt before a round
            // The other seats' cards are drawn small: only the own five are played.
            if (v != SELFVIEWSEAT) hands_[i]->set_scale(kOtherHandScale);
        }
        clocks_[i] = widget<ClockNode>("Clock_%d", v);
        show(clocks_[i], false);
    }
    // The centre clock lives in the same array as the seats' clocks, so ShowClockView and
    // RemoveClockView serve both.
    clocks_[kCentreClock] = widget<ClockNode>("Clock");
    show(clocks_[kCentreClock], false);
    calculate_ = widget<CalculateNode>("Calculate");
    // A reconnect rebuilds the round without a reset: the calculator starts empty.
    RemoveActionPanel();
}

void GameLayer::create_views() {
    const engine::Size visible = engine::Director::instance().visible_size();
    for (int v = 0; v < GAME_PLAYER; ++v) {
        const std::size_t i = at(v);
        chat_nodes_[i] = ui::add_hidden(*this, ChatNode::CreateChatNode(), kOverTable);
        if (chat_nodes_[i]) chat_nodes_[i]->set_position(head_position(v));
        gift_nodes_[i] = ui::add_hidden(*this, GetGiftNode::CreateSelf(), kGiftZ);
        if (gift_nodes_[i]) gift_nodes_[i]->set_position(no_rob_places_[i]);
    }
    toast_layer_ = ui::add_hidden(*this, ToastLayer::CreateSelf(), kToastZ);
    chat_layer_ = ui::add_hidden(*this, ChatLayer2::CreateSelf(), kChatWindowZ);
    ScrollTextGameNode::RegSelf();
    marquee_ = ui::add_hidden(*this, ScrollTextGameNode::CreateNode(), kMarqueeZ);
    if (marquee_) {
        // With its anchor in the middle the marquee rests just above the screen: for a visible
        // height of 720 and a marquee 40 high, y is 740 and it spans 720 to 760.
        marquee_->set_position(visible.width / 2, visible.height + marquee_->content_size().height / 2);
    }
    broadcast_ = ui::PanelRegistry::instance().add_hidden_to(*this, ui::kBroadcastPanel, kMarqueeZ);
    prop_layer_ = add_view(*this, GameAnimationLayer::CreateSelf(), kOverTable);

    // The mission panel is embedded in the layout; it is set up once the layout's nodes have all entered.
    engine::Director::instance().post_to<GameLayer>(this, [](GameLayer* layer) {
        // Assigned only when the posted call runs, after create_views has returned, so code on the
        // entry path can't rely on this pointer yet.
        layer->mission_node_ = layer->widget<MissionNode>("GameMissionNode");
        if (MissionNode* mission = layer->mission_node_) {
            mission->set_local_z(kOverTable);
            mission->set_visible(false);
            // The place given in the layout counts as the panel's hidden position, so it must be
            // read before anything moves the panel.
            mission->set_hidden_position(mission->position());
        }
    });
}

void GameLayer::on_enter_transition_did_finish() {
    Panel::on_enter_transition_did_finish();
    // Registered here and not in on_enter, so the widgets and added views already exist when the
    // room starts calling back.
    g_the_game_room.set_game_frame_callback(this);
    engine::Director::instance().audio().stop_music();
}

void GameLayer::on_exit() {
    // Undoes handleNotification, while the next line drops the observers held by the director's
    // notification centre. Both happen before the base class leaves the stage.
    removeNotification();
    engine::Director::instance().notifications().remove_all_observers(this);
    Panel::on_exit();
}

void GameLayer::tick(float dt) {
    // Runs on the timer set in init, which asks for a call every 0.01 seconds. Room callbacks made
    // from here arrive in the middle of this function.
    g_the_game_room.update();
    g_the_web_socket.update(dt);
    g_the_face_manager.update(dt);
    status_bar_.tick(dt);
}

void GameLayer::handleNotification() {
    stop_observing_game_view(this); // once, however often the layer enters
    observe_game_view(this, [this](NotificationObject* object) { NotificationCallBack(object); });
}

void GameLayer::removeNotification() { stop_observing_game_view(this); }

void GameLayer::NotificationCallBack(NotificationObject* object) {
    if (!object) return;
    // The bus carries a pointer-sized integer; the events handled here use it for small values
    // such as a card byte, a seat or an identifier.
    const int data = static_cast<int>(object->data);
    switch (object->type) {
        case kBusTrust:
            SendTrust(data);
            break;
        case kBusExit:
            OnBtnExitClick();
            break;
        case kBusOpenChat:
            OnBtnExpressionClick(nullptr);
            break;
        case kBusBet1:
        case kBusBet1 + 1:
        case kBusBet1 + 2:
        case kBusBet4:
            // The offset from the first bet event becomes a number counted from 1: kBusBet1 gives
            // bet(1), kBusBet1 + 2 gives bet(3).
            bet(object->type - kBusBet1 + 1);
            break;
        case kBusCardUp:
            onClickCardUp(static_cast<std::uint8_t>(data));
            break;
        case kBusCardDown:
            onClickCardDown(static_cast<std::uint8_t>(data));
            break;
        case kBusExpression:
            SendExpression(data);
            break;
        case kBusResortEnd:
            onResortCardEnd(data);
            break;
        case kBusDealEnd:
            onTakeCarsEnd();
            break;
        default: // 1003, 1011 and 1015 change nothing
            break;
    }
}

// ---- Seats and users ------------------------------------------------------------------------------------------

void GameLayer::UpdateUser() {
    // Redraws every seat from the room's current data instead of applying one change, so callers
    // needn't say who changed and repeated calls do no harm.
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        const int v = switch_to_view_id(chair);
        // A chair that maps to no seat on screen is skipped, which also protects the array
        // accesses below.
        if (v < 0 || v >= GAME_PLAYER) continue;
        HeadNode* head = heads_[at(v)];
        const tagUserData* user = get_user_data(chair);
        if (user) {
            if (head) {
                head->setUserData(user);
                head->ShowLookWait(user->user_status == kUserStatusLookOn);
                head->set_visible(true);
            }
            // The mark follows the status both ways: it goes out as soon as the user is anything
            // but ready.
            show(ready_marks_[at(v)], user->user_status == kUserStatusReady);
        } else {
            if (head) {
                head->Clear();
                head->set_visible(false);
            }
            show(ready_marks_[at(v)], false);
        }
    }
}

void GameLayer::on_game_user_enter(tagUserData* user, int chair, bool) {
    if (!user) return;
    const int v = switch_to_view_id(chair);
    engine::log("on_game_user_enter=>chair_id:%d,viewChair:%d,cGrender:%d,userstate:%d",
                chair,
                v,
                user->gender,
                user->user_status);
    // Only the own entry starts the countdown, and only outside play and watching. Reaching the
    // ready status stops it again in on_game_user_status.
    if (static_cast<int>(user->user_id) == room().get_self_user_id() && user->user_status != kUserStatusPlaying &&
        user->user_status != kUserStatusLookOn) {
        StartAutoLeaveTime(kAutoLeaveSeconds);
    }
    UpdateUser();
}

void GameLayer::on_game_user_left(tagUserData* user, int chair, bool) {
    // A watcher's departure leaves the seat's head and ready mark untouched.
    if (user && user->user_status == kUserStatusLookOn) return;
    const int v = switch_to_view_id(chair);
    if (v < 0 || v >= GAME_PLAYER) return;
    // Clears the one seat directly. UpdateUser would draw the user again if the room still listed
    // him at this chair.
    if (HeadNode* head = heads_[at(v)]) {
        head->Clear();
        head->set_visible(false);
    }
    show(ready_marks_[at(v)], false);
}

void GameLayer::on_game_user_status(tagUserData* user, int, bool) {
    // Being ready ends the auto-leave countdown that on_game_user_enter began on the centre clock.
    if (user && static_cast<int>(user->user_id) == room().get_self_user_id() && user->user_status == kUserStatusReady) {
        RemoveClockView(kCentreClock);
    }
    UpdateUser();
    UpdataButton();
}

void GameLayer::on_game_user_data(tagUserData* user, int, bool) {
    UpdateUser();
    // The heads are refreshed for any user, but only the own score is carried into the global gold
    // amount.
    if (user && static_cast<int>(user->user_id) == g_the_global_data.user_data.user_id) {
        g_the_global_data.set_self_gold(user->score);
    }
}

void GameLayer::UpdataButton() {
    const tagUserData* self = get_self_user_data();
    // Until the own user is known, the buttons stay as they are.
    if (!self) return;
    const bool may_ready = self->user_status <= kUserStatusSeated;
    show(start_panel_, may_ready);
    show(button_ok_, may_ready);
    const bool running = get_game_status() > kGameStatusFree;
    // The order counts, since the last call wins: the round's state decides the panel here,
    // whatever the user's status gave above. The OK button keeps the result of the status test.
    show(start_panel_, !running);
    show(button_change_, !running);
    const bool look_on = self->user_status == kUserStatusLookOn;
    // A watcher gets the panel and the change button back even while a round runs, so this must
    // come after the test for a running round.
    if (look_on) {
        show(start_panel_, true);
        show(button_change_, true);
    }
    show(image_wait_, look_on);
}

// ---- Clocks ---------------------------------------------------------------------------------------------------

void GameLayer::ShowClockView(int view, int seconds, int event) {
    // The upper bound is inclusive because kCentreClock is itself a valid slot.
    if (view < 0 || view > kCentreClock) return;
    ClockNode* clock = clocks_[at(view)];
    if (!clock) return;
    clock->set_visible(true);
    // The event is set before the countdown starts, so the clock already knows what its end means.
    clock->SetColockEvent(event);
    clock->StartClockDown(seconds, 3);
}

void GameLayer::RemoveClockView(int view) {
    if (view < 0 || view > kCentreClock) return;
    ClockNode* clock = clocks_[at(view)];
    if (!clock) return;
    // The pending event is taken away first, so that stopping the clock can't set off what it was
    // counting towards, such as leaving the table.
    clock->SetColockEvent(kClockNoAction);
    clock->set_visible(false);
    clock->RemoveClockDown();
}

void GameLayer::StartAutoLeaveTime(int seconds) { ShowClockView(kCentreClock, seconds, kClockLeave); }

// ---- Messages -------------------------------------------------------------------------------------------------

void GameLayer::send_game(int sub, const wire_payload& payload) {
    // The payload is constant, so a local copy supplies the buffer; it lives only until this
    // function returns.
    wire_payload copy = payload;
    send_data(sub, copy.data(), copy.size());
}

void GameLayer::ShowToast(const std::string& text, int seconds) {
    // Without a toast layer the message is dropped silently.
    if (toast_layer_) toast_layer_->ShowMsg(text, seconds, engine::Color3B::white());
}

void GameLayer::play_effect(const std::string& path) { ui::play_effect(path.c_str()); }

} // namespace Game103
