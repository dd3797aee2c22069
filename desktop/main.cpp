// The desktop host: opens the window, hands the app its services and runs the engine's loop.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/app_delegate.h"
#include "app_helper.h"
#include "background_trips.h"
#include "data_folder.h"
#include "core/platform/deployment.h"
#include "drive.h"
#include "engine/audio/sdl_audio.h"
#include "engine/base/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "host_dialogs.h"
#include "options.h"
#include "sdl_events.h"

namespace {

double wall_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::string executable_dir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

engine::Size drawable_size(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace

int main(int argc, char** argv) {
    const double start = wall_ms();
    int exit_code = 0;
    auto options = desktop::parse_options(argc, argv, exit_code);
    if (!options) return exit_code;

    std::string error;
    auto dep = read_deployment(options->deployment, error);
    if (!dep) {
        std::fprintf(stderr, "wlqp: deployment file: %s\n", error.c_str());
        return 1;
    }
    set_deployment(std::move(*dep));
    if (std::string folder_error; !desktop::make_data_folder(options->data_dir, folder_error)) {
        std::fprintf(stderr, "wlqp: --data-dir %s: %s\n", options->data_dir.c_str(), folder_error.c_str());
        return 1;
    }

    if (options->drive) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "wlqp: cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    AppDelegate app;
    engine::SurfaceAttributes surface = app.surface_attributes();
    engine::log("surface: RGBA %d/%d/%d/%d, depth %d, stencil %d", surface.red, surface.green, surface.blue,
                surface.alpha, surface.depth, surface.stencil);

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options->drive ? SDL_WINDOW_HIDDEN : 0);
    SDL_Window* window = SDL_CreateWindow(kAppTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options->width,
                                          options->height, flags);
    if (!window) {
        std::fprintf(stderr, "wlqp: cannot open the window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 480, 320);
    SDL_Renderer* sdl_renderer = nullptr;
    if (!options->drive) sdl_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_renderer) sdl_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_renderer) {
        std::fprintf(stderr, "wlqp: cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }

    auto& director = engine::Director::instance();
    director.process_start_ms = director.clock().now_ms() - (wall_ms() - start);
    director.clock().set_speed(options->speed);
    director.files().set_asset_root(executable_dir() + "/assets");
    director.files().set_writable_path(std::filesystem::absolute(options->data_dir).string());
    auto renderer = engine::SdlRenderer::create(sdl_renderer);
    if (!renderer) return 1;
    renderer->set_present(!options->drive);
    director.set_renderer(std::move(renderer));
    if (!options->drive) director.set_audio(engine::create_sdl_audio());
    director.set_view(std::make_unique<engine::View>(kAppTitle, drawable_size(sdl_renderer)));
    director.text_input_switch = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
    SDL_StopTextInput();

    desktop::BackgroundTrips trips(app);
    desktop::install_app_helper(
        {.link = options->link,
         .browser = !options->drive,
         .enter_background = [&trips] { trips.leave(desktop::BackgroundTrips::Cause::PhoneService); },
         .enter_foreground = [&trips] { trips.come_back(desktop::BackgroundTrips::Cause::PhoneService); }});

    auto build_start = wall_ms();
    app.did_finish_launching();
    director.set_scene_build_ms(wall_ms() - build_start);

    desktop::Drive drive(trips);
    if (options->drive) drive.start();

    const bool headless = options->drive;
    while (!director.ended()) {
        double wait = director.advance();
        SDL_Event e;
        int timeout = std::max(1, static_cast<int>(wait));
        bool got;
        if (headless) {
            // Without a display SDL can only poll for events, once a millisecond; nothing arrives but the
            // driver's commands, which the engine's posted queue carries: sleep to the next step instead.
            got = SDL_PollEvent(&e);
            if (!got) SDL_Delay(static_cast<Uint32>(timeout));
        } else {
            got = SDL_WaitEventTimeout(&e, timeout);
        }
        if (got) {
            do {
                desktop::HostAction action;
                auto input = desktop::translate_event(e, action);
                if (input && input->kind == engine::InputEvent::Kind::Resize) {
                    engine::Size s = drawable_size(sdl_renderer);
                    input->point = {s.width, s.height};
                }
                if (input) director.queue_input(*input);
                if (action == desktop::HostAction::Quit) director.end();
                if (action == desktop::HostAction::Background) trips.leave(desktop::BackgroundTrips::Cause::Window);
                if (action == desktop::HostAction::Foreground) trips.come_back(desktop::BackgroundTrips::Cause::Window);
            } while (SDL_PollEvent(&e));
        }
    }
    director.textures().wait_for_workers();
    director.reset();
    director.set_renderer(nullptr);
    SDL_DestroyRenderer(sdl_renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
