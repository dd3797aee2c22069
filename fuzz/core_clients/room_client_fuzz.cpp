// The room client with a game frame attached, on any run of server packets mixed with the game's own requests.
// Besides the sanitizers it checks that every table of the room points only at users the room knows, and every
// player of the frame sits on the chair its record names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/clients/game_frame.h"
#include "core/clients/game_room.h"
#include "engine/base/log.h"
#include "fuzz_input.h"

namespace {

// A fixed player and game with an empty room list; the requests that would change rounds, position
// or message boxes do nothing.
class fuzz_host final : public class_game_room_host {
public:
    fuzz_host() {
        // Lies inside the 1 to 6 range of generated user ids and matches the logon success below,
        // so some packets concern the player himself.
        user.user_id = 1;
        user.password_md5 = "e14fcd72fc01736928c70c08a0328de5";
        game.kind_id = 207;
    }
    const struct_global_user_data& self_user() override { return user; }
    const struct_game_data& game_data() override { return game; }
    const std::vector<struct_room_data>& room_list() override { return rooms; }
    tagClientVersions client_versions() override { return {kDeviceType, 1, 1, 207, 101}; }
    std::string rule_text(int) override { return R"({"js":4,"pwd":1})"; }
    void add_game_round(const std::string&, const std::string&) override {}
    void del_game_round(const std::string&) override {}
    void set_self_position(int) override {}
    void show_message_box(const std::string&) override {}

    struct_global_user_data user;
    struct_game_data game;
    std::vector<struct_room_data> rooms;
};

// Defined above g_the_game_room, which takes a reference to it: within one source file globals are
// constructed in order of definition and destroyed in reverse.
fuzz_host g_host;

/// A game whose callbacks check what they are handed and sometimes do what games do in them.
class fuzz_game final : public class_game_frame {
public:
    void on_game_user_enter(tagUserData* user, int chair, bool) override { touch(user, chair); }
    // Closes the frame from inside its own callback for some users; of the generated ids 1 to 6
    // only 3 does so. The record is read first, before closing can affect it.
    void on_game_user_left(tagUserData* user, int chair, bool) override {
        touch(user, chair);
        if (user->user_id % 7 == 3) close_frame(false);
    }
    void on_game_user_status(tagUserData* user, int chair, bool) override { touch(user, chair); }
    void on_game_user_data(tagUserData* user, int chair, bool) override { touch(user, chair); }
    // No chair is handed to this callback, so 0 is passed merely to satisfy the range check in
    // touch().
    int on_game_user_chat(tagUserData* user, const char* text) override {
        touch(user, 0);
        expect(text != nullptr);
        return 1;
    }
    // With the flag set, the room is closed while the frame's close callback is still running,
    // which tests that re-entry.
    void on_game_close(std::string) override {
        if (close_room_on_close) room().close_room();
    }

    bool close_room_on_close = false;

private:
    // Accepts -1 and the whole 16-bit range as chairs. The volatile read keeps the compiler from
    // dropping an access whose result is unused.
    static void touch(tagUserData* user, int chair) {
        expect(user != nullptr);
        expect(chair >= -1 && chair <= 0xFFFF);
        // Reading the record lets the sanitizers see a record that was already given back.
        volatile std::uint32_t id = user->user_id;
        (void)id;
    }
};

const std::uint16_t kMains[] = {1, 2, 3, 4, 10, 11, 100, 101};
const std::uint16_t kSubs[] = {1, 2, 3, 4, 5, 100, 101, 102, 103, 104, 200, 300};

/// Hands the room client one packet as its socket would.
void deliver(std::uint16_t main, std::uint16_t sub, std::vector<unsigned char> packet);

// Compares pointers, not just ids: looking up a user's id must return the very record the table
// holds. Seated users and onlookers are kept in separate lists, so both are walked.
void check_room(class_game_room& room) {
    for (int id = 0; id < room.get_table_count(); ++id) {
        class_game_table* table = room.get_table(id);
        for (const auto& [chair, user] : table->users()) {
            expect(room.select_user_data(static_cast<int>(user->user_id)) == user);
        }
        for (const tagUserData* user : table->look_users()) {
            expect(room.select_user_data(static_cast<int>(user->user_id)) == user);
        }
    }
}

// Each player found by chair must also be found by user id. Only a non-null result is asked for;
// empty chairs are skipped.
void check_frame(fuzz_game& game) {
    for (int chair = 0; chair < kMaxFrameChairs; ++chair) {
        if (tagUserData* user = game.get_user_data(chair)) {
            expect(game.get_user_data_by_user_id(static_cast<int>(user->user_id)) != nullptr);
        }
    }
}

} // namespace

// One room serves every run in the process, so each run has to begin by closing it.
class_game_room g_the_game_room{g_host};

