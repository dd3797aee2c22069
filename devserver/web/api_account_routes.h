#pragma once

#include "devserver/data/account_store.h"
#include "devserver/data/scenario.h"
#include "devserver/data/sms_outbox.h"
#include "devserver/web/http_routes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace devserver {

/// What the account routes read and change. The store and the outbox outlive the routes.
struct AccountRouteServices {
    AccountStore& accounts;
    SmsOutbox& sms;
    std::string signing_key;
    ScenarioVersions versions;
    /// The account store's file: the edits the store has no operation for (binding a phone or WeChat,
    /// registering a guest, a preset avatar) go through a connection of their own to it.
    std::filesystem::path accounts_file;
    /// The file host's root, where a package of the scenario's latest version may lie ("APK/207/WLQP_V<av>.apk").
    std::filesystem::path files_root;
    std::uint64_t seed = 0; ///< draws the SMS codes
};

/// Adds the signed v2 API of the account panels (update text, SMS codes, phone and WeChat binding, password
/// reset, test logon, guest registration) and, when the scenario names a latest version, the file host's
/// update package "/APK/207/WLQP_V<av>.apk".
void add_account_routes(HttpRoutes& routes, const AccountRouteServices& services);

/// The package served when the data directory holds none: 12 MiB, above the client's 10 MiB limit below which
/// a download counts as failed.
inline constexpr std::size_t kDefaultPackageBytes = 12u << 20;

/// The WeChat user behind an authorisation code (the simulated WeChat hands out the same code every time).
std::string wechat_user_of_code(std::string_view code);

} // namespace devserver
