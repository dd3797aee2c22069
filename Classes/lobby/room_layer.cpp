/*
 * Drives the lobby's main layer. A scheduled pump updates the game room, game aux, web socket and
 * face singletons; the entry looks up the widgets and fills them from the global data, and
 * notifications keep them current until the exit transition starts. The entry decides which
 * buttons are unavailable and keeps them in hidden_entries_, which show_entry() consults before it
 * shows a node. Button handlers pass on to pages of the room scene or to child panels that the
 * entry added hidden, and the plaza tabs choose the room list through OnEventPlaza().
 */
#include "lobby/room_layer.h"

#include <algorithm>

#include "core/channel/face_manager.h"
#include "core/channel/web_socket.h"
#include "core/clients/game_aux.h"
#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "core/tools/class_tools.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "lobby/more/game_list_layer.h"
#include "lobby/more/game_rule_layer.h"
#include "lobby/more/help_layer.h"
#include "lobby/more/his_layer.h"
#include "lobby/more/more_layer.h"
#include "lobby/notices/notice_layer.h"
#include "lobby/private_tables/keyboard_layer.h"
#include "lobby/private_tables/rule207_layer.h"
#include "lobby/review_mode.h"
#include "lobby/room_controller.h"
#include "lobby/room_scene.h"
#include "lobby/rooms/normal_room_layer.h"
#include "lobby/rooms/room_lookup.h"
#include "lobby/scroll_text_node.h"
#include "ui/cached_layout.h"
#include "ui/hidden_child.h"
#include "ui/marquee_lines.h"
#include "ui/panel_registry.h"
#include "ui/scene_router.h"
#include "ui/stock_face.h"

using lobby::lobby_entry;

namespace {
constexpr float kPumpSeconds = 0.01f;
/// Opens the lobby marquee on the first entry after a logon.
constexpr const char* kHealthAdvisory =
    "《健康游戏忠告》抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";
constexpr const char* kPumpKey = "pump";
// Space that close_gaps() leaves between the bills and gold tiles, or between the join card and
// the tiles, when it centres them.
constexpr float kTileGap = 48;
} // namespace

// A key may differ from its method's name, and two keys may share a method: OnClickShop and
// OnClickAddGold both reach OnClickButtonShop(), and so its review test.
const ui::Handlers<RoomLayer> RoomLayer::kHandlers{
    {"OnClickHelp", &RoomLayer::OnClickButtonHelp},       {"OnClickSet", &RoomLayer::OnClickButtonSet},
    {"OnClickReturn", &RoomLayer::OnClickButtonReturn},   {"OnClickBank", &RoomLayer::OnClickButtonBank},
    {"OnClickShop", &RoomLayer::OnClickButtonShop},       {"OnClickAddGold", &RoomLayer::OnClickButtonShop},
    {"OnClickRank", &RoomLayer::OnClickButtonRank},       {"OnClickMission", &RoomLayer::OnClickButtonMission},
    {"OnClickMore", &RoomLayer::OnClickButtonMore},       {"OnClickTM", &RoomLayer::OnClickTM},
    {"OnClickFriend", &RoomLayer::OnClickButtonFriend},   {"OnClickSell", &RoomLayer::OnClickButtonSell},
    {"OnClickHeadSet", &RoomLayer::OnClickButtonHead},    {"OnClickNotice", &RoomLayer::OnClickButtonNotice},
    {"OnClickDaylist", &RoomLayer::OnClickButtonDaylist}, {"OnClickService", &RoomLayer::OnClickService},
    {"OnClickActive", &RoomLayer::OnClickActive},         {"OnClickFCreate", &RoomLayer::OnClickFCreate},
    {"OnClickFJoin", &RoomLayer::OnClickFJoin},           {"OnClickFBill", &RoomLayer::OnClickFBill},
    {"OnClickFGold", &RoomLayer::OnClickFGold},           {"OnClickScrollText", &RoomLayer::OnClickScrollText},
    {"OnEventPlaza", &RoomLayer::OnEventPlaza},
};

engine::RefPtr<RoomLayer> RoomLayer::CreateSelf() { return ui::panel_from_cache<RoomLayer>(kLayout); }

RoomLayer::~RoomLayer() = default;

