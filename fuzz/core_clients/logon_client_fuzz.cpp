// The logon client behind a host of its own, on any run of logon-server packets (well-formed ones from our writers
// mixed with raw bytes) and its own connects. Besides the sanitizers it checks that the callback sees every packet
// first, that a refused packet changes nothing the host holds, and that every text it fills stays within the bound
// of the field it came from.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/clients/game_lobby.h"
#include "engine/base/log.h"
#include "fuzz_input.h"

namespace {

// Kind of the client under test; generated lists mix it with 103, and check_user accepts no other
// kind but 0 in the host's game data.
constexpr int kOwnKind = 207;
const std::string kFaceFolder = "/data/face/";

// Hands out references to its own members, so what the lobby writes through them lands here, where
// state() and check_user can read it.
class fuzz_host final : public class_game_logon_host {
public:
    struct_logon_client logon_client() override { return client; }
    std::optional<struct_logon_server> address_override() override { return override_server; }
    struct_global_user_data& user_data() override { return user; }
    struct_game_data& game_data() override { return game; }
    std::vector<struct_room_data>& room_list() override { return rooms; }
    // Kept as one joined text so that state() also shows a change of the stored account.
    void store_local_account(const std::string& account, const std::string& digest) override {
        stored_account = account + "/" + digest;
    }
    // Only the key "face_url" gets the run's value, which may be empty; every other key gets the
    // caller's fallback.
    std::string version_value(const std::string& key, const std::string& fallback) override {
        return key == "face_url" ? face_url : fallback;
    }
    void set_loading_version(const std::string& version) override { loading_version = version; }
    // The fixed prefix is what check_user later looks for in face_path.
    std::string face_file(const std::string& file_name) override { return kFaceFolder + file_name; }

    /// Everything the client may change, as one text.
    std::string state() const {
        std::string s = std::to_string(user.user_id) + "|" + user.account + "|" + user.password + "|" +
                        user.password_md5 + "|" + user.nickname + "|" + user.nickname_gbk + "|" + user.extra_text +
                        "|" + user.face_url + "|" + user.face_path + "|" + std::to_string(user.gold) + "|" +
                        std::to_string(user.user_right) + "|" + game.kind_name + "|" + std::to_string(game.kind_id) +
                        "," + std::to_string(game.first_value) + "," + std::to_string(game.second_value) + "," +
                        std::to_string(game.third_value) + "|" + stored_account + "|" + loading_version;
        // Rooms are added in list order, so a mere reordering also counts as a change.
        for (const struct_room_data& room : rooms) {
            s += "|" + std::to_string(room.kind_id) + "," + std::to_string(room.room_id) + "," + room.name + "," +
                 room.address + "," + room.extension + "," + std::to_string(room.limit_flags) + "," +
                 std::to_string(room.min_gold);
        }
        return s;
    }

    struct_logon_client client{.client_serial = "SERIAL",
                               .area_id = 1,
                               .channel_id = 1,
                               .kind_id = kOwnKind,
                               .version = 101,
                               .business_version = 101};
    std::optional<struct_logon_server> override_server;
    struct_global_user_data user;
    struct_game_data game;
    std::vector<struct_room_data> rooms;
    std::string face_url;
    std::string stored_account;
    std::string loading_version;
};

// Counts the packets passed on, so the main loop can tell whether each delivery reached the
// callback.
class counting_callback final : public class_game_logon_callback {
public:
    void on_socket_connect(int) override {}
    void on_socket_close(int) override {}
    void on_socket_receive(int, int, unsigned char*, int) override { ++received; }
    // A call is justified only below the minimum, or below the latest while check_version is on.
    // With app_version 101, minimum 100 and latest 103, the call passes with the flag set and
    // aborts with it clear.
    void on_check_version(int minimum, int latest) override {
        expect(app_version < minimum || (check_version && app_version < latest));
    }

