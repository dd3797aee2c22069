/*
 * Runs short picture animations as child nodes of one layer. A Play method has start create the
 * node with its requester, builds a sequence of timed steps and closes it with end_of, which leads
 * to OnAnimateEnd, the requester's callback and the node's removal. The layer owns the nodes,
 * while requesters are held weakly and may vanish before the end. The overload taking a ready node
 * stands apart: it creates nothing and calls nobody back.
 */
#include "Game207/widgets/animate_layer.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "Game207/widgets/shell_nodes.h"
#include "engine/actions/action.h"
#include "engine/base/log.h"

namespace Game207 {

namespace {
using engine::RefPtr;

RefPtr<engine::Action> seq(std::vector<RefPtr<engine::Action>> steps) {
    return engine::Sequence::create(std::move(steps));
}
RefPtr<engine::Action> both(std::vector<RefPtr<engine::Action>> steps) {
    return engine::Spawn::create(std::move(steps));
}
RefPtr<engine::Action> wait(float seconds) { return engine::DelayTime::create(seconds); }
RefPtr<engine::Action> call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }

// Index 3 gives "name03.png" with two_digits and "name3.png" without. A path longer than 255 bytes
// is cut by snprintf.
std::string frame_file(const std::string& folder, const std::string& name, int index, bool two_digits) {
    char file[256];
    std::snprintf(file, sizeof file, two_digits ? "%s/%s%02d.png" : "%s/%s%d.png", folder.c_str(), name.c_str(), index);
    return file;
}
} // namespace

RefPtr<AnimateNode> AnimateNode::create() { return RefPtr<AnimateNode>::adopt(new AnimateNode); }

void AnimateNode::SetCallback(engine::Ref* target, AnimateSelector selector) {
    target_ = engine::WeakPtr<engine::Ref>(target);
    selector_ = selector;
}

void AnimateNode::CallBack() {
    engine::Ref* target = target_.get();
    // A requester destroyed in the meantime is skipped, because the weak pointer then yields null.
    if (target && selector_) (target->*selector_)(this);
}

RefPtr<AnimateLayer> AnimateLayer::create() { return RefPtr<AnimateLayer>::adopt(new AnimateLayer); }

// The layer holds the node through add_child; the returned pointer is borrowed and lasts only
// until the node is removed.
AnimateNode* AnimateLayer::start(engine::Vec2 pos, engine::Ref* target, AnimateSelector selector) {
    RefPtr<AnimateNode> node = AnimateNode::create();
    node->SetCallback(target, selector);
    node->set_position(pos);
    add_child(node.get());
    return node.get();
}

/// The last step of every animation: `node` ends by OnAnimateEnd, which a removed node no longer reaches.
static RefPtr<engine::Action> end_of(AnimateLayer* layer, AnimateNode* node) {
    // Held weakly, so a pending step neither keeps the layer alive nor calls into one that is
    // gone.
    engine::WeakPtr<AnimateLayer> alive(layer);
    return call([alive, node] {
        if (AnimateLayer* l = alive.get()) l->OnAnimateEnd(node);
    });
}

// Three pictures share one node. The back shrinks into place within 0.2 s, the title grows from
// 0.2 to 0.4 s, and a half-transparent copy of the title then bursts outward until 0.6 s. Back and
// title both finish fading at 1.4 s.
void AnimateLayer::PlayCommonAnimate(engine::Vec2 pos, const std::string& name, engine::Ref* target,
                                     AnimateSelector selector) {
    AnimateNode* node = start(pos, target, selector);
    const std::string picture = kAnimFolder + name + ".png";

    auto back = engine::ImageView::create(kAnimBack);
    auto title = engine::ImageView::create(picture);
    auto flash = engine::ImageView::create(picture);
    node->add_child(back.get());
    node->add_child(title.get());
    node->add_child(flash.get());

    back->set_scale(3.0f);
    back->set_opacity(0);
    back->run_action(engine::FadeTo::create(0.2f, 255));
    // Runs beside the fade-in above. Its waits of 0.2 and 0.5 s cover the title's growth and rest,
    // so both start fading at 0.9 s; change the two sequences together.
    back->run_action(
        seq({engine::ScaleTo::create(0.2f, 1.0f), wait(0.2f), wait(0.5f), engine::FadeTo::create(0.5f, 0)}));

    title->set_scale(0);
    title->run_action(
        seq({wait(0.2f), engine::ScaleTo::create(0.2f, 1.0f), wait(0.5f), engine::FadeTo::create(0.5f, 0)}));

    flash->set_visible(false);
    flash->set_opacity(128);
    engine::Node* flash_node = flash.get();
    flash->run_action(seq({
        wait(0.4f),
        call([flash_node] { flash_node->set_visible(true); }),
        both({engine::ScaleTo::create(0.2f, 3.0f), engine::FadeTo::create(0.2f, 0)}),
    }));

    node->stop_all_actions();
    // The node outlives its faded pictures: the requester is called after kBannerLifeSeconds, not
    // when the banner disappears.
    node->run_action(seq({wait(kBannerLifeSeconds), end_of(this, node)}));
}

