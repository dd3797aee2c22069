#include "logon_drive.h"

#include <sqlite3.h>

namespace logon_test {
namespace {

using namespace std::chrono_literals;

std::string member(const rapidjson::Value& v, const char* key) {
    return v.HasMember(key) && v[key].IsString() ? v[key].GetString() : "";
}

/// How many host dialogs are open, and the newest one's text.
std::pair<int, std::string> dialogs_of(const screen& s) {
    std::pair<int, std::string> d{0, ""};
    for (const node& each : s.nodes) {
        if (each.name != "HostDialogText") continue;
        ++d.first;
        d.second = each.text;
    }
    return d;
}

} // namespace

const node* screen::find(const std::string& name, const std::string& text, const std::string& handler) const {
    for (const node& n : nodes) {
        if (!name.empty() && n.name != name) continue;
        if (!text.empty() && n.text.find(text) == std::string::npos) continue;
        if (!handler.empty() && n.handler != handler) continue;
        return &n;
    }
    return nullptr;
}

const node* screen::find_top(const std::string& name, const std::string& text, const std::string& handler) const {
    const node* top = nullptr;
    for (const node& n : nodes) {
        if (!name.empty() && n.name != name) continue;
        if (!text.empty() && n.text.find(text) == std::string::npos) continue;
        if (!handler.empty() && n.handler != handler) continue;
        top = &n;
    }
    return top;
}

bool screen::has_text(const std::string& text) const { return find("", text) != nullptr; }

logon_drive::logon_drive(const std::string& scenario, std::vector<std::string> client_args,
                         std::vector<std::string> devserver_args)
    : folder_(std::make_unique<testing_support::TempFolder>("wlqp-logon-")), client_args_(std::move(client_args)) {
    if (!folder_->made()) return;
    client_dir_ = folder_->folder("client");
    testing_support::DevserverOptions options{.seed = "11", .extra_args = std::move(devserver_args)};
    if (!scenario.empty()) options.scenario_file = std::string(WLQP_LOGON_SCENARIOS) + "/" + scenario;
    devserver_ = std::make_unique<testing_support::DevserverProcess>(WLQP_DEVSERVER, folder_->path(), options);
}

logon_drive::~logon_drive() {
    stop_client();
    devserver_.reset();
}

bool logon_drive::start_client() {
    if (!devserver_) return false;
    std::vector<std::string> args = {WLQP_CLIENT,
                                     "--deployment",
                                     devserver_->deployment_file().string(),
                                     "--data-dir",
                                     client_dir_.string(),
                                     "--size",
                                     "1280x720",
                                     "--drive"};
    args.insert(args.end(), client_args_.begin(), client_args_.end());
    client_ = std::make_unique<testing_support::ChildProcess>(args);
    return client_->started();
}

void logon_drive::stop_client() {
    if (!client_) return;
    client_->write_line("quit");
    client_->read_line(5s);
    client_->wait(5s);
    client_.reset();
}

std::optional<int> logon_drive::wait_client_exit(std::chrono::milliseconds timeout) {
    if (!client_) return std::nullopt;
    return client_->wait(timeout);
}

std::string logon_drive::command(const std::string& line) {
    if (!client_ || !client_->write_line(line)) return {};
    return client_->read_line(10s).value_or(std::string{});
}

std::string logon_drive::control(const std::string& line) {
    return devserver_ ? devserver_->control(line, 10s) : std::string{};
}

screen logon_drive::look() {
    screen s;
    rapidjson::Document d;
    std::string answer = command("tree");
    d.Parse(answer.c_str());
    if (!d.IsObject() || !d.HasMember("nodes")) return s;
    s.scene = member(d, "scene");
    for (const auto& n : d["nodes"].GetArray()) {
        node each{member(n, "name"), member(n, "path"), member(n, "text"), member(n, "picture"), member(n, "handler")};
        const auto& box = n["box"];
        each.x = box[0].GetInt();
        each.y = box[1].GetInt();
        each.w = box[2].GetInt();
        each.h = box[3].GetInt();
        if (n.HasMember("enabled")) each.enabled = n["enabled"].GetBool();
        s.nodes.push_back(std::move(each));
    }
    return s;
}

std::optional<screen> logon_drive::wait_for(const std::function<bool(const screen&)>& done,
                                            std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        screen s = look();
        if (done(s)) return s;
        if (!client_) return std::nullopt;
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

std::optional<screen> logon_drive::wait_for_scene(const std::string& scene, std::chrono::milliseconds timeout) {
    return wait_for([&](const screen& s) { return s.scene == scene; }, timeout);
}

std::optional<screen> logon_drive::wait_for_text(const std::string& text, std::chrono::milliseconds timeout) {
    return wait_for([&](const screen& s) { return s.has_text(text); }, timeout);
}

std::optional<node> logon_drive::wait_in_place(const std::string& name, const std::string& text,
                                               const std::string& handler) {
    std::optional<node> last;
    auto s = wait_for([&](const screen& s) {
        const node* n = s.find_top(name, text, handler);
        if (!n || n->x < 0 || n->y < 0 || n->x + n->w > 1280 || n->y + n->h > 720) return false;
        bool still = last && last->x == n->x && last->y == n->y;
        last = *n;
        return still;
    });
    if (!s) return std::nullopt;
    return last;
}

bool logon_drive::tap(const std::string& name, const std::string& text, const std::string& handler) {
    std::optional<node> n = wait_in_place(name, text, handler);
    if (!n) return false;
    return command("tap " + std::to_string(n->x + n->w / 2) + " " + std::to_string(n->y + n->h / 2)) == "{}";
}

bool logon_drive::type_into(const std::string& field, const std::string& text) {
    if (!tap(field)) return false;
    return text.empty() || command("type " + text) == "{}";
}

std::optional<std::string> logon_drive::dialog_text(std::chrono::milliseconds timeout) {
    auto s = wait_for([](const screen& s) { return s.find("HostDialogText") != nullptr; }, timeout);
    if (!s) return std::nullopt;
    return dialogs_of(*s).second;
}

bool logon_drive::answer_dialog(const std::string& button) {
    auto before = wait_for([](const screen& s) { return dialogs_of(s).first > 0; });
    if (!before) return false;
    const auto open = dialogs_of(*before);
    // The newest dialog is drawn last: its button is the last of that name.
    const node* target = before->find_top(button);
    if (!target) return false;
    command("tap " + std::to_string(target->x + target->w / 2) + " " + std::to_string(target->y + target->h / 2));
    return wait_for([open](const screen& s) { return dialogs_of(s) != open; }).has_value();
}

std::string logon_drive::stored_account() {
    std::string account;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((client_dir_ / "database.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "select username from accouts limit 1;", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            account = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return account;
}

} // namespace logon_test
