/*
 * Answers the signed account requests from the account store, the SMS outbox and direct edits of
 * the account rows. A request first passes signed_params, which yields either decoded parameters
 * or a finished refusal; add_signed then calls the handler on one AccountRoutes object that the
 * routes share, and the handler replies with a success envelope, a refusal code or the data of the
 * account to switch to. A binding may take two requests: the first is refused with 1001 when
 * another account owns the number, the second repeats it with change=1. The update package is
 * served outside this path, without a signature.
 */
#include "devserver/web/api_account_routes.h"

#include "devserver/common/client_checks.h"
#include "devserver/common/gbk_text.h"
#include "devserver/common/log.h"
#include "devserver/common/md5.h"
#include "devserver/common/query_string.h"
#include "devserver/common/seeded_random.h"
#include "devserver/web/json_envelope.h"
#include "devserver/web/url_signature.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

namespace devserver {
namespace {

using Params = std::map<std::string, std::string>;

constexpr std::string_view kPlainQuery = "{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}";
constexpr std::string_view kUserQuery = "{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kPackagePrefix = "APK/207/WLQP_V";
constexpr int kRegistrationReward = 3000;
// Counted in GBK bytes, not characters: 15 Chinese characters take 30 bytes and fit, 16 take 32
// and do not.
constexpr std::size_t kMaxNameBytes = 31;

// Refusal codes. 1001 is the client's own: the number or WeChat user belongs to another account.
constexpr int kBadPhone = 1;
constexpr int kPhoneNotBound = 2;
constexpr int kNoUser = 3;
constexpr int kWrongCode = 4;
constexpr int kBadAccount = 5;
constexpr int kAccountTaken = 6;
constexpr int kAlreadyRegistered = 7;
constexpr int kBadField = 8;
constexpr int kWrongPassword = 9;
constexpr int kBoundElsewhere = 1001;

// SMS kinds of /game/shortmessage.
constexpr std::string_view kSmsForBinding = "0";
constexpr std::string_view kSmsForRecovery = "1";
constexpr std::string_view kSmsForLogon = "2";

bool is_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// A refusal travels as a normal reply: the client shows its message.
HttpResponse refuse(int rescode, const std::string& message) {
    log_line("http: refused (%d) %s", rescode, message.c_str());
    return envelope_response(200, rescode, message);
}

// Gives the client the account name and stored password hash along with the id, both when a
// binding ends on the account that already holds the number or WeChat user and after a forced
// binding of the user's own account.
HttpResponse switch_to(const StoredAccount& account) {
    return success_response([&](JsonWriter& w) {
        w.Key("UserID");
        w.Int(account.id);
        w.Key("RegAccounts");
        write_text(w, account.account);
        w.Key("LogonPass");
        write_text(w, account.password_md5);
    });
}

/// The signed request's parameters, decoded; or the answer to a request that is not what the client sends.
std::variant<Params, HttpResponse> signed_params(const HttpRequest& request, std::string_view template_query,
                                                 const std::string& signing_key) {
    if (request.method != "GET") return envelope_response(405, 405, "请求方法错误：" + request.method);
    const SignatureCheck check = check_signed_target(request.target, "GET", template_query, signing_key);
    if (check.verdict != SignatureVerdict::valid || check.version != "v2") {
        log_line("http: %s refused: %s",
                 std::string(split_target(request.target).path).c_str(),
                 verdict_text(check.verdict));
        return envelope_response(403, 403, std::string("签名错误：") + verdict_text(check.verdict));
    }
    Params params;
    for (const auto& [key, value] : check.params) {
        // The values are still percent-encoded after the signature check; one that does not decode
        // refuses the whole request, so handlers see only decoded text.
        std::optional<std::string> decoded = percent_decode(value);
        if (!decoded) return envelope_response(400, 400, "参数错误：" + key);
        params[key] = *decoded;
    }
    return params;
}

std::string param(const Params& params, const char* key) {
    const auto found = params.find(key);
    return found == params.end() ? std::string{} : found->second;
}

std::int32_t user_id_of(const Params& params) {
    const std::string text = param(params, "numid");
    // Ten digits are the most a positive int32 needs and always fit a long long, so stoll cannot
    // overflow: 9999999999 parses and is then turned into 0 by the range check.
    if (text.empty() || text.size() > 10 || !is_digits(text)) return 0;
    const long long id = std::stoll(text);
    return id > 0 && id <= INT32_MAX ? static_cast<std::int32_t>(id) : 0;
}

/// 102 as "1.02".
std::string version_text(const std::string& version) {
    const int number = std::atoi(version.c_str());
    const std::string minor = std::to_string(number % 100);
    // 102 leaves 2, one digit, so one zero is put in front; 110 leaves 10 and gets none, giving
    // "1.10".
    return std::to_string(number / 100) + "." + std::string(2 - minor.size(), '0') + minor;
}

/// Edits of account rows that the account store offers no operation for, on a connection of their own.
class AccountEdits {
public:
    // The connection opens on the first edit, not here, so a file that cannot be opened shows up
    // as a failed edit.
    explicit AccountEdits(std::filesystem::path file) : file_(std::move(file)) {}
    ~AccountEdits() { sqlite3_close(db_); }
    AccountEdits(const AccountEdits&) = delete;
    AccountEdits& operator=(const AccountEdits&) = delete;

