/*
 * Posts a file and its parameters as a multipart form with libcurl, blocking the calling thread
 * until the transfer ends. The body of the reply goes to upload.log in the writable folder and is
 * read back from there, as its first word decides the outcome. The reporter posts progress and one
 * finish to the engine thread: codes 1 to 3 for a failed log file, curl setup or transfer,
 * otherwise the code and text that read_upload_reply derives from the word.
 */
#include <curl/curl.h>

#include <cstdio>

#include "core/tools/class_tools.h"
#include "core/tools/transfer_reporter.h"
#include "core/tools/upload_reply.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace {

// A stalled service would otherwise hold the worker thread for ever.
constexpr long kLowSpeedBytesPerSecond = 1;
constexpr long kLowSpeedSeconds = 5;

// Receives the service's reply, not the file being sent.
size_t write_to_file(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

// The first pair of counters is for the download side; only the upload pair feeds the percentage.
int upload_progress(void* reporter, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
    static_cast<transfer_reporter*>(reporter)->progress(static_cast<double>(sent), static_cast<double>(total));
    return 0;
}

/// The reply's first word, read back from the file the body was written to.
std::string read_reply_word(std::FILE* file) {
    // The stream was just written to: C requires a flush or a repositioning before it may be read.
    std::fflush(file);
    std::rewind(file);
    reply_word_reader reader;
    // `c` is an int so that a 0xFF byte stays distinct from EOF.
    for (int c; (c = std::fgetc(file)) != EOF;) {
        // Stops as soon as the reader wants no more, so a long reply is not read to its end.
        if (!reader.feed(static_cast<char>(c))) break;
    }
    return reader.word();
}

} // namespace

void class_tools::upload_file(const std::string& local_path, const std::string& url,
                              const std::map<std::string, std::string>& params, engine::Ref* progress_target,
                              int_member progress, engine::Ref* finish_target, int_member finish) {
    upload_file(local_path, url, params, {{progress_target, std::move(progress)}, {finish_target, std::move(finish)}});
}

void class_tools::upload_file(const std::string& local_path, const std::string& url,
                              const std::map<std::string, std::string>& params, transfer_callbacks callbacks) {
    transfer_reporter reporter(transfer_reporter::kind::upload, std::move(callbacks));
    const std::string log_path = engine::Director::instance().files().writable_path() + "upload.log";
    // "w+b" empties what an earlier upload left and allows reading back through the same stream.
    std::FILE* file = std::fopen(log_path.c_str(), "w+b");
    if (!file) {
        engine::log("can not create file upload.log");
        reporter.finish(1, "文件创建失败");
        return;
    }
    transfer_global_init();
    CURL* curl = curl_easy_init();
    if (!curl) {
        engine::log("can not init curl");
        std::fclose(file);
        reporter.finish(2, "网络组件创建失败");
        return;
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write_to_file);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, upload_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &reporter);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);

    curl_mime* form = curl_mime_init(curl);
    for (const auto& [key, value] : params) {
        curl_mimepart* part = curl_mime_addpart(form);
        curl_mime_name(part, key.c_str());
        // The size is given, so a value holding a NUL is sent whole; libcurl copies the bytes.
        curl_mime_data(part, value.c_str(), value.size());
    }
    curl_mimepart* file_part = curl_mime_addpart(form);
    curl_mime_name(file_part, "fileData");
    // Fails when the local file can't be read. The request is then not sent, and the error takes
    // the same path as a failed transfer, to code 3.
    CURLcode result = curl_mime_filedata(file_part, local_path.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
    if (result == CURLE_OK) result = curl_easy_perform(curl);
    // The handle refers to the form, so the form is freed after it.
    curl_easy_cleanup(curl);
    curl_mime_free(form);

    // Must come before the file is closed; the word is used only if the transfer succeeded.
    std::string word = read_reply_word(file);
    std::fclose(file);
    if (result != CURLE_OK) {
        engine::log("error when upload file");
        reporter.finish(3, "上传失败");
        return;
    }
    // A completed transfer is not yet a success: the service may still have refused the file,
    // which the word tells.
    upload_outcome outcome = read_upload_reply(word);
    if (outcome.code == 0) {
        engine::log("succeed upload file %s", local_path.c_str());
    } else {
        engine::log("%s", outcome.log_line);
    }
    // The text is moved out last, after the log lines above have used the outcome.
    reporter.finish(outcome.code, std::move(outcome.text));
}
