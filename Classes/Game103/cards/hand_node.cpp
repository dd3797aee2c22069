/*
 * Shows one hand as a row of card pictures and runs its deal, arrangement, raising and result
 * display. card_views_ holds the pictures in hand order, and params_ maps each picture to its card
 * byte and raised flag; pictures no longer needed wait in pool_ for the next larger hand. set_up
 * must have read the layout before cards move, since the home positions it records are the base of
 * the later animations. Touches toggle cards through setCardUp and changePosCard, which also
 * announce each change on the bus, as the ends of the deal and of the arrangement are announced.
 */
#include "Game103/cards/hand_node.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Game103/cards/card_pictures.h"
#include "engine/actions/action.h"
#include "engine/ui/image_view.h"

namespace Game103 {

namespace {

constexpr ui::DeclaredWidget<HandNode, engine::ImageView, false> kCardNames[kHandCards] = {
    "Card_1", "Card_2", "Card_3", "Card_4", "Card_5"};

constexpr const char* kCardClickSound = "res/scene_game303/sound/Card_Click.mp3";
constexpr const char* kHighlightName = "Image";
// The view seat whose cards can be touched after the deal.
constexpr int kOwnViewSeat = 2;
constexpr int kMarksZ = 10;
constexpr int kResultShownZ = 100;
constexpr float kDealRaise = 30;
constexpr float kDealStagger = 0.02f;
constexpr float kDealStep = 0.1f;
constexpr float kDealSpin = 145;
constexpr std::uint8_t kDealOpacity = 50;
constexpr float kArrangeShift = 30;
constexpr float kArrangeSeconds = 0.15f;
constexpr float kFoldStagger = 0.01f;
constexpr float kFoldScale = 0.3f;
constexpr float kFoldSpin = 75;

void show(engine::Node* node, bool on) {
    if (node) node->set_visible(on);
}

} // namespace

const ui::Handlers<HandNode> HandNode::kHandlers{
    {"OnTouchHandCard", &HandNode::OnTouchHandCard},
};

engine::RefPtr<HandNode> HandNode::CreatHandNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

// ResetData empties the values and the touch state but leaves card_views_ alone, so entering again
// keeps the pictures that an earlier set_up collected.
void HandNode::on_enter() {
    Panel::on_enter();
    handleNotification();
    ResetData();
    set_up();
}

void HandNode::on_exit() {
    removeNotification();
    Panel::on_exit();
}

void HandNode::handleNotification() {
    // Removing the old registration first keeps a repeated call from adding a second observer.
    stop_observing_game_view(this);
    observe_game_view(this, [this](NotificationObject* object) { NotificationCallBack(object); });
}

void HandNode::removeNotification() { stop_observing_game_view(this); }

void HandNode::NotificationCallBack(NotificationObject*) {}

void HandNode::set_up() {
    if (set_up_done_) return;
    // Set at the start, so the lookups run once even when the layout lacks some widgets; those
    // pointers stay null.
    set_up_done_ = true;
    touch_area_ = widget<engine::Widget>("TouchArea");
    finish_ = widget<engine::ImageView>("Image_finish");
    type_back_ = widget<engine::ImageView>("type_back");
    card_type_ = widget<engine::ImageView>("Image_cardtype");
    multiple_ = widget<engine::ImageView>("type_multiple");
    if (touch_area_) touch_area_->set_touch_enabled(false);
    if (finish_) finish_->set_local_z(kMarksZ);
    if (type_back_) type_back_->set_local_z(kMarksZ);
    for (const auto& name : kCardNames) {
        engine::ImageView* card = widget<engine::ImageView>(name);
        if (!card) {
            engine::log("HandNode: the layout lacks a card");
            // A missing card is skipped in both lists, so an index in card_views_ still matches
            // the same index in home_positions_.
            continue;
        }
        params_[card] = CardParam::create();
        card_views_.push_back(card);
        home_positions_.push_back(card->position());
    }
    if (card_views_.empty() || !touch_area_) return;
    const float w = card_views_.front()->content_size().width;
    const float area_w = touch_area_->content_size().width;
    const float y = card_views_.front()->position().y;
    // Five evenly spaced centres from edge to edge of the touch area: an area 500 wide with cards
    // 100 wide gives x = 50, 150, 250, 350 and 450.
    for (int j = 0; j < kHandCards; ++j) open_positions_.push_back({j * (area_w - w) * 0.25f + w * 0.5f, y});
    const engine::Size visible = engine::Director::instance().visible_size();
    // The screen centre is converted because the fold animation moves cards in the touch area's
    // coordinates.
    fold_end_ = touch_area_->world_to_node({visible.width / 2, visible.height / 2});
}

void HandNode::ResetData() {
    touch_begin_card_ = nullptr;
    touch_end_card_ = nullptr;
    touch_flag_ = 0;
    position_cache_.clear();
    values_.clear();
    // The list size from which calculateCardsPostion spreads the cards instead of shifting them by
    // half a gap.
    level_ = 3;
}

// Hides the hand and its marks only; the card values, raised flags and positions remain until
// something else sets them.
void HandNode::Clear() {
    set_up();
    show(touch_area_, false);
    for (engine::ImageView* card : card_views_) setCardsHighlighted(card, false);
    show(type_back_, false);
    show(multiple_, false);
    show(finish_, false);
}

// ---- Cards shown ----

CardParam* HandNode::param_of(const engine::ImageView* card) const {
    // A picture that was never registered gives null, and callers use that as the test for a
    // foreign or null card.
    auto it = params_.find(card);
    return it == params_.end() ? nullptr : it->second.get();
}

engine::ImageView* HandNode::highlight_of(engine::ImageView* card) const {
    return card ? dynamic_cast<engine::ImageView*>(card->child_by_name(kHighlightName)) : nullptr;
}

engine::Vec2 HandNode::home_position(int index) const {
    // An index without a recorded home gives the zero position.
    if (index < 0 || index >= static_cast<int>(home_positions_.size())) return {};
    return home_positions_[static_cast<std::size_t>(index)];
}

engine::ImageView* HandNode::new_card_picture() {
    auto card = engine::ImageView::create(CardPicture(CARD_BACK));
    auto highlight = engine::ImageView::create(kCardHighlightPicture);
    highlight->set_anchor({0, 0});
    highlight->set_content_size(card->content_size());
    highlight->set_visible(false);
    card->add_child(highlight.get(), 0, kHighlightName);
    card->set_touch_callback([this](Ref* sender, engine::TouchEventType type) { OnTouchHandCard(sender, type); });
    // Created hidden, so it does not flash up before setCards has given it a face and a place.
    card->set_visible(false);
    if (touch_area_) touch_area_->add_child(card.get());
    // card_views_ and pool_ hold raw pointers, so owned_ keeps the picture on record even when
    // there is no touch area to hold it as a child.
    owned_.push_back(card);
    params_[card.get()] = CardParam::create();
    return card.get();
}

engine::ImageView* HandNode::getOneImagePtr() {
    if (!pool_.empty()) {
        // The picture pooled last comes out first.
        engine::ImageView* card = pool_.back();
        pool_.pop_back();
        return card;
    }
    return new_card_picture();
}

void HandNode::reclyeImagePtr(engine::ImageView* card) {
    if (!card) {
        engine::log("card指针为空");
        return;
    }
    card->set_visible(false);
    // The record in params_ stays, with its raised flag and position; spare_card_at resets these
    // when the picture is used again.
    pool_.push_back(card);
}

// Fits the row of pictures to the new hand, taking spares when it grows and pooling the surplus
// when it shrinks. Pictures already in the row keep their position and raised flag; only spares
// are reset.
void HandNode::setCards(const std::vector<std::uint8_t>& cards, bool visible) {
    set_up();
    for (engine::ImageView* card : card_views_) card->set_visible(false);
    values_.clear();
    show(touch_area_, visible);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // i equals the current size here, so the new picture lands at index i.
        if (i >= card_views_.size()) card_views_.push_back(spare_card_at(i));
        engine::ImageView* card = card_views_[i];
        card->load_texture(picture_of(cards[i]));
        card->set_tag(static_cast<int>(i));
        // Later cards are drawn above earlier ones, which card_at relies on when it searches from
        // the back.
        card->set_local_z(static_cast<int>(i));
        setCardValue(card, cards[i]);
        card->set_visible(visible);
        values_.push_back(cards[i]);
    }
    // The surplus leaves from the back. Going from five cards to three pools picture 4, then
    // picture 3; the next five-card hand takes 3 and then 4, so both return to their old places.
    while (card_views_.size() > cards.size()) {
        reclyeImagePtr(card_views_.back());
        card_views_.pop_back();
    }
}

