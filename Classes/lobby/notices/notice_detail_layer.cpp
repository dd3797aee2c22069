#include "lobby/notices/notice_detail_layer.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "ui/cached_layout.h"

namespace {
constexpr float kZoomSeconds = 0.3f;
} // namespace

const ui::Handlers<NoticeDetailLayer> NoticeDetailLayer::kHandlers{
    {"OnClickSpace", &NoticeDetailLayer::OnClickSpace},
    {"OnClickClose", &NoticeDetailLayer::OnClickButtonClose},
};

engine::RefPtr<NoticeDetailLayer> NoticeDetailLayer::CreateSelf() {
    return ui::panel_from_cache<NoticeDetailLayer>(kLayout);
}

void NoticeDetailLayer::find_widgets() {
    if (body_) return;
    title_ = widget<engine::Text>("TextTitle");
    text_ = widget<engine::Text>("TextNotice");
    scroll_ = widget<engine::ScrollView>("ScrollViewNotice");
    body_ = widget<engine::Node>("ImageBack");
}

void NoticeDetailLayer::on_enter() {
    Panel::on_enter();
    find_widgets();
}

void NoticeDetailLayer::SetNotice(const char* title, const char* content) {
    find_widgets();
    if (title_) title_->set_text(title ? title : "");
    if (!text_ || !scroll_) return;
    text_->set_text(content ? content : "");
    scroll_->set_inner_size(text_->content_size());
    const float inner_height = scroll_->inner_size().height;
    text_->set_position_y(inner_height);
    scroll_->jump_to_top();
}

void NoticeDetailLayer::ShowLayer(bool show) {
    find_widgets();
    if (!body_) {
        set_visible(show);
        return;
    }
    body_->stop_all_actions();
    if (show) {
        set_visible(true);
        // A dialog of its own: it opens in the middle of the screen, wherever the notice panel's body stands.
        if (engine::Node* parent = body_->parent()) {
            const engine::Size visible = engine::Director::instance().visible_size();
            body_->set_position(parent->world_to_node({visible.width / 2, visible.height / 2}));
        }
        body_->set_scale(0);
        body_->run_action(engine::ScaleTo::create(kZoomSeconds, 1));
        return;
    }
    engine::WeakPtr<NoticeDetailLayer> self(this);
    body_->run_action(engine::Sequence::create({
        engine::ScaleTo::create(kZoomSeconds, 0),
        engine::CallFunc::create([self] {
            if (auto* d = self.get()) d->set_visible(false);
        }),
    }));
}
