/*
 * Delivers named messages to listeners in the order they were added; removal only flags an entry,
 * so indices stay put during a post, and the outermost post erases the flagged entries at its end.
 */
#include "engine/scene/notification_center.h"

#include <algorithm>

namespace engine {

void NotificationCenter::add_observer(Ref* owner, const std::string& name, Handler handler) {
    if (!owner || !handler) return;
    observers_.push_back({WeakPtr<Ref>(owner), owner, name, std::move(handler), ++next_id_});
}

void NotificationCenter::remove_observer(Ref* owner, const std::string& name) {
    for (auto& o : observers_)
        if (o.key == owner && o.name == name) o.removed = true;
}

void NotificationCenter::remove_all_observers(Ref* owner) {
    for (auto& o : observers_)
        if (o.key == owner) o.removed = true;
}

void NotificationCenter::post(const std::string& name, void* object) {
    // Ids above this belong to listeners added during this delivery: with next_id_ at 3, a
    // listener added by a handler gets 4 and is skipped.
    unsigned last = next_id_;
    ++depth_;
    for (size_t i = 0; i < observers_.size(); ++i) {
        if (observers_[i].id > last || observers_[i].removed || observers_[i].name != name) continue;
        Ref* owner = observers_[i].owner.get();
        if (!owner) {
            observers_[i].removed = true;
            continue;
        }
        RefPtr<Ref> keep(owner);
        // Copied because an add_observer inside the handler can reallocate the vector and move the
        // function being run.
        auto handler = observers_[i].handler;
        handler(object);
    }
    if (--depth_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

size_t NotificationCenter::observer_count(const std::string& name) const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(), [&](const Observer& o) {
        return !o.removed && o.name == name && o.owner.alive();
    }));
}

} // namespace engine
