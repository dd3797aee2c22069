/*
 * Reads the deployment settings from a JSON file and checks them before anything can use them.
 * read_deployment() loads the text and parse_deployment() turns it into a struct, stopping at the
 * first problem with a message that names the file and, where there is one, the key. Neither
 * stores the result: the caller passes it to set_deployment(), and deployment() then hands it out.
 */
#include "core/platform/deployment.h"

#include <fstream>
#include <iterator>
#include <set>

#include <rapidjson/document.h>

namespace {

using rapidjson::Value;

// The checks share one pattern: return true with the output filled, or false with `error` set. It
// holds references, so the path and the error string must outlive it.
struct Check {
    const std::string& path;
    std::string& error;

    // Always returns false, so a check can report and leave in one statement.
    bool fail(const std::string& key, const std::string& what) {
        error = path + ": \"" + key + "\" " + what;
        return false;
    }
    // The prefix only affects the message: looking up "host" with the prefix "logon_server."
    // reports "logon_server.host".
    bool text(const Value& obj, const char* key, std::string& out, const std::string& prefix = {}) {
        std::string name = prefix + key;
        // The presence test has to come first, because RapidJSON's operator[] asserts on a missing
        // member.
        if (!obj.HasMember(key)) return fail(name, "is missing");
        if (!obj[key].IsString() || obj[key].GetStringLength() == 0) return fail(name, "must be a non-empty string");
        out = obj[key].GetString();
        return true;
    }
    bool address(const Value& obj, const char* key, const char* scheme, std::string& out) {
        if (!text(obj, key, out)) return false;
        if (out.rfind(scheme, 0) != 0) return fail(key, std::string("must start with ") + scheme);
        return true;
    }
    bool server(const Value& obj, const char* key, struct_server_address& out) {
        if (!obj.HasMember(key)) return fail(key, "is missing");
        const Value& v = obj[key];
        if (!v.IsObject()) return fail(key, "must be an object {\"host\", \"port\"}");
        if (!text(v, "host", out.host, std::string(key) + ".")) return false;
        // The type is tested before the value is read, so a port written as the string "8080" is
        // refused, as are 0 and 65536.
        if (!v.HasMember("port") || !v["port"].IsInt() || v["port"].GetInt() < 1 || v["port"].GetInt() > 65535)
            return fail(std::string(key) + ".port", "must be a port number 1-65535");
        out.port = v["port"].GetInt();
        return true;
    }
    bool u32(const Value& obj, const char* key, uint32_t& out, uint32_t max = 0xFFFFFFFFu) {
        std::string name = std::string("cipher.") + key;
        if (!obj.HasMember(key)) return fail(name, "is missing");
        // Reading 64 bits lets a value such as 4294967296 be compared with the maximum instead of
        // being cut to 0. Negative numbers and fractions fail the type test.
        if (!obj[key].IsUint64() || obj[key].GetUint64() > max)
            return fail(name, "must be an integer 0-" + std::to_string(max));
        out = static_cast<uint32_t>(obj[key].GetUint64());
        return true;
    }
    // A repeated value would make two bytes scramble to the same one, and the map could not be
    // inverted. With 256 entries, all in 0-255 and none twice, each value occurs exactly once. A
    // failure may leave the output partly filled; the caller then discards the whole struct.
    bool byte_map(const Value& obj, const char* key, std::array<uint8_t, 256>& out) {
        std::string name = std::string("cipher.") + key;
        if (!obj.HasMember(key)) return fail(name, "is missing");
        const Value& a = obj[key];
        if (!a.IsArray() || a.Size() != 256) return fail(name, "must hold 256 numbers");
        std::array<bool, 256> seen{};
        for (unsigned i = 0; i < 256; ++i) {
            if (!a[i].IsUint() || a[i].GetUint() > 255) return fail(name, "must hold numbers 0-255");
            unsigned b = a[i].GetUint();
            if (seen[b]) return fail(name, "must be a permutation of 0-255 (" + std::to_string(b) + " twice)");
            seen[b] = true;
            out[i] = static_cast<uint8_t>(b);
        }
        return true;
    }
};

// Uppercase digits are refused too: "A" fails where "a" passes.
bool is_hex32(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Stays empty until the first set_deployment().
std::optional<struct_deployment> g_deployment;

} // namespace

std::optional<struct_deployment> parse_deployment(const std::string& json, const std::string& path,
                                                  std::string& error) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    // For valid JSON of another type, such as an array, there was no parse error and the message
    // shows byte 0.
    if (doc.HasParseError() || !doc.IsObject()) {
        error = path + ": not a JSON object (error at byte " + std::to_string(doc.GetErrorOffset()) + ")";
        return std::nullopt;
    }
    // A new top-level setting must be added here as well as read below, or files that use it are
    // refused. Names inside "cipher" and "links" are not compared with this list.
    static const std::set<std::string> known = {"logon_server",
                                                "bank_server",
                                                "config_service",
                                                "ws_address",
                                                "api_base_v1",
                                                "api_base_v2",
                                                "file_host",
                                                "upload_url",
                                                "signing_key",
                                                "app_key",
                                                "cipher",
                                                "links"};
    for (auto& m : doc.GetObject()) {
        // Catches misspellings that would otherwise go unnoticed: "link" for the optional "links"
        // would simply leave the links empty.
        if (!known.count(m.name.GetString())) {
            error = path + ": unknown key \"" + std::string(m.name.GetString()) + "\"";
            return std::nullopt;
        }
    }
    Check c{path, error};
    struct_deployment d;
    // The && chain stops at the first failure, so `error` keeps the message for that key and no
    // later check overwrites it.
    bool ok = c.server(doc, "logon_server", d.logon_server) && c.server(doc, "bank_server", d.bank_server) &&
              c.address(doc, "config_service", "http", d.config_service) &&
              c.address(doc, "ws_address", "ws://", d.ws_address) &&
              c.address(doc, "api_base_v1", "http", d.api_base_v1) &&
              c.address(doc, "api_base_v2", "http", d.api_base_v2) &&
              c.address(doc, "file_host", "http", d.file_host) && c.address(doc, "upload_url", "http", d.upload_url) &&
              c.text(doc, "signing_key", d.signing_key) && c.text(doc, "app_key", d.app_key);
    if (!ok) return std::nullopt;
    if (!is_hex32(d.signing_key)) {
        c.fail("signing_key", "must be 32 lowercase hexadecimal characters");
        return std::nullopt;
    }
    const std::pair<const char*, const std::string*> bases[] = {
        {"api_base_v1", &d.api_base_v1}, {"api_base_v2", &d.api_base_v2}, {"file_host", &d.file_host}};
    for (auto [key, value] : bases) {
        // back() needs a non-empty string, which the address checks above have ensured.
        if (value->back() != '/') {
            c.fail(key, "must end in '/'");
            return std::nullopt;
        }
    }
    if (!doc.HasMember("cipher") || !doc["cipher"].IsObject()) {
        c.fail("cipher", "must be an object");
        return std::nullopt;
    }
    const Value& k = doc["cipher"];
    // The field has 16 bits. Reading into a wider variable with a maximum of 0xFFFF refuses 65536,
    // which the cast below would otherwise turn into 0.
    uint32_t seed = 0;
    ok = c.byte_map(k, "send_byte_map", d.cipher.send_byte_map) &&
         c.byte_map(k, "recv_byte_map", d.cipher.recv_byte_map) && c.u32(k, "packet_key", d.cipher.packet_key) &&
         c.u32(k, "multiplier", d.cipher.multiplier) && c.u32(k, "addend", d.cipher.addend) &&
         c.u32(k, "offset_step", d.cipher.offset_step, 255) && c.u32(k, "seed", seed, 0xFFFF) &&
         c.u32(k, "initial_key", d.cipher.initial_key);
    if (!ok) return std::nullopt;
    d.cipher.seed = static_cast<uint16_t>(seed);
    // The only optional key: without it the links stay empty. Unlike the required texts, a link
    // may be an empty string.
    if (doc.HasMember("links")) {
        if (!doc["links"].IsObject()) {
            c.fail("links", "must be an object of strings");
            return std::nullopt;
        }
        for (auto& m : doc["links"].GetObject()) {
            if (!m.value.IsString()) {
                c.fail(std::string("links.") + m.name.GetString(), "must be a string");
                return std::nullopt;
            }
            d.links[m.name.GetString()] = m.value.GetString();
        }
    }
    return d;
}

std::optional<struct_deployment> read_deployment(const std::string& path, std::string& error) {
    // Binary mode keeps the bytes as they are on disk, so the byte offset in a parse error fits
    // the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (is the devserver running, and is this the file it wrote?)";
        return std::nullopt;
    }
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse_deployment(json, path, error);
}

// Usable before anything is set, when it returns a default struct. A reference taken then stays on
// that default, so call again after set_deployment().
const struct_deployment& deployment() {
    static const struct_deployment empty;
    return g_deployment ? *g_deployment : empty;
}

void set_deployment(struct_deployment d) { g_deployment = std::move(d); }
