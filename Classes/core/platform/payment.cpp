#include "core/platform/payment.h"

#include <cstdint>

#include "core/data/api_get.h"
#include "core/data/api_reply.h"
#include "core/data/global_data.h"
#include "core/platform/app_helper_jni.h"
#include "core/platform/deployment.h"
#include "core/tools/class_tools.h"
#include "core/tools/java_callbacks.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"

class_payment_callback* class_payment::m_pPayCallback = nullptr;
struct_product_data class_payment::m_tProductData;
std::string class_payment::m_strPropid;
std::string class_payment::m_strOrderid;
std::string class_payment::m_strRespData;
int class_payment::m_nPayChannel = 0;
int class_payment::m_nPayType = 0;

namespace {

const char* kWeChatOrderChannel = "WXPay";
const char* kAlipayChannel = "ALIPay";
const char* kWeiXinChannel = "WeiXin";
const char* kQQChannel = "QQ";

/// The SDK's name for a token order of this pay type.
const char* token_channel_of(int pay_type) { return pay_type == kPayTypeQQ ? kQQChannel : kWeiXinChannel; }

void send_request(engine::HttpRequest request) { engine::HttpClient::getInstance().send(std::move(request)); }

} // namespace

class_payment_callback::~class_payment_callback() {
    if (class_payment::m_pPayCallback == this) {
        class_payment::m_pPayCallback = nullptr;
    }
}

class_payment* class_payment::get_instance() {
    // Reference-counted like every engine object, but nobody ever releases the one reference it is born with.
    static class_payment* instance = new class_payment();
    return instance;
}

class_payment::~class_payment() = default;

void class_payment::initialize() {
    engine::log("class_payment::initialize");
    m_pPayCallback = nullptr;
    const std::string user_id = std::to_string(g_the_global_data.user_data.user_id);
    setUserInfoJNI(user_id.c_str(), deployment().signing_key.c_str());
    registerCallback(JavaDLCallBack);
}

void class_payment::finalize() {
    engine::log("class_payment::finalize");
    m_pPayCallback = nullptr;
}

void class_payment::set_callback(class_payment_callback* callback) {
    m_pPayCallback = callback;
    engine::log("set_callback %x", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(callback)));
}

int class_payment::create_order(int prop_id, int pay_channel, int pay_type) {
    const std::string product_id = m_tProductData.id;
    if (m_pPayCallback != nullptr) {
        m_pPayCallback->order_start(product_id, "");
    }
    m_nPayChannel = pay_channel;
    m_nPayType = pay_type;
    m_strPropid = std::to_string(prop_id);
    const std::map<std::string, std::string> params{
        {"chnltype", std::to_string(pay_channel)},
        {"propid", m_strPropid},
        {"parprice", std::to_string(m_tProductData.price)},
        {"proptype", m_tProductData.prop_type},
        {"ext[paytype]", std::to_string(pay_type)},
        {"ext[version]", "1"},
    };
    send_signed_get(kCreateOrderPath, params, [](engine::HttpResponse* response) { on_http_order(response); });
    return 1;
}

void class_payment::on_http_order(engine::HttpResponse* response) {
    const std::string product_id = m_tProductData.id;
    const std::optional<struct_http_reply> reply = http_reply_of(response);
    struct_order_reply order;
    const struct_reply_outcome outcome = read_order_reply(reply ? &*reply : nullptr, order);
    if (!outcome.ok()) {
        engine::log("class_payment: order failed: %s", outcome.report.c_str());
        if (m_pPayCallback != nullptr) {
            m_pPayCallback->order_fail(product_id, outcome.report);
        }
        return;
    }
    m_strOrderid = order.order_id;
    m_strRespData = reply->body;
    if (m_pPayCallback != nullptr) {
        m_pPayCallback->order_success(product_id, order.order_id);
    }
    if (m_pPayCallback != nullptr) {
        m_pPayCallback->payment_start(product_id, "");
    }
    buy_product(product_id, order.order_id, order.ext, m_pPayCallback);
}

