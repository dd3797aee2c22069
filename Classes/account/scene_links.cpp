#include "account/scene_links.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "ui/loading_layer.h"
#include "ui/toast_layer.h"

namespace account {
namespace {

constexpr float kSlideSeconds = 0.4f;
constexpr const char* kOwnLoadingName = "AccountOwnLoading";
constexpr const char* kOwnToastName = "AccountOwnToast";
// Above the host's own widgets and dialogs.
constexpr int kOwnKitZ = 100;

struct Links {
    SceneMaker logon, lobby;
    engine::WeakPtr<LoadingLayer> loading;
    engine::WeakPtr<ToastLayer> toast;
};

Links& links() {
    static Links l;
    return l;
}

bool start(const SceneMaker& maker, const char* what) {
    engine::RefPtr<engine::Scene> scene = maker ? maker() : nullptr;
    if (!scene) {
        engine::log("no %s scene to start: none is registered", what);
        return false;
    }
    engine::Director::instance().replace_scene(scene, {engine::TransitionKind::SlideFromLeft, kSlideSeconds});
    return true;
}

template <typename T, typename Make>
T* own_child(engine::Node* host, const char* name, Make make) {
    if (!host) return nullptr;
    if (auto* own = dynamic_cast<T*>(host->child_by_name(name))) return own;
    engine::RefPtr<T> made = make();
    if (!made) return nullptr;
    made->set_visible(false);
    host->add_child(made.get(), kOwnKitZ, name);
    return made.get();
}

} // namespace

void set_logon_scene_maker(SceneMaker maker) { links().logon = std::move(maker); }
void set_lobby_scene_maker(SceneMaker maker) { links().lobby = std::move(maker); }
bool start_logon_scene() { return start(links().logon, "logon"); }
bool start_lobby_scene() { return start(links().lobby, "lobby"); }

void set_lobby_kit(LoadingLayer* loading, ToastLayer* toast) {
    links().loading = engine::WeakPtr<LoadingLayer>(loading);
    links().toast = engine::WeakPtr<ToastLayer>(toast);
}

LoadingLayer* lobby_loading(engine::Node* host) {
    if (LoadingLayer* loading = links().loading.get()) return loading;
    return own_child<LoadingLayer>(host, kOwnLoadingName, [] { return LoadingLayer::CreateAsTinyMode(); });
}

ToastLayer* lobby_toast(engine::Node* host) {
    if (ToastLayer* toast = links().toast.get()) return toast;
    return own_child<ToastLayer>(host, kOwnToastName, [] { return ToastLayer::CreateSelf(); });
}

} // namespace account