// Lasts repeat * count * per_frame + delay_after seconds: 11 frames of 0.1 s played once with a
// delay of 1 s take 2.1 s. The last frame stays visible during the delay. With count or repeat at
// 0 no frame is loaded, but the callback still comes.
void AnimateLayer::PlayAnimate(engine::Vec2 pos, const std::string& folder, const std::string& name, int count,
                               float per_frame, float delay_after, int repeat, engine::Ref* target,
                               AnimateSelector selector, bool two_digits) {
    AnimateNode* node = start(pos, target, selector);
    std::vector<RefPtr<engine::Action>> steps;
    for (int pass = 0; pass < repeat; ++pass) {
        for (int i = 1; i <= count; ++i) {
            const std::string file = frame_file(folder, name, i, two_digits);
            // The file name is captured by value, since the step runs long after this loop has
            // ended.
            steps.push_back(call([node, file] { node->load_texture(file); }));
            steps.push_back(wait(per_frame));
        }
    }
    steps.push_back(wait(delay_after));
    steps.push_back(end_of(this, node));
    node->stop_all_actions();
    node->run_action(seq(std::move(steps)));
}

void AnimateLayer::PlayAnimate2(engine::Vec2 pos, const std::string& picture, int count, float per_frame,
                                float delay_after, int repeat, engine::Ref* target, AnimateSelector selector) {
    AnimateNode* node = start(pos, target, selector);
    // The strip is a child of a clipping window one frame wide; each frame slides the strip one frame left.
    auto strip = engine::ImageView::create(picture);
    const engine::Size whole = strip->content_size();
    // A strip 1100 wide with 11 frames gives a window of 100, and the third frame puts the strip
    // at x -200. A count of 0 or less keeps the full width and avoids the division.
    const float width = count > 0 ? whole.width / count : whole.width;
    node->set_content_size({width, whole.height});
    node->set_clips_children(true);
    // With the anchor at the lower left corner, x is the strip's left edge, which the frame
    // offsets rely on.
    strip->set_anchor({0, 0});
    node->add_child(strip.get());
    engine::Node* strip_node = strip.get();
    std::vector<RefPtr<engine::Action>> steps;
    for (int pass = 0; pass < repeat; ++pass) {
        for (int j = 0; j < count; ++j) {
            const float x = -width * static_cast<float>(j);
            steps.push_back(call([strip_node, x] { strip_node->set_position(x, 0); }));
            steps.push_back(wait(per_frame));
        }
    }
    steps.push_back(wait(delay_after));
    steps.push_back(end_of(this, node));
    node->stop_all_actions();
    node->run_action(seq(std::move(steps)));
}

void AnimateLayer::PlayMoveAnimate(engine::Vec2 from, engine::Vec2 to, const std::string& picture, float scale_from,
                                   float scale_to, float delay, float duration, engine::Ref* target,
                                   AnimateSelector selector) {
    AnimateNode* node = start(from, target, selector);
    node->load_texture(picture);
    node->set_scale(scale_from);
    node->stop_all_actions();
    // Move and scaling run side by side, so the end comes after delay + duration, with the node at
    // its destination.
    node->run_action(seq({
        wait(delay),
        both({engine::MoveTo::create(duration, to), engine::ScaleTo::create(duration, scale_to)}),
        end_of(this, node),
    }));
}

void AnimateLayer::PlayFadeOutAnimate(engine::Vec2 pos, float scale, const std::string& picture, float delay,
                                      float duration, engine::Ref* target, AnimateSelector selector) {
    AnimateNode* node = start(pos, target, selector);
    node->load_texture(picture);
    node->set_scale(scale);
    node->stop_all_actions();
    node->run_action(seq({wait(delay), engine::FadeTo::create(duration, 0), end_of(this, node)}));
}

void AnimateLayer::PlayCommonAnimate(engine::Node* node, const std::string& name) {
    if (!node) return;
    engine::log("PlayCommonAnimate: %s has no timeline '%s'", ActionAnimNode::kLayout, name.c_str());
    node->set_visible(true);
}

void AnimateLayer::OnAnimateEnd(AnimateNode* node) {
    // Ignores a node that was already removed or belongs to another layer, so an animation cannot
    // end twice.
    if (!node || node->parent() != this) return;
    RefPtr<AnimateNode> keep(node); // the callback may clear the layer
    node->CallBack();
    node->stop_all_actions();
    node->remove_all_children();
    // Checked again because the callback may have removed the node already, for example through
    // Clear.
    if (node->parent() == this) node->remove_from_parent();
}

void AnimateLayer::Clear() {
    // The nodes are collected first, because removing them while walking children() would change
    // the list under the loop.
    std::vector<RefPtr<AnimateNode>> nodes;
    for (const auto& child : children())
        if (auto* node = dynamic_cast<AnimateNode*>(child.get())) nodes.emplace_back(node);
    for (const auto& node : nodes) {
        node->stop_all_actions();
        node->remove_all_children();
        node->remove_from_parent();
    }
}

int AnimateLayer::running() const {
    int n = 0;
    // Other kinds of children are not counted. A node whose callback is just running still is, as
    // it is removed afterwards.
    for (const auto& child : children()) n += dynamic_cast<const AnimateNode*>(child.get()) != nullptr;
    return n;
}

} // namespace Game207
