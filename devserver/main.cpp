/*
 * Runs the server as one process: the command line gives the settings and perhaps a scenario file,
 * both go into the Devserver, and the main thread then waits until a controller or a signal ends
 * the run. The exit status is 2 for a scenario that cannot be read, 1 for a failed start and 0
 * after a stop.
 */
#include "devserver/command_line.h"
#include "devserver/common/log.h"
#include "devserver/control_channel.h"
#include "devserver/data/scenario_reader.h"
#include "devserver/devserver.h"
#include "devserver/termination_signal.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    using namespace devserver;
    std::variant<CommandLine, int> parsed = parse_command_line(argc, argv);
    if (const int* exit_code = std::get_if<int>(&parsed)) {
        return *exit_code;
    }
    CommandLine& line = std::get<CommandLine>(parsed);

    Scenario scenario;
    if (line.scenario_file) {
        ScenarioOrError read = read_scenario_file(*line.scenario_file);
        if (!read.scenario) {
            std::fprintf(stderr, "wlqp-devserver: %s\n", read.error.c_str());
            return 2;
        }
        scenario = std::move(*read.scenario);
    }
    // With --control the controller ends the run; otherwise a signal does, received here rather than in a
    // server thread.
    if (!line.control) {
        // Comes before the server is built and started, since a new thread inherits the signal
        // mask of the thread that creates it.
        block_termination_signals();
    }
    Devserver server(line.settings, std::move(scenario));
    if (std::optional<std::string> error = server.start()) {
        std::fprintf(stderr, "wlqp-devserver: %s\n", error->c_str());
        return 1;
    }
    if (line.control) {
        ControlChannel channel(server);
        run_control_loop(std::cin, std::cout, channel);
    } else {
        const int signal_number = wait_for_termination_signal();
        log_line("stopping on signal %d", signal_number);
    }
    server.stop();
    return 0;
}
