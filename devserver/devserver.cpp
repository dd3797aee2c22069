/*
 * Assembles the whole server from a scenario and settings and runs it in one process. Starting
 * opens the account store, draws the secrets, builds rooms and services, opens the listeners, and
 * only then starts the threads and writes the deployment file. One thread runs `io` and with it
 * the listeners and rooms, while logon sessions are handed to a pool of loops. Calls from outside
 * that touch a room or a listener's fault mode are posted to the `io` thread and block until it
 * answers, so they must not be made from a handler on that thread.
 */
#include "devserver/devserver.h"

#include "devserver/asio_table_clock.h"
#include "devserver/bank/bank_server.h"
#include "devserver/channel_services.h"
#include "devserver/common/io_pool.h"
#include "devserver/common/listener.h"
#include "devserver/common/log.h"
#include "devserver/common/packet_session.h"
#include "devserver/common/product_constants.h"
#include "devserver/data/account_store.h"
#include "devserver/data/game_rounds.h"
#include "devserver/deployment_file.h"
#include "devserver/games/bull/bull_table.h"
#include "devserver/games/mahjong/mahjong_engine.h"
#include "devserver/games/mahjong/mahjong_table.h"
#include "devserver/logon/logon_server.h"
#include "devserver/room/room_server.h"
#include "devserver/web/api_account_routes.h"
#include "devserver/web/api_lobby_routes.h"
#include "devserver/web/api_logon_routes.h"
#include "devserver/web/api_payment_routes.h"
#include "devserver/web/config_service.h"
#include "devserver/web/http_routes.h"
#include "devserver/web/http_session.h"
#include "devserver/web/loading_picture.h"
#include "devserver/ws/game_history_command.h"
#include "devserver/ws/lobby_chatter.h"
#include "devserver/ws/websocket_session.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

#include <chrono>
#include <exception>
#include <future>
#include <system_error>
#include <thread>

namespace devserver {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

constexpr const char* kAccountsFile = "devserver.db";
// The TCP servers' keep-alive at speed 1; the client gives up after 20 s without one.
constexpr std::chrono::milliseconds kKeepAliveInterval{5000};
constexpr double kShortestKeepAliveMs = 250;
constexpr std::size_t kLogonLoops = 4;
// The lobby's system and bot lines at speed 1: rare enough that a test's own lines are not kept waiting.
constexpr std::chrono::milliseconds kLobbyChatInterval{60000};

// Kind 2 with id 7 gives "room:2:7". The listener, the port lookup and the room calls from outside
// all build or compare this same string, so its form must change in one place only.
std::string room_server_name(const ScenarioRoom& room) {
    return "room:" + std::to_string(room.kind) + ":" + std::to_string(room.id);
}

/// The game a room's tables play: the settings' own, else the room's kind's.
GameTableFactory table_factory_for(const ScenarioRoom& room, const DevserverSettings& settings) {
    if (settings.make_table) {
        return settings.make_table;
    }
    if (room.kind == kMahjongKind) {
        return [](const games::TableRules& rules) -> std::unique_ptr<games::GameTable> {
            // The scenario's wall counts only when it fills every place; with any other length, an
            // empty one included, the ordinary table is made.
            if (rules.stacked_wall.size() == games::mahjong::Wall::kPlaces) {
                games::mahjong::MahjongOptions options;
                // The optional must hold a wall before the copy below can write into it.
                options.stacked_wall.emplace();
                std::copy(rules.stacked_wall.begin(), rules.stacked_wall.end(), options.stacked_wall->begin());
                return std::make_unique<games::mahjong::MahjongTable>(rules, options);
            }
            return games::make_mahjong_table(rules);
        };
    }
    if (room.kind == kBullKind) {
        return games::make_bull_table;
    }
    // An empty factory for kinds without a game here.
    return {};
}

} // namespace

struct Devserver::Impl {
    Impl(DevserverSettings settings_in, Scenario scenario_in)
        : settings(std::move(settings_in)), scenario(std::move(scenario_in)) {}

    Listener* find(std::string_view name) {
        // The configuration service is a route on the "http" listener, so a fault set on "config"
        // also hits the API and the file host.
        if (name == "config") {
            name = "http";
        }
        for (const auto& listener : listeners) {
            if (listener->name() == name) {
                return listener.get();
            }
        }
        return nullptr;
    }

