#pragma once
// The loading picture the logon scene shows on the next start: downloaded again whenever the configuration names
// a version other than the stored one, removed when it names none.
#include <string>

namespace lobby {

/// file host + "LOADING/207/startup" + "_V" + version + ".jpg".
std::string loading_picture_address(const std::string& file_host, const std::string& path, const std::string& version);

/// Starts the download on a detached worker thread. Its result is recorded in the global data whether or not
/// the lobby that asked for it still exists; a file that is no picture (an error page) is removed and the
/// version left as it was, so that the next lobby entry tries again.
void download_loading_picture(const std::string& version);

} // namespace lobby
