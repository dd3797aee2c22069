// The signed HTTP URLs of the global data and its two account-sync requests.
#include "core/data/account_sync_replies.h"
#include "core/data/api_get.h"
#include "core/data/api_reply.h"
#include "core/data/global_data.h"
#include "core/data/signed_url.h"
#include "core/platform/deployment.h"

namespace {
constexpr const char* kUploadHeadPath = "/login/uploadhead?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kBodyGoldPath =
    "/pay/getUserBodyGold?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}&{ACCOUNTS}";
} // namespace

struct_url_values class_global_data::url_values() const {
    struct_url_values v;
    v.kind_id = get_kind_id();
    v.area_id = get_area_id();
    v.channel_id = get_channel_id();
    v.keyword = get_keyword();
    v.version = get_version();
    v.user_id = user_data.user_id;
    v.account = user_data.account;
    v.nickname_gbk = user_data.nickname_gbk;
    v.password = user_data.password;
    v.password_md5 = user_data.password_md5;
    return v;
}

std::string class_global_data::make_url(const std::string& path, const std::map<std::string, std::string>& params,
                                        const std::string& method, const std::string& version) {
    const struct_deployment& d = deployment();
    struct_url_signing signing{d.signing_key, d.app_key, api_base_v1, api_base_v2};
    return build_signed_url(path, params, method, version, url_values(), signing);
}

std::string class_global_data::make_url(const std::string& path, const std::string& /*unused*/) {
    return make_url(path, {}, "GET", "v2");
}

std::string class_global_data::make_url2(const std::string& url_template) {
    return expand_url_placeholders(url_template, url_values());
}

void class_global_data::update_user_face() {
    send_signed_get(
        kUploadHeadPath, {{"pthread", "1"}}, [this](engine::HttpResponse* response) { on_http_user_face(response); });
}

void class_global_data::on_http_user_face(engine::HttpResponse* response) {
    std::optional<struct_http_reply> reply = http_reply_of(response);
    show_reply_failure(read_user_face_reply(reply ? &*reply : nullptr));
}

void class_global_data::update_user_gold() {
    send_signed_get(kBodyGoldPath, {}, [this](engine::HttpResponse* response) { on_http_user_gold(response); });
}

void class_global_data::on_http_user_gold(engine::HttpResponse* response) {
    std::optional<struct_http_reply> reply = http_reply_of(response);
    if (std::optional<int64_t> gold = read_user_gold_reply(reply ? &*reply : nullptr)) set_self_gold(*gold);
}
