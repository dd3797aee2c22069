/*
 * Builds the deployment JSON in memory and puts text on disk in one step. Small helpers append
 * keys and values to one shared writer, so the order of calls is the order of keys in the file,
 * and each object opened must be closed before the next sibling key. The file writer knows nothing
 * of JSON and reports failure as a message, success as an empty optional.
 */
#include "devserver/deployment_file.h"

#include "devserver/common/product_constants.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <unistd.h>

#include <fstream>
#include <system_error>

namespace devserver {
namespace {

constexpr std::string_view kHost = "127.0.0.1";

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// The length is passed along because a string_view need not end in a null character.
void write_text(Writer& writer, std::string_view text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void write_endpoint(Writer& writer, const char* key, std::uint16_t port) {
    writer.Key(key);
    writer.StartObject();
    writer.Key("host");
    write_text(writer, kHost);
    writer.Key("port");
    writer.Uint(port);
    writer.EndObject();
}

void write_address(Writer& writer, const char* key, std::string_view scheme, std::uint16_t port,
                   std::string_view path) {
    writer.Key(key);
    write_text(writer,
               std::string(scheme) + "://" + std::string(kHost) + ":" + std::to_string(port) + std::string(path));
}

void write_map(Writer& writer, const char* key, const std::array<std::uint8_t, 256>& map) {
    writer.Key(key);
    writer.StartArray();
    for (std::uint8_t value : map) {
        writer.Uint(value);
    }
    writer.EndArray();
}

} // namespace

std::string deployment_json(const DeploymentPorts& ports, const DeploymentSecrets& secrets,
                            const std::map<std::string, std::string>& links) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.SetIndent(' ', 2);
    // Keeps each 256-entry byte map on one line instead of one line per number.
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    writer.StartObject();
    write_endpoint(writer, "logon_server", ports.logon);
    write_endpoint(writer, "bank_server", ports.bank);
    write_address(writer, "config_service", "http", ports.http, "");
    write_address(writer, "ws_address", "ws", ports.ws, "");
    write_address(writer, "api_base_v1", "http", ports.http, "/");
    write_address(writer, "api_base_v2", "http", ports.http, "/");
    write_address(writer, "file_host", "http", ports.http, "/");
    write_address(writer, "upload_url", "http", ports.upload, "/upload");
    writer.Key("signing_key");
    write_text(writer, secrets.signing_key);
    writer.Key("app_key");
    write_text(writer, kAppKey);

    const CipherConstants& cipher = secrets.cipher;
    writer.Key("cipher");
    writer.StartObject();
    write_map(writer, "send_byte_map", cipher.send_byte_map);
    write_map(writer, "recv_byte_map", cipher.recv_byte_map);
    writer.Key("packet_key");
    writer.Uint(cipher.packet_key);
    writer.Key("multiplier");
    writer.Uint(cipher.multiplier);
    writer.Key("addend");
    writer.Uint(cipher.addend);
    writer.Key("offset_step");
    writer.Uint(cipher.offset_step);
    writer.Key("seed");
    writer.Uint(cipher.seed);
    writer.Key("initial_key");
    writer.Uint(cipher.initial_key);
    writer.EndObject();

    if (!links.empty()) {
        writer.Key("links");
        writer.StartObject();
        for (const auto& [key, address] : links) {
            writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
            write_text(writer, address);
        }
        writer.EndObject();
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

std::optional<std::string> write_file_atomically(const std::filesystem::path& file, std::string_view text) {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            return file.parent_path().string() + ": " + error.message();
        }
    }
    std::filesystem::path temporary = file;
    // The name is extended, not moved to another folder, so the rename stays within one file
    // system, where it replaces the target in one step. The process id keeps two processes from
    // writing the same temporary file.
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the test: buffered bytes may reach the disk only here, so a full disk
        // shows up in the stream's state only afterwards.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return temporary.string() + ": cannot be written";
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // The message is built first, because the removal below reuses `error` and would overwrite
        // the rename's reason.
        std::string message = file.string() + ": " + error.message();
        std::filesystem::remove(temporary, error);
        return message;
    }
    return std::nullopt;
}

} // namespace devserver
