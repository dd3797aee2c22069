#pragma once
#include "engine/scene/node.h"

namespace engine {

/// The root of what is on screen. Sized to the visible area when it is made.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    /// Scenes made by the app derive and call this from their own create().
    virtual bool init();

protected:
    Scene() = default;
};

enum class TransitionKind { None, SlideFromLeft, SlideFromRight, Fade };

struct Transition {
    TransitionKind kind = TransitionKind::None;
    float duration = 0;
};

} // namespace engine