    // Listeners are held by pointer, so the reference returned here, and the pointer that
    // set_fault() passes to the server's thread, stay valid while the vector grows.
    Listener& add_listener(std::string name, Listener::ConnectionHandler handler) {
        listeners.push_back(std::make_unique<Listener>(io, std::move(name), std::move(handler)));
        return *listeners.back();
    }

    // At speed 10 the period is 5000 / 10 = 500 ms; at speed 100 it would be 50 ms and is raised
    // to 250 ms. The cipher constants are copied out here, so the secrets must be drawn before a
    // packet listener is added.
    PacketSessionSettings packet_session(const std::string& name) const {
        // A fast run shortens the period, but never below what a busy peer needs to answer in: three missed
        // periods close the connection.
        const auto interval =
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double, std::milli>(
                std::max(kKeepAliveInterval.count() / settings.speed, kShortestKeepAliveMs)));
        return {.server_name = name, .cipher = codec_constants(secrets.cipher), .keep_alive_interval = interval};
    }

    void add_packet_listener(const std::string& name, std::shared_ptr<PacketService> service) {
        add_listener(name, [session = packet_session(name), service = std::move(service)](tcp::socket socket) {
            start_packet_session(std::move(socket), session, service);
        });
    }

    /// Accepted here, each connection is then served on a loop of `loops`, beside the others.
    void add_pooled_packet_listener(const std::string& name, std::shared_ptr<PacketService> service, IoPool& loops) {
        add_listener(name, [session = packet_session(name), service = std::move(service), &loops](tcp::socket socket) {
            asio::io_context& loop = loops.next();
            boost::system::error_code error;
            // An Asio socket stays tied to the context it was made with. The native handle is
            // therefore released from the accepting socket and assigned to a new one on the chosen
            // loop; no bytes are exchanged in between.
            tcp::socket moved(loop);
            const tcp::socket::native_handle_type handle = socket.release(error);
            if (!error) {
                moved.assign(tcp::v4(), handle, error);
            }
            if (error) {
                log_line("%s: a connection could not be handed on: %s",
                         session.server_name.c_str(),
                         error.message().c_str());
                return;
            }
            // Posted, so that the session begins on the loop's own thread rather than on the
            // accepting one. The lambda is mutable because it moves the socket out of its capture.
            asio::post(loop, [session, service, socket = std::move(moved)]() mutable {
                start_packet_session(std::move(socket), session, service);
            });
        });
    }

    void add_http_listener(const std::string& name, HttpRoutes routes) {
        // The routes are moved once into a shared handler. Each connection takes a pointer to it
        // instead of copying the routes, and the handler lives as long as a holder does.
        auto handler = std::make_shared<const HttpHandler>(
            [routes = std::move(routes)](const HttpRequest& request) { return routes.answer(request); });
        add_listener(name,
                     [name, handler](tcp::socket socket) { start_http_session(std::move(socket), name, handler); });
    }

    // Called after the secrets are drawn and the seed is set, since several route groups are
    // handed the signing key or the seed as they are added.
    HttpRoutes api_routes() {
        HttpRoutes routes;
        add_account_routes(routes,
                           {accounts,
                            sms,
                            secrets.signing_key,
                            scenario.versions,
                            settings.data_dir / kAccountsFile,
                            channel.files_root(),
                            seed});
        add_lobby_routes(routes, {secrets.signing_key, scenario.notices});
        add_logon_routes(routes, {secrets.signing_key, sms, tokens});
        add_payment_routes(routes, secrets, accounts);
        // Captures `this` and reads the scenario at each request. The address holds because
        // Devserver keeps Impl behind a pointer.
        routes.add(kConfigPath, [this](const HttpRequest& request) {
            return answer_config_request(request, scenario.versions, scenario.config_sql);
        });
        if (scenario.versions.lv) {
            add_loading_picture(routes, channel.files_root(), *scenario.versions.lv);
        }
        channel.add_file_host(routes);
        return routes;
    }

    // Precondition: a listener of that name has been added, for find() answers null otherwise.
    std::uint16_t port_of(std::string_view name) { return find(name)->port(); }

    void run_io() {
        // An exception from a handler leaves run() but does not stop the context, so the loop
        // enters it again and the other connections go on. A normal return means the context was
        // stopped, and ends the thread.
        for (;;) {
            try {
                io.run();
                return;
            } catch (const std::exception& failure) {
                log_line("a handler failed: %s", failure.what());
            }
        }
    }

    // The io_context outlives the listeners and sessions that use it; what handlers read outlives the io_context.
    DevserverSettings settings;
    Scenario scenario;
    std::uint64_t seed = 0;
    DeploymentSecrets secrets;
    AccountStore accounts;
    SmsOutbox sms;
    ProviderTokens tokens;
    RoomDirectory rooms;
    // Initialised from the members above it, so it must stay declared after them. The port is
    // passed as a function because the "http" listener does not exist yet at this point.
    ChannelServices channel{settings.data_dir, accounts, rooms, settings.speed, [this] { return port_of("http"); }};
    GameRoundStore game_rounds;
    std::shared_ptr<LogonService> logon;
    std::shared_ptr<BankService> bank;
    asio::io_context io;
    std::vector<std::unique_ptr<AsioTableClock>> clocks; // one per room, on `io`
    // Keeps run() from returning when no handler is pending; reset in stop().
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::vector<std::unique_ptr<Listener>> listeners;
    std::unique_ptr<LobbyChatter> chatter;
    std::thread thread;
    // A crowd logging on at once is served side by side, and never waits on the rooms, the bank or the API.
    IoPool logon_loops{kLogonLoops};
};

