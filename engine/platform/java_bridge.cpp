/*
 * Parses JNI signatures and dispatches calls in both directions through two tables under one
 * mutex. A static method's signature is parsed once, on registration, and call() checks the
 * arguments against the parsed kinds before running it. The other way, call_native() posts to the
 * Director, and run_native() looks the method up when that post runs. Both directions copy the
 * function out and release the mutex before calling it, since it may use the bridge again and one
 * thread must not lock a std::mutex twice.
 */
#include "engine/platform/java_bridge.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

/// Reads one value kind at `at`; 0 when none is there.
char read_kind(std::string_view s, std::size_t& at) {
    if (at >= s.size()) return 0;
    char c = s[at];
    if (c == 'Z' || c == 'I' || c == 'J' || c == 'F' || c == 'D') {
        ++at;
        return c;
    }
    // substr() stops at the end of the text, so a cut-off type name compares unequal instead of
    // being read past its end.
    if (s.substr(at, kStringType.size()) == kStringType) {
        at += kStringType.size();
        return 'S';
    }
    return 0;
}

char kind_of(const JavaValue& v) {
    // The cases follow the order of the alternatives in JavaValue; changing that order means
    // changing this.
    switch (v.index()) {
        case 1:
            return 'Z';
        case 2:
            return 'I';
        case 3:
            return 'J';
        case 4:
            return 'F';
        case 5:
            return 'D';
        case 6:
            return 'S';
        default:
            return 'V';
    }
}

} // namespace

// "(ILjava/lang/String;)Z" gives the params 'I' and 'S' and the result 'Z'; the kinds stand side
// by side without separators.
std::optional<JavaSignature> parse_java_signature(std::string_view s) {
    if (s.empty() || s[0] != '(') return std::nullopt;
    JavaSignature sig;
    std::size_t at = 1;
    while (at < s.size() && s[at] != ')') {
        char kind = read_kind(s, at);
        if (!kind) return std::nullopt;
        sig.params.push_back(kind);
    }
    if (at >= s.size()) return std::nullopt;
    ++at; // ')'
    // 'V' is accepted only here: read_kind() does not know it, so a void parameter is refused.
    if (at < s.size() && s[at] == 'V') {
        sig.result = 'V';
        ++at;
    } else {
        sig.result = read_kind(s, at);
        if (!sig.result) return std::nullopt;
    }
    if (at != s.size()) return std::nullopt;
    return sig;
}

JavaBridge& JavaBridge::instance() {
    static JavaBridge* bridge = new JavaBridge; // natives may still be posted while the process ends
    return *bridge;
}

bool JavaBridge::register_static_method(const std::string& class_name, const std::string& method,
                                        const std::string& signature, StaticMethod fn) {
    auto sig = parse_java_signature(signature);
    if (!sig) {
        log("java bridge: %s.%s has an unreadable signature %s", class_name.c_str(), method.c_str(), signature.c_str());
        return false;
    }
    std::lock_guard lock(m_mutex);
    // The signature text is part of the key, so overloads of one name stand side by side, while
    // the same three strings replace the earlier entry.
    m_statics[{class_name, method, signature}] = Entry{std::move(*sig), std::move(fn)};
    return true;
}

void JavaBridge::remove_static_method(const std::string& class_name, const std::string& method,
                                      const std::string& signature) {
    std::lock_guard lock(m_mutex);
    m_statics.erase({class_name, method, signature});
}

void JavaBridge::remove_static_methods() {
    std::lock_guard lock(m_mutex);
    m_statics.clear();
}

bool JavaBridge::has_static_method(const std::string& class_name, const std::string& method,
                                   const std::string& signature) const {
    std::lock_guard lock(m_mutex);
    return m_statics.count({class_name, method, signature}) > 0;
}

std::optional<JavaValue> JavaBridge::call(const std::string& class_name, const std::string& method,
                                          const std::string& signature, char expected_result,
                                          std::vector<JavaValue> args) {
    Entry entry;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_statics.find({class_name, method, signature});
        if (it == m_statics.end()) {
            log("java bridge: no static method %s.%s%s", class_name.c_str(), method.c_str(), signature.c_str());
            return std::nullopt;
        }
        entry = it->second; // a copy: the method may change the table while it runs
    }
    // Kinds must match exactly, with no widening: an int passed where the signature says J does
    // not fit. The sizes are compared first, so the loop stays within params.
    bool fits = entry.signature.result == expected_result && entry.signature.params.size() == args.size();
    for (std::size_t i = 0; fits && i < args.size(); ++i) fits = kind_of(args[i]) == entry.signature.params[i];
    if (!fits) {
        log("java bridge: %s.%s%s called with other argument or result types",
            class_name.c_str(),
            method.c_str(),
            signature.c_str());
        return std::nullopt;
    }
    // An empty function yields the empty value, which fits 'V' and becomes the default below for
    // 'Z' and 'S'.
    JavaValue result = entry.fn ? entry.fn(args) : JavaValue{};
    if (kind_of(result) != expected_result) {
        // A host method that answers with the wrong type counts as the default value of the declared one.
        if (expected_result == 'Z') return JavaValue{false};
        if (expected_result == 'S') return JavaValue{std::string()};
        return JavaValue{};
    }
    return result;
}

void JavaBridge::register_native_method(const std::string& class_name, const std::string& method, NativeMethod fn) {
    std::lock_guard lock(m_mutex);
    m_natives[{class_name, method}] = std::move(fn);
}

void JavaBridge::remove_native_methods() {
    std::lock_guard lock(m_mutex);
    m_natives.clear();
}

void JavaBridge::call_native(const std::string& class_name, const std::string& method, std::string argument) {
    // The strings are captured by value because the caller's may be gone when this runs; `this`
    // stays valid, as the instance is never destroyed.
    Director::instance().post(
        [this, class_name, method, argument = std::move(argument)] { run_native(class_name, method, argument); });
}

void JavaBridge::run_native(const std::string& class_name, const std::string& method, const std::string& argument) {
    NativeMethod fn;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_natives.find({class_name, method});
        if (it != m_natives.end()) fn = it->second;
    }
    if (!fn) {
        log("java bridge: no native method %s.%s", class_name.c_str(), method.c_str());
        return;
    }
    fn(argument);
}

bool open_url(const std::string& address) {
    // False covers three cases alike: no such method, an answer of false, and an answer of another
    // type.
    return java_bridge().call_static_boolean(kEngineHelperClass, "openURL", "(Ljava/lang/String;)Z", address);
}

} // namespace engine
