#pragma once
// The one reader of JSON that comes from outside. Every read is checked and the first failure sticks, so a
// message is read whole into the caller's own record and validated once (`ok()`) before anything acts on it.
// A failed read returns 0, an empty text or a reader of nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

/// Parses `text` as one JSON value (iteratively, so deep nesting cannot exhaust the stack). False on a
/// syntax error.
bool parse_json(std::string_view text, rapidjson::Document& doc);

class class_json_reader {
public:
    /// Reads `value`, which must outlive this reader and every reader taken from it.
    explicit class_json_reader(const rapidjson::Value& value);

    bool ok() const { return !*failed_; }
    /// Marks the whole read as failed (a value that is present and typed but out of range).
    void fail() { *failed_ = true; }

    bool is_object() const { return value_->IsObject(); }
    bool is_array() const { return value_->IsArray(); }
    /// True when this is an object holding `key`; never fails.
    bool has(const char* key) const;

    // Members of an object: missing or of another type fails the read.
    int integer(const char* key);
    int64_t int64(const char* key);
    /// A 64-bit integer written as decimal text, such as "123" or "-5".
    int64_t int64_text(const char* key);
    bool boolean(const char* key);
    /// A finite number, integer or not.
    double number(const char* key);
    std::string text(const char* key);
    class_json_reader object(const char* key);
    class_json_reader array(const char* key);
    /// A member of any type (an object or an array for instance).
    class_json_reader member(const char* key);

    // Optional members: missing gives the fallback, present but of another type fails the read.
    int integer_or(const char* key, int fallback);
    int64_t int64_or(const char* key, int64_t fallback);
    std::string text_or(const char* key, const std::string& fallback);

    // Members read the way a missing one reads as empty or zero: present, not null and of the type asked
    // gives the value, anything else nothing. These never fail the read.
    /// True when this is an object holding `key` with a value other than null.
    bool holds(const char* key) const;
    std::optional<int> integer_if(const char* key) const;
    /// A 64-bit integer written as decimal text, as `int64_text` reads it.
    std::optional<int64_t> int64_text_if(const char* key) const;
    std::optional<std::string> text_if(const char* key) const;
    std::optional<class_json_reader> object_if(const char* key) const;
    std::optional<class_json_reader> array_if(const char* key) const;

    // Elements of an array: an index out of range fails the read.
    unsigned size() const;
    class_json_reader at(unsigned index);

    // The value itself.
    int as_integer();
    int64_t as_int64();
    std::string as_text();

private:
    class_json_reader(const rapidjson::Value* value, std::shared_ptr<bool> failed);
    const rapidjson::Value* find(const char* key);
    /// The member `key` when present and not null; never fails.
    const rapidjson::Value* find_value(const char* key) const;
    class_json_reader child(const rapidjson::Value* value) const;
    class_json_reader failed_child();

    const rapidjson::Value* value_;
    std::shared_ptr<bool> failed_;
};