std::string HandNode::picture_of(std::uint8_t card) {
    if (IsCardPicture(card)) return CardPicture(card);
    // An unknown byte is drawn as a back, but the byte itself is still stored as the card's value.
    engine::log("HandNode: card 0x%02x has no picture, shown face down", card);
    return CardPicture(CARD_BACK);
}

engine::ImageView* HandNode::spare_card_at(std::size_t index) {
    engine::ImageView* card = getOneImagePtr();
    // A spare may have been raised, or stood in another column, before it went into the pool.
    if (CardParam* param = param_of(card)) param->up = false;
    // A move still running from the earlier use would otherwise pull the card away from the
    // position set below.
    card->stop_all_actions();
    if (index < home_positions_.size()) {
        card->set_position(home_positions_[index]);
    } else if (home_positions_.size() >= 2) {
        const engine::Vec2 last = home_positions_.back();
        const float step = last.x - home_positions_[home_positions_.size() - 2].x;
        // Beyond the recorded homes the row goes on with the spacing of its last two. With five
        // homes ending at x = 340 and 420, index 6 is two steps further, at 580.
        card->set_position({last.x + step * static_cast<float>(index + 1 - home_positions_.size()), last.y});
    }
    return card;
}

void HandNode::setCards(const std::uint8_t* cards, int count, bool visible) {
    // No array or no count leaves the present hand as it is, unlike an empty vector, which pools
    // every picture.
    if (!cards || count <= 0) return;
    std::vector<std::uint8_t> list;
    for (int i = 0; i < count; ++i) {
        // The hand ends at the first byte that is not a card: 0x11, 0x12, 0x00 with a count of 3
        // gives two cards, since 0x00 has rank 0.
        if (!IsCardPicture(cards[i])) break;
        list.push_back(cards[i]);
    }
    setCards(list, visible);
}

