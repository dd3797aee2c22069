#pragma once
// What the upload service's reply means: its first whitespace-delimited word (at most 255 characters) is the
// uploaded picture's address when the part before its first ':' is "http", else an error code.
#include <string>
#include <string_view>

struct upload_outcome {
    int code = 0;         ///< 0: uploaded
    std::string text;     ///< the address, or "上传失败"
    const char* log_line; ///< what the log says
};

/// Reads the first word of a reply as a bounded "%255s" read would: leading white space skipped, then at most
/// 255 characters up to the next white space; a NUL within it ends it.
class reply_word_reader {
public:
    /// Takes the next byte of the body; false once the word is complete.
    bool feed(char c);
    std::string word() const;

private:
    std::string m_word;
    bool m_done = false;
};

std::string first_reply_word(std::string_view body);

/// The outcome of a completed upload whose reply began with `word`. A word that names no error code (its
/// number reads as 0) is a failure too: code 0 means success to every caller.
upload_outcome read_upload_reply(const std::string& word);
