#pragma once
// Callbacks that arrive later (a dialog's answer, a transfer's progress): a target object and one of its member
// functions. The target is held weakly, so a target destroyed before the answer is never called.
//
//     class_tools::show_messagebox(text, "提示", 1, this, &RoomLayer::on_ok, this, &RoomLayer::on_cancel, 0, nullptr);
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/ref.h"

template <typename Signature>
class tool_member;

/// A member function of some engine object, taking `Args`; built from `&Class::member` or null.
template <typename... Args>
class tool_member<void(Args...)> {
public:
    tool_member() = default;
    tool_member(std::nullptr_t) {}
    template <typename T, typename R, typename... Params>
    requires std::derived_from<T, engine::Ref> && std::is_invocable_v<R (T::*)(Params...), T*, Args...> tool_member(
        R (T::*member)(Params...))
        : m_call([member](engine::Ref* target, Args... args) {
              // A target of another class than the member's is refused rather than called.
              if (auto* object = dynamic_cast<T*>(target)) (object->*member)(std::forward<Args>(args)...);
          }) {}

    explicit operator bool() const { return static_cast<bool>(m_call); }
    void operator()(engine::Ref* target, Args... args) const {
        if (m_call && target) m_call(target, std::forward<Args>(args)...);
    }

private:
    std::function<void(engine::Ref*, Args...)> m_call;
};

/// A target (held weakly) and its member: calling it does nothing once the target is gone, or when either is null.
template <typename Signature>
class tool_handler;

template <typename... Args>
class tool_handler<void(Args...)> {
public:
    tool_handler() = default;
    tool_handler(engine::Ref* target, tool_member<void(Args...)> member)
        : m_target(target), m_member(std::move(member)) {}

    bool empty() const { return !m_member || !m_target.alive(); }
    void operator()(Args... args) const {
        if (engine::Ref* target = m_target.get()) m_member(target, std::forward<Args>(args)...);
    }

private:
    engine::WeakPtr<engine::Ref> m_target;
    tool_member<void(Args...)> m_member;
};
