/*
 * Wraps each request in a reference-counted object and sends it through the director's
 * notification centre to the callbacks observing the game view channel.
 */
#include "Game103/notification_object.h"

#include <new>

#include "engine/scene/director.h"

namespace Game103 {

engine::RefPtr<NotificationObject> NotificationObject::createObject(int type, std::intptr_t data) {
    return engine::RefPtr<NotificationObject>::adopt(new (std::nothrow) NotificationObject(type, data));
}

// The local reference keeps the object alive throughout the synchronous post; if the allocation
// fails, the request is dropped silently.
void post_game_view(int type, std::intptr_t data) {
    const auto object = NotificationObject::createObject(type, data);
    if (object) {
        engine::Director::instance().notifications().post(GAME_VIEW_NOTIFICATION_NAME, object.get());
    }
}

void BaseNotification::observe_game_view(engine::Ref* owner, std::function<void(NotificationObject*)> callback) {
    engine::Director::instance().notifications().add_observer(
        owner, GAME_VIEW_NOTIFICATION_NAME, [callback = std::move(callback)](void* object) {
            // The cast is unchecked, so whatever is posted on this channel must be a
            // NotificationObject.
            callback(static_cast<NotificationObject*>(object));
        });
}

void BaseNotification::stop_observing_game_view(engine::Ref* owner) {
    engine::Director::instance().notifications().remove_observer(owner, GAME_VIEW_NOTIFICATION_NAME);
}

} // namespace Game103