    // The right is set with a bitwise or, which keeps the account's other rights and changes
    // nothing if it is already there.
    bool bind_phone(std::int32_t id, const std::string& phone) {
        return run("UPDATE accounts SET phone = ?1, user_right = user_right | ?2 WHERE user_id = ?3",
                   {phone, std::int64_t{kRightPhoneBound}, std::int64_t{id}});
    }
    bool bind_wechat(std::int32_t id, const std::string& wechat_id) {
        return run("UPDATE accounts SET wechat_id = ?1 WHERE user_id = ?2", {wechat_id, std::int64_t{id}});
    }
    // Writes the name, password, profile, right and reward in a single UPDATE, so a guest is
    // either registered with the gold or left as before. The gold is added to the current balance
    // inside the statement: 500 with a reward of 3000 becomes 3500.
    bool register_guest(std::int32_t id, const std::string& account, const std::string& password_md5,
                        const std::string& nickname, int gender, int face_id, std::int64_t reward) {
        return run(
            "UPDATE accounts SET account = ?1, password_md5 = ?2, nickname = ?3, gender = ?4, face_id = ?5, "
            "user_right = user_right | ?6, gold = gold + ?7 WHERE user_id = ?8",
            {account,
             password_md5,
             nickname,
             std::int64_t{gender},
             std::int64_t{face_id},
             std::int64_t{kRightRegistered},
             reward,
             std::int64_t{id}});
    }
    bool set_face(std::int32_t id, int face_id) {
        return run("UPDATE accounts SET face_id = ?1 WHERE user_id = ?2", {std::int64_t{face_id}, std::int64_t{id}});
    }

private:
    using Value = std::variant<std::string, std::int64_t>;

    // Prepares, binds and steps one UPDATE; the values fill ?1, ?2 and so on in list order. True
    // means that exactly one row was changed, so an id without a row counts as a failure just as
    // an SQL error does.
    bool run(const char* sql, const std::vector<Value>& values) {
        if (!db_ && !open()) return false;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            log_line("accounts: %s", sqlite3_errmsg(db_));
            sqlite3_finalize(statement);
            return false;
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            if (const auto* text = std::get_if<std::string>(&values[i])) {
                sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(statement, index, std::get<std::int64_t>(values[i]));
            }
        }
        // SQLite counts a matched row as changed even if the new values equal the old ones, so
        // choosing the same avatar again succeeds.
        const bool done = sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db_) == 1;
        if (!done) log_line("accounts: %s", sqlite3_errmsg(db_));
        sqlite3_finalize(statement);
        return done;
    }

