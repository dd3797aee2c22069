#pragma once
// The short animations of the mahjong table: the banners over a seat (chow, pung, kong, win, self-drawn) and the
// dice that open a hand. Each runs in its own AnimateNode, which removes itself at its end and may call its
// requester back then; Clear removes them all at once without calls.
#include <string>

#include "engine/base/geometry.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"

namespace Game207 {

class AnimateNode;

/// A member of the requester called with the finished node; null for none.
using AnimateSelector = void (engine::Ref::*)(AnimateNode*);

inline constexpr const char* kAnimFolder = "res/rvmj/anim/";
inline constexpr const char* kAnimBack = "res/rvmj/anim/aniback.png";
inline constexpr const char* kDiceFolder = "res/rvmj/shaiziAnim";
inline constexpr const char* kDiceName = "shaizi_anmi";
inline constexpr int kDiceFrames = 11;
inline constexpr float kDiceFrameSeconds = 0.1f;
inline constexpr float kBannerLifeSeconds = 5.0f;

class AnimateNode final : public engine::ImageView {
public:
    static engine::RefPtr<AnimateNode> create();

    void SetCallback(engine::Ref* target, AnimateSelector selector);
    /// Calls the requester back when it is still alive and a selector is set.
    void CallBack();
    bool has_callback() const { return selector_ != nullptr; }

private:
    AnimateNode() = default;
    engine::WeakPtr<engine::Ref> target_;
    AnimateSelector selector_ = nullptr;
};

class AnimateLayer final : public engine::Widget {
public:
    static engine::RefPtr<AnimateLayer> create();

    /// A banner: "res/rvmj/anim/" + name + ".png" over the back picture.
    void PlayCommonAnimate(engine::Vec2 pos, const std::string& name, engine::Ref* target = nullptr,
                           AnimateSelector selector = nullptr);
    /// Frames "%s/%s%d.png" (or "%s/%s%02d.png" with two_digits) of folder, name and 1 to count, repeat times.
    void PlayAnimate(engine::Vec2 pos, const std::string& folder, const std::string& name, int count, float per_frame,
                     float delay_after, int repeat, engine::Ref* target, AnimateSelector selector, bool two_digits);
    /// Frames cut side by side from one strip picture.
    void PlayAnimate2(engine::Vec2 pos, const std::string& picture, int count, float per_frame, float delay_after,
                      int repeat, engine::Ref* target, AnimateSelector selector);
    void PlayMoveAnimate(engine::Vec2 from, engine::Vec2 to, const std::string& picture, float scale_from,
                         float scale_to, float delay, float duration, engine::Ref* target, AnimateSelector selector);
    void PlayFadeOutAnimate(engine::Vec2 pos, float scale, const std::string& picture, float delay, float duration,
                            engine::Ref* target, AnimateSelector selector);
    /// Plays the timeline `name` of "GameScene/MahAnim.csb" on `node`; the shell has no timelines, so this only
    /// shows the node.
    void PlayCommonAnimate(engine::Node* node, const std::string& name);
    void OnAnimateEnd(AnimateNode* node);
    void Clear();

    /// The animation nodes still running.
    int running() const;

private:
    AnimateLayer() = default;
    AnimateNode* start(engine::Vec2 pos, engine::Ref* target, AnimateSelector selector);
};

} // namespace Game207
