#include "app_helper.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../support/temp_folder.h"
#include "app_helper_link.h"
#include "app_helper_open.h"
#include "app_helper_photo.h"
#include "core/platform/app_helper_jni.h"
#include "core/tools/class_tools.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace {

namespace fs = std::filesystem;

// Writes each answer down as one line of text, so a test can compare kind, tag and order in a
// single vector.
class requester : public engine::Ref {
public:
    std::vector<std::string> calls;
    void on_ok(int tag, void*) { calls.push_back("ok " + std::to_string(tag)); }
    void on_cancel(int tag, void*) { calls.push_back("cancel " + std::to_string(tag)); }
    // The untyped argument is read as a NUL-terminated string, and must be one: the result word
    // such as "ok" or "cancel".
    void on_photo(int code, void* text) {
        calls.push_back("photo " + std::to_string(code) + " " + static_cast<const char*>(text));
    }
    void on_text(std::string text) { calls.push_back("text " + text); }
};

std::string read_file(const fs::path& p) {
    // Binary mode keeps the bytes as they are on disk, which the picture and device id checks
    // need. A file that cannot be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Every node below `node` named `name`, in drawing order.
void collect(engine::Node* node, const std::string& name, std::vector<engine::Node*>& out) {
    // A node is added before its own children are searched, and siblings go in list order, so the
    // last entry belongs to the dialog drawn on top. The start node itself is not tested.
    for (const auto& child : node->children()) {
        if (child->name() == name) out.push_back(child.get());
        collect(child.get(), name, out);
    }
}

class app_helper_test : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(SDL_INIT_EVENTS);
        IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
        auto& d = engine::Director::instance();
        d.reset();
        d.clock().set_manual(0);
        // The window is 1280 by 720 and the design 1920 by 1080, so one window pixel covers 1.5
        // design units. Code that mixes up the two coordinate systems misses its button.
        d.set_view(std::make_unique<engine::View>("test", engine::Size{1280, 720}));
        d.view()->set_design_resolution({1920, 1080}, engine::ResolutionPolicy::FixedHeight);
        d.run_with_scene(engine::Scene::create());
        // A fatal failure here ends the set-up and keeps the test body from running, so no test
        // writes outside its own folder.
        ASSERT_TRUE(folder.made());
        d.files().set_writable_path(dir.string() + "/");
        // Methods left on the shared bridge would make the test of the registered names pass
        // without the helper. It therefore starts empty, and the default helper goes in last.
        engine::java_bridge().remove_static_methods();
        install({});
    }
    void TearDown() override {
        // The installed hooks hold a pointer to this fixture, so the methods that lead to them go
        // before the fixture does.
        engine::java_bridge().remove_static_methods();
        engine::Director::instance().reset();
    }

    // The spawn hook is replaced whatever the test passes, so no real program starts, and it
    // reports success. The two trip hooks are filled in only where the test left them empty. A
    // test may call this again to change the settings.
    void install(desktop::AppHelperSettings s) {
        s.spawn = [this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        };
        if (!s.enter_background) s.enter_background = [this] { trip.push_back("background"); };
        if (!s.enter_foreground) s.enter_foreground = [this] { trip.push_back("foreground"); };
        desktop::install_app_helper(std::move(s));
    }

    std::vector<engine::Node*> nodes(const std::string& name) {
        std::vector<engine::Node*> out;
        // Without an overlay the result is an empty list, the same as when no dialog is open.
        if (engine::Node* overlay = engine::Director::instance().overlay()) collect(overlay, name, out);
        return out;
    }
    /// The text of the newest dialog.
    std::string dialog_text() {
        auto texts = nodes("HostDialogText");
        // The cast is unchecked and relies on this name being used for text nodes only. No dialog
        // at all reads as an empty string.
        return texts.empty() ? std::string() : static_cast<engine::Text*>(texts.back())->text();
    }
    /// Taps the newest dialog's button of that name as a person would, then lets the answer arrive.
    void tap(const std::string& name) {
        auto found = nodes(name);
        // In a helper this ends only tap itself; the calling test is marked as failed but runs on.
        ASSERT_FALSE(found.empty()) << name;
        engine::Node* button = found.back();
        auto size = button->content_size();
        // The centre goes from the button's own coordinates to the design's and then to window
        // pixels, since input events are given in window pixels, as from a real screen.
        engine::Vec2 world = button->node_to_world_point({size.width / 2, size.height / 2});
        auto& d = engine::Director::instance();
        engine::Vec2 window = d.view()->to_window(world);
        d.queue_input({engine::InputEvent::Kind::TouchBegan, window, {}});
        d.queue_input({engine::InputEvent::Kind::TouchEnded, window, {}});
        // Queued input has no effect until the director steps. The spare frames let an answer that
        // arrives a frame later come in before the caller checks it.
        for (int i = 0; i < 3; ++i) d.step();
    }

    testing_support::TempFolder folder{"wlqp-app-helper-"};
    // A reference into folder, so folder must stay declared before it.
    const fs::path& dir = folder.path();
    std::vector<std::vector<std::string>> spawned;
    std::vector<std::string> trip;
};

