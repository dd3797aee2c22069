#pragma once
// Everything that differs between installations, read from the deployment file at start. Nothing of it is
// compiled in. The signing key is a secret: it is never logged.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct struct_server_address {
    std::string host;
    int port = 0;
};

struct struct_cipher_settings {
    std::array<uint8_t, 256> send_byte_map{};
    std::array<uint8_t, 256> recv_byte_map{};
    uint32_t packet_key = 0, multiplier = 0, addend = 0, initial_key = 0;
    uint32_t offset_step = 0;
    uint16_t seed = 0;
};

struct struct_deployment {
    struct_server_address logon_server;
    struct_server_address bank_server;
    std::string config_service;
    std::string ws_address;
    std::string api_base_v1;
    std::string api_base_v2;
    std::string file_host;
    std::string upload_url;
    std::string signing_key;
    std::string app_key;
    struct_cipher_settings cipher;
    std::map<std::string, std::string> links;
};

/// Reads and checks the deployment file. On failure returns nothing and `error` names the file and the value.
std::optional<struct_deployment> read_deployment(const std::string& path, std::string& error);
std::optional<struct_deployment> parse_deployment(const std::string& json, const std::string& path, std::string& error);

/// The deployment the client runs with (set once at start by the host).
const struct_deployment& deployment();
void set_deployment(struct_deployment d);
