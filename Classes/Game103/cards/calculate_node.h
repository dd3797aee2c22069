#pragma once
// The strip under the own hand: the points of up to three raised cards and their total, the controller's
// one-line hint in a box sized to it, the calculator background, and the four bet buttons (posting 1005-1008
// on the in-game bus). A number label's text is the only store of the value it shows; a slot is occupied
// exactly while its label is visible.
#include <string>

#include "Game103/cards/calculate_node_names.h"
#include "Game103/notification_object.h"
#include "ui/panel.h"

namespace engine {
class BitmapText;
class Button;
class ImageView;
class Text;
} // namespace engine

namespace Game103 {

class CalculateNode final : public ui::Panel<CalculateNode>, public BaseNotification {
public:
    static constexpr const char* kClassName = "CalculateNode";
    static constexpr const ui::PanelNames& kNames = kCalculateNodeNames;
    static constexpr const char* kLayout = "GameScene103/CalculateNode.csb";
    static const ui::Handlers<CalculateNode> kHandlers;

    /// Registers the reader and builds one node from the layout; the table scene calls it for the registration.
    static engine::RefPtr<CalculateNode> CreateCalculateNode();

    /// The point into the first free one of the three slots; nothing when all three are occupied.
    void SetTextNumShow(int point);
    /// `count` raised cards: the total shows only for three occupied slots and a count of 3.
    void setTextFontTotalShow(int count);
    /// Hides the first visible slot showing `point`, and the total; nothing when no visible slot shows it.
    void SetTextFontHide(int point);
    /// 1 while a slot is free (never a multiple of ten), else the sum of the three slots.
    int GetTotalNumer() const;
    void SetFirstNumber(int value, bool visible);
    void SetSecondNumber(int value, bool visible);
    void SetThirdNumber(int value, bool visible);
    void SetTotalNumber(int value, bool visible);
    void clearNumberText();
    void clear();
    void SetHintText(std::string text);
    void SetHintTextVisable(bool visible);
    void SetCalculateBgVisable(bool visible);

    void OnClickBetOne(Ref* sender);
    void OnClickBetTwo(Ref* sender);
    void OnClickBetThree(Ref* sender);
    void OnClickBetFour(Ref* sender);

    /// The calculator answers nothing on the bus; these only add it to the channel and take it off again.
    void handleNotification() override;
    void removeNotification() override;
    void NotificationCallBack(NotificationObject* object);

    engine::BitmapText* number(int index) const; // 1-4
    engine::Text* hint_text() const { return hint_text_; }
    engine::ImageView* hint_back() const { return hint_back_; }
    engine::ImageView* calculate_back() const { return calculate_bg_; }
    engine::Widget* bet_panel() const { return bet_panel_; }
    engine::Button* bet_button(int index) const; // 1-4

    void on_enter() override;

private:
    friend class ui::Panel<CalculateNode>;
    CalculateNode() = default;
    /// Looks the widgets up once; later calls do nothing.
    void set_up();
    void bet(int type);

    engine::ImageView* calculate_bg_ = nullptr;
    engine::Text* hint_text_ = nullptr;
    engine::ImageView* hint_back_ = nullptr;
    engine::BitmapText* numbers_[4] = {};
    engine::Widget* bet_panel_ = nullptr;
    engine::Button* bet_buttons_[4] = {};
    bool set_up_done_ = false;
};

using CalculateNodeReader = ui::Reader<CalculateNode>;

} // namespace Game103
