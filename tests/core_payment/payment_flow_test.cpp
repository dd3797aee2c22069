// The payment flow on replies handed to it directly, with the SDK and the message box stood in for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/temp_folder.h"
#include "core/data/global_data.h"
#include "core/platform/payment_products.h"
#include "engine/net/http_request.h"
#include "engine/scene/director.h"
#include "payment_test_support.h"

namespace {

engine::HttpResponse reply_of(const std::string& body, bool succeeded = true, long code = 200,
                              const std::string& error = "") {
    engine::HttpResponse response;
    response.succeeded = succeeded;
    response.code = code;
    response.error = error;
    response.body = body;
    return response;
}

class payment_flow_test : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        engine::Director::instance().reset();
        engine::Director::instance().files().set_writable_path(dir.string() + "/");
        g_the_global_data.database.close();
        g_the_global_data.init();
        g_the_global_data.user_data.user_id = 10001;
        class_payment::m_tProductData = g_pProductList[0];
        class_payment::set_callback(&shop);
    }
    void TearDown() override {
        class_payment::finalize();
        g_the_global_data.database.close();
    }

    /// The order reply as it arrives for a purchase of pay type `pay_type`.
    void order_reply(const engine::HttpResponse& response, int pay_type = kPayTypeWeiXin) {
        class_payment::m_nPayType = pay_type;
        engine::HttpResponse copy = response;
        class_payment::on_http_order(&copy);
    }
    /// Runs the engine until the SDK's answer has been handed over.
    void deliver_answers() {
        for (int i = 0; i < 3; ++i) engine::Director::instance().step();
    }

    testing_support::TempFolder folder{"wlqp-payment-"};
    const std::filesystem::path& dir = folder.path();
    recording_shop shop;
};

struct order_case {
    std::string name;
    std::string body;
    int pay_type;
    std::vector<std::string> events;
    std::vector<std::string> payments;
};

class order_reply_test : public payment_flow_test, public testing::WithParamInterface<order_case> {};

TEST_P(order_reply_test, OrderReplyHandsTheOrderToTheSdkOrFails) {
    const order_case& c = GetParam();
    app_helper_stand_in helper;
    order_reply(reply_of(c.body), c.pay_type);
    EXPECT_EQ(shop.events, c.events);
    EXPECT_EQ(helper.payments, c.payments);
}

const std::vector<std::string> kOrdered{"order_success 30 A1", "payment_start 30"};

std::vector<std::string> ordered_then(const std::string& last) {
    std::vector<std::string> events = kOrdered;
    events.push_back(last);
    return events;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, order_reply_test,
    testing::Values(
        order_case{"WeChatToken",
                   R"({"rescode":0,"resmsg":"","resdata":{"orderid":"A1","ext":{"token_id":"T9"}}})",
                   kPayTypeWeiXin,
                   kOrdered,
                   {"30|A1|T9|WeiXin"}},
        order_case{"QQToken",
                   R"({"rescode":0,"resmsg":"","resdata":{"orderid":"A1","ext":{"token_id":"T9"}}})",
                   kPayTypeQQ,
                   kOrdered,
                   {"30|A1|T9|QQ"}},
        order_case{"OtherPayTypeToken",
                   R"({"rescode":0,"resmsg":"","resdata":{"orderid":"A1","ext":{"channeltype":5,"token_id":"T9"}}})",
                   kPayTypeApple,
                   kOrdered,
                   {"30|A1|T9|WeiXin"}},
        order_case{"WeChatOrder",
                   R"({"rescode":0,"resmsg":"","resdata":{"orderid":"A1","ext":{"channeltype":7,"orderinfo":"OI"}}})",
                   kPayTypeWeiXin,
                   kOrdered,
                   {"30|OI||WXPay"}},
        order_case{"WeChatOrderWithoutInfo",
                   R"({"rescode":0,"resmsg":"","resdata":{"orderid":"A1","ext":{"channeltype":7,"token_id":"T9"}}})",
                   kPayTypeWeiXin,
                   ordered_then("payment_fail 30 orderinfo获取失败"),
                   {}},
        order_case{"Alipay",
                   R"({"rescode":0,"resmsg":"","resdata":{"orderid":"A1","ext":{"channeltype":2,"signstr":"S"}}})",
                   kPayTypeWeiXin,
                   kOrdered,
                   {"30|S||ALIPay"}},
        order_case{"AlipayWithoutSignature",
                   R"({"rescode":0,"resmsg":"","resdata":{"orderid":"A1","ext":{"channeltype":2}}})",
                   kPayTypeWeiXin,
                   ordered_then("payment_fail 30 signstr获取失败"),
                   {}},
        order_case{"NoExt",
                   R"({"rescode":0,"resmsg":"","resdata":{"orderid":"A1"}})",
                   kPayTypeWeiXin,
                   ordered_then("payment_fail 30 token_id获取失败"),
                   {}},
        order_case{"Refused",
                   R"({"rescode":3,"resmsg":"商品不存在","resdata":{}})",
                   kPayTypeWeiXin,
                   {"order_fail 30 商品不存在(3) "},
                   {}},
        order_case{"NotJson", "<html>", kPayTypeWeiXin, {"order_fail 30 解析创建订单失败..."}, {}},
        order_case{"NoOrderId",
                   R"({"rescode":0,"resmsg":"","resdata":{"ext":{"token_id":"T9"}}})",
                   kPayTypeWeiXin,
                   {"order_fail 30 解析创建订单时发生错误..."},
                   {}},
        order_case{"MistypedToken",
                   R"({"rescode":0,"resmsg":"","resdata":{"orderid":"A1","ext":{"token_id":9}}})",
                   kPayTypeWeiXin,
                   {"order_fail 30 解析创建订单时发生错误..."},
                   {}}),
    [](const testing::TestParamInfo<order_case>& info) { return info.param.name; });

