#include "core/data/json_reader.h"

#include <charconv>
#include <cmath>

namespace {
const rapidjson::Value& null_value() {
    static const rapidjson::Value value;
    return value;
}

std::optional<int64_t> decimal_int64(const rapidjson::Value& value) {
    if (!value.IsString()) return std::nullopt;
    const char* first = value.GetString();
    const char* last = first + value.GetStringLength();
    int64_t out = 0;
    auto [end, error] = std::from_chars(first, last, out);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return out;
}
} // namespace

bool parse_json(std::string_view text, rapidjson::Document& doc) {
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !doc.HasParseError();
}

class_json_reader::class_json_reader(const rapidjson::Value& value)
    : value_(&value), failed_(std::make_shared<bool>(false)) {}

class_json_reader::class_json_reader(const rapidjson::Value* value, std::shared_ptr<bool> failed)
    : value_(value), failed_(std::move(failed)) {}

bool class_json_reader::has(const char* key) const { return value_->IsObject() && value_->HasMember(key); }

const rapidjson::Value* class_json_reader::find(const char* key) {
    if (!value_->IsObject()) {
        fail();
        return nullptr;
    }
    auto it = value_->FindMember(key);
    if (it == value_->MemberEnd()) {
        fail();
        return nullptr;
    }
    return &it->value;
}

class_json_reader class_json_reader::child(const rapidjson::Value* value) const { return {value, failed_}; }

class_json_reader class_json_reader::failed_child() {
    fail();
    return {&null_value(), failed_};
}

int class_json_reader::integer(const char* key) {
    const rapidjson::Value* v = find(key);
    return v ? child(v).as_integer() : 0;
}

double class_json_reader::number(const char* key) {
    const rapidjson::Value* v = find(key);
    if (!v) return 0;
    if (!v->IsNumber() || !std::isfinite(v->GetDouble())) {
        fail();
        return 0;
    }
    return v->GetDouble();
}

int64_t class_json_reader::int64(const char* key) {
    const rapidjson::Value* v = find(key);
    return v ? child(v).as_int64() : 0;
}

int64_t class_json_reader::int64_text(const char* key) {
    const rapidjson::Value* v = find(key);
    if (!v) return 0;
    std::optional<int64_t> out = decimal_int64(*v);
    if (!out) fail();
    return out.value_or(0);
}

bool class_json_reader::boolean(const char* key) {
    const rapidjson::Value* v = find(key);
    if (!v) return false;
    if (!v->IsBool()) {
        fail();
        return false;
    }
    return v->GetBool();
}

std::string class_json_reader::text(const char* key) {
    const rapidjson::Value* v = find(key);
    return v ? child(v).as_text() : std::string();
}

class_json_reader class_json_reader::object(const char* key) {
    const rapidjson::Value* v = find(key);
    if (!v || !v->IsObject()) return failed_child();
    return child(v);
}

class_json_reader class_json_reader::array(const char* key) {
    const rapidjson::Value* v = find(key);
    if (!v || !v->IsArray()) return failed_child();
    return child(v);
}

class_json_reader class_json_reader::member(const char* key) {
    const rapidjson::Value* v = find(key);
    if (!v) return failed_child();
    return child(v);
}

int class_json_reader::integer_or(const char* key, int fallback) { return has(key) ? integer(key) : fallback; }

int64_t class_json_reader::int64_or(const char* key, int64_t fallback) { return has(key) ? int64(key) : fallback; }

std::string class_json_reader::text_or(const char* key, const std::string& fallback) {
    return has(key) ? text(key) : fallback;
}

const rapidjson::Value* class_json_reader::find_value(const char* key) const {
    if (!value_->IsObject()) return nullptr;
    auto it = value_->FindMember(key);
    if (it == value_->MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

bool class_json_reader::holds(const char* key) const { return find_value(key) != nullptr; }

std::optional<int> class_json_reader::integer_if(const char* key) const {
    const rapidjson::Value* v = find_value(key);
    if (!v || !v->IsInt()) return std::nullopt;
    return v->GetInt();
}

std::optional<int64_t> class_json_reader::int64_text_if(const char* key) const {
    const rapidjson::Value* v = find_value(key);
    if (!v) return std::nullopt;
    return decimal_int64(*v);
}

std::optional<std::string> class_json_reader::text_if(const char* key) const {
    const rapidjson::Value* v = find_value(key);
    if (!v || !v->IsString()) return std::nullopt;
    return std::string(v->GetString(), v->GetStringLength());
}

std::optional<class_json_reader> class_json_reader::object_if(const char* key) const {
    const rapidjson::Value* v = find_value(key);
    if (!v || !v->IsObject()) return std::nullopt;
    return child(v);
}

std::optional<class_json_reader> class_json_reader::array_if(const char* key) const {
    const rapidjson::Value* v = find_value(key);
    if (!v || !v->IsArray()) return std::nullopt;
    return child(v);
}

unsigned class_json_reader::size() const { return value_->IsArray() ? value_->Size() : 0; }

class_json_reader class_json_reader::at(unsigned index) {
    if (!value_->IsArray() || index >= value_->Size()) return failed_child();
    return child(&(*value_)[index]);
}

int class_json_reader::as_integer() {
    if (!value_->IsInt()) {
        fail();
        return 0;
    }
    return value_->GetInt();
}

int64_t class_json_reader::as_int64() {
    if (!value_->IsInt64()) {
        fail();
        return 0;
    }
    return value_->GetInt64();
}

std::string class_json_reader::as_text() {
    if (!value_->IsString()) {
        fail();
        return {};
    }
    return std::string(value_->GetString(), value_->GetStringLength());
}
