#include "Game207/widgets/animate_layer.h"

namespace Game207 {

engine::RefPtr<AnimateNode> AnimateNode::create() { return engine::RefPtr<AnimateNode>::adopt(new AnimateNode); }

void AnimateNode::SetCallback(engine::Ref* target, AnimateSelector selector) {
    target_ = engine::WeakPtr<engine::Ref>(target);
    selector_ = selector;
}

void AnimateNode::CallBack() {}

engine::RefPtr<AnimateLayer> AnimateLayer::create() { return engine::RefPtr<AnimateLayer>::adopt(new AnimateLayer); }

void AnimateLayer::PlayCommonAnimate(engine::Vec2, const std::string&, engine::Ref*, AnimateSelector) {}
void AnimateLayer::PlayAnimate(engine::Vec2, const std::string&, const std::string&, int, float, float, int,
                               engine::Ref*, AnimateSelector, bool) {}
void AnimateLayer::PlayAnimate2(engine::Vec2, const std::string&, int, float, float, int, engine::Ref*,
                                AnimateSelector) {}
void AnimateLayer::PlayMoveAnimate(engine::Vec2, engine::Vec2, const std::string&, float, float, float, float,
                                   engine::Ref*, AnimateSelector) {}
void AnimateLayer::PlayFadeOutAnimate(engine::Vec2, float, const std::string&, float, float, engine::Ref*,
                                      AnimateSelector) {}
void AnimateLayer::PlayCommonAnimate(engine::Node*, const std::string&) {}
void AnimateLayer::OnAnimateEnd(AnimateNode*) {}
void AnimateLayer::Clear() {}
int AnimateLayer::running() const { return 0; }
AnimateNode* AnimateLayer::start(engine::Vec2, engine::Ref*, AnimateSelector) { return nullptr; }

} // namespace Game207