void HandNode::setCardValue(engine::ImageView* card, std::uint8_t value) {
    if (CardParam* param = param_of(card)) {
        param->value = value;
        return;
    }
    engine::log("card指针为空");
}

std::uint8_t HandNode::getCardValue(engine::ImageView* card) const {
    if (const CardParam* param = param_of(card)) return param->value;
    engine::log("card指针为空");
    // Zero has rank 0, so it cannot be mistaken for a card that has a picture.
    return 0;
}

bool HandNode::isCardUp(engine::ImageView* card) const {
    if (const CardParam* param = param_of(card)) return param->up;
    engine::log("card指针为空");
    return false;
}

void HandNode::setCardsHighlighted(engine::ImageView* card, bool on) {
    if (!card) {
        engine::log("card指针为空");
        return;
    }
    show(highlight_of(card), on);
}

// ---- The deal and the arrangement ----

void HandNode::initSendCardAni() {
    set_up();
    if (!touch_area_) return;
    const engine::Size visible = engine::Director::instance().visible_size();
    // The deal starts 30 units above the screen centre, expressed in the touch area's coordinates.
    const engine::Vec2 start = touch_area_->world_to_node({visible.width / 2, visible.height / 2 + kDealRaise});
    for (engine::ImageView* card : card_views_) {
        // Moves left from an earlier round would work against the new start position.
        card->stop_all_actions();
        card->set_visible(false);
        card->set_position(start);
        // Every card lands lowered, so none may stay marked raised from an earlier round.
        if (CardParam* param = param_of(card)) param->up = false;
    }
}

