// One hand (or bull round) at a table of four bots on the room server, timed in wall time from one's end to the
// next: the room's clock, its timers on the io loop, the routing and the hand's bookkeeping around the game. The
// devserver runs in this process with the default scenario's rooms at a speed so high that every wait of the game
// is nil.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "devserver/common/log.h"
#include "devserver/data/scenario_reader.h"
#include "devserver/devserver.h"
#include "quiet_log.h"
#include "temp_folder.h"

namespace {

/// Counts the hands that end, from the devserver's log.
class HandCounter {
public:
    HandCounter() {
        devserver::set_log_tap([this](const std::string& line) {
            if (line.find(" ends hand ") != std::string::npos) {
                const std::lock_guard lock(mutex_);
                ++ended_;
                changed_.notify_all();
            }
        });
    }
    ~HandCounter() { devserver::set_log_tap({}); }

    long ended() const {
        const std::lock_guard lock(mutex_);
        return ended_;
    }
    /// Waits until more than `seen` hands have ended; false after ten seconds.
    bool wait_past(long seen) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return ended_ > seen; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    long ended_ = 0;
};

void run_bot_table(benchmark::State& state, const char* room) {
    devserver_bench::QuietLog quiet;
    HandCounter hands;
    testing_support::TempFolder dir("wlqp-bot-table-bench-");
    devserver::ScenarioOrError read = devserver::read_scenario_file(WLQP_DEFAULT_SCENARIO);
    if (!dir.made() || !read.scenario) {
        state.SkipWithError("no scenario or no folder");
        return;
    }
    devserver::Devserver server(devserver::DevserverSettings{.data_dir = dir.path() / "data",
                                                             .deployment_file = dir.path() / "deployment.json",
                                                             .seed = 1,
                                                             .speed = 1e9},
                                *read.scenario);
    if (server.start() || !std::holds_alternative<std::uint16_t>(server.seat_bots(room, std::nullopt))) {
        state.SkipWithError("the devserver did not start its bot table");
        return;
    }
    if (!hands.wait_past(0)) {
        state.SkipWithError("no hand ended");
        return;
    }
    for (auto _ : state) {
        if (!hands.wait_past(hands.ended())) {
            state.SkipWithError("the table stopped");
            return;
        }
    }
    server.stop();
}
void BM_BotTableHandOnTheRoomServer(benchmark::State& state) { run_bot_table(state, "room:207:1"); }
BENCHMARK(BM_BotTableHandOnTheRoomServer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same for a round of bull: robbing, bets, the deal, the arrangement, the showdown and the settlement.
void BM_BotTableBullRoundOnTheRoomServer(benchmark::State& state) { run_bot_table(state, "room:103:1"); }
BENCHMARK(BM_BotTableBullRoundOnTheRoomServer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
