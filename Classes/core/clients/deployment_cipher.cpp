/*
 * Turns the deployment's cipher settings into the transport's constants and installs them in the
 * socket class as one cipher shared by every connection.
 */
#include "core/clients/deployment_cipher.h"

#include <algorithm>

#include "core/net/game_socket.h"

CipherConstants cipher_constants_of(const struct_cipher_settings& settings) {
    CipherConstants constants{};
    std::copy(settings.send_byte_map.begin(), settings.send_byte_map.end(), constants.send_byte_map);
    std::copy(settings.recv_byte_map.begin(), settings.recv_byte_map.end(), constants.recv_byte_map);
    constants.packet_key = settings.packet_key;
    constants.multiplier = settings.multiplier;
    constants.addend = settings.addend;
    constants.offset_step = static_cast<std::uint8_t>(settings.offset_step);
    constants.seed = settings.seed;
    constants.initial_key = settings.initial_key;
    return constants;
}

bool install_deployment_cipher() {
    // A cipher already installed counts as success, so later calls neither read the deployment nor
    // replace the maps.
    if (class_game_socket::has_cipher()) return true;
    return class_game_socket::set_cipher(cipher_constants_of(deployment().cipher));
}
