#pragma once
// Intrusive reference counting and weak handles for engine objects.
//
// Contract:
//  - An object starts with a count of 1 held by whoever created it; `RefPtr::adopt` takes that count over.
//  - Nodes hold their children by RefPtr; a node removed from its parent dies when nothing else holds it.
//  - A `WeakPtr` tells whether its object is still alive. Every callback that arrives later (a reply, a posted
//    function, a listener) reaches its target through one, so a destroyed target is never called.
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++count_; }
    void release();
    int reference_count() const { return count_; }

    /// A token that expires when this object is destroyed.
    std::weak_ptr<void> life_token() const { return life_; }

    /// Engine objects alive right now (the drive protocol's `live_nodes` reads it).
    static long live_objects();

private:
    int count_ = 1;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    /// Takes over the creator's count of a freshly made object.
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }

    void reset() {
        if (p_) std::exchange(p_, nullptr)->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

template <typename T, typename... Args>
RefPtr<T> make_ref(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

template <typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* p) : p_(p) {
        if (p) token_ = p->life_token();
    }
    template <typename U>
    WeakPtr(const RefPtr<U>& p) : WeakPtr(p.get()) {}

    /// The object, or null when it has been destroyed.
    T* get() const { return token_.expired() ? nullptr : p_; }
    bool alive() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return alive(); }

private:
    T* p_ = nullptr;
    std::weak_ptr<void> token_;
};

} // namespace engine
