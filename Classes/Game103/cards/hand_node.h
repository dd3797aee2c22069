#pragma once
// One seat's five cards on the bull table: the card pictures, the deal fly-in, raising and lowering cards by
// touch (own seat only), the arrangement move and the seat's result panel (mode and multiplier). Every change
// the player makes is posted on the in-game bus: 1009 a card raised, 1010 lowered (data: the card byte), 1013
// the arrangement move finished, 1014 the own deal finished (data: the view seat).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Game103/cards/card_param.h"
#include "Game103/cards/hand_node_names.h"
#include "Game103/notification_object.h"
#include "Game103/rules/game_logic.h"
#include "ui/panel.h"

namespace engine {
class ImageView;
} // namespace engine

namespace Game103 {

inline constexpr int kHandCards = 5;

class HandNode final : public ui::Panel<HandNode>, public BaseNotification {
public:
    static constexpr const char* kClassName = "HandNode";
    static constexpr const ui::PanelNames& kNames = kHandNodeNames;
    static constexpr const char* kLayout = "GameScene103/HandNode.csb";
    static const ui::Handlers<HandNode> kHandlers;

    /// Registers the reader and builds one view from the layout (the table scene calls it for the registration).
    static engine::RefPtr<HandNode> CreatHandNode();

    void setSelfViewId(int viewId) { self_view_id_ = viewId; }
    int selfViewId() const { return self_view_id_; }
    void Clear();
    void ResetData();

    void setCards(const std::vector<std::uint8_t>& cards, bool visible);
    /// From a byte array: stops at the first byte that is neither the back nor a card; nothing for a count of 0.
    void setCards(const std::uint8_t* cards, int count, bool visible);
    void initSendCardAni();
    void takeFirstCardsWithAni();
    void moveCardsWithAction(const std::vector<std::uint8_t>& cards);

    /// A mode above 13 changes nothing.
    void updateResultType(int mode, int times, bool animate);
    void showTypeTimes(bool show);

    void setImageCardTouchEnable(bool enable);
    int getChooseCardCount() const;
    /// The values of the raised cards, in card order.
    void getChooseCards(std::vector<std::uint8_t>& out) const;
    /// Lowers every raised card, in card order: one 1010 each.
    void clearChooseCards();
    void setCardUp(engine::ImageView* card, bool up);
    bool isCardUp(engine::ImageView* card) const;
    void setCardValue(engine::ImageView* card, std::uint8_t value);
    std::uint8_t getCardValue(engine::ImageView* card) const;
    void setCardsHighlighted(engine::ImageView* card, bool on);

    void OnTouchHandCard(Ref* sender, engine::TouchEventType type);
    void changeStateCards(engine::ImageView* a, engine::ImageView* b);
    void changePosCard(engine::ImageView* card);

    // Kept for completeness; the table does not call them.
    void takeFlodCardsWithAni();
    void openCardsWithAniStart();
    void openCardsWithAniEnd(bool animate);
    void calculateCardsPostion(const std::vector<engine::Vec2>& positions);
    engine::ImageView* getImageByValue(std::uint8_t value) const;
    bool delImagePtr(std::uint8_t value);
    bool delImagesFromHand(const std::vector<std::uint8_t>& values);
    void setChooseCards(const std::vector<std::uint8_t>& values);
    engine::ImageView* getOneImagePtr();
    void reclyeImagePtr(engine::ImageView* card);

    void handleNotification() override;
    void removeNotification() override;
    /// Hears the channel; the hand acts on nothing it hears.
    void NotificationCallBack(NotificationObject* object);

    // Where things stand, for the controller and for tests.
    const std::vector<engine::ImageView*>& cards() const { return card_views_; }
    const std::vector<std::uint8_t>& values() const { return values_; }
    engine::Node* touch_area() const { return touch_area_; }
    engine::ImageView* finish_mark() const { return finish_; }
    engine::ImageView* result_panel() const { return type_back_; }
    engine::ImageView* mode_picture() const { return card_type_; }
    engine::ImageView* multiple_picture() const { return multiple_; }
    engine::ImageView* highlight_of(engine::ImageView* card) const;
    engine::Vec2 home_position(int index) const;
    const std::vector<engine::Vec2>& open_positions() const { return open_positions_; }
    const std::map<int, std::vector<engine::Vec2>>& position_cache() const { return position_cache_; }
    int pool_size() const { return static_cast<int>(pool_.size()); }

    void on_enter() override;
    void on_exit() override;

private:
    friend class ui::Panel<HandNode>;
    HandNode() = default;
    /// Looks the widgets up once; later calls do nothing.
    void set_up();
    CardParam* param_of(const engine::ImageView* card) const;
    engine::ImageView* new_card_picture();
    /// A picture for card `index` of a longer hand: from the pool or new, lowered, in its column.
    engine::ImageView* spare_card_at(std::size_t index);
    /// The card's picture; a byte that is no card shows the back.
    static std::string picture_of(std::uint8_t card);
    /// The visible card under a point of the world, the later one where two overlap; null off the hand.
    engine::ImageView* card_at(engine::Vec2 world) const;
    void post(int type, std::intptr_t data);

    CGameLogic logic_;
    engine::Widget* touch_area_ = nullptr;
    engine::ImageView* finish_ = nullptr;
    engine::ImageView* type_back_ = nullptr;
    engine::ImageView* card_type_ = nullptr;
    engine::ImageView* multiple_ = nullptr;
    std::vector<engine::ImageView*> card_views_;
    std::vector<engine::ImageView*> pool_;
    std::map<const engine::ImageView*, engine::RefPtr<CardParam>> params_;
    std::vector<engine::RefPtr<engine::ImageView>> owned_;
    std::vector<std::uint8_t> values_;
    std::vector<engine::Vec2> home_positions_;
    std::vector<engine::Vec2> open_positions_;
    std::map<int, std::vector<engine::Vec2>> position_cache_;
    int level_ = 3;
    engine::Vec2 fold_end_;
    engine::ImageView* touch_begin_card_ = nullptr;
    engine::ImageView* touch_end_card_ = nullptr;
    std::uint8_t touch_flag_ = 0;
    int self_view_id_ = 0;
    bool set_up_done_ = false;
};

using HandNodeReader = ui::Reader<HandNode>;

} // namespace Game103
