/*
 * Reads JSON from outside with checks that name the exact place of a fault. A caller parses the
 * text, wraps each object in a JsonObjectReader, asks for its members and then calls finish to
 * catch unknown keys. All readers of one document share a JsonProblems, so errors do not interrupt
 * the reading: getters hand back defaults, and the caller must look at any() before using the
 * values.
 */
#include "devserver/common/checked_json.h"

#include <rapidjson/error/en.h>

#include <algorithm>

namespace devserver {
namespace {

std::string range_text(std::int64_t min, std::int64_t max) {
    return "must be an integer from " + std::to_string(min) + " to " + std::to_string(max);
}

} // namespace

void JsonProblems::report(std::string_view path, std::string_view what) {
    // Keeps the first problem, since later ones are often only its consequences.
    if (any()) {
        return;
    }
    message_ = source_ + ": ";
    message_ += path.empty() ? std::string_view{"the document"} : path;
    message_ += ": ";
    message_ += what;
}

bool parse_json(std::string_view text, rapidjson::Document& document, JsonProblems& problems) {
    // The length is passed along, so the text need not end in a NUL. The flag makes invalid UTF-8
    // a parse error.
    document.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        problems.report({},
                        "not valid JSON at offset " + std::to_string(document.GetErrorOffset()) + " (" +
                            rapidjson::GetParseError_En(document.GetParseError()) + ")");
        return false;
    }
    return true;
}

std::string member_path(std::string_view parent, std::string_view key) {
    std::string path(parent);
    // A top-level key gets no leading dot: an empty parent and "gold" give "gold", while
    // "accounts[1]" and "gold" give "accounts[1].gold".
    if (!path.empty()) {
        path += '.';
    }
    path += key;
    return path;
}

std::string element_path(std::string_view array_path, std::size_t index) {
    return std::string(array_path) + "[" + std::to_string(index) + "]";
}

// For a value that is not an object, object_ stays null. The getters then act as if every member
// were absent, and finish does nothing.
JsonObjectReader::JsonObjectReader(const rapidjson::Value& value, std::string path, JsonProblems& problems)
    : path_(std::move(path)), problems_(problems) {
    if (value.IsObject()) {
        object_ = &value;
    } else {
        problems_.report(path_, "must be a JSON object");
    }
}

// The shared lookup behind the value getters. It records the key first, whatever the outcome, and
// returns null without a new report once any problem exists. The pointer refers into the parsed
// document and is valid only as long as that is.
const rapidjson::Value* JsonObjectReader::member(const char* key, bool required) {
    known_.emplace_back(key);
    if (object_ == nullptr || problems_.any()) {
        return nullptr;
    }
    const auto found = object_->FindMember(key);
    if (found == object_->MemberEnd()) {
        if (required) {
            problems_.report(path_of(key), "is missing");
        }
        return nullptr;
    }
    return &found->value;
}

// Also marks the key as known, so finish accepts a member that was only tested for. Unlike the
// getters, this still looks at the object after a problem was reported.
bool JsonObjectReader::has(const char* key) {
    known_.emplace_back(key);
    return object_ != nullptr && object_->HasMember(key);
}

std::string JsonObjectReader::text(const char* key) {
    const rapidjson::Value* value = member(key, true);
    if (value == nullptr) {
        return {};
    }
    return element_text(*value, path_of(key), problems_).value_or(std::string{});
}

std::optional<std::string> JsonObjectReader::optional_text(const char* key) {
    const rapidjson::Value* value = member(key, false);
    if (value == nullptr) {
        return std::nullopt;
    }
    return element_text(*value, path_of(key), problems_);
}

// Returns min when the member is missing or wrong, so the result is in range even after a failure.
// With a range of 1 to 10, the value 11 is reported and 1 comes back.
std::int64_t JsonObjectReader::integer(const char* key, std::int64_t min, std::int64_t max) {
    const rapidjson::Value* value = member(key, true);
    if (value == nullptr) {
        return min;
    }
    return element_integer(*value, path_of(key), min, max, problems_).value_or(min);
}

// The fallback is returned as given, without a range check. It also stands in for a present but
// wrong value, which is reported as well.
std::int64_t JsonObjectReader::integer_or(const char* key, std::int64_t fallback, std::int64_t min, std::int64_t max) {
    return optional_integer(key, min, max).value_or(fallback);
}

std::optional<std::int64_t> JsonObjectReader::optional_integer(const char* key, std::int64_t min, std::int64_t max) {
    const rapidjson::Value* value = member(key, false);
    if (value == nullptr) {
        return std::nullopt;
    }
    return element_integer(*value, path_of(key), min, max, problems_);
}

// Not required means the key may be left out; a member that is present with another type, JSON
// null included, is still reported.
const rapidjson::Value* JsonObjectReader::array(const char* key, bool required) {
    const rapidjson::Value* value = member(key, required);
    if (value != nullptr && !value->IsArray()) {
        problems_.report(path_of(key), "must be a JSON array");
        return nullptr;
    }
    return value;
}

const rapidjson::Value* JsonObjectReader::object(const char* key, bool required) {
    const rapidjson::Value* value = member(key, required);
    if (value != nullptr && !value->IsObject()) {
        problems_.report(path_of(key), "must be a JSON object");
        return nullptr;
    }
    return value;
}

// Call this after the last getter, because any key not asked for by then counts as unknown.
void JsonObjectReader::finish() {
    if (object_ == nullptr) {
        return;
    }
    for (const auto& item : object_->GetObject()) {
        const std::string_view key(item.name.GetString(), item.name.GetStringLength());
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
            problems_.report(path_of(key), "is not a known key");
            return;
        }
    }
}

std::optional<std::string> element_text(const rapidjson::Value& value, const std::string& path,
                                        JsonProblems& problems) {
    if (!value.IsString()) {
        problems.report(path, "must be a string");
        return std::nullopt;
    }
    // The explicit length keeps text after an embedded NUL.
    return std::string(value.GetString(), value.GetStringLength());
}

std::optional<std::int64_t> element_integer(const rapidjson::Value& value, const std::string& path, std::int64_t min,
                                            std::int64_t max, JsonProblems& problems) {
    // IsInt64 must be tested first, as GetInt64 may only be called on such a value. A number
    // written as 5.0 is a double in RapidJSON and is refused.
    if (!value.IsInt64() || value.GetInt64() < min || value.GetInt64() > max) {
        problems.report(path, range_text(min, max));
        return std::nullopt;
    }
    return value.GetInt64();
}

} // namespace devserver
