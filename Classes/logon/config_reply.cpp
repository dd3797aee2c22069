/*
 * Turns the configuration service's reply into SQL statements and versions, then applies them to
 * the global data. Reading leaves the global data alone: read_config_reply collects everything in
 * an outcome, and apply_config_outcome uses either the whole of it or just its statements.
 */
#include "logon/config_reply.h"

#include <cstdlib>

#include "core/data/global_data.h"
#include "engine/base/log.h"

namespace {
const struct_reply_texts kConfigTexts{
    "获取配置数据失败(null)",
    "获取配置数据失败(%d) %s",
    "获取配置数据失败(parse)",
    "解析配置信息时发生错误...",
};
} // namespace

struct_config_outcome read_config_reply(const struct_http_reply* reply) {
    struct_config_outcome outcome;
    struct_config_reply& config = outcome.config;
    outcome.reply =
        read_reply_envelope(reply, kConfigTexts, [&config](class_json_reader& resdata, class_json_reader& envelope) {
            if (!resdata.is_array()) {
                resdata.fail();
                return;
            }
            // The statements run before the rest is read: those before a failure stay in the outcome.
            for (unsigned i = 0; i < resdata.size(); ++i) {
                std::string statement = resdata.at(i).as_text();
                // Checked before the push, so an unreadable entry is not kept: if the third one is
                // bad, the first two stay.
                if (!resdata.ok()) return;
                config.statements.push_back(std::move(statement));
            }
            config.business_version = envelope.text("bv");
            // An absent key leaves the optional empty, and applying the reply then keeps the value
            // the global data already has.
            if (envelope.has("mv")) config.must_update = envelope.text("mv");
            if (envelope.has("config")) {
                class_json_reader settings = envelope.member("config");
                if (settings.is_object()) {
                    if (settings.has("lv")) config.latest_loading_version = settings.text("lv");
                    if (settings.has("av")) config.latest_version = settings.text("av");
                }
            }
        });
    // Versions from a failed reply must not survive, so the config is emptied. The statements are
    // moved out first and put back only for bad_fields.
    if (!outcome.reply.ok()) {
        std::vector<std::string> read = std::move(outcome.config.statements);
        outcome.config = {};
        if (outcome.reply.failure == reply_failure::bad_fields) outcome.config.statements = std::move(read);
    }
    return outcome;
}

void apply_config_outcome(const struct_config_outcome& outcome) {
    if (outcome.reply.ok()) {
        apply_config_reply(outcome.config);
        return;
    }
    class_global_data& data = g_the_global_data;
    for (const std::string& statement : outcome.config.statements) data.execute_sql(statement);
    if (!outcome.config.statements.empty())
        engine::log("config: %zu statements run before the reply failed", outcome.config.statements.size());
}

void apply_config_reply(const struct_config_reply& config) {
    class_global_data& data = g_the_global_data;
    for (const std::string& statement : config.statements) data.execute_sql(statement);
    data.set_config_value("business_version", config.business_version);
    data.business_version_text = config.business_version;
    const int app = class_global_data::get_version();
    // The flag is only raised here, not cleared. With "mv" at 120, app version 115 sets it and 120
    // does not; atoi gives 0 for text without leading digits.
    if (config.must_update && app < std::atoi(config.must_update->c_str())) data.update_required = 1;
    if (config.latest_loading_version) data.latest_loading_version = *config.latest_loading_version;
    if (config.latest_version) data.latest_version_text = *config.latest_version;
    // Compares with the stored text, so a reply without "av" is judged by the version already
    // held.
    if (app < std::atoi(data.latest_version_text.c_str())) data.update_available = 1;
    engine::log("config bv=%s statements=%zu", config.business_version.c_str(), config.statements.size());
}
