#pragma once
// The one object that holds the client's shared state between scenes: the logged-on user, the app's game
// record and the room list, friends and chat, the lobby broadcast queue, bills, the current scene and the
// player's position, settings, the table of service addresses, the layout byte cache and the per-user local
// database. Engine thread only, except `layout_cache`.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data/bill_data.h"
#include "core/data/broadcast_data.h"
#include "core/data/friend_info.h"
#include "core/data/game_data.h"
#include "core/data/global_user_data.h"
#include "core/data/history_msg.h"
#include "core/data/layout_cache.h"
#include "core/data/notice_data.h"
#include "core/data/room_data.h"
#include "core/data/sqlite_database.h"
#include "core/data/ws_link.h"
#include "engine/base/ref.h"

struct struct_url_values;
namespace engine {
struct HttpResponse;
} // namespace engine

/// Notification names posted by the global data.
inline constexpr const char* kMsgUpdateSelfGold = "MSG_UPDATE_SELF_GOLD";
inline constexpr const char* kMsgUpdateSelfScore = "MSG_UPDATE_SELF_SCORE";
inline constexpr const char* kMsgUpdateSelfCharm = "MSG_UPDATE_SELF_CHARM";
inline constexpr const char* kMsgUpdateSelfGift = "MSG_UPDATE_SELF_GIFT";
inline constexpr const char* kMsgUpdateSelfTicket = "MSG_UPDATE_SELF_TICKET";
inline constexpr const char* kMsgUpdateSelfDiamond = "MSG_UPDATE_SELF_DIAMOND";
inline constexpr const char* kMsgUpdateSelfFace = "MSG_UPDATE_SELF_FACE";
inline constexpr const char* kMsgUpdateSelfPosition = "MSG_UPDATE_SELF_POSITION";
inline constexpr const char* kMsgUpdateRedFlag = "MSG_UPDATE_RED_FLAG";
inline constexpr const char* kMsgUpdateBill = "MSG_UPDATE_BILL";

/// Scene numbers of `class_global_data::curr_scene`.
inline constexpr int kSceneNone = 0;
inline constexpr int kSceneLogon = 1;
inline constexpr int kSceneLobby = 2;
inline constexpr int kSceneGame = 3;

/// The database file in the writable path, and a former user's file beside it ("%d.db").
inline constexpr const char* kDatabaseFileName = "database.db";

class class_global_data : public engine::Ref {
public:
    static constexpr int kMaxBroadcasts = 50;
    static constexpr int kMaxStoredBills = 50;
    static constexpr int kAppKindId = 207;
    static constexpr int kAreaId = 1;

    class_global_data();
    ~class_global_data() override;

    // Constants.
    static int get_kind_id() { return kAppKindId; }
    static int get_area_id() { return kAreaId; }
    static int get_channel_id();
    static int get_version();
    static std::string get_keyword() { return "WLQP"; }
    /// Today's day number: seconds since 1970 (UTC) / 86400, so the day changes at 00:00 UTC.
    static int get_day();
    static int day_of(int64_t seconds_since_1970) { return static_cast<int>(seconds_since_1970 / 86400); }

    // Session values. The volumes and the voice option change memory only; `save` persists them.
    int get_curr_scene() const { return curr_scene; }
    void set_curr_scene(int scene) { curr_scene = scene; }
    std::string get_client_serial();
    float get_music_volume() const { return music_volume; }
    void set_music_volume(float volume) { music_volume = volume; }
    float get_effects_volume() const { return effects_volume; }
    void set_effects_volume(float volume) { effects_volume = volume; }
    int get_dub() const { return dub; }
    void set_dub(int value) { dub = value; }
    int get_room_default() const { return room_default; }
    /// The configuration reply's "bv" when known, else the stored "business_version" (not cached).
    int get_business_version();

    // The logged-on user's counters: each setter stores and then posts its notification without an object.
    void set_self_gold(int64_t gold);
    void set_self_score(int64_t score);
    void set_self_charm(int64_t charm);
    void set_self_gift(int gift);
    void set_self_ticket(int ticket);
    void set_self_diamond(int diamond);
    void set_self_face(int face_id);
    /// Reports a changed position on the WebSocket; posts "MSG_UPDATE_SELF_POSITION" every time.
    void set_self_position(int position);
    int64_t get_self_gold() const { return user_data.gold; }
    int64_t get_self_score() const { return user_data.score; }
    int64_t get_self_charm() const { return user_data.charm; }
    int get_self_gift() const { return user_data.gift; }
    int get_self_ticket() const { return user_data.ticket; }
    int get_self_diamond() const { return user_data.diamond; }
    int get_self_face() const { return user_data.face_id; }
    int get_self_position() const { return self_position; }