bool RoomLayer::init() {
    schedule([this](float dt) { on_update(dt); }, kPumpSeconds, kPumpKey);
    ScrollTextNode::RegSelf();
    // Made once and held by reference, so the controller survives its removal from the tree on
    // exit and the next entry can attach the same object.
    controller_ = RoomController::create();
    return true;
}

void RoomLayer::on_update(float dt) {
    g_the_game_room.update();
    g_the_game_aux.update();
    g_the_web_socket.update(dt);
    g_the_face_manager.update(dt);
}

// The code that uses these pointers allows for null, so a layout may lack a widget; new uses need
// the same test.
void RoomLayer::find_widgets() {
    top_back_ = widget<engine::Node>("Image_TopBack");
    marquee_ = widget<ScrollTextNode>("BroadcastNode");
    panel_user_ = widget<engine::Node>("PanelUser");
    function_bar_ = widget<engine::Node>("Image_background_function");
    tab_gold_ = widget<engine::CheckBox>("CheckBoxGold");
    tab_diamond_ = widget<engine::CheckBox>("CheckBoxDiamond");
    tab_match_ = widget<engine::CheckBox>("CheckBoxMatch");
    button_active_ = widget<engine::Node>("Button_Active");
    button_fcreate_ = widget<engine::Node>("ButtonFCreate");
    button_fjoin_ = widget<engine::Node>("ButtonFJoin");
    button_fbill_ = widget<engine::Node>("ButtonFBill");
    button_fgold_ = widget<engine::Node>("ButtonFGold");
    image_fjoin_logo_ = widget<engine::ImageView>("ImageFJoinLogo");
    text_nick_ = widget<engine::Text>("TextNick");
    image_gold_logo_ = widget<engine::Node>("ImageGoldLogo");
    image_diamond_logo_ = widget<engine::Node>("ImageDiamondLogo");
    text_gold_ = widget<engine::Text>("TextGold");
    text_diamond_ = widget<engine::Text>("TextDiamond");
    button_head_set_ = widget<engine::Node>("ButtonHeadSet");
    button_add_gold_ = widget<engine::Widget>("OnClickAddGold");
    scroll_rooms_ = widget<engine::ScrollView>("ScrollViewRoom");
    // Taken before ShowRooms() runs, so it is the list's width at the start of the entry.
    if (scroll_rooms_) room_list_width_ = scroll_rooms_->content_size().width;
    button_bank_ = widget<engine::Node>("ButtonBank");
    button_shop_ = widget<engine::Node>("ButtonShop");
    button_mission_ = widget<engine::Node>("ButtonMission");
    button_more_ = widget<engine::Node>("ButtonMore");
    button_friend_ = widget<engine::Node>("ButtonFriend");
    button_daylist_ = widget<engine::Widget>("OnClickDaylist");
    image_more_hint_ = widget<engine::Node>("ImageMoreHint");
    image_red_flag_af_ = widget<engine::Node>("Image_RedFlag_AF");
    image_day_hint_ = widget<engine::Node>("ImageDayHint");
    image_notice_hint_ = widget<engine::Node>("ImageNoticeHint");
    image_black_ = widget<engine::Node>("Image_black");
    image_more_pop_ = widget<engine::Node>("Image_background_more");
    button_rank_ = widget<engine::Node>("ButtonRank");
    button_sell_ = widget<engine::Node>("ButtonSell");
    image_head_ = widget<engine::ImageView>("ImageHead");
    button_service_ = widget<engine::Widget>("OnClickService");
    button_set_ = widget<engine::Widget>("OnClickSet");
}

