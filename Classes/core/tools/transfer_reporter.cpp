#include "core/tools/transfer_reporter.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace {

/// The last percentage reported by any transfer of a kind: shared by concurrent transfers, never reset.
std::atomic<int> g_upload_last_percent{0};
std::atomic<int> g_download_last_percent{0};

} // namespace

transfer_reporter::transfer_reporter(kind k, transfer_callbacks callbacks)
    : m_callbacks(std::make_shared<transfer_callbacks>(std::move(callbacks))), m_kind(k) {}

void transfer_reporter::progress(double done, double total) {
    if (total <= 0 || !m_callbacks) return;
    double share = done / total * 100;
    int percent = share < 0 ? 0 : share > 100 ? 100 : static_cast<int>(share);
    auto& last = m_kind == kind::upload ? g_upload_last_percent : g_download_last_percent;
    if (last.exchange(percent) == percent) return;
    engine::Director::instance().post([callbacks = m_callbacks, percent] { callbacks->progress(percent, nullptr); });
    if (m_kind == kind::upload) {
        engine::log("uploading... %d%%", percent);
    } else {
        engine::log("downloading... %d%%", percent);
    }
}

void transfer_reporter::finish(int code, std::string text) {
    if (!m_callbacks) return;
    // The worker gives its share of the context away here, so the last one is dropped on the engine thread.
    engine::Director::instance().post([callbacks = std::move(m_callbacks), code, text = std::move(text)]() mutable {
        callbacks->finish(code, text.data());
        callbacks.reset();
    });
}

void transfer_global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
