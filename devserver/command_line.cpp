/*
 * Turns the program's arguments into settings through CLI11. Options with defaults are written
 * straight into the result, while the seed and the scenario go through locals so that absence can
 * be told from a given value.
 */
#include "devserver/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

namespace devserver {

namespace {

// An empty result means the text is accepted. Requiring strtod to move and to stop at the NUL
// refuses both empty text and trailing characters: "2.5" passes, "2x" and "0" do not.
const CLI::Validator kAboveZero(
    [](std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        const bool ok = end != text.c_str() && *end == '\0' && value > 0;
        return ok ? std::string{} : std::string("must be a number above 0");
    },
    "NUMBER > 0");

} // namespace

std::variant<CommandLine, int> parse_command_line(int argc, char** argv) {
    CommandLine line;
    CLI::App app{"Loopback stand-ins for every server of the WLQP client."};
    app.add_option("--data-dir", line.settings.data_dir, "folder of the devserver's own data (accounts)")->required();
    app.add_option(
           "--write-deployment", line.settings.deployment_file, "deployment file to write once every server listens")
        ->required();
    std::uint64_t seed = 0;
    CLI::Option* seed_option =
        app.add_option("--seed", seed, "seed of the cipher constants, the signing key and the games");
    app.add_option("--speed", line.settings.speed, "how much faster than real time the timers run")->check(kAboveZero);
    std::filesystem::path scenario;
    CLI::Option* scenario_option = app.add_option("--scenario", scenario, "scenario file (JSON)");
    app.add_flag("--control", line.control, "read control commands on standard input");
    app.add_flag("--unpadded-records",
                 line.settings.unpadded_records,
                 "end every record of an open size after its last text's NUL, as some servers do");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError. exit prints the fitting text and
        // returns the code, which becomes the int of the variant.
        return app.exit(error);
    }
    // Tests the count and not the value, because 0 is a valid seed. Without the option the setting
    // keeps its default.
    if (seed_option->count() > 0) {
        line.settings.seed = seed;
    }
    if (scenario_option->count() > 0) {
        line.scenario_file = scenario;
    }
    return line;
}

} // namespace devserver