void RoomLayer::on_enter() {
    Panel::on_enter();
    top_back_ = widget<engine::Node>("Image_TopBack");
    if (top_back_) top_back_home_ = top_back_->position();
    marquee_ = widget<ScrollTextNode>("BroadcastNode");
    if (marquee_ && g_the_global_data.start_tick != 0) marquee_->AddText(kHealthAdvisory, ui::kMarqueeWhite);

    find_widgets();
    // These start hidden whatever the layout says. The shade and the pop-up, for instance, wait
    // for OnClickButtonMore().
    for (engine::Node* n : {button_fcreate_,
                            button_fjoin_,
                            button_fbill_,
                            button_fgold_,
                            image_more_hint_,
                            image_red_flag_af_,
                            image_day_hint_,
                            image_notice_hint_,
                            image_black_,
                            image_more_pop_})
        if (n) n->set_visible(false);
    hide_unavailable_entries();
    if (image_more_hint_) image_more_hint_->set_visible(g_the_global_data.update_available != 0);

    // The preset head goes in first, so an empty path or a missing file still leaves a picture; a
    // face file found on disk then replaces it.
    OnFaceChange(nullptr);
    const std::string& face_path = g_the_global_data.user_data.face_path;
    if (image_head_ && !face_path.empty() && class_tools::file_exist(face_path)) image_head_->load_texture(face_path);

    observe();
    engine::log("room nick=%s", g_the_global_data.user_data.nickname.c_str());
    if (text_nick_) text_nick_->set_text(g_the_global_data.user_data.nickname);
    SetGold(g_the_global_data.get_self_gold());
    SetDiamond(g_the_global_data.get_self_diamond());

    // Called directly, without the button sound and the set_room_default() call that
    // OnEventPlaza() would add.
    ShowRooms(kShowGameIcons, true);

    ui::add_hidden_once(*this, normal_room_layer_, [] { return NormalRoomLayer::CreateSelf(); });
    ui::add_hidden_once(*this, more_layer_, [] { return MoreLayer::CreateSelf(); });
    post_more_page(&RoomLayer::game_list_layer_);
    post_more_page(&RoomLayer::game_rule_layer_);
    post_more_page(&RoomLayer::his_layer_);
    post_more_page(&RoomLayer::help_layer_);
    if (!update_) {
        // Rarely used, so made on the next turn of the engine thread instead of during the entry.
        engine::Director::instance().post_to<RoomLayer>(this, [](RoomLayer* layer) {
            // Tested again when the task runs: two entries before that would queue two tasks, and
            // the second must not add another panel.
            if (!layer->update_) layer->update_ = ui::PanelRegistry::instance().add_hidden_to(*layer, ui::kUpdatePanel);
        });
    }
    ui::add_hidden_once(*this, rule207_layer_, [] { return Rule207Layer::CreateSelf(); });
    ui::add_hidden_once(*this, keyboard_layer_, [] { return KeyboardLayer::CreateSelf(); });
    if (!broadcast_) broadcast_ = ui::PanelRegistry::instance().add_hidden_to(*this, ui::kBroadcastPanel);
    // The controller takes the back key only while it is in the tree, so the entry attaches it and
    // the exit detaches it.
    if (controller_ && !controller_->parent()) add_child(controller_.get());
}

// A name added here also belongs in the list of on_exit_transition_did_start(); otherwise its
// callback, which holds `this`, would stay registered after the layer has left.
void RoomLayer::observe() {
    auto& center = engine::Director::instance().notifications();
    center.add_observer(this, kMsgUpdateSelfFace, [this](void*) { OnFaceChange(nullptr); });
    center.add_observer(this, kMsgUpdateFaceUrl, [this](void* object) {
        // The payload is untyped: a poster of this message has to send a class_face_file or null,
        // and null is ignored.
        if (auto* file = static_cast<class_face_file*>(object)) OnFaceUrl(file->file_name);
    });
    center.add_observer(this, kMsgUpdateFriendRedFlag, [this](void*) { OnFriendRedFlag(nullptr); });
    center.add_observer(this, kMsgUpdateFriendSee, [this](void* object) { OnFriendLook(object); });
    center.add_observer(this, kMsgOpenRoom, [this](void* object) { OnFriendOpenRoom(object); });
    center.add_observer(this, kMsgDialog, [this](void* object) { OnDialogNotify(object); });
    center.add_observer(this, kMsgClickInviteConv, [this](void* object) { OnClickInviteConvNodeNotify(object); });
    center.add_observer(this, kMsgUpdateSelfGold, [this](void*) { OnGoldChange(nullptr); });
    center.add_observer(this, kMsgUpdateSelfDiamond, [this](void*) { OnDiamondChange(nullptr); });
    center.add_observer(this, kMsgUpdateSelfPosition, [this](void*) { OnPositionChange(nullptr); });
    center.add_observer(this, kMsgKeyboardFinish, [this](void* object) { OnFriendJoinRoom(object); });
    center.add_observer(this, kMsgUpdateNewBroadcast, [this](void* object) { OnBroadcastNotify(object); });
}

