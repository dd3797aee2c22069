// The props page: choosing a prop shows the two send buttons, and sending announces the prop and its target.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/check_box.h"
#include "panels_fixture.h"
#include "screen_regions.h"
#include "table/game_prop_layer.h"

namespace {

using table_panels_test::PanelsTest;
using testing_support::changed_outside;
using testing_support::changed_within;
using testing_support::draw_screen;
using testing_support::drawn_within_its_box;
using testing_support::mean_colour;
using testing_support::screen_box;
using testing_support::ScreenBox;

// Plays the part of the player's card: the page asks it whom a prop is meant for, and a test
// changes `user_id` between taps.
struct shown_user final : GamePropHost {
    int user_id = 0;
    int closed = 0;
    int shown_user_id() const override { return user_id; }
    void close_host() override { ++closed; }
};

class PropPageTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        engine::RefPtr<GamePropLayer> built = GamePropLayer::CreateSelf();
        ASSERT_TRUE(built);
        scene->add_child(built.get(), 10);
        page = built.get();
        page->SetSourcePtr(&host);
        auto& center = engine::Director::instance().notifications();
        // Both messages go to the same function with a different word in front, so `posts` also
        // keeps the order in which the two kinds came.
        center.add_observer(scene.get(), kMsgGamePropSend, [this](void* object) { heard("send", object); });
        center.add_observer(scene.get(), kMsgGamePropSendAll, [this](void* object) { heard("all", object); });
    }
    void heard(const std::string& what, void* object) {
        auto* from = static_cast<GamePropLayer*>(object);
        // The prop and the target are read while the message is being delivered, so each line
        // records what the page said at that moment, for example "send prop 4 to 10002". A sender
        // other than the page under test is marked in the text and fails the comparison.
        posts.push_back(what + " prop " + std::to_string(from->chosen_prop()) + " to " +
                        std::to_string(from->target_user_id()) + (from == page ? "" : " (another object)"));
    }
    engine::CheckBox* gift(int i) { return page->find_as<engine::CheckBox>("CheckBoxGift_" + std::to_string(i)); }
    engine::Node* send() { return page->find("ButtonSend"); }
    engine::Node* send_all() { return page->find("ButtonSendAll"); }
    // Lists the ticks by rising prop number, not in the order of the taps. All the boxes are read,
    // so a second tick left behind would show.
    std::vector<int> ticked() {
        std::vector<int> on;
        for (int i = 0; i < GamePropLayer::kPropCount; ++i)
            if (gift(i) && gift(i)->selected()) on.push_back(i);
        return on;
    }

    GamePropLayer* page = nullptr;
    shown_user host;
    std::vector<std::string> posts;
};

TEST_F(PropPageTest, NothingIsChosenAtFirstAndTheSendButtonsWait) {
    EXPECT_EQ(page->chosen_prop(), -1);
    EXPECT_TRUE(ticked().empty());
    // Finding a node does not depend on its being visible, so the buttons must exist and be
    // hidden, which are separate checks.
    ASSERT_NE(send(), nullptr);
    ASSERT_NE(send_all(), nullptr);
    EXPECT_FALSE(send()->visible());
    EXPECT_FALSE(send_all()->visible());
}

struct choice_case {
    // Props tapped in this order. -1 in `chosen` means that none is left, and `buttons` tells
    // whether the two send buttons show afterwards.
    std::vector<int> taps;
    int chosen;
    bool buttons;
};

class PropChoiceTest : public PropPageTest, public testing::WithParamInterface<choice_case> {};

TEST_P(PropChoiceTest, TheLastTickedPropIsTheOnlyOneChosen) {
    for (int i : GetParam().taps) tap(gift(i));
    EXPECT_EQ(page->chosen_prop(), GetParam().chosen);
    // The boxes themselves must agree with chosen_prop: one tick at most. With taps 3, 5 the tick
    // moves from 3 to 5; with 3, 5, 5 the last tap takes it away again and nothing is chosen.
    EXPECT_EQ(ticked(), GetParam().chosen < 0 ? std::vector<int>{} : std::vector<int>{GetParam().chosen});
    EXPECT_EQ(send()->visible(), GetParam().buttons);
    EXPECT_EQ(send_all()->visible(), GetParam().buttons);
    // One click for each tap, including a tap that unticks a box.
    EXPECT_EQ(take_effects(), std::vector<std::string>(GetParam().taps.size(), "sound/Effect/click.mp3"));
}

