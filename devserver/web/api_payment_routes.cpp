/*
 * Sells the shop's products in two signed steps that share one in-memory OrderBook. create_order
 * checks account, payment way and product, then files an order under a fresh id; app_store later
 * finds that order by id, marks it delivered and credits its goods through AccountStore. Both
 * start with signed_params, which yields either decoded parameters or a finished refusal. An order
 * has to be created before its receipt can be taken, and it can be delivered once.
 */
#include "devserver/web/api_payment_routes.h"

#include "devserver/common/log.h"
#include "devserver/common/loggable_text.h"
#include "devserver/common/product_constants.h"
#include "devserver/common/query_string.h"
#include "devserver/web/json_envelope.h"
#include "devserver/web/url_signature.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

namespace devserver {
namespace {

// The two routes hand check_signed_target different templates: this one also names the user and
// the account.
constexpr const char* kCreateOrderQuery = "{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}&{ACCOUNTS}";
constexpr const char* kAppStoreQuery = "{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}";

// Refusals of the payment API (HTTP 200 with a non-zero rescode, as the real service answers).
constexpr int kPayErrorParameter = 1;
constexpr int kPayErrorNoAccount = 2;
constexpr int kPayErrorProduct = 3;
constexpr int kPayErrorNoOrder = 4;
constexpr int kPayErrorDelivered = 5;

/// What the shop sells: the client's product tables by prop id. A delivered product credits its goods with the
/// bonus its tile promises ("12万金币" and "送1万" are 130000 gold).
struct Product {
    int prop_id;
    // The request's parprice must equal this number exactly.
    int price;
    // Empty for gold; the request must then still carry an empty proptype.
    std::string_view prop_type;
    std::int64_t gold;
    std::int32_t diamonds;
};
// Ids must stay unique, because product_of takes the first entry that matches. At most one of gold
// and diamonds is non-zero in these rows.
constexpr Product kProducts[] = {
    {30, 30, "", 330000, 0},
    {12, 12, "", 130000, 0},
    {6, 6, "", 60000, 0},
    {60, 60, "", 680000, 0},
    {118, 118, "", 1340000, 0},
    {1002, 50, "diamond", 0, 110},
    {1003, 168, "diamond", 0, 376},
    {1000, 6, "diamond", 0, 12},
    {1001, 18, "diamond", 0, 38},
};

// The pointer leads into the static table, so it stays valid for the whole run; null means an
// unknown id.
const Product* product_of(int prop_id) {
    const auto found = std::find_if(
        std::begin(kProducts), std::end(kProducts), [prop_id](const Product& each) { return each.prop_id == prop_id; });
    return found == std::end(kProducts) ? nullptr : found;
}
constexpr int kPayChannels[] = {1, 6}; // Apple, the third-party SDK
constexpr int kPayTypes[] = {0, 1, 3}; // Apple, WeChat, QQ

struct Order {
    std::int32_t user_id = 0;
    int prop_id = 0;
    // Goes from false to true once and is not set back.
    bool delivered = false;
};

// Shared by both routes; the mutex guards the orders and the counter alike.
struct OrderBook {
    std::mutex mutex;
    std::map<std::string, Order> orders;
    // Starts at 1 for each new book, so order ids repeat after a restart.
    unsigned next = 1;
};

using Params = std::map<std::string, std::string>;

/// The signed parameters decoded; nothing when one does not decode.
std::optional<Params> decoded(const std::map<std::string, std::string>& raw) {
    Params out;
    for (const auto& [key, value] : raw) {
        // Keys are decoded as well as values: "ext%5Bpaytype%5D" becomes "ext[paytype]", the form
        // create_order looks up.
        std::optional<std::string> k = percent_decode(key);
        std::optional<std::string> v = percent_decode(value);
        if (!k || !v) {
            return std::nullopt;
        }
        out[*k] = *v;
    }
    return out;
}

// The number in a parameter, or nothing when it is absent, empty, signed, not all digits or longer
// than nine digits. The length limit keeps std::stoi from throwing: 999999999 still fits a 32-bit
// int.
std::optional<int> number_of(const Params& params, const std::string& key) {
    const auto found = params.find(key);
    if (found == params.end() || found->second.empty() || found->second.size() > 9 ||
        !std::all_of(found->second.begin(), found->second.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(found->second);
}

// An absent parameter and an empty one both give "", so a caller that must tell them apart asks
// params.contains too.
std::string text_of(const Params& params, const std::string& key) {
    const auto found = params.find(key);
    return found == params.end() ? std::string() : found->second;
}

/// The parameter among the client's constants that is wrong, or nothing.
std::optional<std::string> wrong_constant(const Params& params) {
    // An empty optional equals no number, so a missing or malformed parameter counts as wrong here
    // without a separate test.
    if (number_of(params, "areaid") != kAreaId) return "areaid";
    if (number_of(params, "kindid") != kClientKindId) return "kindid";
    if (number_of(params, "channel") != kChannelId) return "channel";
    if (text_of(params, "keyword") != kKeyword) return "keyword";
    // Any number of up to nine digits will do; the version is not tied to one value.
    if (!number_of(params, "version")) return "version";
    return std::nullopt;
}

// For refusals by the payment rules, which travel with HTTP 200; a wrong method or signature is
// answered with its own HTTP status instead.
HttpResponse refusal(int rescode, const std::string& text) {
    log_line("pay: refused (%d) %s", rescode, text.c_str());
    return envelope_response(200, rescode, text);
}

/// The request's signed parameters, or the answer that refuses it.
std::variant<Params, HttpResponse> signed_params(const HttpRequest& request, const char* method, const char* query,
                                                 const DeploymentSecrets& secrets) {
    // The order matters: nothing is decoded or compared until method and signature hold, and the
    // constants are looked up under decoded keys.
    if (request.method != method) {
        return envelope_response(405, 405, "请求方法错误：" + request.method);
    }
    const SignatureCheck check = check_signed_target(request.target, method, query, secrets.signing_key);
    if (check.verdict != SignatureVerdict::valid) {
        log_line("pay: %s: %s", loggable_target(request.target).c_str(), verdict_text(check.verdict));
        return envelope_response(403, 403, std::string("签名错误：") + verdict_text(check.verdict));
    }
    std::optional<Params> params = decoded(check.params);
    if (!params) {
        return refusal(kPayErrorParameter, "参数错误");
    }
    if (std::optional<std::string> wrong = wrong_constant(*params)) {
        return refusal(kPayErrorParameter, "参数错误：" + *wrong);
    }
    return *std::move(params);
}

HttpResponse order_answer(const std::string& order_id, const std::string& token) {
    return success_response([&](JsonWriter& writer) {
        writer.Key("orderid");
        write_text(writer, order_id);
        writer.Key("ext");
        writer.StartObject();
        writer.Key("token_id");
        write_text(writer, token);
        writer.EndObject();
    });
}

HttpResponse gold_answer(std::int64_t gold) {
    return success_response([&](JsonWriter& writer) {
        writer.Key("bodygold");
        writer.Int64(gold);
    });
}

HttpResponse create_order(const HttpRequest& request, const DeploymentSecrets& secrets, const AccountStore& accounts,
                          OrderBook& book) {
    auto checked = signed_params(request, "GET", kCreateOrderQuery, secrets);
    // The variant holds either the parameters or an answer that is already complete and goes out
    // unchanged.
    if (HttpResponse* answer = std::get_if<HttpResponse>(&checked)) {
        return *answer;
    }
    const Params& params = std::get<Params>(checked);
    const std::optional<int> user_id = number_of(params, "numid");
    const std::optional<StoredAccount> account = user_id ? accounts.find_by_id(*user_id) : std::nullopt;
    // numid finds the account and userid must be that account's name, so an id paired with another
    // name is refused like an unknown one.
    if (!account || account->account != text_of(params, "userid")) {
        return refusal(kPayErrorNoAccount, "用户不存在");
    }
    const std::optional<int> channel = number_of(params, "chnltype");
    const std::optional<int> pay_type = number_of(params, "ext[paytype]");
    // The optionals are tested before they are dereferenced; the log line below relies on both
    // being set.
    if (!channel || std::find(std::begin(kPayChannels), std::end(kPayChannels), *channel) == std::end(kPayChannels) ||
        !pay_type || std::find(std::begin(kPayTypes), std::end(kPayTypes), *pay_type) == std::end(kPayTypes) ||
        text_of(params, "ext[version]") != "1") {
        return refusal(kPayErrorParameter, "参数错误：支付方式");
    }
    const std::optional<int> prop_id = number_of(params, "propid");
    // Id, price and type must all fit one row: propid 1002 with parprice 50 and proptype "diamond"
    // matches, the same id with parprice 6 does not. contains makes gold products require the
    // parameter even though its value is empty.
    const auto product = std::find_if(std::begin(kProducts), std::end(kProducts), [&](const Product& each) {
        return prop_id == each.prop_id && number_of(params, "parprice") == each.price && params.contains("proptype") &&
               text_of(params, "proptype") == each.prop_type;
    });
    if (product == std::end(kProducts)) {
        return refusal(kPayErrorProduct, "商品不存在");
    }
    std::string order_id;
    {
        // Taking the number and filing the order happen under one lock, so concurrent requests get
        // different ids.
        std::lock_guard lock(book.mutex);
        char text[32];
        // Number 1 gives "WLQP00000001". Eight digits is a minimum width; a ten-digit number still
        // fits the buffer with its prefix and terminator.
        std::snprintf(text, sizeof text, "WLQP%08u", book.next++);
        order_id = text;
        book.orders[order_id] = Order{.user_id = account->id, .prop_id = product->prop_id};
    }
    log_line("pay: order %s: user %d, prop %d, channel %d, type %d",
             order_id.c_str(),
             account->id,
             product->prop_id,
             *channel,
             *pay_type);
    // The token is built from the id alone and is not stored in the book.
    return order_answer(order_id, "token-" + order_id);
}

HttpResponse app_store(const HttpRequest& request, const DeploymentSecrets& secrets, AccountStore& accounts,
                       OrderBook& book) {
    auto checked = signed_params(request, "POST", kAppStoreQuery, secrets);
    if (HttpResponse* answer = std::get_if<HttpResponse>(&checked)) {
        return *answer;
    }
    const Params& params = std::get<Params>(checked);
    const std::string order_id = text_of(params, "orderid");
    const std::string receipt = text_of(params, "receipt");
    // The signature check is given the target but not the body, so the body must repeat the
    // receipt parameter exactly.
    if (receipt.empty() || receipt != request.body) {
        return refusal(kPayErrorParameter, "参数错误：receipt");
    }
    // A copy taken under the lock, so that crediting and logging run after the mutex is released.
    Order order;
    {
        // Marked under the lock, so that two deliveries of one receipt at once credit it once.
        std::lock_guard lock(book.mutex);
        const auto found = book.orders.find(order_id);
        if (found == book.orders.end()) {
            return refusal(kPayErrorNoOrder, "订单不存在");
        }
        if (found->second.delivered) {
            return refusal(kPayErrorDelivered, "订单已发货");
        }
        found->second.delivered = true;
        order = found->second;
    }
    // The order keeps just the prop id; the goods are read from the table at delivery. A null
    // product skips the credit and leads to the same refusal as a missing account.
    const Product* product = product_of(order.prop_id);
    const std::optional<StoredAccount> account =
        product != nullptr ? accounts.credit(order.user_id, product->gold, product->diamonds) : std::nullopt;
    if (!account) {
        return refusal(kPayErrorNoAccount, "用户不存在");
    }
    log_line("pay: receipt for order %s delivered to user %d: %lld gold, %d diamonds",
             order_id.c_str(),
             order.user_id,
             static_cast<long long>(product->gold),
             product->diamonds);
    // Answers the account's gold as credit returned it, not the amount bought.
    return gold_answer(account->gold);
}

} // namespace

void add_payment_routes(HttpRoutes& routes, const DeploymentSecrets& secrets, AccountStore& accounts) {
    // Both lambdas hold the book, which lives as long as either handler does. The secrets and the
    // account store are captured by reference and must outlive the routes.
    auto book = std::make_shared<OrderBook>();
    routes.add(kCreateOrderRoute, [&secrets, &accounts, book](const HttpRequest& request) {
        return create_order(request, secrets, accounts, *book);
    });
    routes.add(kAppStoreRoute, [&secrets, &accounts, book](const HttpRequest& request) {
        return app_store(request, secrets, accounts, *book);
    });
}

} // namespace devserver
