#pragma once
// The plate of one seat at the bull table: avatar, nickname, gold, the banker flag and the watcher badge. It
// refreshes its avatar itself when the face manager reports a download of its user.
#include <cstdint>
#include <string>

#include "Game103/notification_object.h"
#include "Game103/widgets/head_node_names.h"
#include "ui/panel.h"

struct tagUserData;

namespace engine {
class BitmapText;
} // namespace engine

namespace Game103 {

class SeatTaps;

inline constexpr std::uint8_t kHeadNoSeat = 4;
inline constexpr float kWaitFlagFadeInSeconds = 0.4f;
inline constexpr float kWaitFlagFadeOutSeconds = 0.3f;

class HeadNode final : public ui::Panel<HeadNode>, public BaseNotification {
public:
    static constexpr const char* kClassName = "HeadNode";
    static constexpr const ui::PanelNames& kNames = kHeadNodeNames;
    static constexpr const char* kLayout = "GameScene103/HeadNode.csb";
    static const ui::Handlers<HeadNode> kHandlers;

    /// Registers the reader; the node it returns is not needed.
    static engine::RefPtr<HeadNode> CreateHeadNode();

    /// Shows `user`: name, gold, preset or uploaded avatar; leaves the banker flag and the watcher badge alone.
    void setUserData(const tagUserData* user);
    /// Hides the node with its gold, name, banker flag, avatar and watcher badge.
    void Clear();
    void SetBankFlagVisable(bool visible);
    /// Fades the watcher badge in, or out when it is shown; a hidden badge stays as it is.
    void ShowLookWait(bool show);
    void SetViewChiar(std::uint8_t seat);
    /// The avatar notification: loads `name` when this head is visible and the name's leading number is its user.
    void OnFaceUrl(const std::string& name);

    void handleNotification() override;
    void removeNotification() override;
    /// The bus handler: the widgets leave every request to the controller.
    void NotificationCallBack(NotificationObject* object);

    void set_host(SeatTaps* host) { host_ = host; }
    std::uint8_t view_chair() const { return view_chair_; }
    int user_id() const { return user_id_; }

    void on_enter() override;
    void on_exit() override;

private:
    friend class ui::Panel<HeadNode>;
    HeadNode() = default;
    void OnClickHead(Ref*);
    void fit_gold(engine::BitmapText& gold);

    SeatTaps* host_ = nullptr;
    std::uint8_t view_chair_ = kHeadNoSeat;
    int user_id_ = 0;
};

using HeadNodeReader = ui::Reader<HeadNode>;

} // namespace Game103
