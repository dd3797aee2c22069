/*
 * Answers the client's configuration request: the method is checked, then wrong_parameter compares
 * the query with the product constants, and a good request gets the SQL statements and the
 * scenario's versions in one envelope. It keeps no state, so the same arguments give the same
 * answer.
 */
#include "devserver/web/config_service.h"

#include "devserver/common/product_constants.h"
#include "devserver/common/query_string.h"
#include "devserver/web/json_envelope.h"

#include <algorithm>
#include <map>
#include <optional>

namespace devserver {
namespace {

bool is_decimal(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// The parameter that is wrong, or nothing.
std::optional<std::string> wrong_parameter(std::string_view query) {
    // Keys are stored decoded, so two spellings of one key, such as "areaid" and "%61reaid", count
    // as a repetition.
    std::map<std::string, std::string, std::less<>> values;
    for (const QueryParam& param : split_query(query)) {
        std::optional<std::string> key = percent_decode(param.key);
        std::optional<std::string> value = percent_decode(param.value);
        if (!key || !value) {
            // Names the key as it was sent, since its decoded form may not exist.
            return param.key;
        }
        if (!values.emplace(*key, *value).second) {
            return *key;
        }
    }
    // Compared as text, not as numbers: a value with a leading zero is refused.
    const std::pair<const char*, std::string> expected[] = {
        {"kindid", std::to_string(kClientKindId)},
        {"areaid", std::to_string(kAreaId)},
        {"channel", std::to_string(kChannelId)},
        {"keyword", std::string(kKeyword)},
    };
    for (const auto& [key, value] : expected) {
        const auto found = values.find(key);
        if (found == values.end() || found->second != value) {
            return key;
        }
    }
    const auto version = values.find("version");
    if (version == values.end() || !is_decimal(version->second)) {
        return "version";
    }
    return std::nullopt;
}

} // namespace

HttpResponse answer_config_request(const HttpRequest& request, const ScenarioVersions& versions,
                                   const std::vector<std::string>& config_sql) {
    if (request.method != "GET") {
        return envelope_response(405, 405, "请求方法错误：" + request.method);
    }
    if (std::optional<std::string> wrong = wrong_parameter(split_target(request.target).query)) {
        return envelope_response(400, 400, "参数错误：" + *wrong);
    }
    // The first callback writes one whole value, the array; the second adds key and value pairs
    // beside it.
    return success_response_with(
        [&](JsonWriter& writer) {
            writer.StartArray();
            // Comes before the scenario's statements, so that they can already fill the table.
            writer.String(kCreateUpdateAddressTable);
            for (const std::string& statement : config_sql) {
                write_text(writer, statement);
            }
            writer.EndArray();
        },
        [&](JsonWriter& writer) {
            writer.Key("bv");
            write_text(writer, versions.bv);
            // A version the scenario does not set is left out instead of sent empty; the config
            // object is written even when it has no members.
            if (versions.mv) {
                writer.Key("mv");
                write_text(writer, *versions.mv);
            }
            writer.Key("config");
            writer.StartObject();
            if (versions.lv) {
                writer.Key("lv");
                write_text(writer, *versions.lv);
            }
            if (versions.av) {
                writer.Key("av");
                write_text(writer, *versions.av);
            }
            writer.EndObject();
        });
}

} // namespace devserver