// Unregisters when the transition starts, not when it ends, so notifications that arrive during it
// no longer reach this layer.
void RoomLayer::on_exit_transition_did_start() {
    auto& center = engine::Director::instance().notifications();
    for (const char* name : {kMsgUpdateSelfFace,
                             kMsgUpdateFaceUrl,
                             kMsgUpdateFriendRedFlag,
                             kMsgUpdateFriendSee,
                             kMsgOpenRoom,
                             kMsgDialog,
                             kMsgClickInviteConv,
                             kMsgUpdateSelfGold,
                             kMsgUpdateSelfDiamond,
                             kMsgUpdateSelfPosition,
                             kMsgKeyboardFinish,
                             kMsgUpdateNewBroadcast})
        center.remove_observer(this, name);
    if (controller_) controller_->remove_from_parent();
    Panel::on_exit_transition_did_start();
}

void RoomLayer::hide_unavailable_entries() {
    // Works one way: false leaves the node as it is and does not show it. A hidden node is also
    // recorded, so that show_entry() keeps it hidden when later code asks for it.
    auto hide = [this](engine::Node* node, bool hidden) {
        if (!node || !hidden) return;
        node->set_visible(false);
        hidden_entries_.insert(node);
    };
    using lobby::entry_available;
    const bool review = lobby::review_mode();
    // Review mode takes the shop away only in area 1. With business version 3 under app version 4,
    // the rank button goes in every area, but in area 2 the shop stays if its entry is available.
    const bool review_hides_shop = review && class_global_data::get_area_id() == 1;
    hide(button_head_set_, review || !entry_available(lobby_entry::profile));
    // The rank and sell buttons depend on the `more` entry, so switching that entry off removes
    // three buttons.
    hide(button_rank_, review || !entry_available(lobby_entry::more));
    hide(button_sell_, review || !entry_available(lobby_entry::more));
    hide(button_mission_, review || !entry_available(lobby_entry::mission));
    hide(button_more_, review || !entry_available(lobby_entry::more));
    hide(button_friend_, review || !entry_available(lobby_entry::friends));
    hide(button_active_, review || !entry_available(lobby_entry::active));
    hide(button_shop_, review_hides_shop || !entry_available(lobby_entry::shop));
    hide(button_add_gold_, review_hides_shop || !entry_available(lobby_entry::shop));
    // From here on review mode has no say; only the availability of the entry counts.
    hide(button_bank_, !entry_available(lobby_entry::bank));
    hide(button_daylist_, !entry_available(lobby_entry::daylist));
    hide(button_service_, !entry_available(lobby_entry::service));
    hide(button_fcreate_, !entry_available(lobby_entry::create_table));
    hide(button_fjoin_, !entry_available(lobby_entry::join_table));
    hide(button_set_, !entry_available(lobby_entry::settings));
    // Both calls read which nodes are visible, and close_gaps() reads hidden_entries_ too, so they
    // have to follow the last hide().
    fit_function_bar();
    close_gaps();
}