    // Red dots: one '0' or '1' per slot.
    std::string get_red_flag() const { return red_flags; }
    int get_red_flag(int slot) const;
    void set_red_flag(int slot);
    void set_red_flag(const std::string& flags);

    // Addresses.
    std::string get_feedback_address() const { return feedback_address; }
    std::string get_pay_address() const { return pay_address; }
    std::string get_group_address() const { return group_address; }
    std::string get_group2_address() const { return group2_address; }
    std::string get_comment_address() const { return comment_address; }
    std::string get_ranking_address() const { return ranking_address; }
    std::string get_ybddz_address() const { return store_page_address + "com.qintar.YBDDZ"; }
    std::string get_krvmj_address() const { return store_page_address + "com.qintar.KRVMJ"; }
    std::string get_lymj_address() const { return store_page_address + "com.qintar.LYMJ"; }
    std::string get_activity_address() { return get_config_value("activityurl", ""); }
    std::string get_exchange_address() { return get_config_value("exchangeurl", ""); }
    void set_activity_address(const std::string& address) { set_config_value("activityurl", address); }
    void set_ranking_address(const std::string& address) { set_config_value("rankingurl", address); }
    void set_exchange_address(const std::string& address) { set_config_value("exchangeurl", address); }
    void set_feedback_address(const std::string& address) { set_config_value("feedbackurl", address); }
    void set_comment_address(const std::string& address) { set_config_value("commenturl", address); }
    /// Fills the address table from the deployment (the constructor runs before the deployment is read, so
    /// `init` runs it again).
    void load_addresses();

    // Lobby broadcast queue, at most 50 entries, oldest first.
    void add_broadcast_data(const struct_broadcast_data& data);
    void remove_broadcast_data();
    /// The caller keeps `index` below `broadcasts.size()`.
    const struct_broadcast_data& get_broadcast_data(int index) const { return broadcasts[static_cast<size_t>(index)]; }

    // Signed HTTP URLs.
    std::string make_url(const std::string& path, const std::map<std::string, std::string>& params,
                         const std::string& method, const std::string& version);
    std::string make_url(const std::string& path, const std::string& unused);
    /// The placeholders expanded unsigned; nothing appended.
    std::string make_url2(const std::string& url_template);
    void update_user_face();
    void on_http_user_face(engine::HttpResponse* response);
    void update_user_gold();
    void on_http_user_gold(engine::HttpResponse* response);

    // The local database. Every operation does nothing (or returns its default) while no file is open.
    /// Opens "database.db" of the writable path, creates missing tables, loads the settings and the chat
    /// history, and empties friends, bills and the broadcast queue. An open failure leaves the defaults.
    void init();
    /// Moves to another account: this user's file becomes "<id>.db", the new user's "<id>.db" (if any)
    /// becomes "database.db", then `init`. 1 done (or the same user), 0 when the file would not close.
    int switch_db(int user_id);
    /// Runs one statement of the configuration service exactly as given.
    void execute_sql(const std::string& sql);
    std::string get_config_value(const std::string& key, const std::string& fallback);
    void set_config_value(const std::string& key, const std::string& value);
    std::string get_version_value(const std::string& key, const std::string& fallback);
    void set_version_value(const std::string& key, const std::string& value);
    void save();
    void set_room_default(int value);
    void set_share_today(int value);
    void set_share_day(int value);
    void set_notice_day(int value);
    void set_comment_version(int value);
    int get_share_today() const { return share_today; }
    int get_share_day() const { return share_day; }
    int get_notice_day() const { return notice_day; }
    int get_comment_version() const { return comment_version; }
    void get_local_accout(std::string& account, std::string& password);
    /// Keeps one account; a password shorter than 32 characters is stored as its MD5 digest.
    void set_local_accout(const std::string& account, const std::string& password);
    /// The date column takes the database's current date, not `date`.
    void set_last_notice(int id, int type, const std::string& title, const std::string& content,
                         const std::string& date);
    void get_last_notice(int& id, int& type, std::string& title, std::string& content, std::string& date);
    void get_all_notice(std::vector<struct_notice_data>& notices);
    void add_game_his(const struct_bill_data& bill);
    /// Loads the bills newer than the last in memory, keeps the newest 50 rows, then asks the WebSocket for
    /// the open rounds (returns 1) or posts "MSG_UPDATE_BILL" (returns 0).
    int get_game_his();
    void add_game_round(const std::string& key, const std::string& value);
    void del_game_round(const std::string& key);
    /// Sends the open rounds as one "fgamehis" request and forgets them; 0 without rounds or connection.
    int get_game_round();
    std::string get_rule_value(int kind_id, const std::string& fallback);
    void set_rule_value(int kind_id, const std::string& rule);
    void set_history_msg(const struct_history_msg& msg);
    void delete_history_msg(int numid);
    /// The first stored message of each friend.
    void get_history_msg(std::map<int, std::vector<struct_history_msg>>& history);
    int insert_payment_error(int user_id, const std::string& receipt, const std::string& order_id);
    int select_payment_error(int user_id, std::string& receipt, std::string& order_id);
    int remove_payment_error(int user_id, const std::string& receipt);
    std::string get_update_address();
    void set_update_address(const std::string& address);
    void get_lobby_address(std::string& address, int& port);
    void set_lobby_address(const std::string& address, int port);
    /// The path `init` opens.
    std::string database_path() const;