TEST_F(app_helper_test, fills_every_method_that_the_client_calls) {
    // The JNI signature of a method that takes four strings and returns nothing; three of the
    // methods below share it.
    const char* four = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const std::pair<const char*, const char*> methods[] = {
        {"showDialogEx", "(Ljava/lang/String;Ljava/lang/String;I)V"},
        {"openGallery", "()V"},
        {"openCamera", "()V"},
        {"wxShareUrl", four},
        {"wxInvite", four},
        {"wxShareImg", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"login3rd", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"isWifiEnv", "()Z"},
        {"getVelmoraDeviceID", "()Ljava/lang/String;"},
        {"getVelmoraDeviceName", "()Ljava/lang/String;"},
        {"getAppVersion", "()Ljava/lang/String;"},
        {"getAppChannel", "()Ljava/lang/String;"},
        {"getIntentHost", "()Ljava/lang/String;"},
        {"getIntentParam", "()Ljava/lang/String;"},
        {"savePicToGallery", "(Ljava/lang/String;)V"},
        {"setUserInfo", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"payMoney", four},
    };
    // The lookup takes the signature as well as the name, so a method registered with other
    // parameter types fails here.
    for (const auto& [name, signature] : methods) {
        EXPECT_TRUE(engine::java_bridge().has_static_method(kAppHelperClass, name, signature)) << name;
    }
    // openURL belongs to the engine's helper class, not to the app's, and returns a boolean.
    EXPECT_TRUE(
        engine::java_bridge().has_static_method(engine::kEngineHelperClass, "openURL", "(Ljava/lang/String;)Z"));
}

TEST_F(app_helper_test, message_boxes_stack_and_answer_through_the_one_dialog_slot) {
    auto first = engine::make_ref<requester>();
    auto second = engine::make_ref<requester>();
    // The number after the title selects the buttons, 1 for two and 0 for one. The number before
    // the last argument is the tag that comes back with the answer.
    class_tools::show_messagebox("first text",
                                 "\xe6\x8f\x90\xe7\xa4\xba",
                                 1,
                                 first.get(),
                                 &requester::on_ok,
                                 first.get(),
                                 &requester::on_cancel,
                                 1,
                                 nullptr);
    // Opening the second box overwrites the one stored requester and its tag, while the first box
    // stays on the screen beneath it.
    class_tools::show_messagebox("second text",
                                 "\xe6\x8f\x90\xe7\xa4\xba",
                                 0,
                                 second.get(),
                                 &requester::on_ok,
                                 second.get(),
                                 &requester::on_cancel,
                                 2,
                                 nullptr);
    EXPECT_EQ(nodes("HostDialog").size(), 2u);
    EXPECT_EQ(dialog_text(), "second text");
    EXPECT_EQ(nodes("HostDialogCancel").size(), 1u); // only the first box has two buttons

    tap("HostDialogOk"); // the second, on top
    EXPECT_EQ(second->calls, (std::vector<std::string>{"ok 2"}));
    EXPECT_EQ(dialog_text(), "first text");
    tap("HostDialogCancel"); // the first box's answer reaches the latest requester, as on the phone
    // The slot keeps its content after the first answer, so the older box also reports tag 2,
    // though it was opened with tag 1.
    EXPECT_EQ(second->calls, (std::vector<std::string>{"ok 2", "cancel 2"}));
    EXPECT_TRUE(first->calls.empty());
    EXPECT_TRUE(nodes("HostDialog").empty());
}