Devserver::Devserver(DevserverSettings settings, Scenario scenario)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(scenario))) {}

// A std::thread destroyed while still joinable ends the process, so the thread is joined first.
Devserver::~Devserver() { stop(); }

// An empty optional means success. Whether `thread` is joinable serves as the running flag here,
// in stop() and in the calls from outside.
std::optional<std::string> Devserver::start() {
    Impl& s = *impl_;
    if (s.thread.joinable()) {
        return "the devserver is already running";
    }
    std::error_code fs_error;
    std::filesystem::create_directories(s.settings.data_dir, fs_error);
    if (fs_error) {
        return s.settings.data_dir.string() + ": " + fs_error.message();
    }
    const std::filesystem::path accounts_file = s.settings.data_dir / kAccountsFile;
    if (auto error = s.accounts.open(accounts_file)) {
        return error;
    }
    int added = 0;
    if (auto error = s.accounts.seed(s.scenario.accounts, &added)) {
        return accounts_file.string() + ": " + *error;
    }
    log_line("accounts: %d in %s, %d new from the scenario", s.accounts.count(), accounts_file.c_str(), added);

    // This one seed feeds the secrets, the provider tokens, the account routes and each room. It
    // is logged so that a later run can be given the same value in its settings.
    s.seed = s.settings.seed.value_or(random_seed());
    s.secrets = draw_deployment_secrets(s.seed);
    log_line("seed %llu, speed %g%s",
             static_cast<unsigned long long>(s.seed),
             s.settings.speed,
             s.settings.unpadded_records ? ", records unpadded" : "");

    s.tokens.reseed(s.seed);
    s.rooms.rooms().clear();
    s.clocks.clear();
    for (const ScenarioRoom& room : s.scenario.rooms) {
        // `clocks` owns the clock and the room gets a raw pointer; holding clocks by pointer keeps
        // that address fixed as the vector grows.
        s.clocks.push_back(std::make_unique<AsioTableClock>(s.io, s.settings.speed));
        // The 0 is the room's port, filled in once its listener is open.
        s.rooms.rooms().push_back(
            {room,
             0,
             std::make_shared<RoomService>(
                 room,
                 s.accounts,
                 s.rooms,
                 s.seed,
                 RoomPlay{s.clocks.back().get(), table_factory_for(room, s.settings), &s.game_rounds})});
    }
    s.logon =
        std::make_shared<LogonService>(s.scenario, s.accounts, s.sms, s.tokens, s.rooms, s.settings.unpadded_records);
    s.bank = std::make_shared<BankService>(s.accounts, s.rooms);
    for (const ScenarioGameRound& round : s.scenario.game_rounds) {
        s.game_rounds.add(round);
    }
    add_game_history_command(*s.channel.websocket(), s.game_rounds, s.accounts);

    // The names given below are the ones that set_fault() accepts and ports() lists. The packet
    // listeners and the API routes copy or read the secrets, so this block comes after the draw.
    s.listeners.clear();
    s.add_pooled_packet_listener("logon", s.logon, s.logon_loops);
    s.add_packet_listener("bank", s.bank);
    s.add_http_listener("http", s.api_routes());
    s.add_http_listener("upload", s.channel.upload_routes());
    s.add_listener(
        "ws", [&s](tcp::socket socket) { start_websocket_session(std::move(socket), "ws", s.channel.websocket()); });
    for (const RoomEntry& entry : s.rooms.rooms()) {
        s.add_packet_listener(room_server_name(entry.room), entry.service);
    }
    // Each listener is opened before a thread runs. One failure drops them all, the ones already
    // opened included, and start() ends without a server.
    for (const auto& listener : s.listeners) {
        if (auto error = listener->open()) {
            s.listeners.clear();
            return error;
        }
    }
    // Ports are read back only after opening. No server thread runs yet, so the directory shared
    // with the logon service can be written without a lock.
    for (RoomEntry& entry : s.rooms.rooms()) {
        entry.port = s.port_of(room_server_name(entry.room));
    }

    // The chatter may speak as any account of the scenario.
    std::vector<std::int32_t> bots;
    for (const ScenarioAccount& account : s.scenario.accounts) {
        bots.push_back(account.id);
    }
    s.chatter = std::make_unique<LobbyChatter>(*s.channel.websocket(), std::move(bots));
    // At speed 10 the lines come every 60000 / 10 = 6000 ms. Unlike the keep-alive, this period
    // has no lower bound.
    s.chatter->start(s.io,
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double, std::milli>(kLobbyChatInterval.count() / s.settings.speed)));

    // After an earlier stop() the context would let run() return at once; restart() clears that
    // state. The work guard must exist before the thread starts, or run() could end for want of
    // handlers.
    s.io.restart();
    s.work.emplace(s.io.get_executor());
    s.thread = std::thread([&s] { s.run_io(); });
    // A logon connection accepted just before this waits as a posted task on its loop.
    s.logon_loops.start();

    const DeploymentPorts ports{.logon = s.port_of("logon"),
                                .bank = s.port_of("bank"),
                                .http = s.port_of("http"),
                                .upload = s.port_of("upload"),
                                .ws = s.port_of("ws")};
    // Written last, when the listeners are open and the threads run, so a client that waits for
    // the file finds servers behind the ports it names.
    if (auto error =
            write_file_atomically(s.settings.deployment_file, deployment_json(ports, s.secrets, s.scenario.links))) {
        // The threads are already running at this point, so a failed write has to take them down
        // before the error is returned.
        stop();
        return "cannot write the deployment file: " + *error;
    }
    std::string rooms;
    for (const auto& listener : s.listeners) {
        if (listener->name().starts_with("room:")) {
            // Drops the five characters of "room:", so "room:2:7" on port 40001 is logged as "
            // 2:7=40001".
            rooms += " " + listener->name().substr(5) + "=" + std::to_string(listener->port());
        }
    }
    log_line("deployment written to %s: logon %u, bank %u, http %u, upload %u, ws %u, rooms%s",
             s.settings.deployment_file.c_str(),
             ports.logon,
             ports.bank,
             ports.http,
             ports.upload,
             ports.ws,
             rooms.empty() ? " none" : rooms.c_str());
    return std::nullopt;
}

