#pragma once
// The account panels in a running scene drawn offscreen, against a real devserver started for each test: the
// client's deployment points at it, the Java part is a recording stand-in, taps and typing take the engine's
// own input road, and the engine steps until what a test waits for has happened.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver_process.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/scene/director.h"
#include "sqlite_rows.h"
#include "temp_folder.h"

class LoadingLayer;
class ToastLayer;

namespace account_test {

/// Accounts of the devserver that the tests use.
struct test_account {
    int id;
    const char* account;
    const char* password;
    const char* phone; ///< "" when none is bound
};
inline constexpr test_account kPlayer{10001, "wanglan", "123456", ""};
inline constexpr test_account kBound{10002, "lanlan", "654321", "13800000002"};
inline constexpr test_account kOther{10003, "xiaoyu", "abcdef", ""};
inline constexpr const char* kFreePhone = "13900000009";

/// A message box the client asked the Java part for.
struct shown_box {
    std::string text, title;
    int type = 0;
};

class AccountPanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The scenario the devserver starts with.
    virtual std::string scenario() const;
    /// The window, in pixels; the design policy follows its shape as at launch.
    virtual engine::Size window() const { return {1280, 720}; }

    /// Makes `who` the logged-on user, as the logon road leaves it (the digest as the logon reply gives it).
    void log_on_as(const test_account& who, uint32_t user_right);
    /// A guest of the devserver, made as the logon server makes one; its id.
    int make_guest(const std::string& account);

    // Input, through the host's window-pixel road.
    void tap(engine::Node* node);
    /// A tap at `fraction` of the node's width, halfway up.
    void tap_at(engine::Node* node, float fraction);
    /// Taps the field and types into it.
    void type_into(engine::Node* field, const std::string& text);
    /// Runs engine steps until `done()` holds; false when the patience ran out. The steps are paced at about one a
    /// millisecond so that a devserver reply arrives within a few steps, as it would on a phone, and the 10 s
    /// time-outs keep their meaning.
    bool pump_until(const std::function<bool()>& done, std::chrono::seconds patience = std::chrono::seconds(20));
    /// Runs the engine for `seconds` of its time at once.
    void run_for(float seconds);
    /// Engine steps run since the test began.
    long steps() const { return steps_; }

    // The Java part.
    std::vector<shown_box> boxes;
    std::vector<std::string> opened; ///< addresses handed to the platform
    int logins = 0;                  ///< third-party logins asked for
    bool wifi = true;
    /// Runs `action` and waits for the message box it leads to (an empty one when none came in time). A reply
    /// may be handled in the very step that sent its request, so the boxes are counted before the action.
    shown_box box_after(const std::function<void()>& action);
    /// Waits until every request sent has been answered and its answer handled.
    bool replies_handled();
    /// Answers the newest message box as the Java part would.
    void answer_box(bool ok);
    void answer_login(const std::string& answer);

    // The devserver.
    /// The last SMS code the devserver sent to `phone` ("" when none).
    std::string sms_code(const std::string& phone);
    /// `fault <server> <mode>` of the control protocol.
    void fault(const std::string& server, const std::string& mode);
    std::filesystem::path server_dir() const { return devserver_ ? devserver_->data_dir() : std::filesystem::path{}; }
    std::filesystem::path client_dir() const { return folder_ ? folder_->folder("client") : std::filesystem::path{}; }

    /// Draws the screen and writes it as <build>/screenshots/account/<name>.png; returns the path.
    std::string shot(const std::string& name);

    /// Adds a panel to the scene below the lobby's overlay and toast, shown or hidden as its owner would.
    template <typename T>
    T* add_panel(engine::RefPtr<T> panel, bool visible = true) {
        EXPECT_TRUE(panel) << "the panel was not built";
        if (!panel) return nullptr;
        panel->set_visible(visible);
        scene->add_child(panel.get(), 10);
        return panel.get();
    }

    /// The scene the panels are shown in, with a lobby backdrop, and the lobby's overlay and toast.
    engine::RefPtr<engine::Scene> scene;
    LoadingLayer* lobby_loading = nullptr;
    ToastLayer* lobby_toast = nullptr;
    /// Logon scenes the panels started.
    int logon_scenes = 0;

private:
    std::string build_dir_;
    std::unique_ptr<testing_support::TempFolder> folder_;
    std::unique_ptr<testing_support::DevserverProcess> devserver_;
    std::unique_ptr<engine::OffscreenRenderer> screen_;
    long steps_ = 0;
};

/// The rows of a query on an SQLite file, each row's columns joined with '|', a NULL column as "".
inline std::vector<std::string> rows_of(const std::filesystem::path& db_file, const std::string& sql) {
    return testing_support::rows_of(db_file, sql, "");
}
/// Runs statements on an SQLite file (created when missing); false with a test failure when they fail.
bool exec_sql(const std::filesystem::path& db_file, const std::string& sql);

} // namespace account_test