TEST_F(app_helper_test, the_simulated_login_offers_guest_a_sample_code_or_cancel) {
    auto r = engine::make_ref<requester>();
    // Each button has its own answer, so if one failed to arrive, the last entry would still be
    // that of the row before and the comparison would fail.
    const std::pair<const char*, const char*> rows[] = {
        {"HostDialogOk", "text ok"},
        {"HostDialogCode", "text wx-sample-code"},
        {"HostDialogCancel", "text cancel"},
    };
    for (const auto& [button, answer] : rows) {
        class_tools::login_3rd("weixin", "", "", r.get(), &requester::on_text);
        EXPECT_NE(dialog_text().find("\xe6\xa8\xa1\xe6\x8b\x9f"), std::string::npos); // says 模拟
        tap(button);
        EXPECT_EQ(r->calls.back(), answer);
    }
    EXPECT_TRUE(nodes("HostDialog").empty());
}

// The payment callback is a plain function without a target object, so its answers collect in a
// global. It outlives a test, and tests that use it clear it first.
std::vector<std::string> g_payment;
void record_payment(const char* answer) { g_payment.emplace_back(answer); }

TEST_F(app_helper_test, a_phone_service_is_another_app_from_its_opening_to_its_answer) {
    auto r = engine::make_ref<requester>();
    // The foreground hook notes how many answers had arrived at the moment of return, which turns
    // the order of the two events into something a string can show. Capturing r by value keeps the
    // requester alive as long as the hook.
    install({.enter_background = [this] { trip.push_back("background"); },
             .enter_foreground =
                 [this, r] {
                     trip.push_back("foreground, answers " + std::to_string(r->calls.size() + g_payment.size()));
                 }});
    struct row {
        const char* service;
        std::function<void()> open;
        const char* button;
    };
    // The rows mix confirming and cancelling buttons, because the return to the foreground must
    // come first for either.
    const row rows[] = {
        {"share",
         [&] { class_tools::wx_share_url("t", "", "http://share/x", "p.png", r.get(), &requester::on_text); },
         "HostDialogOk"},
        {"invite",
         [&] { class_tools::wx_invite("t", "d", "u", "p", r.get(), &requester::on_text); },
         "HostDialogCancel"},
        {"picture share",
         [&] { class_tools::wx_share_pic("p.png", "t", r.get(), &requester::on_text); },
         "HostDialogOk"},
        {"login", [&] { class_tools::login_3rd("weixin", "", "", r.get(), &requester::on_text); }, "HostDialogCode"},
        {"payment", [] { payMoneyJNI("30", "order-1", "", "WXPay", record_payment); }, "HostDialogCancel"},
        {"camera", [&] { class_tools::open_camera(r.get(), &requester::on_photo); }, "HostDialogOk"},
        {"gallery", [&] { class_tools::open_gallery(r.get(), &requester::on_photo); }, "HostDialogCancel"},
    };
    for (const row& c : rows) {
        trip.clear();
        // Both answer lists are emptied, since their sizes are added up in the hook and below:
        // payment fills one, the other services fill the other.
        r->calls.clear();
        g_payment.clear();
        c.open();
        EXPECT_EQ(trip, (std::vector<std::string>{"background"})) << c.service << ": left as its dialog opened";
        tap(c.button);
        EXPECT_EQ(trip, (std::vector<std::string>{"background", "foreground, answers 0"})) << c.service;
        // The hook saw 0 answers and now there is exactly 1, so the answer came after the return
        // and came once.
        EXPECT_EQ(r->calls.size() + g_payment.size(), 1u) << c.service << ": answered after the return";
    }

    trip.clear(); // the system message box is no other app
    class_tools::show_messagebox(
        "text", "title", 1, r.get(), &requester::on_ok, r.get(), &requester::on_cancel, 0, nullptr);
    tap("HostDialogCancel");
    EXPECT_TRUE(trip.empty());
}

TEST_F(app_helper_test, the_simulated_payment_succeeds_or_is_cancelled) {
    g_payment.clear();
    payMoneyJNI("30", "order-1", "", "WXPay", record_payment);
    // The amount is looked for inside the text, as the dialog says more than the number.
    EXPECT_NE(dialog_text().find("30"), std::string::npos);
    tap("HostDialogOk");
    payMoneyJNI("30", "order-2", "", "WXPay", record_payment);
    tap("HostDialogCancel");
    EXPECT_EQ(g_payment, (std::vector<std::string>{"success", "cancel"}));
}

