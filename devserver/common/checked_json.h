#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

/// The first problem met while reading one document from outside; the problems after it are dropped, and
/// every reader that shares it returns defaults from then on.
class JsonProblems {
public:
    explicit JsonProblems(std::string source) : source_(std::move(source)) {}

    /// `path` names the key, such as "accounts[1].gold"; empty for the document itself.
    void report(std::string_view path, std::string_view what);
    bool any() const { return !message_.empty(); }
    /// "<source>: <path>: <what>".
    const std::string& message() const { return message_; }
    const std::string& source() const { return source_; }

private:
    std::string source_;
    std::string message_;
};

/// Parses `text` (UTF-8 checked); a syntax error is reported with its offset.
bool parse_json(std::string_view text, rapidjson::Document& document, JsonProblems& problems);

std::string member_path(std::string_view parent, std::string_view key);
std::string element_path(std::string_view array_path, std::size_t index);

/// Reads the members of one JSON object. Each getter marks its key as known and `finish` refuses every
/// other key, so that a misspelt key is not silently ignored. A value that is absent (where allowed) or wrong
/// yields the fallback.
class JsonObjectReader {
public:
    JsonObjectReader(const rapidjson::Value& value, std::string path, JsonProblems& problems);

    const std::string& path() const { return path_; }
    std::string path_of(std::string_view key) const { return member_path(path_, key); }
    JsonProblems& problems() { return problems_; }

    bool has(const char* key);
    std::string text(const char* key);
    std::optional<std::string> optional_text(const char* key);
    std::int64_t integer(const char* key, std::int64_t min, std::int64_t max);
    std::int64_t integer_or(const char* key, std::int64_t fallback, std::int64_t min, std::int64_t max);
    std::optional<std::int64_t> optional_integer(const char* key, std::int64_t min, std::int64_t max);
    /// The member when it is an array (or object); null when absent and not required, or wrong.
    const rapidjson::Value* array(const char* key, bool required);
    const rapidjson::Value* object(const char* key, bool required);

    /// Reports the first member that no getter asked for.
    void finish();

private:
    const rapidjson::Value* member(const char* key, bool required);

    const rapidjson::Value* object_ = nullptr;
    std::string path_;
    JsonProblems& problems_;
    std::vector<std::string> known_;
};

/// Reads one JSON value that is not an object member (such as an array element).
std::optional<std::string> element_text(const rapidjson::Value& value, const std::string& path, JsonProblems& problems);
std::optional<std::int64_t> element_integer(const rapidjson::Value& value, const std::string& path, std::int64_t min,
                                            std::int64_t max, JsonProblems& problems);

} // namespace devserver