    bool open() {
        // Without the create flag a missing file is an error instead of a new, empty database.
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
            log_line("accounts: %s cannot be opened for edits", file_.c_str());
            // SQLite usually hands back a handle even when opening fails, and it has to be closed;
            // resetting db_ to null makes the next edit try again.
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
        // Another connection may hold the lock on the same file, so an edit waits up to two
        // seconds before it fails as busy.
        sqlite3_busy_timeout(db_, 2000);
        return true;
    }

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

/// The routes' shared state. Every handler runs on the HTTP server's one thread; the lock keeps the code
/// generator safe should that change.
struct AccountRoutes {
    explicit AccountRoutes(const AccountRouteServices& s)
        : accounts(s.accounts),
          sms(s.sms),
          signing_key(s.signing_key),
          versions(s.versions),
          files_root(s.files_root),
          edits(s.accounts_file),
          random(s.seed ^ 0x5a5a'3c3c'0f0f'9696ull) {}

    AccountStore& accounts;
    SmsOutbox& sms;
    std::string signing_key;
    ScenarioVersions versions;
    std::filesystem::path files_root;
    AccountEdits edits;
    std::mutex mutex;
    SeededRandom random;
    std::string made_up_package;

    // Pads the number to six digits, so 42 becomes "000042"; the bound of one million keeps it
    // from exceeding six, which the subtraction relies on.
    std::string draw_code() {
        std::lock_guard lock(mutex);
        std::string code = std::to_string(random.below(1'000'000));
        return std::string(6 - code.size(), '0') + code;
    }

    /// Whether `code` is the last one sent to `phone`, without using it up.
    bool code_matches(const std::string& phone, const std::string& code) const {
        const std::optional<std::string> sent = sms.last_code(phone);
        return sent && !code.empty() && *sent == code;
    }
    // The outbox hands the sent code to the comparison. Unlike code_matches this is the step that
    // spends the code, so handlers call it after their other checks; an empty code is turned down
    // before the outbox is asked.
    bool redeem(const std::string& phone, const std::string& code) {
        return !code.empty() && sms.redeem(phone, [&](const std::string& sent) { return sent == code; });
    }

    HttpResponse update_message(const Params& p) {
        if (param(p, "type") != "1") return refuse(kBadField, "没有这种消息");
        std::string content = "当前已是最新版本。";
        if (versions.av) {
            // The text shows whole MiB, rounded to the nearest by adding half a MiB before the
            // shift: 12582912 bytes give 12, and 12.5 MiB give 13.
            const std::size_t bytes = package_bytes();
            content = "望岚棋牌 " + version_text(*versions.av) +
                      " 版更新内容：\n"
                      "1. 牌桌动画更流畅，耗电更少\n"
                      "2. 修复部分机型断线重连失败的问题\n"
                      "3. 好友房邀请更方便，牌局记录可以分享\n"
                      "安装包约 " +
                      std::to_string((bytes + (1u << 19)) >> 20) + " MB，建议在 Wi-Fi 下更新。";
        }
        return success_response([&](JsonWriter& w) {
            w.Key("id");
            w.Int(versions.av ? std::atoi(versions.av->c_str()) : 0);
            w.Key("type");
            w.Int(1);
            w.Key("content");
            write_text(w, content);
        });
    }

    // The prefix must stay free of a leading slash, because joining an absolute path would replace
    // files_root. With version 102 this is APK/207/WLQP_V102.apk below files_root.
    std::filesystem::path package_file() const {
        return files_root / (kPackagePrefix + versions.av.value_or("") + ".apk");
    }

    std::size_t package_bytes() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(package_file(), error);
        return error ? kDefaultPackageBytes : static_cast<std::size_t>(size);
    }

    /// The file host's package file, read afresh each time so that a test may replace it; else one made up.
    HttpResponse package() {
        HttpResponse response{.content_type = "application/vnd.android.package-archive"};
        std::ifstream in(package_file(), std::ios::binary);
        if (in) {
            response.body.assign(std::istreambuf_iterator<char>(in), {});
        } else {
            if (made_up_package.empty()) {
                // A zip's local-header signature, then bytes that do not compress away.
                made_up_package.resize(kDefaultPackageBytes);
                SeededRandom fill(std::atoi(versions.av.value_or("0").c_str()));
                for (char& c : made_up_package) c = static_cast<char>(fill.next() >> 56);
                made_up_package.replace(0, 4, "PK\x03\x04", 4);
            }
            response.body = made_up_package;
        }
        log_line("http: update package of %zu bytes", response.body.size());
        return response;
    }

    HttpResponse short_message(const Params& p) {
        const std::string phone = param(p, "phone");
        const std::string kind = param(p, "type");
        if (!is_phone_number(phone)) return refuse(kBadPhone, "手机号码格式不正确");
        if (kind != kSmsForBinding && kind != kSmsForRecovery && kind != kSmsForLogon) {
            return refuse(kBadField, "验证码类型错误");
        }
        // Only recovery needs an account behind the number; binding and logon codes also go to
        // unbound ones.
        if (kind == kSmsForRecovery && !accounts.find_by_phone(phone)) {
            return refuse(kPhoneNotBound, "该手机号没有绑定任何帐号");
        }
        sms.send(phone, draw_code());
        return success_response();
    }