void RoomLayer::close_gaps() {
    // The round buttons of the top bar keep their places from the right edge, without a hole for a hidden one.
    if (engine::Node* group = button_set_ ? button_set_->parent() : nullptr) {
        std::vector<engine::Node*> buttons;
        std::vector<float> slots;
        for (const auto& child : group->children()) {
            if (!dynamic_cast<engine::Button*>(child.get())) continue;
            // The place of a hidden button is collected too, which is what lets a visible one move
            // into it. Children that are not buttons are neither counted nor moved.
            slots.push_back(child->position().x);
            if (child->visible()) buttons.push_back(child.get());
        }
        std::sort(slots.rbegin(), slots.rend());
        std::sort(buttons.begin(), buttons.end(), [](engine::Node* a, engine::Node* b) {
            return a->position().x > b->position().x;
        });
        // Both lists run from right to left, and there are never more buttons than places. With
        // buttons at 500, 400, 300 and 200 and the one at 400 hidden, those at 500, 300 and 200
        // move to 500, 400 and 300, and the free place ends up on the left.
        for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->set_position_x(slots[i]);
    }
    // Without the create and join cards, the bills and gold tiles stand side by side in the middle.
    if (hidden_entries_.count(button_fcreate_) && hidden_entries_.count(button_fjoin_) && button_fbill_ &&
        button_fgold_ && scroll_rooms_) {
        const float centre = content_size().width / 2;
        // Positions are taken as tile centres. In a layer 1280 wide with tiles 200 wide, half_step
        // is (200 + 48) / 2 = 124, so the centres are 516 and 764 and the gap between the edges,
        // 616 to 664, is 48.
        const float half_step = (button_fbill_->content_size().width + kTileGap) / 2;
        button_fbill_->set_position(centre - half_step, scroll_rooms_->position().y);
        button_fgold_->set_position(centre + half_step, scroll_rooms_->position().y);
    } else if (hidden_entries_.count(button_fcreate_) && button_fjoin_ && !hidden_entries_.count(button_fjoin_) &&
               button_fbill_ && button_fgold_) {
        // Without the create card, the join card and the column of tiles stand together in the middle.
        const float join_width = button_fjoin_->content_size().width;
        const float tile_width = button_fbill_->content_size().width;
        // The card, the gap and one tile width are centred as a block. With a layer of 1280, a
        // card of 300 and tiles of 200, the block is 548 wide and left is 366; the card's centre
        // is then 516 and that of both tiles 814. The tiles share this x and keep their own
        // heights, so they remain a column.
        const float left = (content_size().width - (join_width + kTileGap + tile_width)) / 2;
        button_fjoin_->set_position_x(left + join_width / 2);
        button_fbill_->set_position_x(left + join_width + kTileGap + tile_width / 2);
        button_fgold_->set_position_x(left + join_width + kTileGap + tile_width / 2);
    }
}

// For nodes that may be unavailable: one recorded in hidden_entries_ stays hidden even when `show`
// is true. Calling set_visible(true) on such a node directly would bypass that decision.
void RoomLayer::show_entry(engine::Node* node, bool show) {
    if (!node) return;
    node->set_visible(show && !hidden_entries_.count(node));
}

void RoomLayer::fit_function_bar() {
    if (!function_bar_) return;
    bool any = false;
    // Only direct children that are visible widgets count; a plain node does not keep the bar on
    // screen.
    for (const auto& child : function_bar_->children())
        if (child->visible() && dynamic_cast<engine::Widget*>(child.get())) any = true;
    // A bar with no button left would be an empty plate.
    function_bar_->set_visible(any);
}

// Top bar

void RoomLayer::SetGold(long long gold) {
    if (text_gold_) text_gold_->set_text(class_tools::convert_gold_tostring2(gold));
}

void RoomLayer::SetDiamond(int diamonds) {
    if (text_diamond_) text_diamond_->set_text(std::to_string(diamonds));
}

void RoomLayer::SetNoticeHint(bool lit) {
    if (image_notice_hint_) image_notice_hint_->set_visible(lit);
}

void RoomLayer::OnGoldChange(Ref*) { SetGold(g_the_global_data.get_self_gold()); }
void RoomLayer::OnDiamondChange(Ref*) { SetDiamond(g_the_global_data.get_self_diamond()); }

// Replaces whatever picture the head shows, a downloaded one included. For the fallback, gender 0
// means the woman's head and any other value the man's.
void RoomLayer::OnFaceChange(Ref*) {
    if (!image_head_) return;
    // A preset number the app has no picture for shows the plain head of the gender, not an empty frame.
    image_head_->load_texture(ui::stock_face_or(
        g_the_global_data.get_self_face(),
        g_the_global_data.user_data.gender != 0 ? "res/scene_room/man.png" : "res/scene_room/woman.png",
        "RoomLayer"));
}

void RoomLayer::OnFaceUrl(const std::string& file_name) {
    // The number that starts the file name is the owner's user id: for user 1234, "1234.png" is
    // used and "5678.png" is ignored.
    if (lobby::leading_number(file_name) != g_the_global_data.user_data.user_id) return;
    // The three parts are joined as they stand, so face_folder has to bring its own separators.
    const std::string path =
        engine::Director::instance().files().writable_path() + g_the_global_data.face_folder + file_name;
    // Kept in the user data so that the next on_enter() finds the file.
    g_the_global_data.user_data.face_path = path;
    if (image_head_) image_head_->load_texture(path);
}