// Flies the cards from where they stand to their homes, so initSendCardAni has to place them at
// the start point first. With no cards no action runs, and no end is posted.
void HandNode::takeFirstCardsWithAni() {
    set_up();
    // Touch stays off while the cards fly: raising shifts a card relative to its present position,
    // which is still changing here.
    setImageCardTouchEnable(false);
    show(touch_area_, true);
    const std::size_t n = std::min(card_views_.size(), home_positions_.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::ImageView* card = card_views_[i];
        // Later cards start later and fly longer. The fifth waits 0.08 s and flies 0.5 s, landing
        // at 0.58 s, after all the others.
        const float step = static_cast<float>(i + 1) * kDealStep;
        const bool last = i + 1 == n;
        card->set_visible(true);
        card->set_opacity(kDealOpacity);
        card->set_scale(0);
        card->run_action(engine::Sequence::create({
            engine::DelayTime::create(static_cast<float>(i) * kDealStagger),
            engine::Spawn::create({engine::MoveTo::create(step, home_positions_[i]),
                                   engine::FadeIn::create(step),
                                   engine::ScaleTo::create(step, 1),
                                   engine::RotateTo::create(step, kDealSpin)}),
            engine::CallFunc::create([this, card, last] {
                // The flight ends turned by 145, so the card is set upright on landing.
                card->set_rotation(0);
                // The last card lands last, so its callback stands for the whole deal; only the
                // own seat gets touch back and posts the end.
                if (!last || self_view_id_ != kOwnViewSeat) return;
                setImageCardTouchEnable(true);
                post(kBusDealEnd, self_view_id_);
            }),
        }));
    }
}

void HandNode::moveCardsWithAction(const std::vector<std::uint8_t>& cards) {
    set_up();
    // The shortest list sets the limit, so every index below n is valid in all three.
    const std::size_t n = std::min({cards.size(), card_views_.size(), home_positions_.size()});
    // From the home columns rather than from where the cards stand, so that a second move does not shift the
    // last three cards again.
    std::vector<engine::Vec2> targets;
    for (std::size_t i = 0; i < n; ++i) {
        // The height is taken from the card as it stands, so a raised card stays raised while it
        // moves sideways.
        engine::Vec2 target{home_positions_[i].x, card_views_[i]->position().y};
        // The first two cards keep their columns and the others move 30 to the right, which opens
        // a gap between the pair and the triple.
        if (i >= 2) target.x += kArrangeShift;
        targets.push_back(target);
    }
    // Pictures from index n on stay hidden; the loop below shows the others again.
    for (engine::ImageView* card : card_views_) card->set_visible(false);
    values_.assign(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        engine::ImageView* card = card_views_[i];
        card->stop_all_actions();
        card->load_texture(picture_of(cards[i]));
        card->set_visible(true);
        setCardsHighlighted(card, false);
        setCardValue(card, cards[i]);
        std::vector<engine::RefPtr<engine::Action>> steps{engine::MoveTo::create(kArrangeSeconds, targets[i])};
        // All moves last equally long, so the end of the last one marks the end for the row. When
        // n is 0 nothing is posted.
        if (i + 1 == n) steps.push_back(engine::CallFunc::create([this] { post(kBusResortEnd, self_view_id_); }));
        card->run_action(engine::Sequence::create(std::move(steps)));
    }
}

// ---- The result panel ----

