/*
 * Translates SDL's events into the engine's touch, key, text and resize input, or into an action
 * for the host's loop. The mouse plays the part of a single finger, through its left button. An
 * event yields either an input or an action, or neither when it is of no interest. The wake event
 * below relies on that last case: it ends the wait in the loop and is then ignored by the
 * translation.
 */
#include "sdl_events.h"

#include <SDL.h>

namespace desktop {

std::optional<engine::InputEvent> translate_event(const SDL_Event& e, HostAction& action) {
    using K = engine::InputEvent::Kind;
    // Cleared first on each call, so an action from an earlier event cannot be carried out twice.
    action = HostAction::None;
    auto pt = [](int x, int y) { return engine::Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    switch (e.type) {
        case SDL_QUIT:
            action = HostAction::Quit;
            return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return engine::InputEvent{K::TouchBegan, pt(e.button.x, e.button.y), {}};
        case SDL_MOUSEMOTION:
            // Motion counts as a moving touch only while the left button is held; plain hovering
            // has no counterpart on a touch screen.
            if (!(e.motion.state & SDL_BUTTON_LMASK)) return std::nullopt;
            return engine::InputEvent{K::TouchMoved, pt(e.motion.x, e.motion.y), {}};
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return engine::InputEvent{K::TouchEnded, pt(e.button.x, e.button.y), {}};
        case SDL_KEYUP:
            // Back is taken on release, so holding the key down yields one step back and not a
            // series from key repeat.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                return engine::InputEvent{K::BackKey, {}, {}};
            return std::nullopt;
        case SDL_KEYDOWN:
            // Erase is taken on key down, where SDL also delivers repeats, so a held Backspace
            // goes on deleting.
            if (e.key.keysym.sym == SDLK_BACKSPACE) return engine::InputEvent{K::Erase, {}, {}};
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                return engine::InputEvent{K::Enter, {}, {}};
            return std::nullopt;
        case SDL_TEXTINPUT:
            return engine::InputEvent{K::TextInput, {}, e.text.text};
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return engine::InputEvent{K::Resize, pt(e.window.data1, e.window.data2), {}};
                case SDL_WINDOWEVENT_EXPOSED:
                    action = HostAction::Repaint;
                    return std::nullopt;
                case SDL_WINDOWEVENT_MINIMIZED:
                    action = HostAction::Background;
                    return std::nullopt;
                case SDL_WINDOWEVENT_RESTORED:
                    action = HostAction::Foreground;
                    return std::nullopt;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

void wake_event_wait() {
    // The static is initialized once, even if several threads arrive here together, so all wakes
    // share one event type. SDL answers with the largest Uint32 when no user event types are left;
    // then no event is pushed.
    static const Uint32 kWake = SDL_RegisterEvents(1);
    if (kWake == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = kWake;
    SDL_PushEvent(&e);
}

} // namespace desktop
