#pragma once
// The purchase flow: an order over the signed HTTP API, the hand-over of that order to the payment SDK of the
// app's Java part, and every step reported to one listener (the shop or the quick-purchase panel). The App Store
// receipt delivery of the store edition keeps failed receipts for a later retry. State is class-wide.
//
// Contract: engine thread only; the HTTP replies and the SDK's answer arrive there. Without a listener, failures
// and answers are dropped, except the message box of a receipt without an order.
#include <string>

#include "core/data/product_data.h"
#include "core/platform/payment_replies.h"
#include "engine/base/ref.h"

namespace engine {
struct HttpResponse;
} // namespace engine

/// Every event carries the current product's id.
class class_payment_callback {
public:
    virtual void payment_start(std::string productId, std::string text) = 0;
    virtual void payment_success(std::string productId, std::string text) = 0;
    virtual void payment_fail(std::string productId, std::string text) = 0;
    virtual void order_start(std::string productId, std::string text) = 0;
    virtual void order_success(std::string productId, std::string text) = 0;
    virtual void order_fail(std::string productId, std::string text) = 0;

protected:
    class_payment_callback() = default;
    /// Stops being the listener, so that a late reply never reaches a destroyed panel.
    ~class_payment_callback();
    class_payment_callback(const class_payment_callback&) = default;
    class_payment_callback& operator=(const class_payment_callback&) = default;
};

// Pay channels and types that the pay-type chooser sends.
inline constexpr int kPayChannelApple = 1;
inline constexpr int kPayChannelThirdParty = 6;
inline constexpr int kPayTypeApple = 0;
inline constexpr int kPayTypeWeiXin = 1;
inline constexpr int kPayTypeQQ = 3;

inline constexpr const char* kCreateOrderPath =
    "/pay/createorder?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}&{ACCOUNTS}";
inline constexpr const char* kAppStorePath = "/pay/appstore?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}";
inline constexpr const char* kPaySuccessAnswer = "success";

class class_payment : public engine::Ref {
public:
    /// Made on first use and never released.
    static class_payment* get_instance();
    ~class_payment() override;

    /// Clears the listener, hands the user id and the API signing key to the Java part and registers the
    /// battery report.
    static void initialize();
    static void finalize();
    static void set_callback(class_payment_callback* callback);

    /// Buys `m_tProductData`: order_start, then the signed order request. Returns 1.
    static int create_order(int prop_id, int pay_channel, int pay_type);
    static void on_http_order(engine::HttpResponse* response);
    /// Hands the order to the SDK by its ext; 0 (after payment_fail) when the ext lacks what its kind needs.
    static int buy_product(std::string productId, std::string orderId, const struct_payment_ext& ext,
                           class_payment_callback* callback);
    /// The SDK's answer ("nativePayCallBack"): "success" or anything else.
    static void JavaPayCallBack(const char* answer);

    /// Delivers an App Store receipt; 0 (after a message box) for an empty order id or receipt.
    static int apple_get_gold(std::string orderId, std::string receipt);
    static void on_http_get_gold(engine::HttpResponse* response, const std::string& order_id,
                                 const std::string& receipt);

    static class_payment_callback* m_pPayCallback;
    static struct_product_data m_tProductData;
    static std::string m_strPropid;
    static std::string m_strOrderid;
    static std::string m_strRespData;
    static int m_nPayChannel;
    static int m_nPayType;

private:
    class_payment() = default;
};