TEST_F(app_helper_test, camera_without_a_dropped_file_stores_the_sample_picture) {
    auto r = engine::make_ref<requester>();
    class_tools::open_camera(r.get(), &requester::on_photo);
    tap("HostDialogOk");
    EXPECT_EQ(r->calls, (std::vector<std::string>{"photo 0 ok"}));
    // The picture is stored under this fixed name. A JPEG file begins with the bytes FF D8 FF, and
    // the length check before the comparison tells a missing file from a wrong one.
    std::string jpeg = read_file(dir / "face/temp.jpg");
    ASSERT_GE(jpeg.size(), 3u);
    EXPECT_EQ(jpeg.substr(0, 3), "\xff\xd8\xff");

    class_tools::open_gallery(r.get(), &requester::on_photo);
    tap("HostDialogCancel");
    // Cancelling reports code 0 just as success does, so the text alone tells the two apart.
    EXPECT_EQ(r->calls.back(), "photo 0 cancel");
}

// Imitates a file dropped on the window. SDL leaves the path to the receiver to free, so it is
// allocated with SDL_strdup and released when the event is taken off the queue. The loop empties
// the queue, so no event is left for a later test.
void drop_file(const std::string& path) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(path.c_str());
    SDL_PushEvent(&e);
    SDL_Event out;
    while (SDL_PollEvent(&out)) {
        if (out.type == SDL_DROPFILE) SDL_free(out.drop.file);
    }
}

TEST_F(app_helper_test, gallery_takes_a_picture_dropped_on_the_window) {
    std::string error;
    // Makes a real picture to drop. If this fails, the error text is shown and the test ends, as
    // nothing after it would mean much.
    ASSERT_TRUE(desktop::store_picture("", (dir / "mine.jpg").string(), error)) << error;
    auto r = engine::make_ref<requester>();
    class_tools::open_gallery(r.get(), &requester::on_photo);
    // The drop comes while the gallery dialog is open, and OK then takes the dropped file.
    drop_file((dir / "mine.jpg").string());
    tap("HostDialogOk");
    EXPECT_EQ(r->calls, (std::vector<std::string>{"photo 0 ok"}));
    EXPECT_TRUE(fs::exists(dir / "face/temp.jpg"));

    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // dropped.
    std::ofstream(dir / "notes.txt") << "not a picture";
    class_tools::open_gallery(r.get(), &requester::on_photo);
    drop_file((dir / "notes.txt").string());
    tap("HostDialogOk");
    // OK with a file that is no picture is answered as a cancel, and a new dialog names the file.
    EXPECT_EQ(r->calls.back(), "photo 0 cancel");
    EXPECT_NE(dialog_text().find("notes.txt"), std::string::npos) << dialog_text();
}

TEST_F(app_helper_test, the_launch_link_is_handed_out_once) {
    install({.link = "wlqp://invite?param=207.1.10001.3.2.0"});
    // Host and parameter are used up separately: reading the host leaves the parameter in place,
    // and a second read of either gives an empty string.
    EXPECT_EQ(class_tools::get_schema_host(), "invite");
    EXPECT_EQ(class_tools::get_schema_param(), "207.1.10001.3.2.0");
    EXPECT_EQ(class_tools::get_schema_host(), "");
    EXPECT_EQ(class_tools::get_schema_param(), "");
}

TEST_F(app_helper_test, web_addresses_go_to_xdg_open_without_a_shell_other_addresses_are_shown) {
    // The machine may lack xdg-open, so the test accepts both outcomes: the program is started, or
    // the address is shown in a dialog.
    bool has_opener = !desktop::find_program("xdg-open").empty();
    EXPECT_TRUE(class_tools::open_url("https://example.com/WLQP_V102.apk"));
    if (has_opener) {
        ASSERT_EQ(spawned.size(), 1u);
        // Program and address are separate arguments, so characters that mean something to a
        // shell, such as & or ?, reach the program unchanged.
        EXPECT_EQ(spawned[0],
                  (std::vector<std::string>{desktop::find_program("xdg-open"), "https://example.com/WLQP_V102.apk"}));
        EXPECT_TRUE(nodes("HostDialog").empty());
    } else {
        EXPECT_EQ(dialog_text(), "https://example.com/WLQP_V102.apk");
    }

    // The web address may have left an entry here, which would spoil the check that the next two
    // start nothing.
    spawned.clear();
    class_tools::open_url("market://details?id=com.qintar.WLQP");
    EXPECT_EQ(dialog_text(), "market://details?id=com.qintar.WLQP");
    class_tools::open_url("mqqwpa://im/chat?chat_type=wpa&uin=1");
    EXPECT_EQ(dialog_text(), "mqqwpa://im/chat?chat_type=wpa&uin=1");
    EXPECT_TRUE(spawned.empty());

    // With the browser switched off even a web address is shown, whether or not xdg-open exists.
    install({.browser = false}); // driven: no browser
    class_tools::open_url("http://example.com/");
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(dialog_text(), "http://example.com/");
}

