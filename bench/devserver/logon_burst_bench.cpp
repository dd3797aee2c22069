// 50 clients logging on to the devserver's logon server at the same moment, each timed from the start of its
// connect to the logon's end (7, 102). The iteration's time is the slowest client's wait; mean_ms is the mean.
// The devserver runs in this process with the default scenario's rooms, its database in a fresh folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "devserver/common/md5.h"
#include "devserver/data/scenario_reader.h"
#include "devserver/devserver.h"
#include "logon_burst.h"
#include "quiet_log.h"
#include "temp_folder.h"

namespace {

using devserver_test::BurstLogon;
using devserver_test::BurstOutcome;

constexpr int kClients = 50;
const tagClientVersions kClient{.device_type = 2, .area_id = 1, .channel_id = 1, .kind_id = 207, .version = 101};

// Gives player1000 to player1049 for the kClients accounts, used as both account and nickname.
std::string player(int i) { return "player" + std::to_string(1000 + i); }

// Starts a devserver on a temporary folder and holds what a client needs to reach it. A
// constructor cannot return a failure, so it stops at the first fault and leaves the text in
// error; check that before using port or cipher.
struct RunningServer {
    RunningServer() {
        if (!dir.made()) {
            error = "no temporary folder";
            return;
        }
        devserver::ScenarioOrError read = devserver::read_scenario_file(WLQP_DEFAULT_SCENARIO);
        if (!read.scenario) {
            error = read.error;
            return;
        }
        // The accounts must be in the scenario before the server is built from it. Names and
        // passwords have to match those that BM_FiftyAccountLogonsAtOnce sends.
        for (int i = 0; i < kClients; ++i) {
            read.scenario->accounts.push_back({.id = 20000 + i,
                                               .account = player(i),
                                               .password = "secret" + std::to_string(i),
                                               .nickname = player(i),
                                               .gold = 50000});
        }
        server = std::make_unique<devserver::Devserver>(
            devserver::DevserverSettings{
                .data_dir = dir.path() / "data", .deployment_file = dir.path() / "deployment.json", .seed = 1},
            *read.scenario);
        if (auto failure = server->start()) {
            error = *failure;
            return;
        }
        cipher = devserver::codec_constants(server->secrets().cipher);
        for (const devserver::NamedPort& each : server->ports()) {
            if (each.name == "logon") {
                port = each.port;
            }
        }
    }

    devserver_bench::QuietLog quiet;
    testing_support::TempFolder dir{"wlqp-devserver-bench-"};
    // Declared after dir and quiet, so it is destroyed before them and the folder outlasts the
    // server.
    std::unique_ptr<devserver::Devserver> server;
    ::CipherConstants cipher{};
    std::uint16_t port = 0;
    std::string error;
};

// Runs one burst per iteration against a single server, started before the timing loop, so what
// one round stores is still there in the next. logons_of gets a round number that starts at 0 and
// grows by one, and must return kClients logons for the mean to be right. One unfinished logon
// ends the benchmark with an error.
void run_bursts(benchmark::State& state, const std::function<std::vector<BurstLogon>(int round)>& logons_of) {
    RunningServer running;
    if (!running.error.empty()) {
        state.SkipWithError(running.error.c_str());
        return;
    }
    double mean_sum = 0;
    int round = 0;
    for (auto _ : state) {
        const std::vector<BurstOutcome> outcomes =
            devserver_test::log_on_at_once(running.port, running.cipher, logons_of(round++));
        // The braces set both to zero; a plain duration would start with an indeterminate value.
        std::chrono::steady_clock::duration worst{}, total{};
        for (const BurstOutcome& outcome : outcomes) {
            if (!outcome.finished) {
                state.SkipWithError(("a logon did not finish: " + outcome.failure).c_str());
                return;
            }
            worst = std::max(worst, outcome.wait);
            total += outcome.wait;
        }
        // Only the slowest wait counts as the iteration's time; building the logons does not. If
        // 25 clients wait 10 ms and 25 wait 20 ms, the time is 20 ms and the round adds 15 to
        // mean_sum.
        state.SetIterationTime(std::chrono::duration<double>(worst).count());
        mean_sum += std::chrono::duration<double, std::milli>(total).count() / kClients;
    }
    // The average of the rounds' means; max avoids a division by zero when no round ran.
    state.counters["mean_ms"] = mean_sum / std::max(round, 1);
}

/// Stored accounts, as the client logs on at every start after the first: reads only.
void BM_FiftyAccountLogonsAtOnce(benchmark::State& state) {
    // The round number is ignored, so every burst logs on the same players.
    run_bursts(state, [](int) {
        std::vector<BurstLogon> logons;
        for (int i = 0; i < kClients; ++i) {
            const std::string digest = devserver::md5_hex_lower("secret" + std::to_string(i));
            logons.push_back(devserver_test::burst_logon(
                SUB_GP_LOGON_ACCOUNTS, write_logon_by_accounts(player(i), digest, "device-" + player(i), kClient)));
        }
        return logons;
    });
}
// UseManualTime makes the library take the time from SetIterationTime instead of its own clock.
BENCHMARK(BM_FiftyAccountLogonsAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

/// New devices, as a first start makes a guest: each logon writes an account.
void BM_FiftyGuestLogonsAtOnce(benchmark::State& state) {
    run_bursts(state, [](int round) {
        std::vector<BurstLogon> logons;
        for (int i = 0; i < kClients; ++i) {
            // Round and index together keep serials from repeating within a run: round 3, client 7
            // gives bench-3-7.
            const std::string serial = "bench-" + std::to_string(round) + "-" + std::to_string(i);
            logons.push_back(devserver_test::burst_logon(
                SUB_GP_LOGON_GUEST, write_logon_by_guest(devserver::md5_hex_lower(serial), serial, kClient)));
        }
        return logons;
    });
}
// 20 rounds of 50 clients make 1000 different guests. Each run has its own server and folder, so
// the serials can start again from bench-0-0.
BENCHMARK(BM_FiftyGuestLogonsAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