    // Binds a phone to the user, or moves the client to the account that already has it. A number
    // held by another account stays there in both cases; change=1 only decides whether the answer
    // is a warning or a switch.
    HttpResponse phone_binding(const Params& p) {
        const std::optional<StoredAccount> user = accounts.find_by_id(user_id_of(p));
        const std::string phone = param(p, "phone");
        const std::string code = param(p, "code");
        const bool forced = param(p, "change") == "1";
        if (!user) return refuse(kNoUser, "用户不存在");
        if (!is_phone_number(phone)) return refuse(kBadPhone, "手机号码格式不正确");
        const std::optional<StoredAccount> owner = accounts.find_by_phone(phone);
        if (owner && owner->id != user->id && !forced) {
            // The code is only compared here, because the client needs the same one again for the
            // request with change=1.
            if (!code_matches(phone, code)) return refuse(kWrongCode, "验证码错误或已失效");
            return refuse(kBoundElsewhere,
                          "该手机号已绑定帐号 " + owner->account + "，确定后将切换到该帐号，当前帐号请另行保管");
        }
        if (!redeem(phone, code)) return refuse(kWrongCode, "验证码错误或已失效");
        if (owner && owner->id != user->id) {
            log_line("http: phone %s stays with %d; user %d switches to it", phone.c_str(), owner->id, user->id);
            return switch_to(*owner);
        }
        // When the user already owns the number no edit is made and the request still succeeds.
        if (!owner && !edits.bind_phone(user->id, phone)) return refuse(kBadField, "绑定失败，请稍后再试");
        log_line("http: phone %s bound to %d", phone.c_str(), user->id);
        // With change=1 the client gets account data even though no switch took place; the row is
        // read again because user was fetched before the edit.
        return forced ? switch_to(*accounts.find_by_id(user->id)) : success_response();
    }

    HttpResponse reset_password(const Params& p) {
        const std::string phone = param(p, "phone");
        const std::string password = param(p, "password");
        if (!is_phone_number(phone)) return refuse(kBadPhone, "手机号码格式不正确");
        const std::optional<StoredAccount> owner = accounts.find_by_phone(phone);
        if (!owner) return refuse(kPhoneNotBound, "该手机号没有绑定任何帐号");
        if (!is_md5_hex(password)) return refuse(kBadField, "密码格式错误");
        // Redeemed after the number, owner and password format have passed, so a malformed request
        // leaves the code usable.
        if (!redeem(phone, param(p, "code"))) return refuse(kWrongCode, "验证码错误或已失效");
        if (!accounts.set_password_md5(owner->id, password)) return refuse(kBadField, "修改失败，请稍后再试");
        log_line("http: password of %d reset", owner->id);
        return success_response();
    }

    // Answers with the numeric id when name and password match. The password arrives as an MD5
    // digest, which ismd5=1 has to state, and is compared as text with the stored one, so letter
    // case counts.
    HttpResponse test_logon(const Params& p) {
        const std::optional<StoredAccount> account = accounts.find(param(p, "userid"));
        if (param(p, "ismd5") != "1") return refuse(kBadField, "密码格式错误");
        if (!account) return refuse(kNoUser, "帐号不存在");
        if (account->password_md5 != param(p, "password")) return refuse(kWrongPassword, "密码错误");
        return success_response([&](JsonWriter& w) {
            w.Key("numid");
            w.Int(account->id);
        });
    }

    // Serves two edits: changeitem=face changes the avatar of any existing user, and every other
    // value is taken as the registration of a guest.
    HttpResponse modify_user(const Params& p) {
        const std::optional<StoredAccount> user = accounts.find_by_id(user_id_of(p));
        if (!user) return refuse(kNoUser, "用户不存在");
        if (param(p, "changeitem") == "face") {
            const std::string face = param(p, "faceid");
            // Anything but one or two digits becomes 0 and fails the range check: "100" is too
            // long, while "19" parses but lies above 18.
            const int face_id = face.size() >= 1 && face.size() <= 2 && is_digits(face) ? std::stoi(face) : 0;
            if (face_id < 1 || face_id > 18) return refuse(kBadField, "头像编号错误");
            if (!edits.set_face(user->id, face_id)) return refuse(kBadField, "修改失败，请稍后再试");
            return success_response();
        }
        const std::string account = param(p, "userid");
        const std::string nickname = param(p, "nickname");
        const std::string password = param(p, "password");
        const std::string gender = param(p, "gender");
        // A registered account stops here, before the edit that would add the reward again.
        if (user->user_right & kRightRegistered) return refuse(kAlreadyRegistered, "该帐号已经是正式帐号");
        if (!is_account_name(account)) return refuse(kBadAccount, "帐号须为6到31位字母或数字");
        const std::optional<std::string> nickname_gbk = utf8_to_gbk(nickname);
        if (nickname.empty() || !nickname_gbk || nickname_gbk->size() > kMaxNameBytes) {
            return refuse(kBadField, "昵称须为1到15个汉字或31个字母");
        }
        if (!is_md5_hex(password) || (gender != "0" && gender != "1")) return refuse(kBadField, "注册信息不完整");
        // The name may already belong to this same user, so a guest can keep the one it has.
        if (const std::optional<StoredAccount> taken = accounts.find(account); taken && taken->id != user->id) {
            return refuse(kAccountTaken, "该帐号已被注册");
        }
        if (!edits.register_guest(user->id, account, password, nickname, gender == "1", 0, kRegistrationReward)) {
            return refuse(kBadField, "注册失败，请稍后再试");
        }
        log_line("http: guest %d registered as %s", user->id, account.c_str());
        return success_response([](JsonWriter& w) {
            w.Key("addgold");
            w.Int(kRegistrationReward);
        });
    }