void RoomLayer::OnPositionChange(Ref*) {
    const int position = g_the_global_data.get_self_position();
    struct_room_data room = lobby::room_of_position(g_the_global_data.rooms, position);
    // OnClickFJoin() later reads this room to choose between returning to a table and asking for a
    // number.
    g_the_game_room.set_room_data(room);
    if (room.room_type == kRoomTypeFriend) {
        // The switch works like a tap on the tab, sound included; it is left out when plaza_mode
        // is already 2.
        if (g_the_global_data.plaza_mode != 2) OnEventPlaza(tab_diamond_, 0);
        // The logo follows what the join button will do: return to the running game here, join a
        // table by number otherwise.
        if (image_fjoin_logo_) image_fjoin_logo_->load_texture("res/scene_room/logo_return_game.png");
    } else if (image_fjoin_logo_) {
        image_fjoin_logo_->load_texture("res/scene_room/logo_join_game.png");
    }
}

void RoomLayer::OnFriendRedFlag(Ref*) {
    if (image_red_flag_af_) show_entry(image_red_flag_af_, g_the_global_data.friend_red_flags != 0);
}

void RoomLayer::OnBroadcastNotify(void* payload) {
    auto* notify = static_cast<NotifyData*>(payload);
    // A null payload, empty data or a missing marquee drops the broadcast. Data that is present
    // must be a struct_broadcast_data, since the cast below cannot check it.
    if (!notify || !notify->data || !marquee_) return;
    ui::struct_marquee_line line = ui::broadcast_line(*static_cast<struct_broadcast_data*>(notify->data));
    marquee_->AddText(line.text, line.colour);
}

// Makes the three boxes a radio group, shows the rooms of the chosen tab and stores a default: 1
// for gold and match, 2 for diamond, 0 for another sender.
void RoomLayer::OnEventPlaza(Ref* tab, int) {
    for (engine::CheckBox* box : {tab_gold_, tab_diamond_, tab_match_})
        if (box) box->set_selected(false);
    if (auto* box = dynamic_cast<engine::CheckBox*>(tab)) box->set_selected(true);
    ui::play_effect(ui::kSoundButton);
    // The test for null matters when the layout lacks a tab: a null sender would otherwise equal
    // the null member and open that plaza.
    if (tab && tab == tab_gold_) {
        ShowRooms(kShowGameIcons, true);
        g_the_global_data.set_room_default(1);
    } else if (tab && tab == tab_diamond_) {
        ShowRooms(kShowDiamondPlaza, false);
        g_the_global_data.set_room_default(2);
    } else if (tab && tab == tab_match_) {
        ShowRooms(kShowMatchPlaza, false);
        g_the_global_data.set_room_default(1);
    } else {
        // The room list stays as it was; only the boxes and the stored default have changed.
        g_the_global_data.set_room_default(0);
    }
}

// Buttons

void RoomLayer::OnClickButtonHelp(Ref*) {
    engine::log("OnClickButtonHelp");
    ui::play_effect(ui::kSoundButton);
}

void RoomLayer::OnClickButtonSet(Ref*) {
    engine::log("OnClickButtonSet");
    if (g_pRoomScene) g_pRoomScene->settings().open(ui::kPanelOpen);
    ui::play_effect(ui::kSoundButton);
}

void RoomLayer::OnClickButtonReturn(Ref*) {
    engine::log("OnClickButtonReturn");
    ui::play_effect(ui::kSoundButton);
    ui::open_logon_scene();
}

void RoomLayer::OnClickButtonShop(Ref*) {
    // The same condition hides the shop buttons on entry; here it also stops a call that comes
    // another way, before the log, the page and the sound.
    if (lobby::review_mode() && class_global_data::get_area_id() == 1) return;
    engine::log("OnClickButtonShop");
    if (g_pRoomScene) g_pRoomScene->SwitchLayer(ui::kPageShop, true);
    ui::play_effect(ui::kSoundButton);
}

void RoomLayer::OnClickButtonBank(Ref*) {
    engine::log("OnClickButtonBank");
    ui::play_effect(ui::kSoundButton);
}

void RoomLayer::OnClickButtonRank(Ref*) {
    engine::log("OnClickButtonRank");
    if (g_pRoomScene) g_pRoomScene->SwitchLayer(ui::kPageRank, true);
    ui::play_effect(ui::kSoundButton);
}