// Does nothing when no thread runs, so calling it twice, or from the destructor after an explicit
// stop, is fine. Handlers still queued on `io` are not waited for.
void Devserver::stop() {
    Impl& s = *impl_;
    if (!s.thread.joinable()) {
        return;
    }
    s.work.reset();
    s.io.stop();
    s.thread.join();
    // The accepting thread has ended by now, so no new connection can be handed to the pool while
    // it stops.
    s.logon_loops.stop();
    // Closed from the calling thread, which is possible because the `io` thread that otherwise
    // uses the listeners is joined. The entries stay in the vector until the next start() clears
    // them.
    for (const auto& listener : s.listeners) {
        listener->close();
    }
}

// Zero until start() has chosen one.
std::uint64_t Devserver::seed() const { return impl_->seed; }

double Devserver::speed() const { return impl_->settings.speed; }

const DeploymentSecrets& Devserver::secrets() const { return impl_->secrets; }

std::vector<NamedPort> Devserver::ports() const {
    std::vector<NamedPort> ports;
    for (const auto& listener : impl_->listeners) {
        ports.push_back({listener->name(), listener->port()});
    }
    return ports;
}

std::optional<std::string> Devserver::set_fault(std::string_view server, FaultMode mode) {
    Impl& s = *impl_;
    Listener* listener = s.find(server);
    if (listener == nullptr) {
        // The message lists the listeners' names, to spare the caller a guess; the alias "config"
        // is not among them.
        std::string known;
        for (const auto& each : s.listeners) {
            known += (known.empty() ? "" : ", ") + each->name();
        }
        return "no server named \"" + std::string(server) + "\" (there are " + known + ")";
    }
    if (!s.thread.joinable()) {
        return "the devserver is not running";
    }
    // The mode is changed on the `io` thread, between its handlers, so it needs no lock. The
    // caller blocks in get(); from a handler on that thread the wait would never end, as the task
    // could not run.
    std::packaged_task<std::optional<std::string>()> task([listener, mode] { return listener->set_fault(mode); });
    std::future<std::optional<std::string>> result = task.get_future();
    asio::post(s.io, std::move(task));
    return result.get();
}