int class_payment::buy_product(std::string productId, std::string orderId, const struct_payment_ext& ext,
                               class_payment_callback* callback) {
    m_pPayCallback = callback;
    engine::log("buy_product channeltype %d", ext.channel_type);
    const auto fail = [&productId](const char* text) {
        if (m_pPayCallback != nullptr) {
            m_pPayCallback->payment_fail(productId, text);
        }
        return 0;
    };
    if (ext.channel_type == kPayExtWeChatOrder) {
        if (!ext.order_info) {
            return fail("orderinfo获取失败");
        }
        payMoneyJNI(productId.c_str(), ext.order_info->c_str(), "", kWeChatOrderChannel, JavaPayCallBack);
        return 1;
    }
    if (ext.channel_type == kPayExtAlipay) {
        if (!ext.sign_text) {
            return fail("signstr获取失败");
        }
        payMoneyJNI(productId.c_str(), ext.sign_text->c_str(), "", kAlipayChannel, JavaPayCallBack);
        return 1;
    }
    if (!ext.token_id) {
        return fail("token_id获取失败");
    }
    payMoneyJNI(
        productId.c_str(), orderId.c_str(), ext.token_id->c_str(), token_channel_of(m_nPayType), JavaPayCallBack);
    return 1;
}

void class_payment::JavaPayCallBack(const char* answer) {
    const std::string text = answer != nullptr ? answer : "";
    engine::log("JavaPayCallBack %s", text.c_str());
    if (m_pPayCallback == nullptr) {
        return;
    }
    if (text == kPaySuccessAnswer) {
        m_pPayCallback->payment_success(m_tProductData.id, "");
    } else {
        m_pPayCallback->payment_fail(m_tProductData.id, "");
    }
}

int class_payment::apple_get_gold(std::string orderId, std::string receipt) {
    m_strOrderid = orderId;
    if (orderId.empty() || receipt.empty()) {
        char text[256];
        std::snprintf(
            text, sizeof text, "苹果充值失败，请及时截图联系客服(订单号异常)-%d", g_the_global_data.user_data.user_id);
        class_tools::show_messagebox(text, "提示", 0);
        return 0;
    }
    const std::map<std::string, std::string> params{
        {"orderid", orderId},
        {"receipt", class_tools::UrlEncodeString(receipt)},
    };
    engine::HttpRequest request;
    request.url = g_the_global_data.make_url(kAppStorePath, params, "POST", "v2");
    request.method = engine::HttpMethod::Post;
    request.body = receipt;
    request.on_response = [orderId, receipt](engine::HttpResponse* response) {
        on_http_get_gold(response, orderId, receipt);
    };
    send_request(std::move(request));
    return 1;
}

void class_payment::on_http_get_gold(engine::HttpResponse* response, const std::string& order_id,
                                     const std::string& receipt) {
    const int user_id = g_the_global_data.user_data.user_id;
    const std::optional<struct_http_reply> reply = http_reply_of(response);
    int64_t body_gold = 0;
    const struct_reply_outcome outcome = read_receipt_reply(reply ? &*reply : nullptr, body_gold);
    if (!outcome.ok()) {
        const std::string text = receipt_failure_text(outcome, reply ? &*reply : nullptr, order_id);
        engine::log("class_payment: %s", text.c_str());
        g_the_global_data.insert_payment_error(user_id, receipt, order_id);
        if (m_pPayCallback != nullptr) {
            m_pPayCallback->payment_fail(m_tProductData.id, text);
        }
        return;
    }
    g_the_global_data.set_self_gold(body_gold);
    g_the_global_data.remove_payment_error(user_id, receipt);
    if (m_pPayCallback != nullptr) {
        m_pPayCallback->payment_success(m_tProductData.id, "");
    }
}
