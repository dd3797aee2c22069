#pragma once
// What the global-data tests share: a writable path of their own, the log lines, a stand-in WebSocket channel
// and a notification counter.
#include <map>
#include <string>
#include <vector>

#include "core/data/ws_link.h"
#include "engine/base/ref.h"
#include "sqlite_rows.h"
#include "temp_folder.h"

/// A fresh folder set as the engine's writable path for the life of the object.
class temp_writable_path {
public:
    temp_writable_path();
    ~temp_writable_path();
    const std::string& path() const { return path_; } ///< ends in '/'
    std::string file(const std::string& name) const { return path_ + name; }

private:
    testing_support::TempFolder folder_{"core_data_"};
    std::string previous_;
    std::string path_;
};

/// Collects the engine's log lines for the life of the object.
class captured_log {
public:
    captured_log();
    ~captured_log();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;

private:
    std::vector<std::string> lines_;
};

class fake_ws_link : public class_ws_link {
public:
    bool ws_connected() const override { return connected; }
    void ReportPosition() override { ++reports; }
    void ws_send_text(const std::string& text) override { sent.push_back(text); }

    bool connected = false;
    int reports = 0;
    std::vector<std::string> sent;
};

/// Counts the notifications of the given names while it lives.
class notification_counter {
public:
    explicit notification_counter(const std::vector<std::string>& names);
    ~notification_counter();
    int count(const std::string& name) const;

private:
    engine::RefPtr<engine::Ref> owner_;
    std::map<std::string, int> counts_;
};

/// The deployment every test runs with: a fixed signing key and two API bases.
void use_test_deployment();
inline constexpr const char* kTestSigningKey = "0123456789abcdef0123456789abcdef";

using testing_support::rows_of;