void HandNode::updateResultType(int mode, int times, bool animate) {
    set_up();
    // A mode outside the range returns before anything changes, so the panel keeps its previous
    // content.
    if (mode < 0 || mode > CARD_MODE_FIVE_FLOWERS) {
        engine::log("HandNode: no picture for card mode %d", mode);
        return;
    }
    if (card_type_) card_type_->load_texture(ModePicture(mode));
    if (multiple_ && HasTimesPicture(times)) {
        // Only the picture changes here; whether it is seen is left to showTypeTimes, while a
        // multiplier outside 1 to 10 is hidden below.
        multiple_->load_texture(TimesPicture(times));
    } else if (multiple_) {
        engine::log("HandNode: no picture for multiplier %d", times);
        multiple_->set_visible(false);
    }
    if (!type_back_) return;
    type_back_->set_visible(true);
    // Raised from 10 to 100, above the other marks and the cards.
    type_back_->set_local_z(kResultShownZ);
    if (!animate) return;
    type_back_->stop_all_actions();
    // Stopping an earlier pop may leave the panel at some size in between, so the scale is put
    // back before the new one starts.
    type_back_->set_scale(1);
    type_back_->run_action(engine::Sequence::create({
        engine::ScaleTo::create(0.1f, 1.5f),
        engine::ScaleTo::create(0.3f, 1),
        engine::DelayTime::create(1),
    }));
}

void HandNode::showTypeTimes(bool on) { show(multiple_, on); }

// ---- Raised cards ----

void HandNode::setImageCardTouchEnable(bool enable) {
    for (engine::ImageView* card : card_views_) card->set_touch_enabled(enable);
}

int HandNode::getChooseCardCount() const {
    return static_cast<int>(
        std::count_if(card_views_.begin(), card_views_.end(), [this](engine::ImageView* c) { return isCardUp(c); }));
}

void HandNode::getChooseCards(std::vector<std::uint8_t>& out) const {
    // The list is replaced, not extended, and follows hand order rather than the order in which
    // the cards were raised.
    out.clear();
    for (engine::ImageView* card : card_views_)
        if (const CardParam* param = param_of(card); param && param->up) out.push_back(param->value);
}

void HandNode::clearChooseCards() {
    // A copy: the bus handler may change the hand while it hears of a lowered card.
    const std::vector<engine::ImageView*> cards = card_views_;
    // setCardUp ignores cards that are already down, so only raised ones move, sound and post.
    for (engine::ImageView* card : cards) setCardUp(card, false);
}

void HandNode::setCardUp(engine::ImageView* card, bool up) {
    CardParam* param = param_of(card);
    if (!param) {
        engine::log("card指针为空");
        return;
    }
    // Asking for the present state does nothing. The shift is relative, so moving a raised card up
    // again would leave it too high after a single lowering.
    if (param->up == up) return;
    param->up = up;
    changePosCard(card);
}

// Moves the card to match its flag, so the flag must already hold the new state and this must run
// exactly once per change. A card 120 high goes up by 20 and later down by the same 20.
void HandNode::changePosCard(engine::ImageView* card) {
    CardParam* param = param_of(card);
    if (!param) {
        engine::log("card指针为空");
        return;
    }
    const float rise = card->content_size().height / 6;
    engine::Vec2 p = card->position();
    p.y += param->up ? rise : -rise;
    card->set_position(p);
    ui::play_effect(kCardClickSound);
    post(param->up ? kBusCardUp : kBusCardDown, param->value);
}

