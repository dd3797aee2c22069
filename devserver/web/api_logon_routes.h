#pragma once
// The HTTP logon with an outside account: a phone number with its SMS code, or a WeChat authorisation code. The
// answer hands the client what it presents to the logon server. (The account test and the SMS code itself are
// account routes.)

#include "devserver/data/provider_tokens.h"
#include "devserver/data/sms_outbox.h"
#include "devserver/web/http_routes.h"

#include <string>

namespace devserver {

inline constexpr const char* kProviderLoginPath = "/v2/login/login";

/// What the route uses; the outbox and the tokens outlive the routes.
struct LogonRouteServices {
    std::string signing_key;
    const SmsOutbox& sms;
    ProviderTokens& tokens;
};

void add_logon_routes(HttpRoutes& routes, const LogonRouteServices& services);

} // namespace devserver
