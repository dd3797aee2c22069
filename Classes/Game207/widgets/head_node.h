#pragma once
// The head of one screen place at the mahjong table: picture, nickname, gold (or a friend room's score), seat
// wind, banker and owner marks, or an empty seat to sit on or to invite to. The result panel's rows reuse it.
#include <cstdint>
#include <string>

#include "Game207/widgets/head_node_names.h"
#include "ui/panel.h"

struct tagUserData;

namespace Game207 {

class WidgetHost;

inline constexpr int HEAD_MODE_SEATED = 0;
inline constexpr int HEAD_MODE_SIT_DOWN = 1;
inline constexpr int HEAD_MODE_INVITE = 2;

class HeadNode final : public ui::Panel<HeadNode> {
public:
    static constexpr const char* kClassName = "HeadNode";
    static constexpr const ui::PanelNames& kNames = kHeadNodeNames;
    static constexpr const char* kLayout = "GameScene/HeadNode.csb";
    static const ui::Handlers<HeadNode> kHandlers;

    static engine::RefPtr<HeadNode> CreateHeadNode();

    void SetUserData(const tagUserData* user);
    void SetBanker();
    /// The seat wind of sub 81: 0 east to 3 north.
    void SetDirMah(std::uint8_t tile);
    /// Adds one more owner badge at the wind mark's place.
    void SetRoomMaster();
    void SetMode(int mode);
    /// Hides the wind and banker marks.
    void Clear();
    /// Over a seated user's picture: the offline head while `offline`, else the robot head while `auto_played`;
    /// neither brings back the picture of the last SetUserData.
    void SetAwayHead(bool offline, bool auto_played);
    /// The score label shows `score` as "%d" in place of the user record's (a series totals row).
    void SetScore(std::int32_t score);
    void SetUserStatus(int status);
    void SetTing(std::uint8_t tile);
    /// The avatar notification: loads `name` when this head is visible and the name's leading number is its user.
    void OnFaceUrl(const std::string& name);

    void set_host(WidgetHost* host) { host_ = host; }
    int user_id() const { return user_id_; }
    int mode() const { return mode_; }
    int room_master_badges() const { return badges_; }
    bool away_head() const { return away_; }

    void on_enter() override;
    void on_exit() override;

private:
    friend class ui::Panel<HeadNode>;
    HeadNode() = default;
    void find_widgets();
    void OnClickHead(Ref*);
    void OnClickSeat(Ref*);
    void load_own_picture(const tagUserData& user);

    WidgetHost* host_ = nullptr;
    int user_id_ = 0;
    int mode_ = HEAD_MODE_SEATED;
    int badges_ = 0;
    bool away_ = false;
    bool found_ = false;
};

using HeadNodeReader = ui::Reader<HeadNode>;

} // namespace Game207
