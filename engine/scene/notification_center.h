#pragma once
// Named messages delivered synchronously on the engine thread. Delivery is re-entrant: a listener may post,
// add or remove listeners (itself included) while a message is being delivered; a listener removed during a
// delivery is not called afterwards, and one added during it first hears the next message.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class NotificationCenter {
public:
    using Handler = std::function<void(void* object)>;

    /// The listener is called only while `owner` is alive.
    void add_observer(Ref* owner, const std::string& name, Handler handler);
    void remove_observer(Ref* owner, const std::string& name);
    void remove_all_observers(Ref* owner);
    void post(const std::string& name, void* object = nullptr);
    size_t observer_count(const std::string& name) const;

private:
    struct Observer {
        WeakPtr<Ref> owner;
        const Ref* key;
        std::string name;
        Handler handler;
        unsigned id;
        bool removed = false;
    };
    std::vector<Observer> observers_;
    unsigned next_id_ = 0;
    int depth_ = 0;
};

} // namespace engine
