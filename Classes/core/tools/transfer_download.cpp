/*
 * Downloads an address into a local file with libcurl, on the calling thread, which is blocked
 * until the transfer ends. The reporter takes over the callbacks at the start and posts progress
 * and the result to the engine thread. Each way out reports finish once: code 0 with the address,
 * 1 when the file can't be created, 2 when curl can't be set up, 3 when the transfer fails.
 */
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>

#include "core/tools/class_tools.h"
#include "core/tools/transfer_reporter.h"
#include "engine/base/log.h"

namespace {

constexpr long kLowSpeedBytesPerSecond = 1;
// Together with the limit above: a transfer slower than 1 byte per second for 5 seconds is given
// up and ends with code 3.
constexpr long kLowSpeedSeconds = 5;

size_t write_to_file(char* data, size_t size, size_t count, void* file) {
    // libcurl passes a `size` of 1, so the item count returned is the byte count it expects; a
    // smaller one, as on a full disk, fails the transfer.
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

// The total is 0 while the length is unknown, and the reporter then stays silent.
int download_progress(void* reporter, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    static_cast<transfer_reporter*>(reporter)->progress(static_cast<double>(received), static_cast<double>(total));
    // Any other value than 0 could make libcurl abort the transfer.
    return 0;
}

void create_folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return;
    std::error_code ec;
    // The error code keeps this from throwing on a file system error; a folder that could not be
    // made shows up when the file is opened.
    std::filesystem::create_directories(path.substr(0, slash), ec);
}

} // namespace

void class_tools::download_file(const std::string& url, const std::string& local_path, engine::Ref* progress_target,
                                int_member progress, engine::Ref* finish_target, int_member finish) {
    download_file(url, local_path, {{progress_target, std::move(progress)}, {finish_target, std::move(finish)}});
}

void class_tools::download_file(const std::string& url, const std::string& local_path, transfer_callbacks callbacks) {
    transfer_reporter reporter(transfer_reporter::kind::download, std::move(callbacks));
    create_folder_of(local_path);
    std::FILE* file = std::fopen(local_path.c_str(), "wb");
    if (!file) {
        engine::log("can not create file %s", local_path.c_str());
        reporter.finish(1, "文件创建失败");
        return;
    }
    transfer_global_init();
    CURL* curl = curl_easy_init();
    if (!curl) {
        engine::log("can not init curl");
        std::fclose(file);
        reporter.finish(2, "下载组件创建失败");
        return;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write_to_file);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    // The progress function is not called unless this is switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, download_progress);
    // A pointer to a local is enough, as curl_easy_perform returns before the reporter goes out of
    // scope.
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &reporter);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Closed before finish is reported, so buffered bytes are written out by the time the finish
    // callback looks at the file.
    std::fclose(file);
    if (result == CURLE_OK) {
        engine::log("succeed downloading package %s", url.c_str());
        reporter.finish(0, url);
    } else {
        engine::log("error when download package");
        reporter.finish(3, "下载失败");
    }
}
