#pragma once
// Opening the app's scenes without naming their classes: the logon, the lobby and a game's table, each made by
// the maker that app/ registers at start-up; and what the lobby scene shares with panels shown anywhere (its
// loading overlay, its toast and its pages). Features open one another only through here. Engine thread only.
#include <functional>

#include "engine/scene/scene.h"

class LoadingLayer;
class ToastLayer;

namespace ui {

using SceneMaker = std::function<engine::RefPtr<engine::Scene>()>;

/// Going back (to the logon, to the lobby from a panel): the new scene slides in from the left in 0.4 s.
inline constexpr engine::Transition kSlideBack{engine::TransitionKind::SlideFromLeft, 0.4f};
/// Going on (from the logon to the lobby, from the lobby to a table): it slides in from the right in 0.4 s.
inline constexpr engine::Transition kSlideOn{engine::TransitionKind::SlideFromRight, 0.4f};

/// An empty maker takes the registration back.
void set_logon_scene_maker(SceneMaker maker);
void set_lobby_scene_maker(SceneMaker maker);
/// The table of game `kind` (207 mahjong, 103 bull).
void set_table_scene_maker(int kind, SceneMaker maker);

/// A new logon scene; null (and a log line) when no maker is registered or it made nothing.
engine::RefPtr<engine::Scene> make_logon_scene();

/// Replaces the running scene with a new logon scene; false (and a log line) when none could be made.
bool open_logon_scene(engine::Transition transition = kSlideBack);
/// The same with a new lobby scene.
bool open_lobby_scene(engine::Transition transition = kSlideBack);
/// Whether a table of game `kind` is registered.
bool has_table_scene(int kind);
/// The same with a new table of game `kind`; false (and a log line naming the kind) when none is registered.
bool open_table_scene(int kind, engine::Transition transition = kSlideOn);

/// The lobby scene's overlay and toast, held weakly; the lobby registers them when it builds its panels.
void set_lobby_kit(LoadingLayer* loading, ToastLayer* toast);
/// The lobby's overlay, or else one of `host`'s own, made in spinner-only form on first use, so that a panel
/// shown outside the lobby still waits visibly and times out.
LoadingLayer* lobby_loading(engine::Node* host);
/// The lobby's toast, or else one of `host`'s own, made on first use.
ToastLayer* lobby_toast(engine::Node* host);

/// Pages of the lobby's page switch; 100 to 999 open that game's room list.
inline constexpr int kPageShop = 1;
inline constexpr int kPageProfile = 2;
inline constexpr int kPageRank = 3;
inline constexpr int kPageMarket = 4;
inline constexpr int kPageExchange = 5;
inline constexpr int kPageBills = 6;
inline constexpr int kPagePromotion = 7;

using PageSwitch = std::function<void(int page, bool show)>;
/// The lobby's page switch, called only while `lobby` lives.
void set_lobby_pages(engine::Node* lobby, PageSwitch switch_page);
/// Slides lobby page `page` in (show) or back; false when no lobby lives.
bool switch_lobby_page(int page, bool show);

} // namespace ui
