// The desktop host: opens the window, hands the app its services and runs the engine's loop.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/app_delegate.h"
#include "app_helper.h"
#include "background_trips.h"
#include "core/platform/deployment.h"
#include "data_folder.h"
#include "drawing_path_probe.h"
#include "drive.h"
#include "engine/audio/sdl_audio.h"
#include "engine/base/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "host_dialogs.h"
#include "options.h"
#include "sdl_events.h"
#include "window_renderer.h"

namespace {

// Reads the steady clock, so a change of the system time cannot distort a duration. The value has
// no meaning by itself; main only subtracts one reading from another.
double wall_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Follows the /proc/self/exe link to the running binary, so the assets are found beside it
// whatever the working directory is. If the link cannot be read, the result is ".", the working
// directory itself.
std::string executable_dir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

// Size of the renderer's output in pixels. On a high-DPI display this is larger than the window
// size that SDL reports in its own units, so the view and each resize take their size from here.
engine::Size drawable_size(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace

int main(int argc, char** argv) {
    const double start = wall_ms();
    int exit_code = 0;
    // An empty result need not be a fault: a request for help also ends here, with the exit code
    // the parser chose.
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

    // Before SDL starts here: the probe's child makes its own connection to the display.
    desktop::DrawingPathProbe probe(options->drive ? desktop::RendererRequest::Software : options->renderer);
    // SDL picks its video driver inside SDL_Init, so the dummy driver has to be named before that
    // call. The last argument 1 overwrites an SDL_VIDEODRIVER already set in the environment.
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
    engine::log("surface: RGBA %d/%d/%d/%d, depth %d, stencil %d",
                surface.red,
                surface.green,
                surface.blue,
                surface.alpha,
                surface.depth,
                surface.stencil);

    // Collects the answer of the probe constructed before SDL_Init. With --drive the path is
    // Software in any case and the probe is not asked.
    const desktop::DrawingPath path = options->drive ? desktop::DrawingPath::Software : probe.path();
    desktop::WindowRenderer opened =
        desktop::open_window_renderer(kAppTitle, options->width, options->height, path, options->drive);
    if (!opened.window) return 1;
    SDL_Window* window = opened.window;
    SDL_Renderer* sdl_renderer = opened.renderer;

    auto& director = engine::Director::instance();
    // Places the start of main on the director's own clock: if that clock reads 500 and main began
    // 120 ms ago, the start is 380. This comes before set_speed because the elapsed part is
    // counted in real milliseconds.
    director.process_start_ms = director.clock().now_ms() - (wall_ms() - start);
    director.clock().set_speed(options->speed);
    if (!options->drive) director.set_wake(desktop::wake_event_wait); // workers' posts end the wait for events
    director.files().set_asset_root(executable_dir() + "/assets");
    // Made absolute once, here, so a relative --data-dir is resolved against the directory the
    // client was started in.
    director.files().set_writable_path(std::filesystem::absolute(options->data_dir).string());
    auto renderer = engine::SdlRenderer::create(sdl_renderer);
    if (!renderer) return 1;
    renderer->set_present(!options->drive);
    if (opened.window_surface) renderer->present_by_window_surface(window);
    director.set_renderer(std::move(renderer));
    // Finding a sound device may take a tenth of a second (ALSA's search): the first frame does not wait for it.
    std::thread audio_opener;
    // The device is opened on this thread, but set_audio runs from the director's posted queue.
    // The shared_ptr around the unique_ptr makes the closure copyable. If no device was found,
    // nothing is posted and the game runs on without sound.
    if (!options->drive)
        audio_opener = std::thread([&director] {
            auto opened = std::make_shared<std::unique_ptr<engine::Audio>>(engine::create_sdl_audio());
            if (*opened) director.post([opened] { engine::Director::instance().set_audio(std::move(*opened)); });
        });
    director.set_view(std::make_unique<engine::View>(kAppTitle, drawable_size(sdl_renderer)));
    director.text_input_switch = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
    // SDL 2 turns text input on by itself when video starts on a system without a screen keyboard.
    // It is switched off here so that text events arrive only after the engine asks for them
    // through text_input_switch.
    SDL_StopTextInput();

    // The helper's callbacks and the drive hold references to this object, so it has to stay alive
    // for the whole loop. Each call names its cause, which keeps trips asked for by the app apart
    // from those of the window.
    desktop::BackgroundTrips trips(app);
    desktop::install_app_helper(
        {.link = options->link,
         .browser = !options->driven(),
         .enter_background = [&trips] { trips.leave(desktop::BackgroundTrips::Cause::PhoneService); },
         .enter_foreground = [&trips] { trips.come_back(desktop::BackgroundTrips::Cause::PhoneService); }});

    auto build_start = wall_ms();
    app.did_finish_launching();
    director.set_scene_build_ms(wall_ms() - build_start);

    desktop::Drive drive(trips);
    // Commands are accepted only once did_finish_launching has returned, so the first of them
    // already meets a launched app.
    if (options->driven()) drive.start();

    const bool headless = options->drive;
    while (!director.ended()) {
        // The result is how many milliseconds may pass before the engine needs another turn; a
        // wait of 3.2 becomes a timeout of 4.
        double wait = director.advance();
        SDL_Event e;
        // Rounded up: waking a fraction of a millisecond early finds nothing due and costs one more wake.
        int timeout = static_cast<int>(std::ceil(wait));
        bool got;
        if (headless) {
            // Without a display SDL can only poll for events, once a millisecond; nothing arrives but the
            // driver's commands, which the engine's posted queue carries: wait for a post instead.
            got = SDL_PollEvent(&e);
            if (!got) director.wait_for_post(timeout);
        } else {
            got = SDL_WaitEventTimeout(&e, timeout);
        }
        if (got) {
            // Empties the whole SDL queue before the next advance, so a burst of mouse motion is
            // queued together instead of costing one turn of the loop per event.
            do {
                desktop::HostAction action;
                auto input = desktop::translate_event(e, action);
                // The event carries the size in window units, while the engine works in output
                // pixels. At a display scale of 2, a window of 1280x720 is passed on as 2560x1440.
                if (input && input->kind == engine::InputEvent::Kind::Resize) {
                    engine::Size s = drawable_size(sdl_renderer);
                    input->point = {s.width, s.height};
                }
                if (input) director.queue_input(*input);
                if (action == desktop::HostAction::Quit) director.end();
                if (action == desktop::HostAction::Repaint) director.invalidate_all();
                if (action == desktop::HostAction::Background) trips.leave(desktop::BackgroundTrips::Cause::Window);
                if (action == desktop::HostAction::Foreground) {
                    director.invalidate_all(); // the system may have dropped the window's pixels meanwhile
                    trips.come_back(desktop::BackgroundTrips::Cause::Window);
                }
            } while (SDL_PollEvent(&e));
        }
    }
    // The order of the shutdown matters. The audio thread and the texture workers use the
    // director, so both finish before reset. The engine's renderer is then dropped while the SDL
    // renderer beneath it still exists, and the window and SDL itself go last.
    if (audio_opener.joinable()) audio_opener.join();
    director.textures().wait_for_workers();
    director.reset();
    director.set_renderer(nullptr);
    SDL_DestroyRenderer(sdl_renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
