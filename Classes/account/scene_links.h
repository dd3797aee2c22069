#pragma once
// What the account panels need of the screens above them, which they cannot include: how a new logon or lobby
// scene is made, and the lobby scene's shared loading overlay and toast. The logon screens and the lobby
// register these when they start. Engine thread only.
#include <functional>

#include "engine/scene/scene.h"

class LoadingLayer;
class ToastLayer;

namespace account {

using SceneMaker = std::function<engine::RefPtr<engine::Scene>()>;

void set_logon_scene_maker(SceneMaker maker);
void set_lobby_scene_maker(SceneMaker maker);

/// Replaces the running scene with a new logon scene sliding in from the left in 0.4 s; false (and a log
/// line) when no maker is registered or it made nothing.
bool start_logon_scene();
/// The same with a new lobby scene.
bool start_lobby_scene();

/// The lobby scene's overlay and toast, held weakly; the lobby registers them when it builds its panels.
void set_lobby_kit(LoadingLayer* loading, ToastLayer* toast);

/// The lobby's overlay, or else one of `host`'s own, made in spinner-only form on first use, so that a panel
/// shown outside the lobby still waits visibly and times out.
LoadingLayer* lobby_loading(engine::Node* host);
/// The lobby's toast, or else one of `host`'s own, made on first use.
ToastLayer* lobby_toast(engine::Node* host);

} // namespace account