SmsOutbox& Devserver::sms_outbox() { return impl_->sms; }

ProviderTokens& Devserver::provider_tokens() { return impl_->tokens; }

ChannelServices& Devserver::channel_services() { return impl_->channel; }

// Only after start() has got as far as creating the chatter; before that the pointer is null.
LobbyChatter& Devserver::lobby_chatter() { return *impl_->chatter; }

const GameRoundStore& Devserver::game_rounds() const { return impl_->game_rounds; }

namespace {

/// Runs `work` with the room service of that name on the server's thread; the error when there is none.
template <class Result>
std::variant<Result, std::string> in_room(asio::io_context& io, bool running, const RoomDirectory& rooms,
                                          std::string_view name,
                                          std::function<std::variant<Result, std::string>(RoomService&)> work) {
    RoomService* service = nullptr;
    for (const RoomEntry& entry : rooms.rooms()) {
        if (room_server_name(entry.room) == name) {
            service = entry.service.get();
        }
    }
    if (service == nullptr) {
        return "no room named \"" + std::string(name) + "\"";
    }
    // Without a running thread the posted task would not be picked up and get() below would wait
    // on it, so this check comes before the post.
    if (!running) {
        return std::string("the devserver is not running");
    }
    // `work` can be captured by reference because this function does not return before the task
    // has finished. An exception thrown by it is stored in the future and rethrown to the caller
    // by get(), so it does not reach the server's loop.
    std::packaged_task<std::variant<Result, std::string>()> task([service, &work] { return work(*service); });
    auto result = task.get_future();
    asio::post(io, std::move(task));
    return result.get();
}

} // namespace

std::variant<std::uint16_t, std::string> Devserver::seat_bots(std::string_view room,
                                                              std::optional<std::uint16_t> table) {
    return in_room<std::uint16_t>(
        impl_->io, impl_->thread.joinable(), impl_->rooms, room, [table](RoomService& service) {
            return service.seat_bots(table);
        });
}

std::variant<std::uint16_t, std::string> Devserver::set_next_deal(std::string_view room, std::uint16_t table,
                                                                  std::optional<std::uint64_t> seed,
                                                                  std::vector<std::uint8_t> wall) {
    // `wall` is captured by reference for the same reason: in_room() returns only when the lambda
    // has run or was never posted.
    return in_room<std::uint16_t>(
        impl_->io, impl_->thread.joinable(), impl_->rooms, room, [table, seed, &wall](RoomService& service) {
            return service.set_next_deal(table, seed, wall);
        });
}

std::optional<std::string> Devserver::drop_room_connection(std::string_view room, std::int32_t user_id) {
    // The service reports an error or nothing, while in_room() carries a result or an error.
    // `true` merely stands for "no error" and is turned back into an empty optional below.
    const std::variant<bool, std::string> dropped =
        in_room<bool>(impl_->io, impl_->thread.joinable(), impl_->rooms, room, [user_id](RoomService& service) {
            std::optional<std::string> error = service.drop_connection(user_id);
            return error ? std::variant<bool, std::string>(*error) : std::variant<bool, std::string>(true);
        });
    if (const std::string* error = std::get_if<std::string>(&dropped)) {
        return *error;
    }
    return std::nullopt;
}

std::variant<TableReport, std::string> Devserver::table_report(std::string_view room, std::uint16_t table) {
    return in_room<TableReport>(impl_->io, impl_->thread.joinable(), impl_->rooms, room, [table](RoomService& service) {
        // A missing report becomes an error text, for instance "no table 3", so the caller can
        // tell it from an unknown room or a stopped server.
        std::optional<TableReport> report = service.table_report(table);
        return report ? std::variant<TableReport, std::string>(*report)
                      : std::variant<TableReport, std::string>("no table " + std::to_string(table));
    });
}

} // namespace devserver