    int received = 0;
    int app_version = 0;
    bool check_version = true;
};

/// The texts of the user record stay within the descriptor bounds the reader allows.
void check_user(const fuzz_host& host) {
    const struct_global_user_data& u = host.user;
    expect(u.account.size() <= 32 && u.password_md5.size() <= 33 && u.nickname_gbk.size() <= 32 &&
           u.extra_text.size() <= 12);
    // Base64 of at most 128 characters, or UTF-8 of at most 32 GBK bytes.
    expect(u.nickname.size() <= 96);
    // rfind with position 0 can match only at the start, so this is a prefix test: a path is
    // either unset or inside kFaceFolder.
    expect(u.face_path.empty() || u.face_path.rfind(kFaceFolder, 0) == 0);
    expect(host.game.kind_id == 0 || host.game.kind_id == kOwnKind);
    // next_packet also produces servers of type 0, while a room held with room_type 0 ends the
    // run.
    for (const struct_room_data& room : host.rooms) {
        expect(room.name.size() <= 32 && room.address.size() <= 36 && room.room_type != 0);
    }
}

// A writer that yields nothing gives an empty vector, so the packet is still delivered, with a
// payload of size 0.
std::vector<unsigned char> bytes_of_payload(const std::optional<wire_payload>& payload) {
    return payload ? std::vector<unsigned char>(payload->data(), payload->data() + payload->size())
                   : std::vector<unsigned char>{};
}

// Copies the bytes into a vector of their own, so the result does not depend on the caller's local
// record.
template <class Record>
std::vector<unsigned char> bytes_of_record(const Record& record) {
    const wire_bytes view = bytes_of(record);
    return {view.begin(), view.end()};
}

// One byte gives the length, 0 to `most`: with most 31, a byte of 40 asks for 40 % 32 = 8
// characters. Near the end of the input take() returns fewer.
std::string text_from(input& in, std::size_t most) {
    const auto part = in.take(in.u8() % (most + 1));
    return {part.begin(), part.end()};
}

struct packet {
    std::uint16_t main = 0;
    std::uint16_t sub = 0;
    std::vector<unsigned char> payload;
};

/// Small kinds and room ids, so that the extensions meet their rooms.
packet next_packet(input& in) {
    // The low three bits choose the packet: 0 to 4 are well formed, while 5, 6 and 7 all reach the
    // raw default. Higher bits remain free for options, so 0x10 is a logon success with the Base64
    // nickname.
    const std::uint8_t op = in.u8();
    switch (op % 8) {
        case 0: {
            // Braced initializers are evaluated left to right, so user_id takes the first byte and
            // gold the second.
            logon_success success{.record = {.user_id = in.u8(), .gold = in.u8()}};
            success.account = text_from(in, 31);
            success.password_md5 = text_from(in, 32);
            success.nickname_gbk = text_from(in, 31);
            success.nickname_base64 = (op & 0x10) != 0 ? "5pyb5bKa" : "";
            return {MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS, bytes_of_payload(write_logon_success(success))};
        }
        case 1: {
            std::vector<tagGameKind> kinds;
            // Zero to three records; zero exercises a list without entries.
            for (int n = in.u8() % 4; n > 0; --n) {
                kinds.push_back(write_game_kind((in.u8() & 1) != 0 ? kOwnKind : 103, in.u8(), text_from(in, 67)));
            }
            return {MDM_GP_SERVER_LIST, SUB_GP_LIST_KIND, bytes_of_payload(write_game_kinds(kinds))};
        }
        case 2: {
            std::vector<tagGameServer> servers;
            for (int n = in.u8() % 4; n > 0; --n) {
                // Only four ids exist, 0 to 3, here and in the extension packet below. Widening
                // one range without the other would make matches rarer.
                tagGameServer numbers{.kind_id = static_cast<std::uint16_t>((in.u8() & 1) != 0 ? kOwnKind : 103),
                                      .server_id = static_cast<std::uint16_t>(in.u8() % 4),
                                      .server_type = static_cast<std::uint16_t>(in.u8() % 6)};
                servers.push_back(write_game_server(numbers, text_from(in, 31)));
            }
            return {MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER, bytes_of_payload(write_game_servers(servers))};
        }
        case 3: {
            const tagGameServerLimits limits{.kind_id = static_cast<std::uint16_t>((in.u8() & 1) != 0 ? kOwnKind : 103),
                                             .server_id = static_cast<std::uint16_t>(in.u8() % 4),
                                             .limit_flags = in.u8(),
                                             .min_gold = in.u8()};
            const tagGameServerExtension record =
                write_game_server_extension(limits, text_from(in, 35), text_from(in, 80));
            const wire_bytes cut = unpadded_bytes_of(record);
            return {MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER_EXTENSION, {cut.begin(), cut.end()}};
        }
        case 4: {
            // Both versions fall in 99 to 103, the same range as the host's own, so lower, equal
            // and higher values all occur. They are drawn independently, so the minimum may exceed
            // the latest.
            const CMD_GP_Version version{.latest_version = static_cast<std::uint32_t>(99 + in.u8() % 5),
                                         .minimum_version = static_cast<std::uint32_t>(99 + in.u8() % 5)};
            return {MDM_GP_SYSTEM, SUB_GP_VERSION, bytes_of_record(version)};
        }
        default: {
            const std::uint16_t mains[] = {MDM_GP_LOGON, MDM_GP_SYSTEM, MDM_GP_SERVER_LIST, 9};
            const std::uint16_t subs[] = {100, 101, 102, 103, 104, 107, 108, 1};
            // One byte picks both numbers: the low two bits the main command, the next three the
            // sub command. For 13, 13 % 4 = 1 gives MDM_GP_SYSTEM and 13 >> 2 = 3 gives sub 103.
            const std::uint8_t pick = in.u8();
            // Asks for 0 to 699 bytes, and take() cuts that to what is left.
            const auto payload = in.take(in.u16() % 700);
            return {mains[pick % 4], subs[(pick >> 2) % 8], {payload.begin(), payload.end()}};
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static because the log sink, installed once, goes on writing to it in later runs.
    static bool refused = false;
    static const bool quiet = [] {
        engine::set_log_sink([](const std::string& line) {
            // Refusal is recognised by this wording in the log alone. If the client's message
            // changes, this text must follow, or the unchanged-state check no longer runs.
            if (line.find("is malformed") != std::string::npos) refused = true;
        });
        return true;
    }();
    (void)quiet;
    input in({data, size});
    fuzz_host host;
    // One byte sets up the whole run. For 0x2B (43), 43 % 5 = 3 gives version 102, bit 0x08 sets
    // the face address, bit 0x10 is clear so there is no override, bit 0x20 turns the version
    // check on, and 43 >> 5 = 1 picks LOGON_ACCOUNT.
    const std::uint8_t setup = in.u8();
    host.client.version = 99 + setup % 5;
    host.face_url = (setup & 0x08) != 0 ? "http://files.example/face/10001.jpg" : "";
    if ((setup & 0x10) != 0) host.override_server = struct_logon_server{"127.0.0.1", 1};
    counting_callback callback;
    // Must follow the choice of the client version, since on_check_version judges the lobby's
    // calls against this copy.
    callback.app_version = host.client.version;
    callback.check_version = (setup & 0x20) != 0;
    const int types[] = {LOGON_GUEST, LOGON_ACCOUNT, LOGON_REGISTER, LOGON_WEIXIN, LOGON_MOBILE, 3};
    const std::string account = text_from(in, 40);
    const std::string password = text_from(in, 40);

    // Declared after the host and the callback, so it is destroyed before both of the objects it
    // was given.
    class_game_lobby lobby(host);
    // Always the highest value below the bound, so the same input replays the same way.
    lobby.set_random([](int bound) { return bound - 1; });
    // Without a cipher nothing connects: the logon is stored and the packets below arrive as if it had.
    lobby.init_game_lobby(
        "", 0, account, password, static_cast<logon_type>(types[(setup >> 5) % 6]), &callback, callback.check_version);
    // Each turn consumes at least one byte, so the loop ends with the input.
    while (!in.empty()) {
        // A byte whose low four bits are zero, one value in sixteen, becomes a connect instead of
        // a packet.
        if ((in.u8() & 0x0F) == 0) {
            lobby.on_socket_connect(0);
            continue;
        }
        packet next = next_packet(in);
        // The snapshot belongs right before the delivery, so that any difference afterwards comes
        // from this packet.
        const std::string before = host.state();
        const int received = callback.received;
        // Cleared for each packet, otherwise an earlier malformed line would make an accepted
        // packet look refused.
        refused = false;
        // The payload lives only for this turn, so the sanitizers can catch a later read through a
        // pointer kept into it.
        lobby.on_socket_receive(next.main, next.sub, next.payload.data(), static_cast<int>(next.payload.size()));
        // Exactly one more, whether the packet is then accepted or refused.
        expect(callback.received == received + 1);
        if (refused) expect(host.state() == before);
        // Runs after refused and accepted packets alike.
        check_user(host);
    }
    return 0;
}
