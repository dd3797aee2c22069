#pragma once
// The packet cipher of every connection of the client, as the deployment file gives it.
#include "core/net/cipher_constants.h"
#include "core/platform/deployment.h"

/// The deployment's cipher settings as the transport takes them.
CipherConstants cipher_constants_of(const struct_cipher_settings& settings);

/// Installs the deployment's packet cipher for every connection of the client, once; false when the deployment
/// holds maps that are not permutations.
bool install_deployment_cipher();