void RoomLayer::OnClickButtonMission(Ref*) {
    engine::log("OnClickButtonMission");
    if (g_pRoomScene) g_pRoomScene->SwitchLayer(ui::kPageExchange, true);
    ui::play_effect(ui::kSoundButton);
}

void RoomLayer::OnClickButtonMore(Ref*) {
    engine::log("OnClickButtonMore");
    if (image_black_) image_black_->set_visible(true);
    if (image_more_pop_) image_more_pop_->set_visible(true);
    ui::play_effect(ui::kSoundButton);
}

// Reverses OnClickButtonMore(): the shade and the pop-up go together, so neither is left on screen
// alone.
void RoomLayer::OnClickTM(Ref*) {
    if (image_black_) image_black_->set_visible(false);
    if (image_more_pop_) image_more_pop_->set_visible(false);
}

void RoomLayer::OnClickButtonFriend(Ref*) {
    engine::log("OnClickButtonFriend");
    ui::play_effect(ui::kSoundButton);
}

void RoomLayer::OnClickButtonSell(Ref*) {
    engine::log("OnClickButtonSell");
    if (g_pRoomScene) g_pRoomScene->SwitchLayer(ui::kPageMarket, true);
    ui::play_effect(ui::kSoundButton);
}

void RoomLayer::OnClickButtonHead(Ref*) {
    engine::log("OnClickButtonHead");
    if (g_pRoomScene) g_pRoomScene->SwitchLayer(ui::kPageProfile, true);
    ui::play_effect(ui::kSoundButton);
    // Stands outside the scene test, so the flag is cleared even when no profile page could be
    // opened.
    g_the_global_data.set_red_flag(0);
}

void RoomLayer::OnClickButtonNotice(Ref*) {
    engine::log("OnClickButtonNotice");
    if (g_pRoomScene && g_pRoomScene->notice_layer()) g_pRoomScene->notice_layer()->ShowLayer(true);
    ui::play_effect(ui::kSoundButton);
}

void RoomLayer::OnClickButtonDaylist(Ref*) {
    engine::log("OnClickButtonDaylist");
    ui::play_effect(ui::kSoundButton);
}

void RoomLayer::OnClickService(Ref*) {
    engine::log("OnClickService");
    // Opens the panel in more_layer_, whereas OnClickButtonMore() shows the pop-up of this layer's
    // own layout.
    if (more_layer_) more_layer_->ShowLayer(true);
    ui::play_effect(ui::kSoundButton);
}

// The pointer to member names the slot to fill and, through its type, the class whose CreateSelf()
// is called, so the four pages share this body.
template <typename Page>
void RoomLayer::post_more_page(Page* RoomLayer::*slot) {
    // A filled slot, as on a later entry, queues nothing. Until the task has run the slot can
    // still be null, so code that uses the page has to test it.
    if (this->*slot) return;
    // Rarely used, so made on the next turn of the engine thread instead of during the entry.
    engine::Director::instance().post_to<RoomLayer>(this, [slot](RoomLayer* layer) {
        ui::add_hidden_once(*layer, layer->*slot, [] { return Page::CreateSelf(); });
    });
}

void RoomLayer::OnClickActive(Ref*) {
    if (g_pRoomScene) g_pRoomScene->SwitchLayer(ui::kPagePromotion, true);
    ui::play_effect(ui::kSoundButton);
}

void RoomLayer::OnClickFCreate(Ref*) {}

void RoomLayer::OnClickFJoin(Ref*) {
    const struct_room_data& current = g_the_game_room.get_room_data();
    // A player who already holds a place in a friend room goes back to it without typing a number.
    // Otherwise the keypad opens, and kMsgKeyboardFinish leads on to OnFriendJoinRoom().
    if (current.room_type == kRoomTypeFriend) {
        enter_room_for_recon(current);
    } else if (keyboard_layer_) {
        keyboard_layer_->ShowLayer(true);
    }
}

void RoomLayer::OnClickFBill(Ref*) {
    if (g_pRoomScene) g_pRoomScene->SwitchLayer(ui::kPageBills, true);
}

// Acts as a tap on the gold tab, so the boxes, the room list and the stored default change
// together.
void RoomLayer::OnClickFGold(Ref*) { OnEventPlaza(tab_gold_, 0); }

void RoomLayer::OnClickScrollText(Ref*) { broadcast_.open(ui::kPanelOpen); }