void HandNode::OnTouchHandCard(Ref* sender, engine::TouchEventType type) {
    auto* card = dynamic_cast<engine::ImageView*>(sender);
    if (!card || !param_of(card)) {
        engine::log("card指针为空");
        return;
    }
    engine::log("OnTouchHandCard=%x,type=%d", getCardValue(card), static_cast<int>(type));
    switch (type) {
        case engine::TouchEventType::Began:
            touch_begin_card_ = card;
            // Only the card under the finger is highlighted; the other visible ones lose their
            // highlight.
            for (engine::ImageView* other : card_views_)
                if (other->visible()) setCardsHighlighted(other, other == card);
            break;
        case engine::TouchEventType::Ended:
        case engine::TouchEventType::Canceled: {
            // The range runs from the card the finger went down on to the card it leaves, so a drag along the
            // hand toggles every card it crossed; a finger that leaves off the hand, or a cancelled touch, toggles
            // nothing.
            engine::ImageView* begin = touch_begin_card_;
            touch_end_card_ = type == engine::TouchEventType::Ended ? card_at(card->touch_ended_position()) : nullptr;
            for (engine::ImageView* other : card_views_) setCardsHighlighted(other, false);
            // Without a recorded start card, or with no card under the finger at the end, the
            // raised cards stay as they are.
            if (begin && touch_end_card_) changeStateCards(begin, touch_end_card_);
            touch_begin_card_ = nullptr;
            touch_end_card_ = nullptr;
            touch_flag_ = 0;
            break;
        }
        case engine::TouchEventType::Moved:
            break;
    }
}

engine::ImageView* HandNode::card_at(engine::Vec2 world) const {
    // The later card lies over the earlier one where they overlap.
    for (auto it = card_views_.rbegin(); it != card_views_.rend(); ++it)
        if ((*it)->visible_in_tree() && (*it)->hit_test(world)) return *it;
    return nullptr;
}

// Toggles every visible card from one end to the other, in whichever order the ends are given.
// With the start on card 4 and the end on card 2, the walk meets card 2 first, then toggles 2, 3
// and 4 and stops.
void HandNode::changeStateCards(engine::ImageView* a, engine::ImageView* b) {
    if (!a || !b) {
        engine::log("card指针为空");
        return;
    }
    // The walk uses a copy because each toggle posts on the bus, where a handler may change
    // card_views_.
    const std::vector<engine::ImageView*> cards = card_views_;
    bool inside = false;
    for (engine::ImageView* card : cards) {
        if (!card->visible()) continue;
        const bool end = card == a || card == b;
        if (!inside && !end) continue;
        setCardUp(card, !isCardUp(card));
        // The second end closes the range; when both ends are the same card, that one toggle is
        // all.
        if (end && (inside || a == b)) break;
        if (end) inside = true;
    }
}

// ---- Operations the table does not call ----

void HandNode::takeFlodCardsWithAni() {
    set_up();
    for (std::size_t i = 0; i < card_views_.size(); ++i) {
        engine::ImageView* card = card_views_[i];
        const float step = static_cast<float>(i + 1) * kDealStep;
        const engine::Vec2 home = home_position(static_cast<int>(i));
        card->run_action(engine::Sequence::create({
            engine::DelayTime::create(static_cast<float>(i) * kFoldStagger),
            engine::Spawn::create({engine::MoveTo::create(step, fold_end_),
                                   engine::FadeOut::create(step),
                                   engine::ScaleTo::create(step, kFoldScale),
                                   engine::RotateTo::create(step, kFoldSpin)}),
            engine::CallFunc::create([card, home] {
                // Once folded, the card is reset to its upright, full-size, opaque state at home
                // and hidden, so it can be shown again without traces of the fold.
                card->set_rotation(0);
                card->set_scale(1);
                card->set_opacity(255);
                card->set_position(home);
                card->set_visible(false);
            }),
        }));
    }
}

void HandNode::openCardsWithAniStart() {
    set_up();
    for (std::size_t i = 0; i < card_views_.size(); ++i) {
        engine::ImageView* card = card_views_[i];
        // Every card heads for the same x, half its own width, so the row gathers at the left
        // edge: cards 100 wide all stop at x = 50.
        const engine::Vec2 to{card->content_size().width * 0.5f, card->position().y};
        card->run_action(engine::Sequence::create({
            engine::DelayTime::create(static_cast<float>(i) * kFoldStagger),
            engine::MoveTo::create(static_cast<float>(i + 1) * kDealStep, to),
        }));
    }
}

