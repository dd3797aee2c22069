/*
 * Checks both directions of the bridge between engine code and the Java part, with C++ lambdas
 * standing in for the Java methods. Outgoing calls go through the wrappers to a registered fake,
 * which records its arguments and returns a chosen result. Answers come back through a named
 * native, wait for the director's next step, and then reach whichever requester holds the slot for
 * that kind of question. The bridge, the director and the log sink are shared by the whole
 * process, so the fixture resets them around each test. The last test needs no bridge and only
 * checks how signatures are parsed.
 */
#include "engine/platform/java_bridge.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "core/platform/app_helper_jni.h"
#include "core/tools/class_tools.h"
#include "core/tools/java_callbacks.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

using engine::JavaValue;
using Args = std::vector<JavaValue>;

// Two strings and an int, no result. The bridge matches a method by signature as well as by name,
// so a fake must be registered with exactly this text.
constexpr const char* kDialogSignature = "(Ljava/lang/String;Ljava/lang/String;I)V";
constexpr const char* kStringResult = "()Ljava/lang/String;";

/// An engine object that asks the Java part and records the answers it gets.
class requester : public engine::Ref {
public:
    std::vector<std::string> calls;
    int last_tag = -1;
    void* last_data = nullptr;
    // Starts true and can only fall: one call of `record` on another thread leaves it false for
    // the rest of the test.
    bool on_engine_thread = true;

    void on_ok(int tag, void* data) { record("ok", tag, data); }
    void on_cancel(int tag, void* data) { record("cancel", tag, data); }
    // The untyped pointer is read as a C string, so it must be non-null and terminated. The text
    // is copied into `calls` at once, so the pointer need not outlive the call.
    void on_photo(int code, void* path) {
        calls.push_back("photo " + std::to_string(code) + " " + static_cast<const char*>(path));
    }
    // The two text members differ in how they take their argument, by value or by const reference.
    // The prefixes "text " and "text& " show which one ran.
    void on_text(std::string answer) { calls.push_back("text " + answer); }
    void on_text_ref(const std::string& answer) { calls.push_back("text& " + answer); }

private:
    // Only the ok and cancel members come through here, so the thread check covers dialog answers
    // and not photo or text ones.
    void record(const char* what, int tag, void* data) {
        calls.emplace_back(what);
        last_tag = tag;
        last_data = data;
        on_engine_thread = on_engine_thread && engine::Director::instance().on_engine_thread();
    }
};

/// Another class with a member of the same shape.
class stranger : public engine::Ref {
public:
    int called = 0;
    void on_ok(int, void*) { ++called; }
};

// Gives each test a fresh director, no registered Java methods and an empty record of calls and
// log lines. A test registers the fakes it needs, and whatever it leaves out counts as missing.
class java_bridge_test : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = engine::Director::instance();
        // The director outlives the tests, so leftovers of an earlier one are dropped before the
        // view and the scene are set up.
        d.reset();
        d.clock().set_manual(0);
        d.set_view(std::make_unique<engine::View>("test", engine::Size{1280, 720}));
        d.run_with_scene(engine::Scene::create());
        // Some tests depend on a method being missing, so no fake from elsewhere may remain.
        engine::java_bridge().remove_static_methods();
        engine::set_log_sink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        engine::set_log_sink(nullptr);
        // The fakes hold `this`. They must be gone before the fixture is destroyed, or a later
        // call would write into a dead object.
        engine::java_bridge().remove_static_methods();
        engine::Director::instance().reset();
    }

    /// A Java method that records its arguments and answers `result`.
    void fake(const std::string& method, const std::string& signature, JavaValue result = {}) {
        // The lambda copies the name and the result but reaches `java_calls` through `this`. A
        // call is kept as one line with a bar before each argument, for example
        // "showDialogEx|title|text|1".
        engine::java_bridge().register_static_method(
            kAppHelperClass, method, signature, [this, method, result](const Args& args) {
                std::string line = method;
                for (const JavaValue& a : args) line += "|" + show(a);
                java_calls.push_back(line);
                return result;
            });
    }
    // Only strings and ints are spelled out; a value of another kind, such as a bool, shows as
    // "?".
    static std::string show(const JavaValue& v) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
        return "?";
    }
    /// The Java part answers through a native callback; it runs on the next step.
    void answer(const char* native, const std::string& text) {
        engine::java_bridge().call_native(kAppHelperClass, native, text);
        engine::Director::instance().step();
    }
    // Compares whole lines, not parts of them, and ignores how often or in which order they were
    // logged.
    bool logged(const std::string& line) const { return std::find(logs.begin(), logs.end(), line) != logs.end(); }

    std::vector<std::string> java_calls;
    std::vector<std::string> logs;
};

