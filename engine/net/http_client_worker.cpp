// libcurl's multi interface on one thread: every job is an easy handle of the multi handle, so a slow server does
// not hold up the others, and a wake-up call lets new jobs and aborts in at once.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/net/http_transfer_worker.h"

namespace engine {
namespace {

constexpr long kMaxRedirects = 5;
// Upper bound on one sleep of the worker loop; a wake-up, socket activity or a libcurl timer ends
// it sooner.
constexpr int kIdlePollMs = 1000;
constexpr const char* kProtocols = "http,https";

// One job together with everything libcurl points into while it runs. It can't be copied and stays
// at one heap address, because the handle keeps raw pointers to the body, the error buffer and the
// header list.
struct Transfer {
    HttpTransferJob job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool body_too_large = false;
    char error[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle goes before the header list, since libcurl uses the list without copying it.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

size_t append_body(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The check comes before the append, so the stored body never exceeds the limit: with a limit
    // of 100 and 90 bytes held, a chunk of 10 fits and one of 11 ends the transfer. The flag lets
    // result_of tell this apart from other write errors.
    if (transfer->body.size() + bytes > transfer->job.max_body_bytes) {
        transfer->body_too_large = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

bool starts_with_name(const std::string& line, std::string_view name) {
    // Ignores case, so "expect: 100-continue" matches "Expect:". The length test keeps std::equal
    // from reading past a short line.
    return line.size() >= name.size() && std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The request's own header lines; a line with a line break in it would smuggle further headers in.
bool build_headers(Transfer& t) {
    bool has_expect = false;
    for (const std::string& line : t.job.headers) {
        // Lines appended before the bad one stay in the list, which the Transfer's destructor
        // frees.
        if (line.find_first_of("\r\n") != std::string::npos) return false;
        has_expect = has_expect || starts_with_name(line, "Expect:");
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    // Without this libcurl asks before sending a larger body and waits for an answer some servers never give.
    if (!has_expect) t.headers = curl_slist_append(t.headers, "Expect:");
    return true;
}

// Returns null when the handle is ready, otherwise a literal that start reports as the job's
// error.
const char* configure(Transfer& t) {
    CURL* e = t.easy;
    const HttpTransferJob& job = t.job;
    if (!build_headers(t)) return "a header line holds a line break";
    // These results are checked because a libcurl that doesn't know the options would otherwise
    // run without the restriction.
    if (curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols) != CURLE_OK ||
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) != CURLE_OK) {
        return "this libcurl cannot restrict its protocols";
    }
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    // Keeps libcurl from using signals for timeouts, which would affect the whole process and not
    // just this thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &append_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.connect_timeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(job.transfer_timeout.count()));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, job.follow_redirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A loopback server is never reached through a proxy from the environment.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    if (job.method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes. libcurl doesn't copy the data, so the
        // job's body must stay unchanged until the handle is cleaned up.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    return nullptr;
}

// Callers only touch the queue and two flags under the mutex, then wake the loop; the worker
// thread alone starts, drives and finishes transfers, so finished_ runs there and without the lock
// held.
class CurlTransferWorker final : public HttpTransferWorker {
public:
    explicit CurlTransferWorker(Finished finished) : finished_(std::move(finished)), multi_(curl_multi_init()) {
        thread_ = std::thread([this] { run(); });
    }

    ~CurlTransferWorker() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        // The join must precede the cleanup: the loop uses the multi handle until it returns, and
        // it detaches the running transfers on its way out.
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void add(HttpTransferJob job) override {
        {
            std::lock_guard lock(mutex_);
            queued_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }

    void abort_all() override {
        {
            std::lock_guard lock(mutex_);
            // Clearing the queue and setting the flag under one lock separates earlier jobs from
            // later ones, even if the worker wakes only after a new add.
            queued_.clear();
            abort_ = true;
        }
        curl_multi_wakeup(multi_);
    }

private:
    void run() {
        for (;;) {
            std::deque<HttpTransferJob> jobs;
            bool abort = false, stop = false;
            {
                std::lock_guard lock(mutex_);
                jobs.swap(queued_);
                abort = std::exchange(abort_, false);
                stop = stop_;
            }
            // Jobs taken together with an abort were added after it, so the abort leaves them alone.
            if (abort || stop) abandon_running();
            // Jobs just taken from the queue are dropped here without a result, like the running
            // ones.
            if (stop) return;
            for (HttpTransferJob& job : jobs) start(std::move(job));
            int still_running = 0;
            curl_multi_perform(multi_, &still_running);
            collect_finished();
            // A wake-up sent since the queue was read isn't lost: it makes this poll return at
            // once.
            curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
        }
    }

    void start(HttpTransferJob job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        t->easy = curl_easy_init();
        const char* problem = t->easy ? configure(*t) : "cannot create a transfer";
        if (!problem && curl_multi_add_handle(multi_, t->easy) != CURLM_OK) problem = "cannot start a transfer";
        if (problem) {
            // A job that can't start still gets its one result, so its request doesn't stay
            // pending.
            finished_({.id = t->job.id, .error = problem});
            return;
        }
        CURL* easy = t->easy;
        running_.emplace(easy, std::move(t));
    }

    void collect_finished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Both values are copied out now, because removing the handle invalidates the message.
            CURL* easy = message->easy_handle;
            const CURLcode outcome = message->data.result;
            auto it = running_.find(easy);
            if (it == running_.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            running_.erase(it);
            curl_multi_remove_handle(multi_, easy);
            finished_(result_of(*t, outcome));
        }
    }

    static HttpTransferResult result_of(Transfer& t, CURLcode outcome) {
        HttpTransferResult result{.id = t.job.id};
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.code);
        if (outcome == CURLE_OK) {
            // A completed transfer can still be unsuccessful: a 404 gives succeeded false, code
            // 404 and an empty error, with the body kept.
            result.succeeded = result.code >= 200 && result.code < 300;
        } else if (t.body_too_large) {
            result.error = "the reply is larger than " + std::to_string(t.job.max_body_bytes) + " bytes";
        } else {
            // The buffer holds the more detailed text but may be empty, so the general text for
            // the code stands in.
            result.error = t.error[0] ? t.error : curl_easy_strerror(outcome);
        }
        result.body = std::move(t.body);
        return result;
    }

    void abandon_running() {
        // Handles leave the multi handle before clear destroys them, as libcurl requires.
        // finished_ isn't called for them.
        for (auto& [easy, transfer] : running_) curl_multi_remove_handle(multi_, easy);
        running_.clear();
    }

    Finished finished_;
    CURLM* multi_;
    std::mutex mutex_;
    std::deque<HttpTransferJob> queued_;
    bool abort_ = false;
    bool stop_ = false;
    // Keyed by handle, because that is what libcurl's completion message carries.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running_; // worker thread only
    std::thread thread_;
};

std::once_flag g_curl_initialised;

} // namespace

std::unique_ptr<HttpTransferWorker> HttpTransferWorker::start(Finished finished) {
    // Global setup runs once per process, before the first worker thread exists, however many
    // clients are created.
    std::call_once(g_curl_initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return std::make_unique<CurlTransferWorker>(std::move(finished));
}

} // namespace engine