void HandNode::openCardsWithAniEnd(bool animate) {
    set_up();
    // Only cards that have an open column move; further ones stay where they are.
    const std::size_t n = std::min(card_views_.size(), open_positions_.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::ImageView* card = card_views_[i];
        const engine::Vec2 to = open_positions_[i];
        if (!animate) {
            card->set_position(to);
            continue;
        }
        engine::log(
            "card:%d,PosX:%f,PosY:%f", static_cast<int>(i), static_cast<double>(to.x), static_cast<double>(to.y));
        card->run_action(engine::Sequence::create({
            engine::DelayTime::create(static_cast<float>(i) * kFoldStagger),
            engine::MoveTo::create(static_cast<float>(i + 1) * kDealStep, to),
        }));
    }
}

// Fills position_cache_ with a list for each hand size from the given one down to 1, each derived
// from the one before. At level 3, x = 0, 30, 60, 90 gives 0, 45, 90 for three cards, then 0, 90
// for two and 45 for one. An empty input stores nothing.
void HandNode::calculateCardsPostion(const std::vector<engine::Vec2>& positions) {
    std::vector<engine::Vec2> list = positions;
    while (!list.empty()) {
        const int n = static_cast<int>(list.size());
        position_cache_[n] = list;
        if (n < 2) break;
        // The gap is read from the last two entries and applied to the whole list, so the outer
        // ends stay put only when the spacing is even.
        const float gap = list[static_cast<std::size_t>(n - 1)].x - list[static_cast<std::size_t>(n - 2)].x;
        std::vector<engine::Vec2> next;
        for (int i = 0; i < n - 1; ++i) {
            engine::Vec2 p = list[static_cast<std::size_t>(i)];
            // For n = 2 the spread form would divide by zero; such a list moves by half a gap like the short ones.
            if (n < level_ || n == 2)
                p.x += gap / 2;
            else
                p.x += gap * static_cast<float>(i) / static_cast<float>(n - 2);
            next.push_back(p);
        }
        list = std::move(next);
    }
}

// Hidden pictures are skipped, and of several cards with the same value the first in hand order is
// returned.
engine::ImageView* HandNode::getImageByValue(std::uint8_t value) const {
    for (engine::ImageView* card : card_views_)
        if (const CardParam* param = param_of(card); param && card->visible() && param->value == value) return card;
    return nullptr;
}

bool HandNode::delImagePtr(std::uint8_t value) {
    engine::ImageView* card = getImageByValue(value);
    if (!card) return false;
    // Taken out of the row before it is pooled, so a picture is never in both lists at once.
    card_views_.erase(std::find(card_views_.begin(), card_views_.end(), card));
    card->set_visible(false);
    // The card is lowered directly rather than through setCardUp, so its removal makes no click
    // and posts no message.
    if (CardParam* param = param_of(card); param && param->up) {
        param->up = false;
        card->set_position_y(card->position().y - card->content_size().height / 6);
    }
    reclyeImagePtr(card);
    return true;
}

bool HandNode::delImagesFromHand(const std::vector<std::uint8_t>& values) {
    for (std::uint8_t v : values)
        if (!delImagePtr(v)) return false;
    return true;
}

void HandNode::setChooseCards(const std::vector<std::uint8_t>& values) {
    // Everything is lowered first, so the raised cards afterwards are exactly those whose value is
    // listed, barring changes by a bus handler. One listed value raises every card that has it.
    clearChooseCards();
    const std::vector<engine::ImageView*> cards = card_views_;
    for (engine::ImageView* card : cards)
        if (std::find(values.begin(), values.end(), getCardValue(card)) != values.end()) setCardUp(card, true);
}

void HandNode::post(int type, std::intptr_t data) { post_game_view(type, data); }

} // namespace Game103