// The second box replaces the handlers, the tag and the data of the first, so even an answer meant
// for the first box goes to the second requester.
TEST_F(java_bridge_test, only_the_latest_message_box_is_answered) {
    fake("showDialogEx", kDialogSignature);
    auto first = engine::make_ref<requester>();
    auto second = engine::make_ref<requester>();
    // Only its address matters: the handler must get back the same pointer, not a copy of the
    // value.
    int payload = 7;
    class_tools::show_messagebox("first",
                                 "\xe6\x8f\x90\xe7\xa4\xba",
                                 1,
                                 first.get(),
                                 &requester::on_ok,
                                 first.get(),
                                 &requester::on_cancel,
                                 1,
                                 nullptr);
    class_tools::show_messagebox("second",
                                 "\xe6\x8f\x90\xe7\xa4\xba",
                                 1,
                                 second.get(),
                                 &requester::on_ok,
                                 second.get(),
                                 &requester::on_cancel,
                                 2,
                                 &payload);
    // The wrapper takes the text before the title, but the Java method gets the title first, so
    // the two change places in the recorded line.
    EXPECT_EQ(java_calls,
              (std::vector<std::string>{"showDialogEx|\xe6\x8f\x90\xe7\xa4\xba|first|1",
                                        "showDialogEx|\xe6\x8f\x90\xe7\xa4\xba|second|1"}));

    answer("nativeDialogCallBack", "ok"); // the Java part answers the first box
    EXPECT_TRUE(first->calls.empty());
    EXPECT_EQ(second->calls, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(second->last_tag, 2);
    EXPECT_EQ(second->last_data, &payload);
    EXPECT_TRUE(second->on_engine_thread);
    EXPECT_TRUE(logged("JavaDialogCallback ok"));

    answer("nativeDialogCallBack", "cancel"); // answering does not clear the slot
    EXPECT_EQ(second->calls, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(java_bridge_test, dialog_answers_other_than_ok_and_cancel_call_nothing) {
    fake("showDialogEx", kDialogSignature);
    auto r = engine::make_ref<requester>();
    class_tools::show_messagebox(
        "t", "\xe6\x8f\x90\xe7\xa4\xba", 1, r.get(), &requester::on_ok, r.get(), &requester::on_cancel, 0, nullptr);
    // The match is exact: another case, a trailing blank or a longer word is neither "ok" nor
    // "cancel". The answer is still logged, as the check on "yes" shows.
    for (const char* other : {"", "OK", "ok ", "yes", "cancelled"}) answer("nativeDialogCallBack", other);
    EXPECT_TRUE(r->calls.empty());
    EXPECT_TRUE(logged("JavaDialogCallback yes"));
}

TEST_F(java_bridge_test, a_null_target_or_member_and_a_destroyed_requester_are_not_called) {
    fake("showDialogEx", kDialogSignature);
    // The short form sets no handlers, so the answer finds an empty slot and must simply do
    // nothing.
    class_tools::show_messagebox("no handlers", "\xe6\x8f\x90\xe7\xa4\xba", 0);
    answer("nativeDialogCallBack", "ok");
    auto r = engine::make_ref<requester>();
    // Only the ok side has a handler here, and the answer is "cancel". It must not fall back to
    // the ok handler.
    class_tools::show_messagebox("ok only", "", 1, r.get(), &requester::on_ok, nullptr, nullptr, 0, nullptr);
    answer("nativeDialogCallBack", "cancel");
    EXPECT_TRUE(r->calls.empty());

    {
        auto gone = engine::make_ref<requester>();
        class_tools::show_messagebox(
            "gone", "", 1, gone.get(), &requester::on_ok, gone.get(), &requester::on_cancel, 0, nullptr);
    }                                     // destroyed while its box is open
    answer("nativeDialogCallBack", "ok"); // ASan reports the call, if it were made
}

// The compiler accepts this pairing because target and member are passed as separate arguments, so
// the mismatch has to be caught at run time. Calling a requester member on a stranger would be
// undefined behaviour.
TEST_F(java_bridge_test, a_target_of_another_class_than_the_member_is_refused) {
    fake("showDialogEx", kDialogSignature);
    auto other = engine::make_ref<stranger>();
    class_tools::show_messagebox("t", "", 0, other.get(), &requester::on_ok, nullptr, nullptr, 0, nullptr);
    answer("nativeDialogCallBack", "ok");
    // The stranger has an `on_ok` of its own with the same parameters; zero shows that it was not
    // picked by its name or shape either.
    EXPECT_EQ(other->called, 0);
}

TEST_F(java_bridge_test, a_requester_may_ask_again_from_inside_its_answer) {
    fake("showDialogEx", kDialogSignature);
    // Its handler opens a box for `next`, so the slot is overwritten while the handler called from
    // it is still running.
    struct chain : engine::Ref {
        engine::RefPtr<requester> next = engine::make_ref<requester>();
        int asked = 0;
        void on_ok(int, void*) {
            ++asked; // replaces the slot that is being answered
            class_tools::show_messagebox("next", "", 0, next.get(), &requester::on_ok, nullptr, nullptr, 5, nullptr);
        }
    };
    auto c = engine::make_ref<chain>();
    class_tools::show_messagebox("first", "", 0, c.get(), &chain::on_ok, nullptr, nullptr, 0, nullptr);
    // The first "ok" runs the chain's handler, which puts `next` with tag 5 into the slot. The
    // second "ok" then goes to `next`, so `asked` stays at 1.
    answer("nativeDialogCallBack", "ok");
    answer("nativeDialogCallBack", "ok");
    EXPECT_EQ(c->asked, 1);
    EXPECT_EQ(c->next->calls, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(c->next->last_tag, 5);
}

TEST_F(java_bridge_test, gallery_and_camera_share_one_photo_slot) {
    fake("openGallery", "()V");
    fake("openCamera", "()V");
    auto gallery = engine::make_ref<requester>();
    auto camera = engine::make_ref<requester>();
    class_tools::open_gallery(gallery.get(), &requester::on_photo);
    class_tools::open_camera(camera.get(), &requester::on_photo);
    EXPECT_EQ(java_calls, (std::vector<std::string>{"openGallery", "openCamera"}));
    // The camera was opened last and holds the shared slot, so it also receives the answer that
    // comes through the gallery's native. Both answers carry code 0; only the text tells ok from
    // cancel.
    answer("nativePhotoCallBack", "ok");
    answer("nativeCameraCallBack", "cancel");
    EXPECT_TRUE(gallery->calls.empty());
    EXPECT_EQ(camera->calls, (std::vector<std::string>{"photo 0 ok", "photo 0 cancel"}));
    EXPECT_TRUE(logged("PhotoDialogCallback ok"));
}

TEST_F(java_bridge_test, shares_and_invitations_share_one_wechat_slot) {
    // All four parameters are strings, and sharing a link and inviting use the same signature.
    const std::string four = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    fake("wxShareUrl", four);
    fake("wxInvite", four);
    fake("wxShareImg", "(Ljava/lang/String;Ljava/lang/String;)V");
    auto a = engine::make_ref<requester>();
    auto b = engine::make_ref<requester>();
    auto c = engine::make_ref<requester>();
    class_tools::wx_share_url(
        "title", "description", "http://x/share", "res/scene_room/wx_share.png", a.get(), &requester::on_text);
    // Replaces the slot of `a` before any answer has come, so the first "ok" goes to `b`, through
    // the member that takes a const reference.
    class_tools::wx_invite("t2", "d2", "http://x/invite", "p2", b.get(), &requester::on_text_ref);
    answer("nativeWXCallBack", "ok");
    class_tools::wx_share_pic("share.jpg", "", c.get(), &requester::on_text);
    answer("nativeWXCallBack", "cancel");
    // Asking without a handler empties the slot as well. The last "ok" therefore reaches nobody,
    // and `c` keeps its single "cancel".
    class_tools::wx_share_url("t", "", "u", "p"); // no answer wanted
    answer("nativeWXCallBack", "ok");
    EXPECT_EQ(java_calls,
              (std::vector<std::string>{"wxShareUrl|title|description|http://x/share|res/scene_room/wx_share.png",
                                        "wxInvite|t2|d2|http://x/invite|p2",
                                        "wxShareImg|share.jpg|",
                                        "wxShareUrl|t||u|p"}));
    EXPECT_TRUE(a->calls.empty());
    EXPECT_EQ(b->calls, (std::vector<std::string>{"text& ok"}));
    EXPECT_EQ(c->calls, (std::vector<std::string>{"text cancel"}));
    EXPECT_TRUE(logged("WXCallback cancel"));
}

TEST_F(java_bridge_test, the_login_answer_reaches_the_latest_requester) {
    fake("login3rd", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    auto old_one = engine::make_ref<requester>();
    auto r = engine::make_ref<requester>();
    class_tools::login_3rd("weixin", "", "", old_one.get(), &requester::on_text);
    class_tools::login_3rd("weixin", "", "", r.get(), &requester::on_text);
    // The text is handed on as it came; unlike a dialog answer it is not compared with "ok" or
    // "cancel".
    answer("nativeLoginCallBack", "0815code");
    EXPECT_TRUE(old_one->calls.empty());
    EXPECT_EQ(r->calls, (std::vector<std::string>{"text 0815code"}));
    // Empty strings are still passed as arguments, which is why the line ends in two bars with
    // nothing after them.
    EXPECT_EQ(java_calls.front(), "login3rd|weixin||");
    EXPECT_TRUE(logged("LoginCallback 0815code"));
}

// No fake is registered, so each wrapper has to cope with a failed lookup. The log names the
// class, the method and the signature that was looked for.
TEST_F(java_bridge_test, missing_methods_are_logged_and_do_nothing_else) {
    auto r = engine::make_ref<requester>();
    class_tools::show_messagebox("t", "", 1, r.get(), &requester::on_ok, r.get(), &requester::on_cancel, 0, nullptr);
    EXPECT_TRUE(
        logged("java bridge: no static method com/qintar/WLQP/AppHelper.showDialogEx"
               "(Ljava/lang/String;Ljava/lang/String;I)V"));
    // With no Java method to ask, a yes-or-no question reads as false and a string as empty.
    EXPECT_FALSE(class_tools::is_wifi_env());
    EXPECT_EQ(class_tools::get_udid(), "");
    EXPECT_EQ(class_tools::get_schema_host(), "");
    // These two return true although their methods are missing, so their result does not tell
    // whether anything was opened or sent.
    EXPECT_TRUE(class_tools::open_url("http://example.com/"));
    EXPECT_TRUE(class_tools::send_sms("13800138000", "hi"));
    class_tools::save_pic_to_gallery("screen.png");
    // This method is looked up in a different class from the dialog's, so a fake for it would need
    // that class name.
    EXPECT_TRUE(logged("java bridge: no static method org/wlqp/engine/EngineHelper.openURL(Ljava/lang/String;)Z"));
    EXPECT_TRUE(r->calls.empty());
    EXPECT_TRUE(java_calls.empty());
}

TEST_F(java_bridge_test, a_method_with_another_signature_counts_as_missing) {
    fake("showDialogEx", "(Ljava/lang/String;Ljava/lang/String;)V");
    fake("isWifiEnv", "()I", JavaValue{1});
    class_tools::show_messagebox("t", "", 0);
    EXPECT_FALSE(class_tools::is_wifi_env());
    EXPECT_TRUE(java_calls.empty());
}

// Here the signatures do match, so both fakes run and are recorded. Only the value they return is
// of the wrong kind, and it is replaced by false or an empty string.
TEST_F(java_bridge_test, a_result_of_the_wrong_type_reads_as_the_default) {
    fake("isWifiEnv", "()Z", JavaValue{std::string("yes")});
    fake("getVelmoraDeviceID", kStringResult, JavaValue{true});
    EXPECT_FALSE(class_tools::is_wifi_env());
    EXPECT_EQ(class_tools::get_udid(), "");
    EXPECT_EQ(java_calls.size(), 2u);
}

TEST_F(java_bridge_test, string_methods_do_not_return_an_earlier_result) {
    fake("getIntentHost", kStringResult, JavaValue{std::string("invite")});
    fake("isWifiEnv", "()Z", JavaValue{true});
    EXPECT_EQ(class_tools::get_schema_host(), "invite");
    EXPECT_EQ(class_tools::get_schema_param(), ""); // missing: empty, not the host again
    EXPECT_EQ(getDeviceNameJNI(), "");
    // Shows that a true result really comes through; the other tests only see this wrapper return
    // false.
    EXPECT_TRUE(class_tools::is_wifi_env());
}

TEST_F(java_bridge_test, wrappers_pass_their_arguments_in_order_and_skip_null_ones) {
    fake("showDialogEx", kDialogSignature);
    fake("savePicToGallery", "(Ljava/lang/String;)V");
    fake("setUserInfo", "(Ljava/lang/String;Ljava/lang/String;)V");
    fake("payMoney", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    fake("sendSMS", "(Ljava/lang/String;Ljava/lang/String;)V");
    // A null text drops the call, while a null title in the next one is sent as an empty string.
    showDialogExJNI(nullptr, "title", 0, nullptr);
    showDialogExJNI("text", nullptr, 1, nullptr);
    savePicToGalleryJNI(nullptr);
    savePicToGalleryJNI("screen.png");
    // Both values are required: a null in either place drops the call, and only the third call
    // gets through.
    setUserInfoJNI(nullptr, "key");
    setUserInfoJNI("10001", nullptr);
    setUserInfoJNI("10001", "0123456789abcdef0123456789abcdef");
    // A null first argument drops the payment. In the next call the null third argument is sent as
    // an empty string, leaving nothing between two bars.
    payMoneyJNI(nullptr, "order", "", "WXPay", nullptr);
    payMoneyJNI("30", "order-1", nullptr, "ALIPay", nullptr);
    sendSMSJNI("1", "2");
    // Ten calls were made and five arrive, in the order they were made.
    EXPECT_EQ(java_calls,
              (std::vector<std::string>{"showDialogEx||text|1",
                                        "savePicToGallery|screen.png",
                                        "setUserInfo|10001|0123456789abcdef0123456789abcdef",
                                        "payMoney|30|order-1||ALIPay",
                                        "sendSMS|1|2"}));
}

// The payment callback is a plain function pointer and cannot capture the fixture, so the answers
// are collected in a global. The one test that reads it counts on finding it empty.
std::vector<std::string> g_payment_answers;
void record_payment(const char* answer) { g_payment_answers.emplace_back(answer); }

TEST_F(java_bridge_test, the_payment_answer_goes_to_its_plain_function) {
    fake("payMoney", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // The function stays on the C++ side; the Java method gets only the four strings. It is kept
    // after an answer, so "cancel" reaches it as well as "success".
    payMoneyJNI("30", "order-1", "", "WXPay", record_payment);
    answer("nativePayCallBack", "success");
    answer("nativePayCallBack", "cancel");
    EXPECT_EQ(g_payment_answers, (std::vector<std::string>{"success", "cancel"}));
}

TEST_F(java_bridge_test, the_battery_level_is_kept_once_its_callback_is_registered) {
    EXPECT_EQ(class_tools::get_dl(), 0.0f);
    // Two steps are needed: this makes the native known to the bridge, and `registerCallback`
    // below supplies the function that keeps the level. After the first step alone, "0.5" is
    // dropped and the level stays 0.
    install_app_helper_natives();
    answer("nativeDLCallBack", "0.5"); // nobody registered yet
    EXPECT_EQ(class_tools::get_dl(), 0.0f);
    registerCallback(JavaDLCallBack);
    answer("nativeDLCallBack", "0.85");
    EXPECT_EQ(class_tools::get_dl(), 0.85f);
    EXPECT_TRUE(logged("JavaDLCallBack 0.85"));
    // Text that parses to a value that is not finite is ignored and the last good level, 0.85,
    // remains. Text that is no number at all, as below, does overwrite it.
    for (const char* odd : {"nan", "inf", "-inf"}) answer("nativeDLCallBack", odd);
    EXPECT_EQ(class_tools::get_dl(), 0.85f);
    answer("nativeDLCallBack", "full"); // not a number: reads as 0
    EXPECT_EQ(class_tools::get_dl(), 0.0f);
}

TEST_F(java_bridge_test, natives_called_from_another_thread_run_on_the_engine_thread_in_order) {
    fake("showDialogEx", kDialogSignature);
    auto r = engine::make_ref<requester>();
    class_tools::show_messagebox("t", "", 1, r.get(), &requester::on_ok, r.get(), &requester::on_cancel, 0, nullptr);
    // The thread only hands the answers over. It is joined before the check, so both are already
    // waiting when `calls` is found empty, and a single step then delivers both in order.
    std::thread java([] {
        engine::java_bridge().call_native(kAppHelperClass, "nativeDialogCallBack", "ok");
        engine::java_bridge().call_native(kAppHelperClass, "nativeDialogCallBack", "cancel");
    });
    java.join();
    EXPECT_TRUE(r->calls.empty()); // not before the engine thread's next step
    engine::Director::instance().step();
    EXPECT_EQ(r->calls, (std::vector<std::string>{"ok", "cancel"}));
    EXPECT_TRUE(r->on_engine_thread);
}

TEST_F(java_bridge_test, a_native_that_nobody_registered_is_logged) {
    answer("nativeNothing", "x");
    // The line ends with the method's name; unlike the one for a missing static method, it shows
    // no signature.
    EXPECT_TRUE(logged("java bridge: no native method com/qintar/WLQP/AppHelper.nativeNothing"));
}

TEST(java_signature, reads_the_kinds_of_the_values) {
    // One letter stands for each kind: S for a string, otherwise the letter of the signature
    // itself. So "(Ljava/lang/String;Ljava/lang/String;I)V" gives "SSI" and 'V'.
    struct row {
        const char* text;
        bool ok;
        std::string params;
        char result;
    };
    // The refused rows cover empty or cut-off text, a missing result, void as a parameter, text
    // after the result, a class other than String, a class name without its semicolon, and an
    // array.
    const row rows[] = {
        {"()V", true, "", 'V'},
        {"()Z", true, "", 'Z'},
        {"()Ljava/lang/String;", true, "", 'S'},
        {"(Ljava/lang/String;Ljava/lang/String;I)V", true, "SSI", 'V'},
        {"(ZIJFD)D", true, "ZIJFD", 'D'},
        {"", false, "", 0},
        {"V", false, "", 0},
        {"(", false, "", 0},
        {"()", false, "", 0},
        {"(V)V", false, "", 0},
        {"()VV", false, "", 0},
        {"(Ljava/lang/Object;)V", false, "", 0},
        {"(Ljava/lang/String)V", false, "", 0},
        {"([I)V", false, "", 0},
    };
    for (const row& r : rows) {
        auto sig = engine::parse_java_signature(r.text);
        // Must stop the test on a mismatch, since the lines below read through `sig`. Rows that
        // are rightly refused have nothing more to compare.
        ASSERT_EQ(sig.has_value(), r.ok) << r.text;
        if (!sig) continue;
        EXPECT_EQ(std::string(sig->params.begin(), sig->params.end()), r.params) << r.text;
        EXPECT_EQ(sig->result, r.result) << r.text;
    }
}

} // namespace
