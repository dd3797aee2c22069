#include "core/tools/upload_reply.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kReplyWordLimit = 255;
constexpr int kCodeReplyUnreadable = 4;
constexpr const char* kUploadFailed = "上传失败";

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

} // namespace

bool reply_word_reader::feed(char c) {
    if (m_done) return false;
    if (is_space(c)) {
        m_done = !m_word.empty();
    } else {
        m_word += c;
        m_done = m_word.size() == kReplyWordLimit;
    }
    return !m_done;
}

std::string reply_word_reader::word() const { return std::string(m_word.c_str()); }

std::string first_reply_word(std::string_view body) {
    reply_word_reader reader;
    for (char c : body) {
        if (!reader.feed(c)) break;
    }
    return reader.word();
}

upload_outcome read_upload_reply(const std::string& word) {
    std::size_t colon = word.find(':');
    if (colon == std::string::npos) return {kCodeReplyUnreadable, kUploadFailed, "error when upload return"};
    if (word.compare(0, colon, "http") == 0) return {0, word, "succeed upload file %s"};
    // The number at the start of the word, as atoi reads it; one beyond int is no code either.
    long code = std::strtol(word.c_str(), nullptr, 10);
    if (code == 0 || code < INT_MIN || code > INT_MAX) code = kCodeReplyUnreadable;
    return {static_cast<int>(code), kUploadFailed, "error when upload code"};
}
