#pragma once
// A listener that records the payment flow's events, and stand-ins for the AppHelper's methods that the flow
// calls: payMoney (which answers as the SDK would, when told to), setUserInfo and showDialogEx.
#include <optional>
#include <string>
#include <vector>

#include "core/platform/payment.h"

class recording_shop : public class_payment_callback {
public:
    void payment_start(std::string id, std::string text) override { add("payment_start", id, text); }
    void payment_success(std::string id, std::string text) override { add("payment_success", id, text); }
    void payment_fail(std::string id, std::string text) override { add("payment_fail", id, text); }
    void order_start(std::string id, std::string text) override { add("order_start", id, text); }
    void order_success(std::string id, std::string text) override { add("order_success", id, text); }
    void order_fail(std::string id, std::string text) override { add("order_fail", id, text); }

    std::vector<std::string> events;

private:
    void add(const char* what, const std::string& id, const std::string& text) {
        events.push_back(std::string(what) + " " + id + (text.empty() ? "" : " " + text));
    }
};

/// The AppHelper methods of the payment flow, registered in the Java bridge while it lives.
class app_helper_stand_in {
public:
    /// `answer`: what the payment SDK answers to payMoney, or nothing for no answer.
    explicit app_helper_stand_in(std::optional<std::string> answer = std::nullopt);
    ~app_helper_stand_in();

    /// The four texts of each payMoney call, joined with '|'.
    std::vector<std::string> payments;
    std::vector<std::string> user_infos;
    std::vector<std::string> dialogs;
    std::optional<std::string> answer;
};
