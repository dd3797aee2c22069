#include "core/data/global_data.h"

#include <cstdlib>
#include <ctime>

#include "core/platform/deployment.h"
#include "core/tools/class_tools.h"
#include "engine/scene/director.h"

class_global_data g_the_global_data;

namespace {
constexpr const char* kConfigPath = "/mobile/config.php?{KINDID}&{AREAID}&{CHANNELID}&{VERSION}&{KEYWORD}";
constexpr const char* kRankingPath = "/game_rank/?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";

std::string link(const struct_deployment& d, const char* key, const char* fallback_key = nullptr) {
    auto it = d.links.find(key);
    if (it != d.links.end()) return it->second;
    if (fallback_key) return link(d, fallback_key);
    return {};
}

std::string without_trailing_slash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}
} // namespace

class_global_data::class_global_data() { load_addresses(); }

class_global_data::~class_global_data() {
    // The library is unloading: persist the audio settings and close the file; nothing may be logged here.
    save();
    database.close();
}

int class_global_data::get_channel_id() { return class_tools::get_app_channel(); }

int class_global_data::get_version() { return class_tools::get_app_version(); }

int class_global_data::get_day() { return day_of(std::time(nullptr)); }

std::string class_global_data::get_client_serial() {
    if (client_serial.empty()) client_serial = class_tools::get_udid();
    return client_serial;
}

int class_global_data::get_business_version() {
    if (!business_version_text.empty()) return std::atoi(business_version_text.c_str());
    return std::atoi(get_config_value("business_version", "0").c_str());
}

void class_global_data::load_addresses() {
    const struct_deployment& d = deployment();
    std::string config_service = without_trailing_slash(d.config_service);
    config_url_template = config_service.empty() ? std::string() : config_service + kConfigPath;
    ws_address = d.ws_address;
    api_base_v1 = d.api_base_v1;
    api_base_v2 = d.api_base_v2;
    file_host = d.file_host;
    upload_url = d.upload_url;
    feedback_address = link(d, "support");
    pay_address = link(d, "pay_support", "support");
    group_address = link(d, "group");
    group2_address = link(d, "group2");
    store_page_address = link(d, "store");
    std::string match_host = without_trailing_slash(link(d, "ranking"));
    ranking_address = match_host.empty() ? std::string() : match_host + kRankingPath;
}

void class_global_data::post(const char* name) { engine::Director::instance().notifications().post(name); }

void class_global_data::set_self_gold(int64_t gold) {
    user_data.gold = gold;
    post(kMsgUpdateSelfGold);
}

void class_global_data::set_self_score(int64_t score) {
    user_data.score = score;
    post(kMsgUpdateSelfScore);
}

void class_global_data::set_self_charm(int64_t charm) {
    user_data.charm = charm;
    post(kMsgUpdateSelfCharm);
}

void class_global_data::set_self_gift(int gift) {
    user_data.gift = gift;
    post(kMsgUpdateSelfGift);
}

void class_global_data::set_self_ticket(int ticket) {
    user_data.ticket = ticket;
    post(kMsgUpdateSelfTicket);
}

void class_global_data::set_self_diamond(int diamond) {
    user_data.diamond = diamond;
    post(kMsgUpdateSelfDiamond);
}

void class_global_data::set_self_face(int face_id) {
    user_data.face_id = face_id;
    post(kMsgUpdateSelfFace);
}

void class_global_data::set_self_position(int position) {
    int old = self_position;
    self_position = position;
    if (position != old && ws_link_) ws_link_->ReportPosition();
    post(kMsgUpdateSelfPosition);
}

int class_global_data::get_red_flag(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= red_flags.size()) return 0;
    return red_flags[static_cast<size_t>(slot)] != '0' ? 1 : 0;
}

void class_global_data::store_red_flags() {
    set_config_value("red_flag", std::to_string(get_version()) + "." + red_flags);
}

void class_global_data::set_red_flag(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= red_flags.size()) return;
    red_flags[static_cast<size_t>(slot)] = '1';
    store_red_flags();
    post(kMsgUpdateRedFlag);
}

void class_global_data::set_red_flag(const std::string& flags) {
    if (flags.empty()) return;
    red_flags = flags;
    store_red_flags();
}

void class_global_data::add_broadcast_data(const struct_broadcast_data& data) {
    if (broadcasts.size() >= static_cast<size_t>(kMaxBroadcasts)) broadcasts.pop_front();
    broadcasts.push_back(data);
}

void class_global_data::remove_broadcast_data() {
    if (!broadcasts.empty()) broadcasts.pop_front();
}
