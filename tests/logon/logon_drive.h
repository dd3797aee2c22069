#pragma once
// The devserver (with a scenario of this folder and its control channel) and the client, driven through the drive
// protocol by taps and typing. The client's data folder survives a restart of the client, so that a stored account
// can be tested, and can be prepared before the client starts.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "child_process.h"
#include "devserver_process.h"
#include "temp_folder.h"

namespace logon_test {

struct node {
    std::string name, path, text, picture, handler;
    int x = 0, y = 0, w = 0, h = 0;
    bool enabled = true;
};

struct screen {
    std::string scene;
    std::vector<node> nodes;
    /// The first node that matches every criterion given (empty strings match anything).
    const node* find(const std::string& name, const std::string& text = "", const std::string& handler = "") const;
    /// The last one: the topmost where panels lie over each other.
    const node* find_top(const std::string& name, const std::string& text = "", const std::string& handler = "") const;
    bool has_text(const std::string& text) const;
};

class logon_drive {
public:
    /// Starts the devserver with `scenario` (a file name in this folder's scenarios, or empty for the defaults) and
    /// the flags of `devserver_args`.
    explicit logon_drive(const std::string& scenario = "", std::vector<std::string> client_args = {},
                         std::vector<std::string> devserver_args = {});
    ~logon_drive();

    bool server_ready() const { return devserver_ && devserver_->ready(); }
    const std::filesystem::path& client_dir() const { return client_dir_; }
    bool start_client();
    /// Quits the client and waits for it to end.
    void stop_client();
    std::optional<int> wait_client_exit(std::chrono::milliseconds timeout);

    std::string command(const std::string& line);
    /// One command of the devserver's control channel.
    std::string control(const std::string& line);

    screen look();
    /// Looks until `done` holds; nothing after `timeout`.
    std::optional<screen> wait_for(const std::function<bool(const screen&)>& done,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(15));
    std::optional<screen> wait_for_scene(const std::string& scene,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(15));
    std::optional<screen> wait_for_text(const std::string& text,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(15));
    /// Taps the middle of the topmost matching node once it lies inside the window and has stopped moving;
    /// false when it never does.
    bool tap(const std::string& name, const std::string& text = "", const std::string& handler = "");
    /// The topmost matching node once it lies inside the window and has stopped moving.
    std::optional<node> wait_in_place(const std::string& name, const std::string& text = "",
                                      const std::string& handler = "");
    /// Taps a field and types into it.
    bool type_into(const std::string& field, const std::string& text);
    /// The newest host dialog's text, once one is open.
    std::optional<std::string> dialog_text(std::chrono::milliseconds timeout = std::chrono::seconds(15));
    /// Answers the newest host dialog with the button of that name and waits until it has closed (another may
    /// have opened in its place).
    bool answer_dialog(const std::string& button = "HostDialogOk");
    /// The account the client's database remembers.
    std::string stored_account();

private:
    std::unique_ptr<testing_support::TempFolder> folder_;
    std::filesystem::path client_dir_;
    std::vector<std::string> client_args_;
    std::unique_ptr<testing_support::DevserverProcess> devserver_;
    std::unique_ptr<testing_support::ChildProcess> client_;
};

} // namespace logon_test