TEST_F(app_helper_test, the_installer_hand_off_keeps_the_package_and_says_where_it_lies) {
    const fs::path apk = dir / "download/new.apk";
    // An output stream does not create missing folders, so the folder has to exist before the
    // package is written.
    fs::create_directories(apk.parent_path());
    std::ofstream(apk) << "package";
    class_tools::open_url(apk.string());
    EXPECT_NE(dialog_text().find(apk.string()), std::string::npos) << dialog_text();
    EXPECT_TRUE(fs::exists(apk));
    EXPECT_TRUE(spawned.empty());
}

TEST_F(app_helper_test, the_device_id_is_kept_in_the_data_directory) {
    std::string id = class_tools::get_udid();
    // The id is 32 lower-case hexadecimal digits.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A second install over the same folder acts like a new start of the program; the id must come
    // from the file, not be made anew.
    install({});
    EXPECT_EQ(class_tools::get_udid(), id);
    // The file ends with a newline that is not part of the id, 33 bytes in all.
    EXPECT_EQ(read_file(dir / "device_id"), id + "\n");
    EXPECT_FALSE(class_tools::get_device_name().empty());
}

TEST_F(app_helper_test, a_saved_screenshot_is_copied_into_the_gallery_folder) {
    std::ofstream(dir / "screen.png") << "png bytes";
    class_tools::save_pic_to_gallery((dir / "screen.png").string());
    // The name of the copy is left open: the test takes the single file it finds. The content is
    // no real PNG, so the bytes must be copied without being decoded.
    std::vector<fs::path> saved;
    for (const auto& e : fs::directory_iterator(dir / "gallery")) saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(read_file(saved[0]), "png bytes");
}

TEST(launch_link, reads_host_and_parameter) {
    struct row {
        const char* link;
        const char* host;
        const char* param;
    };
    // The host ends at a slash, question mark or hash, and loses a user name before it and a port
    // after it. A fragment is ignored even if it looks like a parameter. The value is decoded, so
    // "a%2Eb+c" becomes "a.b c". Without "://" there is no host, yet the parameter is still read.
    const row rows[] = {
        {"wlqp://invite?param=207.1.10001.3.2.0", "invite", "207.1.10001.3.2.0"},
        {"wlqp://invite/?a=1&param=207.1.2.3.4.5.998877&b=2", "invite", "207.1.2.3.4.5.998877"},
        {"wlqp://invite?207.1.2", "invite", "207.1.2"}, // no "param": the whole query
        {"wlqp://invite?param=a%2Eb+c", "invite", "a.b c"},
        {"wlqp://user@invite:8080/path#frag", "invite", ""},
        {"wlqp://invite#param=1", "invite", ""},
        {"invite?param=1", "", "1"},
        {"", "", ""},
        {"://", "", ""},
        {"?param=", "", ""},
    };
    for (const row& r : rows) {
        desktop::LaunchLink l = desktop::read_launch_link(r.link);
        EXPECT_EQ(l.host, r.host) << r.link;
        EXPECT_EQ(l.param, r.param) << r.link;
    }
}

TEST(open_address, tells_web_addresses_packages_and_the_rest_apart) {
    EXPECT_EQ(desktop::classify_address("http://a/b"), desktop::AddressKind::Web);
    // The scheme is compared without regard to case.
    EXPECT_EQ(desktop::classify_address("HTTPS://a/b"), desktop::AddressKind::Web);
    EXPECT_EQ(desktop::classify_address("market://details?id=x"), desktop::AddressKind::Other);
    EXPECT_EQ(desktop::classify_address(""), desktop::AddressKind::Other);
    // The ending .apk is not enough; a path that does not exist is no package.
    EXPECT_EQ(desktop::classify_address("/no/such/file.apk"), desktop::AddressKind::Other);
    EXPECT_EQ(desktop::classify_address("/tmp"), desktop::AddressKind::Other); // a folder is no package
    // A program that is not found gives an empty string, which is how the xdg-open test decides
    // what to expect.
    EXPECT_EQ(desktop::find_program("no-such-program-anywhere"), "");
}

} // namespace
