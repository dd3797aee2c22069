#pragma once
// Opening an address on the desktop: web addresses go to the system's opener (xdg-open), started without a
// shell; a downloaded package is kept where it lies; anything else can only be shown.
#include <string>
#include <vector>

namespace desktop {

enum class AddressKind { Web, Package, Other };

/// http:// and https:// (either case) are Web; a path (or file:// address) of an existing regular file is a
/// Package; the rest (market://, chat links, empty) is Other.
AddressKind classify_address(const std::string& address);
/// The local path of a Package address.
std::string package_path(const std::string& address);

/// The first executable `name` along PATH, or "" when there is none.
std::string find_program(const std::string& name);

/// Starts argv[0] with its arguments, without a shell, and reaps it when it ends; false when it did not start.
bool spawn_detached(const std::vector<std::string>& argv);

} // namespace desktop