    // Works like phone_binding with the WeChat user in place of the number, but has no SMS code to
    // redeem, so the warning and the switch differ only in change=1.
    HttpResponse wechat_binding(const Params& p) {
        const std::optional<StoredAccount> user = accounts.find_by_id(user_id_of(p));
        const std::string token = param(p, "token");
        const bool forced = param(p, "change") == "1";
        if (!user) return refuse(kNoUser, "用户不存在");
        if (param(p, "sdkid") != "7") return refuse(kBadField, "不支持的登录方式");
        if (token.empty()) return refuse(kWrongCode, "微信授权失败，请重试");
        const std::string wechat_id = wechat_user_of_code(token);
        const std::optional<StoredAccount> owner = accounts.find_by_wechat(wechat_id);
        if (owner && owner->id != user->id) {
            if (!forced) {
                return refuse(kBoundElsewhere,
                              "该微信已绑定帐号 " + owner->account + "，确定后将切换到该帐号，当前帐号请另行保管");
            }
            return switch_to(*owner);
        }
        if (!owner && !edits.bind_wechat(user->id, wechat_id)) return refuse(kBadField, "绑定失败，请稍后再试");
        log_line("http: WeChat user %s bound to %d", wechat_id.c_str(), user->id);
        return forced ? switch_to(*accounts.find_by_id(user->id)) : success_response();
    }
};

using Handler = HttpResponse (AccountRoutes::*)(const Params&);

// Each route holds a share of the state, which therefore lives as long as the routes do. The
// template is kept as a view, so it has to point to text that outlives them, as the constants
// above do.
void add_signed(HttpRoutes& routes, const std::shared_ptr<AccountRoutes>& state, const char* path,
                std::string_view template_query, Handler handler) {
    routes.add(std::string("/v2") + path, [state, template_query, handler](const HttpRequest& request) {
        std::variant<Params, HttpResponse> params = signed_params(request, template_query, state->signing_key);
        if (auto* answer = std::get_if<HttpResponse>(&params)) return *answer;
        return ((*state).*handler)(std::get<Params>(params));
    });
}

} // namespace

std::string wechat_user_of_code(std::string_view code) { return "wx-user-" + md5_hex_lower(code).substr(0, 16); }

void add_account_routes(HttpRoutes& routes, const AccountRouteServices& services) {
    auto state = std::make_shared<AccountRoutes>(services);
    add_signed(routes, state, "/game/message", kPlainQuery, &AccountRoutes::update_message);
    add_signed(routes, state, "/game/shortmessage", kUserQuery, &AccountRoutes::short_message);
    add_signed(routes, state, "/game/phonebinding", kUserQuery, &AccountRoutes::phone_binding);
    add_signed(routes, state, "/game/userresetpwd", kUserQuery, &AccountRoutes::reset_password);
    add_signed(routes, state, "/game/userlogin", kPlainQuery, &AccountRoutes::test_logon);
    add_signed(routes, state, "/game/usermodify", kUserQuery, &AccountRoutes::modify_user);
    add_signed(routes, state, "/login/binding", kUserQuery, &AccountRoutes::wechat_binding);
    // No latest version means no package route at all. The package bypasses add_signed, so the
    // method check is made here.
    if (services.versions.av) {
        routes.add(std::string("/") + kPackagePrefix + *services.versions.av + ".apk",
                   [state](const HttpRequest& request) {
                       if (request.method != "GET")
                           return envelope_response(405, 405, "请求方法错误：" + request.method);
                       return state->package();
                   });
    }
}

} // namespace devserver
