#pragma once
// Review mode: the server's business version is below the app's version, and the lobby hides what an app
// under review may not show.
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"

namespace lobby {

inline bool review_mode() { return g_the_global_data.get_business_version() < class_tools::get_app_version(); }

} // namespace lobby
