#include "lobby/notices/notice_layer.h"

#include <cmath>

#include "core/data/api_get.h"
#include "core/data/api_reply.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "engine/ui/scroll_view.h"
#include "lobby/notices/notice_detail_layer.h"
#include "lobby/notices/notice_node.h"
#include "lobby/notices/notice_reply.h"
#include "lobby/room_layer.h"
#include "lobby/room_scene.h"
#include "ui/cached_layout.h"
#include "ui/hidden_child.h"

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr float kRowGap = 10;
constexpr float kTopMargin = 5;

void set_notice_hint(bool lit) {
    if (g_pRoomScene && g_pRoomScene->room_layer()) g_pRoomScene->room_layer()->SetNoticeHint(lit);
}
} // namespace

const ui::Handlers<NoticeLayer> NoticeLayer::kHandlers{
    {"OnClickSpace", &NoticeLayer::OnClickSpace},
};

engine::RefPtr<NoticeLayer> NoticeLayer::CreateSelf() { return ui::panel_from_cache<NoticeLayer>(kLayout); }

void NoticeLayer::on_enter() {
    Panel::on_enter();
    const engine::Size visible = engine::Director::instance().visible_size();
    list_ = widget<engine::ScrollView>("ScrollViewNotice");
    cover_ = widget<engine::Node>("ImageBack");
    if (cover_) {
        cover_->set_content_size(visible);
        // Shown with the sliding body only: a new notice that opens by itself brings its own shade.
        cover_->set_visible(false);
    }
    body_ = widget<engine::Node>("ImageNoticeBack");
    ui::park_side_body(body_);
    if (body_ && !detail_) {
        auto detail = NoticeDetailLayer::CreateSelf();
        if (detail) {
            detail->set_content_size(body_->content_size());
            detail->do_layout();
        }
        detail_ = ui::add_hidden(*body_, detail, 10);
    }
}

void NoticeLayer::HttpGetNotice() {
    if (g_the_global_data.get_notice_day() >= class_global_data::get_day()) return;
    engine::RefPtr<NoticeLayer> keep(this);
    send_signed_get(lobby::kNoticePath, {}, [keep](engine::HttpResponse* response) { keep->on_http_notice(response); });
}

void NoticeLayer::on_http_notice(engine::HttpResponse* response) {
    if (g_the_global_data.get_curr_scene() != kSceneLobby) return;
    std::optional<struct_http_reply> reply = http_reply_of(response);
    lobby::struct_notice_reply notice = lobby::read_notice_reply(reply ? &*reply : nullptr);
    if (!notice.outcome.ok()) {
        show_reply_failure(notice.outcome);
        return;
    }
    int newest_id = 0, newest_type = 0;
    std::string title, content, date;
    g_the_global_data.get_last_notice(newest_id, newest_type, title, content, date);
    switch (lobby::notice_step_for(notice.id, notice.type, newest_id)) {
        case lobby::notice_step::nothing:
            break;
        case lobby::notice_step::open_detail:
            g_the_global_data.set_last_notice(notice.id, notice.type, notice.title, notice.content, "");
            set_visible(true);
            ShowNoticeDetail(notice.title.c_str(), notice.content.c_str());
            break;
        case lobby::notice_step::light_hint:
            g_the_global_data.set_last_notice(notice.id, notice.type, notice.title, notice.content, "");
            set_notice_hint(true);
            break;
    }
    g_the_global_data.set_notice_day(class_global_data::get_day());
}

void NoticeLayer::ShowLayer(bool show) {
    if (!body_) return;
    body_->stop_all_actions();
    const float width = engine::Director::instance().visible_size().width;
    const float y = body_->position().y;
    if (show) {
        set_visible(true);
        if (cover_) cover_->set_visible(true);
        ui::show_side_shadow(body_, true);
        body_->run_action(engine::MoveTo::create(kSlideSeconds, {width, y}));
        ui::play_effect(ui::kSoundSlideOpen);
        set_notice_hint(false);
        Update();
        return;
    }
    if (cover_) cover_->set_visible(false);
    engine::WeakPtr<NoticeLayer> self(this);
    body_->run_action(engine::Sequence::create({
        engine::MoveTo::create(kSlideSeconds, {width + body_->content_size().width, y}),
        engine::CallFunc::create([self] {
            if (auto* layer = self.get()) {
                ui::show_side_shadow(layer->body_, false);
                layer->MoveActionCallBack();
            }
        }),
    }));
    ui::play_effect(ui::kSoundSlideClose);
    if (detail_) detail_->set_visible(false);
}

void NoticeLayer::Update() {
    if (!list_ || !notices_.empty()) return;
    g_the_global_data.get_all_notice(notices_);
    if (notices_.empty()) return;
    auto probe = NoticeNode::CreateNoticeNode();
    if (!probe) return;
    const engine::Size row = probe->content_size();
    const float count = static_cast<float>(notices_.size());
    list_->set_inner_size({list_->inner_size().width, std::floor((row.height + kRowGap) * count)});
    const float inner = list_->inner_size().height;
    for (size_t i = 0; i < notices_.size(); ++i) {
        auto node = NoticeNode::CreateNoticeNode();
        if (!node) continue;
        list_->add_child_to_inner(node.get());
        node->SetTitle(notices_[i].title);
        node->SetContent(notices_[i].content);
        node->SetDate(notices_[i].date);
        const float from_top = (row.height + kRowGap) * (count - 1 - static_cast<float>(i));
        node->set_position(row.width * 0.5f, inner - from_top - kTopMargin - row.height * 0.5f);
    }
    list_->jump_to_top();
}

void NoticeLayer::ShowNoticeDetail(const char* title, const char* content) {
    if (!detail_) return;
    detail_->SetNotice(title, content);
    detail_->ShowLayer(true);
}
