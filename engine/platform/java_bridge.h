#pragma once
// Static Java calls without a JVM. The platform's Java part is a table of static methods by class name, method
// name and JNI signature, which the host fills; its answers come back through native methods that the client
// registers by class and name. A method that the table lacks behaves as a missing Java method: the call is
// logged and does nothing else (a void call is skipped, a boolean one yields false, a string one "").
//
// Contract:
//  - Calls into Java are made on the engine thread.
//  - `call_native` may be called from any thread; the native method runs on the engine thread, in a later
//    step, in calling order (as a native callback handed to the engine thread would).
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

namespace engine {

/// One argument or result of a Java method: the JNI types "Z", "I", "J", "F", "D" and "Ljava/lang/String;".
using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string>;

/// A signature read into the kinds of its values: 'Z', 'I', 'J', 'F', 'D', 'S' (a String); the result also 'V'.
struct JavaSignature {
    std::vector<char> params;
    char result = 'V';
};
/// Nothing for a signature that is malformed or names a type other than these.
std::optional<JavaSignature> parse_java_signature(std::string_view signature);

/// The engine's own helper class (opening addresses), beside the app's.
inline constexpr const char* kEngineHelperClass = "org/wlqp/engine/EngineHelper";

class JavaBridge {
public:
    using StaticMethod = std::function<JavaValue(const std::vector<JavaValue>& args)>;
    using NativeMethod = std::function<void(const std::string& argument)>;

    static JavaBridge& instance();

    // The host's side
    /// Adds or replaces a static method. Refused (logged, false) when the signature cannot be read.
    bool register_static_method(const std::string& class_name, const std::string& method, const std::string& signature,
                                StaticMethod fn);
    void remove_static_method(const std::string& class_name, const std::string& method, const std::string& signature);
    void remove_static_methods();
    bool has_static_method(const std::string& class_name, const std::string& method,
                           const std::string& signature) const;
    /// Java calling a native method of the client with one String argument.
    void call_native(const std::string& class_name, const std::string& method, std::string argument);

    // The client's side
    void register_native_method(const std::string& class_name, const std::string& method, NativeMethod fn);
    void remove_native_methods();

    /// Calls a static method whose result is void; false when it is missing.
    template <typename... Args>
    bool call_static_void(const std::string& class_name, const std::string& method, const std::string& signature,
                          Args&&... args) {
        return call(class_name, method, signature, 'V', pack(std::forward<Args>(args)...)).has_value();
    }
    /// A static method returning boolean; false when it is missing.
    template <typename... Args>
    bool call_static_boolean(const std::string& class_name, const std::string& method, const std::string& signature,
                             Args&&... args) {
        auto r = call(class_name, method, signature, 'Z', pack(std::forward<Args>(args)...));
        return r && std::holds_alternative<bool>(*r) && std::get<bool>(*r);
    }
    /// A static method returning a String; "" when it is missing.
    template <typename... Args>
    std::string call_static_string(const std::string& class_name, const std::string& method,
                                   const std::string& signature, Args&&... args) {
        auto r = call(class_name, method, signature, 'S', pack(std::forward<Args>(args)...));
        return r && std::holds_alternative<std::string>(*r) ? std::get<std::string>(*r) : std::string();
    }

private:
    JavaBridge() = default;

    template <typename... Args>
    static std::vector<JavaValue> pack(Args&&... args) {
        std::vector<JavaValue> values;
        values.reserve(sizeof...(Args));
        (values.push_back(to_value(std::forward<Args>(args))), ...);
        return values;
    }
    static JavaValue to_value(bool v) { return v; }
    static JavaValue to_value(int v) { return v; }
    static JavaValue to_value(long long v) { return v; }
    static JavaValue to_value(float v) { return v; }
    static JavaValue to_value(double v) { return v; }
    static JavaValue to_value(const char* v) { return std::string(v ? v : ""); }
    static JavaValue to_value(std::string v) { return v; }

    /// The result, or nothing when the method is missing or the call does not fit its signature.
    std::optional<JavaValue> call(const std::string& class_name, const std::string& method,
                                  const std::string& signature, char expected_result, std::vector<JavaValue> args);
    void run_native(const std::string& class_name, const std::string& method, const std::string& argument);

    using Key = std::tuple<std::string, std::string, std::string>;
    struct Entry {
        JavaSignature signature;
        StaticMethod fn;
    };
    mutable std::mutex m_mutex;
    std::map<Key, Entry> m_statics;
    std::map<std::pair<std::string, std::string>, NativeMethod> m_natives;
};

inline JavaBridge& java_bridge() { return JavaBridge::instance(); }

/// Asks the platform to open an address ("openURL" of the engine's helper); false when it cannot.
bool open_url(const std::string& address);

} // namespace engine
