/*
 * Checks the in-game bus: a listener subscribes itself, requests posted with a type and a number
 * reach it as NotificationObjects, and after it unsubscribes nothing more arrives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game103/notification_object.h"
#include "engine/base/ref.h"

namespace Game103 {
namespace {

class Listener final : public engine::Ref, public BaseNotification {
public:
    void handleNotification() override {
        // The callback holds a bare this, so the listener must call removeNotification before it
        // goes away.
        observe_game_view(this, [this](NotificationObject* object) { seen.push_back({object->type, object->data}); });
    }
    void removeNotification() override { stop_observing_game_view(this); }
    std::vector<std::pair<int, std::intptr_t>> seen;
};

TEST(BusTest, ARequestIsDeliveredInsideThePostAndNotAfterTheObserverLeft) {
    auto listener = engine::make_ref<Listener>();
    listener->handleNotification();
    post_game_view(kBusCardUp, 0x2D);
    ASSERT_EQ(listener->seen.size(), 1u); // synchronous
    EXPECT_EQ(listener->seen[0], (std::pair<int, std::intptr_t>{1009, 0x2D}));
    // A post without data delivers 0.
    post_game_view(kBusExit);
    EXPECT_EQ(listener->seen.back(), (std::pair<int, std::intptr_t>{1002, 0}));
    listener->removeNotification();
    post_game_view(kBusDealEnd, 2);
    // Still two: the post after removeNotification was not recorded.
    EXPECT_EQ(listener->seen.size(), 2u);
}

TEST(BusTest, TheObjectCarriesItsTypeAndData) {
    const auto object = NotificationObject::createObject(1013, 3);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->type, 1013);
    EXPECT_EQ(object->data, 3);
    const auto empty = NotificationObject::createObject();
    EXPECT_EQ(empty->type, 0);
    EXPECT_EQ(empty->data, 0);
}

} // namespace
} // namespace Game103