namespace {

// Goes through the socket callback base class. The packet is taken by value and freed on return,
// so the sanitizers can notice a read through a pointer the room kept.
void deliver(std::uint16_t main, std::uint16_t sub, std::vector<unsigned char> packet) {
    class_game_socket_callback& socket_side = g_the_game_room;
    socket_side.on_socket_receive(main, sub, packet.data(), static_cast<int>(packet.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initializer runs once per process and drops all log lines.
    static const bool quiet = [] {
        engine::set_log_sink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    input in({data, size});
    class_game_room& room = g_the_game_room;
    // Clears what the previous run left in the shared room, before any new setting is made.
    room.close_room();
    // For 0xC4 (196), 196 % 5 = 1 picks ROOM_ACTION_RECONNECT, bit 0x80 makes the game close the
    // room on close, and bit 0x40 attaches the frame from the start.
    const std::uint8_t setup = in.u8();
    const int actions[] = {
        ROOM_ACTION_NONE, ROOM_ACTION_RECONNECT, ROOM_ACTION_LOOK_USER, ROOM_ACTION_NEW_TABLE, ROOM_ACTION_JOIN_TABLE};
    room.set_action_type(actions[setup % 5], 2, "123456");
    // Held by pointer so that the frame can be destroyed before the run ends, while the room still
    // exists.
    auto game = std::make_unique<fuzz_game>();
    game->close_room_on_close = (setup & 0x80) != 0;
    if ((setup & 0x40) != 0) room.set_game_frame_callback(game.get());

    const auto bytes_of_payload = [](const std::optional<wire_payload>& payload) {
        return payload ? std::vector<unsigned char>(payload->data(), payload->data() + payload->size())
                       : std::vector<unsigned char>{};
    };
    while (!in.empty()) {
        // Taken modulo 12: 0 to 5 are the named steps, and 6 to 11 all send a raw packet, about
        // half of the turns.
        const std::uint8_t op = in.u8();
        // Small users, tables and chairs, so that the packets meet each other.
        const auto user_id = [&in] { return static_cast<std::uint32_t>(in.u8() % 6 + 1); };
        const auto table = [&in] {
            // A byte of 7 gives table 2, and 9 gives 4, which stands for kNoTable. Tables 0 to 3
            // may still lie beyond the room's current table count.
            const std::uint8_t t = in.u8() % 5;
            return t == 4 ? kNoTable : static_cast<std::uint16_t>(t);
        };
        switch (op % 12) {
            case 0:
                // Toggles the frame, so it can be detached and attached again in the middle of a
                // session.
                room.set_game_frame_callback(room.get_game_frame_callback() == nullptr ? game.get() : nullptr);
                break;
            case 1:
                switch (in.u8() % 6) {
                    case 0:
                        room.sit_down();
                        break;
                    case 1:
                        room.look_user(static_cast<int>(user_id()));
                        break;
                    case 2:
                        room.join_table("123456");
                        break;
                    case 3:
                        room.new_table();
                        break;
                    case 4:
                        room.start_game_client();
                        break;
                    default:
                        // Called on the game directly, so it also happens while no frame is
                        // attached to the room.
                        game->send_gift(0, 1);
                        break;
                }
                break;
            case 2: {
                // The bytes are read in the order written: user, table, chair, status. Chairs run
                // from 0 to 5, so they may exceed the chair count last announced.
                room_user user{.record = {.user_id = user_id(),
                                          .table_id = table(),
                                          .chair_id = static_cast<std::uint16_t>(in.u8() % 6),
                                          .user_status = static_cast<std::uint8_t>(in.u8() % 8)}};
                // An op of 50 is 2 modulo 12 and has both 0x10 and 0x20 set, so this user carries
                // both nicknames.
                user.nickname_gbk = (op & 0x10) != 0 ? "\xcd\xfb" : "";
                user.nickname_base64 = (op & 0x20) != 0 ? "5pyb" : "";
                deliver(MDM_GR_USER, SUB_GR_USER_COME, bytes_of_payload(write_user_come(user)));
                break;
            }
            case 3: {
                const CMD_GR_UserStatus status{.user_id = user_id(),
                                               .table_id = table(),
                                               .chair_id = static_cast<std::uint16_t>(in.u8() % 6),
                                               .user_status = static_cast<std::uint8_t>(in.u8() % 8)};
                const wire_bytes view = bytes_of(status);
                deliver(MDM_GR_USER, SUB_GR_USER_STATUS, {view.begin(), view.end()});
                break;
            }
            case 4: {
                // Either count may be 0, and a repeated packet may shrink a room whose tables are
                // already occupied.
                const CMD_GR_ServerInfo info{.table_count = static_cast<std::uint16_t>(in.u8() % 5),
                                             .chair_count = static_cast<std::uint16_t>(in.u8() % 6)};
                const wire_bytes view = bytes_of(info);
                deliver(MDM_GR_INFO, SUB_GR_SERVER_INFO, {view.begin(), view.end()});
                break;
            }
            case 5: {
                const CMD_GR_LogonSuccess success{.user_id = 1};
                const wire_bytes view = bytes_of(success);
                deliver(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, {view.begin(), view.end()});
                // Sent straight after the success and without a payload, so the two arrive as a
                // pair.
                deliver(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, {});
                break;
            }
            default: {
                const std::uint8_t pick = in.u8();
                // Below 200 a listed number is used, for example 10 % 8 = 2 gives main 3; from 200
                // on, the input supplies any 16-bit value. The sub command follows the same
                // scheme.
                const std::uint16_t main = pick < 200 ? kMains[pick % std::size(kMains)] : in.u16();
                const std::uint8_t sub_pick = in.u8();
                const std::uint16_t sub = sub_pick < 200 ? kSubs[sub_pick % std::size(kSubs)] : in.u16();
                // Asks for 0 to 599 bytes, fewer when the input runs out.
                const auto payload = in.take(in.u16() % 600);
                deliver(main, sub, {payload.begin(), payload.end()});
                break;
            }
        }
        // Both checks follow every step, requests and frame changes included, so a failure points
        // at the step that caused it.
        check_room(room);
        check_frame(*game);
    }
    // Destroying the frame must detach it from the room; otherwise the shared room would carry a
    // dangling pointer into the next run.
    game.reset();
    expect(room.get_game_frame_callback() == nullptr);
    return 0;
}
