/*
 * Turns the command line into Options in two stages: CLI11 checks names, required options, ranges
 * and exclusions, then the code below checks the window size and converts the text values. Either
 * stage can end the run by setting the exit code and returning nothing. The exit code is written
 * only in those cases, so a caller reads it when the result is empty.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>

namespace desktop {

std::optional<Options> parse_options(int argc, char** argv, int& exit_code) {
    CLI::App app{"望岚棋牌 (WLQP): the game client"};
    Options o;
    std::string size = "1280x720";
    app.add_option("--deployment", o.deployment, "the deployment file the devserver wrote")->required();
    app.add_option("--data-dir", o.data_dir, "the writable data directory (accounts, settings, downloads)")->required();
    app.add_option("--size", size, "window size in pixels, WIDTHxHEIGHT")->capture_default_str();
    app.add_option("--link", o.link, "launch link (an invite), handed to the app once");
    app.add_option("--speed", o.speed, "run the clock N times faster")->check(CLI::Range(0.01, 1000.0));
    app.add_flag("--drive", o.drive, "no display or sound; commands on standard input, answers on standard output");
    app.add_flag("--drive-window",
                 o.drive_window,
                 "the commands of --drive, with the real window, its sound and its drawing path")
        ->excludes("--drive");
    std::string renderer = "auto";
    app.add_option("--renderer",
                   renderer,
                   "drawing path: gpu (SDL's accelerated renderer), software (into the window's surface) or auto "
                   "(gpu unless GL is missing or a software rasterizer)")
        ->check(CLI::IsMember({"auto", "gpu", "software"}))
        ->capture_default_str();
    // CLI11 reports a request for help by exception too; app.exit prints the fitting text and
    // returns the code for it, which is 0 for help.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exit_code = app.exit(e);
        return std::nullopt;
    }
    std::smatch m;
    static const std::regex pattern("^([0-9]{2,5})x([0-9]{2,5})$");
    // The pattern is tested first, so stoi sees only two to five digits and can neither throw nor
    // overflow. "1280x72" matches the pattern but is refused because 72 is below 240. The default
    // size passes through the same test.
    if (!std::regex_match(size, m, pattern) || std::stoi(m[1]) < 320 || std::stoi(m[2]) < 240) {
        std::fprintf(
            stderr, "--size %s: expected WIDTHxHEIGHT of at least 320x240, for example 1280x720\n", size.c_str());
        exit_code = 2;
        return std::nullopt;
    }
    // IsMember has already refused other words, so the last branch can only mean "auto".
    o.renderer = renderer == "gpu"        ? RendererRequest::Gpu
                 : renderer == "software" ? RendererRequest::Software
                                          : RendererRequest::Automatic;
    // The matches in m point into the string size, which therefore must stay unchanged until both
    // numbers are read.
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
    return o;
}

} // namespace desktop