TEST_F(payment_flow_test, FailedTransfersAreOrderFailures) {
    class_payment::on_http_order(nullptr);
    order_reply(reply_of("", false, 502, "bad gateway"));
    EXPECT_EQ(
        shop.events,
        (std::vector<std::string>{"order_fail 30 创建订单失败...", "order_fail 30 创建订单失败...(502) bad gateway"}));
}

TEST_F(payment_flow_test, SdkAnswerEndsThePurchase) {
    app_helper_stand_in helper("success");
    order_reply(reply_of(R"({"rescode":0,"resmsg":"","resdata":{"orderid":"A1","ext":{"token_id":"T9"}}})"));
    deliver_answers();
    EXPECT_EQ(shop.events.back(), "payment_success 30");
    EXPECT_EQ(class_payment::m_strOrderid, "A1");

    helper.answer = "cancel";
    order_reply(reply_of(R"({"rescode":0,"resmsg":"","resdata":{"orderid":"A2","ext":{"token_id":"T9"}}})"));
    deliver_answers();
    EXPECT_EQ(shop.events.back(), "payment_fail 30");
}

TEST_F(payment_flow_test, ReceiptWithoutOrderShowsTheMessageBoxAndSendsNothing) {
    app_helper_stand_in helper;
    EXPECT_EQ(class_payment::apple_get_gold("", "RECEIPT"), 0);
    EXPECT_EQ(class_payment::apple_get_gold("O1", ""), 0);
    EXPECT_EQ(helper.dialogs,
              (std::vector<std::string>{"提示|苹果充值失败，请及时截图联系客服(订单号异常)-10001",
                                        "提示|苹果充值失败，请及时截图联系客服(订单号异常)-10001"}));
    EXPECT_TRUE(shop.events.empty());
}

TEST_F(payment_flow_test, FailedReceiptIsStoredAndASuccessfulRetryRemovesIt) {
    const struct {
        engine::HttpResponse response;
        std::string report;
    } failures[] = {
        {reply_of("", false, 0, "timeout"), "苹果充值失败，请及时截图联系客服(0)-O1 timeout"},
        {reply_of("{"), "苹果充值失败，请及时截图联系客服(parse)-O1"},
        {reply_of(R"({"rescode":5,"resmsg":"订单已发货","resdata":{}})"), "苹果发货失败，请及时截图联系客服(5)-O1 "},
        {reply_of(R"({"rescode":0,"resmsg":"","resdata":{}})"), "苹果发货失败，请及时截图联系客服(parse)-O1"},
    };
    for (const auto& failure : failures) {
        shop.events.clear();
        engine::HttpResponse copy = failure.response;
        class_payment::on_http_get_gold(&copy, "O1", "RECEIPT");
        EXPECT_EQ(shop.events, std::vector<std::string>{"payment_fail 30 " + failure.report});
        std::string receipt, order_id;
        g_the_global_data.select_payment_error(10001, receipt, order_id);
        EXPECT_EQ(receipt + " " + order_id, "RECEIPT O1");
        g_the_global_data.remove_payment_error(10001, "RECEIPT");
    }

    class_payment::on_http_get_gold(nullptr, "O1", "RECEIPT");
    shop.events.clear();
    engine::HttpResponse delivered = reply_of(R"({"rescode":0,"resmsg":"","resdata":{"bodygold":388000}})");
    class_payment::on_http_get_gold(&delivered, "O1", "RECEIPT");
    EXPECT_EQ(shop.events, std::vector<std::string>{"payment_success 30"});
    EXPECT_EQ(g_the_global_data.get_self_gold(), 388000);
    std::string receipt, order_id;
    g_the_global_data.select_payment_error(10001, receipt, order_id);
    EXPECT_EQ(receipt, "");
}

TEST_F(payment_flow_test, DestroyedListenerIsForgotten) {
    {
        recording_shop gone;
        class_payment::set_callback(&gone);
    }
    EXPECT_EQ(class_payment::m_pPayCallback, nullptr);
    order_reply(reply_of(R"({"rescode":3,"resmsg":"x","resdata":{}})")); // nobody to tell
}

TEST_F(payment_flow_test, InitializeHandsUserAndSigningKeyToTheJavaPart) {
    app_helper_stand_in helper;
    class_payment::initialize();
    EXPECT_EQ(class_payment::m_pPayCallback, nullptr);
    ASSERT_EQ(helper.user_infos.size(), 1u);
    EXPECT_TRUE(helper.user_infos[0].starts_with("10001|"));
}

TEST_F(payment_flow_test, QuickPurchaseOffersEndWithTheFirstAgain) {
    ASSERT_EQ(g_nFastPayList, 4);
    EXPECT_EQ(g_pFastPayList[3].id, g_pFastPayList[0].id);
    EXPECT_EQ(g_pDiamondList[0].prop_type, "diamond");
    EXPECT_EQ(g_pProductList[4].bonus_text, "送16万");
}

} // namespace
