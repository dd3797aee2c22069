#pragma once

#include "devserver/common/deployment_secrets.h"
#include "devserver/data/account_store.h"
#include "devserver/web/http_routes.h"

namespace devserver {

inline constexpr const char* kCreateOrderRoute = "/v2/pay/createorder";
inline constexpr const char* kAppStoreRoute = "/v2/pay/appstore";

/// The payment API: GET /v2/pay/createorder makes an order for one of the shop's products and hands back the
/// token the payment SDK takes; POST /v2/pay/appstore takes an App Store receipt for an order once, credits the
/// product's gold or diamonds to the account and answers the new carried gold. Both check the URL signature with the deployment's signing key. The orders live in memory.
void add_payment_routes(HttpRoutes& routes, const DeploymentSecrets& secrets, AccountStore& accounts);

} // namespace devserver