INSTANTIATE_TEST_SUITE_P(Taps, PropChoiceTest,
                         testing::Values(choice_case{{3}, 3, true}, choice_case{{3, 5}, 5, true},
                                         choice_case{{3, 5, 5}, -1, false}, choice_case{{0, 7, 0}, 0, true},
                                         choice_case{{6, 6}, -1, false}));

TEST_F(PropPageTest, SendingAnnouncesThePropAndThePlayerTheCardShows) {
    host.user_id = 10002;
    tap(gift(4));
    tap(send());
    host.user_id = 10003; // the card now shows another player; the page keeps its choice
    tap(send_all());
    tap(send());
    // The target follows the card at each send, while the prop stays 4 throughout.
    EXPECT_EQ(posts, (std::vector<std::string>{"send prop 4 to 10002", "all prop 4 to 10003", "send prop 4 to 10003"}));
    // Sending neither clears the choice nor closes the page, so the same prop can be thrown again.
    EXPECT_EQ(page->chosen_prop(), 4);
    EXPECT_TRUE(page->visible());
}

TEST_F(PropPageTest, WithNothingChosenSendingOnlyClicks) {
    // The buttons are hidden while nothing is chosen; a table that pressed them anyway hears nothing.
    tap(gift(2));
    // The second tap takes the choice back, which also hides the buttons.
    tap(gift(2));
    // Drops the clicks of the two taps above, so that the one left at the end belongs to the send
    // button.
    take_effects();
    send()->set_visible(true);
    tap(send());
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(take_effects(), std::vector<std::string>{"sound/Effect/click.mp3"});
}

TEST_F(PropPageTest, APageWithoutHostSendsToNobodyInParticular) {
    page->SetSourcePtr(nullptr);
    tap(gift(1));
    tap(send_all());
    // Without a host there is nobody to ask for a user id, and the target is 0. The message is
    // still posted.
    EXPECT_EQ(posts, std::vector<std::string>{"all prop 1 to 0"});
}

TEST_F(PropPageTest, AChoiceMarksItsCardAndBringsTheTwoButtonsAndChangesNothingElse) {
    host.user_id = 10002;
    run_for(0.1f);
    const engine::Pixels before = draw_screen();
    tap(gift(2));
    run_for(0.1f);
    const engine::Pixels after = draw_screen();
    const ScreenBox card = screen_box(*gift(2)), to_one = screen_box(*send()), to_all = screen_box(*send_all());
    // Four pixels around each box are allowed for soft edges; outside these three areas not one
    // pixel may differ.
    EXPECT_EQ(changed_outside(before, after, {card.grown(4), to_one.grown(4), to_all.grown(4)}), 0);
    // The card's frame and tick, and the buttons over the backdrop: the gold "送给TA" and the green "送全桌".
    EXPECT_GT(changed_within(before, after, card), card.w * card.h / 20);
    EXPECT_GT(changed_within(before, after, to_one), to_one.w * to_one.h / 2);
    EXPECT_GT(changed_within(before, after, to_all), to_all.w * to_all.h / 2);
    const engine::Color4B gold = mean_colour(after, to_one), green = mean_colour(after, to_all);
    // Compares averages over the whole button with a wide margin, so lettering and shading do not
    // matter. The channels are turned into int for the message because bytes would be printed as
    // characters.
    EXPECT_GT(gold.r, gold.b + 60) << int{gold.r} << " " << int{gold.g} << " " << int{gold.b};
    EXPECT_GT(green.g, green.r + 40) << int{green.r} << " " << int{green.g} << " " << int{green.b};
    // The other cards are drawn where the tree has them, unmarked as before.
    for (int i : {0, 3, 7}) EXPECT_TRUE(drawn_within_its_box(*gift(i))) << i;
    std::printf("props page: %s\n", shot("props_page").c_str());
}

} // namespace
