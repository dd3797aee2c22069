#pragma once
// What the desktop knows of itself, in the form the phone's AppHelper reports it.
#include <string>

namespace desktop {

/// A device id kept in the data directory ("device_id"), made of 32 random hexadecimal characters the first
/// time: two clients with their own data directories are two devices.
std::string device_id(const std::string& data_dir);
/// The host name.
std::string device_name();
/// Whether a network interface other than loopback is up: the desktop's stand-in for Wi-Fi (an unmetered link).
/// True when the system does not say.
bool network_link_up();
/// The battery's charge from 0 to 1; 1 without a battery (on mains).
float battery_level();

} // namespace desktop