    /// The WebSocket channel registers itself here (null before it goes away).
    void set_ws_link(class_ws_link* link) { ws_link_ = link; }

    // Settings and run-time values.
    float music_volume = 1.0f;
    float effects_volume = 1.0f;
    int dub = 1;
    int room_default = 1;
    std::string client_serial;
    class_sqlite_database database;
    std::string db_file_name; ///< used instead of "database.db" when not empty
    int curr_scene = kSceneNone;
    int share_today = 0;
    int comment_version = 0;
    std::string red_flags;
    int plaza_mode = 0; ///< 1 gold rooms, 2 diamond plaza, 3 match
    uint8_t update_available = 0;
    uint8_t update_required = 0;
    int delay = 0; ///< ms: half the last WebSocket heartbeat's round trip
    long start_tick = 0;
    int self_position = 0; ///< 0 nowhere, else game kind × 1000 + room id
    int sign_day = 0;
    int share_day = 0;
    int notice_day = 0;
    int sign_index = 0;
    /// Force the logon scene on the next return to the foreground.
    uint8_t relogon_flag = 0;
    /// Measure the time spent in the background (cleared just before the app leaves for another app on purpose).
    uint8_t need_tick = 1;
    /// The friend host requests the friend list when its panel opens.
    uint8_t friend_list_stale = 1;

    // Game and user.
    struct_game_data game_data;
    std::vector<struct_room_data> rooms;
    struct_global_user_data user_data;

    // Friends and chat.
    int friend_red_flags = 0; ///< bit 0 unread chat, bit 1 pending requests
    std::map<int, std::vector<struct_history_msg>> chat_history;
    std::map<int, struct_friend_info> friends;
    std::map<int, struct_friend_info> friend_requests;
    std::set<int> unread_friends;

    // Address table.
    std::string config_url_template;
    std::string ws_address;
    std::string api_base_v1;
    std::string api_base_v2;
    std::string app_title = "望岚棋牌";
    std::string lobby_address_override;
    int lobby_port_override = 0;
    std::string feedback_address;
    std::string pay_address;
    std::string group_address;
    std::string group2_address;
    std::string comment_address = "market://details?id=com.qintar.WLQP";
    std::string ranking_address;
    std::string store_page_address; ///< ends in "pkgname="
    std::string file_host;
    std::string loading_pic_path = "LOADING/207/startup";
    std::string loading_pic_file = "download/startup.jpg";
    std::string latest_loading_version;
    std::string loading_version;
    std::string business_version_text;
    std::string apk_path = "APK/207/WLQP";
    std::string apk_file = "download/new.apk";
    std::string latest_version_text;
    std::string face_folder = "face/";
    std::string face_host_dir = "FACE/207/";
    std::string upload_url;

    // Other stores.
    class_layout_cache layout_cache;
    std::map<int, std::string> rule_cache;
    std::vector<struct_bill_data> bills; ///< oldest first
    std::deque<struct_broadcast_data> broadcasts;

private:
    struct_url_values url_values() const;
    void post(const char* name);
    void store_red_flags();
    void load_settings();

    class_ws_link* ws_link_ = nullptr;
};

extern class_global_data g_the_global_data;
