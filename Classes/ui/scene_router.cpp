/*
 * Builds scenes through registered makers, hands them to the director, and finds the lobby's
 * overlay, toast and page switch for panels shown elsewhere. All state sits in one function-local
 * Routes object: the makers are held by value, the lobby's nodes only weakly, so a lobby that is
 * gone simply stops being found. A missing maker and a maker that returned null both end as a null
 * scene, which open() turns into false without touching the running scene.
 */
#include "ui/scene_router.h"

#include <map>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "ui/hidden_child.h"
#include "ui/loading_layer.h"
#include "ui/toast_layer.h"

namespace ui {
namespace {

constexpr const char* kOwnLoadingName = "AccountOwnLoading";
constexpr const char* kOwnToastName = "AccountOwnToast";
// Above the host's own widgets and dialogs.
constexpr int kOwnKitZ = 100;

struct Routes {
    SceneMaker logon, lobby;
    std::map<int, SceneMaker> tables;
    engine::WeakPtr<LoadingLayer> loading;
    engine::WeakPtr<ToastLayer> toast;
    engine::WeakPtr<engine::Node> pages_owner;
    PageSwitch switch_page;
};

Routes& routes() {
    static Routes r;
    return r;
}

engine::RefPtr<engine::Scene> make(const SceneMaker& maker) { return maker ? maker() : nullptr; }

bool open(engine::RefPtr<engine::Scene> scene, engine::Transition transition) {
    if (!scene) return false;
    engine::Director::instance().replace_scene(scene, transition);
    return true;
}

template <typename T, typename Make>
T* own_child(engine::Node* host, const char* name, Make make_kit) {
    if (!host) return nullptr;
    if (auto* own = dynamic_cast<T*>(host->child_by_name(name))) return own;
    T* made = add_hidden(*host, make_kit(), kOwnKitZ);
    // The name is what lets the next call find this child again instead of adding another.
    if (made) made->set_name(name);
    return made;
}

} // namespace

void set_logon_scene_maker(SceneMaker maker) { routes().logon = std::move(maker); }
void set_lobby_scene_maker(SceneMaker maker) { routes().lobby = std::move(maker); }

void set_table_scene_maker(int kind, SceneMaker maker) {
    // An empty maker erases the key rather than being stored, because has_table_scene() only looks
    // at keys and would go on answering true for it.
    if (maker) {
        routes().tables[kind] = std::move(maker);
    } else {
        routes().tables.erase(kind);
    }
}

engine::RefPtr<engine::Scene> make_logon_scene() {
    engine::RefPtr<engine::Scene> scene = make(routes().logon);
    if (!scene) engine::log("no logon scene to start: none is registered");
    return scene;
}

bool open_logon_scene(engine::Transition transition) { return open(make_logon_scene(), transition); }

bool open_lobby_scene(engine::Transition transition) {
    if (open(make(routes().lobby), transition)) return true;
    engine::log("no lobby scene to start: none is registered");
    return false;
}

bool has_table_scene(int kind) { return routes().tables.count(kind) != 0; }

bool open_table_scene(int kind, engine::Transition transition) {
    auto it = routes().tables.find(kind);
    if (it != routes().tables.end() && open(make(it->second), transition)) return true;
    engine::log("no table scene for game kind %d: none is registered", kind);
    return false;
}

void set_lobby_kit(LoadingLayer* loading, ToastLayer* toast) {
    routes().loading = engine::WeakPtr<LoadingLayer>(loading);
    routes().toast = engine::WeakPtr<ToastLayer>(toast);
}

LoadingLayer* lobby_loading(engine::Node* host) {
    // The lobby's own overlay wins while it lives. After that the weak pointer gives null and
    // `host` supplies one, so the result is null when there is neither a lobby nor a host.
    if (LoadingLayer* loading = routes().loading.get()) return loading;
    return own_child<LoadingLayer>(host, kOwnLoadingName, [] { return LoadingLayer::CreateAsTinyMode(); });
}

ToastLayer* lobby_toast(engine::Node* host) {
    if (ToastLayer* toast = routes().toast.get()) return toast;
    return own_child<ToastLayer>(host, kOwnToastName, [] { return ToastLayer::CreateSelf(); });
}

void set_lobby_pages(engine::Node* lobby, PageSwitch switch_page) {
    routes().pages_owner = engine::WeakPtr<engine::Node>(lobby);
    // A null lobby also drops the old function, and with it whatever the function had captured.
    routes().switch_page = lobby ? std::move(switch_page) : PageSwitch{};
}

bool switch_lobby_page(int page, bool show) {
    // The stored function can outlive the lobby node, so the owner is checked before each call.
    if (!routes().pages_owner.alive() || !routes().switch_page) return false;
    routes().switch_page(page, show);
    return true;
}

} // namespace ui
