#include "data_test_support.h"

#include "core/platform/deployment.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"

temp_writable_path::temp_writable_path() : path_(folder_.path().string() + "/") {
    auto& files = engine::Director::instance().files();
    previous_ = files.writable_path();
    files.set_writable_path(path_);
}

temp_writable_path::~temp_writable_path() { engine::Director::instance().files().set_writable_path(previous_); }

captured_log::captured_log() {
    engine::set_log_sink([this](const std::string& line) { lines_.push_back(line); });
}

captured_log::~captured_log() { engine::set_log_sink(nullptr); }

bool captured_log::contains(const std::string& text) const {
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

notification_counter::notification_counter(const std::vector<std::string>& names)
    : owner_(engine::make_ref<engine::Ref>()) {
    for (const std::string& name : names)
        engine::Director::instance().notifications().add_observer(
            owner_.get(), name, [this, name](void*) { ++counts_[name]; });
}

notification_counter::~notification_counter() {
    engine::Director::instance().notifications().remove_all_observers(owner_.get());
}

int notification_counter::count(const std::string& name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

void use_test_deployment() {
    struct_deployment d;
    d.config_service = "http://config.example.test";
    d.ws_address = "ws://ws.example.test:3207";
    d.api_base_v1 = "https://api1.example.test/";
    d.api_base_v2 = "https://api2.example.test/";
    d.file_host = "http://files.example.test/";
    d.upload_url = "http://ws.example.test:10207/upload";
    d.signing_key = kTestSigningKey;
    d.app_key = "7-839";
    d.links = {{"support", "mqqwpa://support"}, {"store", "https://store.example.test/app?pkgname="}};
    set_deployment(d);
}
