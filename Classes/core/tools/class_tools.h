#pragma once
// Static operations that the whole client uses: text conversion between GBK and UTF-8, input checks, amounts,
// time, digests, Base64, blocking HTTP transfers, and the wrappers of the app's Java part (AppHelper).
//
// Contract:
//  - Engine thread only, except the transfers, which block and belong on a worker thread of the caller's; their
//    progress and finish callbacks run on the engine thread, in the order they were handed over.
//  - Text conversions return what they could convert; nothing here throws.
#include <map>
#include <string>

#include "core/net/md5.h"
#include "core/tools/tool_callback.h"
#include "core/tools/url_codec.h"
#include "core/tools/utf8_codec.h"

/// The progress and finish callbacks of one transfer. Built on the engine thread, where the targets live, and
/// handed to the worker thread that runs the transfer.
struct transfer_callbacks {
    tool_handler<void(int, void*)> progress;
    tool_handler<void(int, void*)> finish;
};

class class_tools {
public:
    class_tools() = delete;

    /// Members taking (int, void*): dialog answers, photos and transfers. Members taking a text: WeChat and login.
    using int_member = tool_member<void(int, void*)>;
    using text_member = tool_member<void(std::string)>;

    static constexpr int kAppVersion = 101;
    static constexpr int kAppChannel = 1;

    // Text
    /// `convert` false returns `text` unchanged; true converts it from GBK to UTF-8, up to the first invalid or
    /// incomplete sequence, and ends the result at its first NUL.
    static std::string gbk2utf(const std::string& text, bool convert);
    /// From UTF-8 to GBK in the same way (what GBK cannot hold ends the conversion).
    static std::string utf2gbk(const std::string& text);
    /// True when any byte is ASCII other than a letter or digit; bytes from 0x80 (Chinese text) are allowed.
    static bool have_special_characters(const std::string& text);
    /// True when every byte is an ASCII letter or digit (the empty text too).
    static bool is_simple_characters(const std::string& text);
    /// Exactly 11 ASCII digits.
    static bool is_phone_characters(const std::string& text);
    /// Every occurrence of `key` replaced by `value`, scanning on after each inserted value; an empty key
    /// replaces nothing.
    static std::string string_replace_key(const std::string& text, const std::string& key, const std::string& value);
    /// Surrogate pairs written as two three-byte sequences become one four-byte sequence.
    static std::string check_emoji_ios(const std::string& text);
    /// The reverse: each four-byte sequence of U+10000 to U+EFFFF becomes its two surrogates.
    static std::string check_emoji_android(const std::string& text);

    // Amounts
    /// Above 99999: "%lldW" of v / 10000; otherwise "%lld".
    static std::string convert_gold_tostring(long long v);
    /// Up to 99999 "%lld"; then "%.1f万", from 1000000 "%.0f万", from 100000000 "%.1f亿" (single precision).
    static std::string convert_gold_tostring2(long long v);

    // Time and constants
    /// Wall-clock milliseconds truncated to 32 bits: compare differences only.
    static int get_current_time();
    /// The network delay in milliseconds kept by the global data.
    static int get_delay();
    static int get_app_version() { return kAppVersion; }
    static int get_app_channel() { return kAppChannel; }
    static bool file_exist(const std::string& path);

    // Digests and codings
    /// The 32 lowercase hexadecimal characters of the MD5 of the text's bytes up to its first NUL.
    static std::string md5(const std::string& text);
    static std::string base64_encode(const char* data, unsigned len);
    /// Stops at the first '=' or other character outside the alphabet; a final partial group of 2 or 3
    /// characters gives 1 or 2 bytes.
    static std::string base64_decode(const std::string& text);
    /// The URL encoders of url_codec.h, also reachable through the class.
    static std::string UrlEncodeString(const std::string& text) { return ::UrlEncodeString(text); }
    static std::string UrlDecodeString(const std::string& text) { return ::UrlDecodeString(text); }

    // Transfers (blocking). The forms that take targets read the targets' weak handles on the calling worker
    // thread, so the targets must outlive that moment; `transfer_callbacks` built on the engine thread need not.
    /// Posts a multipart form (one text part per entry of `params` in key order, then the file as "fileData").
    /// Finishes with (0, the uploaded file's address) when the reply's first word is "http" up to its first ':';
    /// otherwise with a non-zero code and a message.
    static void upload_file(const std::string& local_path, const std::string& url,
                            const std::map<std::string, std::string>& params, engine::Ref* progress_target,
                            int_member progress, engine::Ref* finish_target, int_member finish);
    static void upload_file(const std::string& local_path, const std::string& url,
                            const std::map<std::string, std::string>& params, transfer_callbacks callbacks);
    /// Downloads into `local_path` (its folder is created). Any completed transfer finishes with (0, url),
    /// whatever the HTTP status; a failure with a non-zero code and a message.
    static void download_file(const std::string& url, const std::string& local_path, engine::Ref* progress_target,
                              int_member progress, engine::Ref* finish_target, int_member finish);
    static void download_file(const std::string& url, const std::string& local_path, transfer_callbacks callbacks);

    // The app's Java part. One pending answer per kind: a newer request of a kind replaces the older one's
    // callback. Answers arrive on the engine thread.
    /// type 0: one confirming button; 1: confirm and cancel. "ok" calls ok(tag, data), "cancel" cancel(tag, data).
    static void show_messagebox(const std::string& text, const std::string& title, int type,
                                engine::Ref* ok_target = nullptr, int_member ok = nullptr,
                                engine::Ref* cancel_target = nullptr, int_member cancel = nullptr, int tag = 0,
                                void* data = nullptr);
    /// The answer arrives as member(0, answer text); "ok": the picture lies in "face/temp.jpg" of the writable path.
    static void open_gallery(engine::Ref* target, int_member member);
    static void open_camera(engine::Ref* target, int_member member);
    /// `scene` is accepted for callers that pass one; the Java method takes no such value.
    static void wx_share_url(const std::string& title, const std::string& description, const std::string& address,
                             const std::string& image_path, engine::Ref* target = nullptr, text_member member = nullptr,
                             int scene = 0);
    static void wx_invite(const std::string& title, const std::string& description, const std::string& address,
                          const std::string& image_path, engine::Ref* target = nullptr, text_member member = nullptr,
                          int scene = 0);
    static void wx_share_pic(const std::string& image_path, const std::string& text, engine::Ref* target = nullptr,
                             text_member member = nullptr);
    /// The answer: a WeChat code, "ok" or "cancel".
    static void login_3rd(const std::string& kind, const std::string& text2, const std::string& text3,
                          engine::Ref* target, text_member member);
    static std::string get_udid();
    static std::string get_device_name();
    /// The host and the parameter of the link that launched the app.
    static std::string get_schema_host();
    static std::string get_schema_param();
    static void save_pic_to_gallery(const std::string& path);
    static bool is_wifi_env();
    /// The battery level last reported (0 to 1), 0 before the first report.
    static float get_dl();
    /// Asks the platform to open the address (browser, app market, package installer); always true.
    static bool open_url(const std::string& address);
    /// Does nothing.
    static bool send_sms(const std::string& number, const std::string& text);
};
