// A purchase end to end: the signed order request to the devserver, the simulated SDK, the receipt delivery.
#include <gtest/gtest.h>

#include "core/data/global_data.h"
#include "core/platform/payment_products.h"
#include "devserver_session.h"
#include "payment_test_support.h"

namespace {

class payment_devserver_test : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(session.error(), "");
        ASSERT_TRUE(session.log_on("wanglan", "123456")) << session.error();
        class_payment::set_callback(&shop);
    }
    void TearDown() override { class_payment::finalize(); }

    bool wait_for(const std::string& event) {
        return pump_until(
            [&] { return std::find(shop.events.begin(), shop.events.end(), event) != shop.events.end(); });
    }

    devserver_session session{kRoomScenario};
    recording_shop shop;
};

struct purchase_case {
    int product;
    int pay_type;
    std::string channel;
};

class purchase_test : public payment_devserver_test, public testing::WithParamInterface<purchase_case> {};

TEST_P(purchase_test, OrderGoesToTheSdkWhoseSuccessEndsThePurchase) {
    const purchase_case& c = GetParam();
    app_helper_stand_in helper("success");
    class_payment::m_tProductData = c.product < 100 ? g_pProductList[c.product] : g_pDiamondList[c.product - 100];
    const std::string id = class_payment::m_tProductData.id;
    EXPECT_EQ(class_payment::create_order(class_payment::m_tProductData.prop_id, kPayChannelThirdParty, c.pay_type), 1);
    ASSERT_TRUE(wait_for("payment_success " + id)) << testing::PrintToString(shop.events);
    const std::string order_id = class_payment::m_strOrderid;
    EXPECT_TRUE(order_id.starts_with("WLQP")) << order_id;
    EXPECT_EQ(shop.events,
              (std::vector<std::string>{"order_start " + id,
                                        "order_success " + id + " " + order_id,
                                        "payment_start " + id,
                                        "payment_success " + id}));
    EXPECT_EQ(helper.payments, std::vector<std::string>{id + "|" + order_id + "|token-" + order_id + "|" + c.channel});
}

INSTANTIATE_TEST_SUITE_P(Products, purchase_test,
                         testing::Values(purchase_case{0, kPayTypeWeiXin, "WeiXin"}, purchase_case{2, kPayTypeQQ, "QQ"},
                                         purchase_case{100, kPayTypeWeiXin, "WeiXin"}));

TEST_F(payment_devserver_test, OrderForAProductThatDoesNotExistFails) {
    class_payment::m_tProductData = g_pProductList[0];
    class_payment::m_tProductData.price = 29;
    class_payment::create_order(30, kPayChannelThirdParty, kPayTypeWeiXin);
    EXPECT_TRUE(wait_for("order_fail 30 商品不存在(3) ")) << testing::PrintToString(shop.events);
}

TEST_F(payment_devserver_test, ReceiptCreditsTheProductOnceAndAFailedRetryIsKept) {
    app_helper_stand_in helper; // the SDK does not answer: the store build delivers the receipt itself
    class_payment::m_tProductData = g_pProductList[1];
    class_payment::create_order(12, kPayChannelApple, kPayTypeApple);
    ASSERT_TRUE(wait_for("payment_start 12"));
    const std::string order_id = class_payment::m_strOrderid;
    const std::string receipt = "MIIT+receipt/with=signs&more";

    shop.events.clear();
    EXPECT_EQ(class_payment::apple_get_gold(order_id, receipt), 1);
    ASSERT_TRUE(wait_for("payment_success 12")) << testing::PrintToString(shop.events);
    EXPECT_EQ(g_the_global_data.get_self_gold(), 88000 + 130000); // "12万金币" and "送1万" on 88000

    shop.events.clear();
    class_payment::apple_get_gold(order_id, receipt);
    const std::string failure = "payment_fail 12 苹果发货失败，请及时截图联系客服(5)-" + order_id + " ";
    ASSERT_TRUE(wait_for(failure)) << testing::PrintToString(shop.events);
    std::string stored_receipt, stored_order;
    g_the_global_data.select_payment_error(10001, stored_receipt, stored_order);
    EXPECT_EQ(stored_receipt, receipt);
    EXPECT_EQ(stored_order, order_id);

    // The account holds the credit once: a fresh logon reads it from the store.
    g_the_global_data.set_self_gold(0);
    ASSERT_TRUE(session.log_on("wanglan", "123456")) << session.error();
    EXPECT_EQ(g_the_global_data.get_self_gold(), 218000);
}

} // namespace
