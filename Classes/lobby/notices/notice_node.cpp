#include "lobby/notices/notice_node.h"

#include "engine/ui/text.h"
#include "lobby/notices/notice_layer.h"
#include "lobby/room_scene.h"
#include "ui/cached_layout.h"

const ui::Handlers<NoticeNode> NoticeNode::kHandlers{
    {"OnClickBack", &NoticeNode::OnClickButtonNotice},
};

engine::RefPtr<NoticeNode> NoticeNode::CreateNoticeNode() { return ui::node_from_cache<NoticeNode>(kLayout); }

void NoticeNode::on_enter() {
    Panel::on_enter();
    if (engine::Node* back = widget<engine::Node>("ButtonBack")) set_content_size(back->content_size());
}

void NoticeNode::SetTitle(const std::string& title) {
    if (auto* t = widget<engine::Text>("TextTitle")) t->set_text(title);
}
void NoticeNode::SetContent(const std::string& content) {
    if (auto* t = widget<engine::Text>("TextContent")) t->set_text(content);
}
void NoticeNode::SetDate(const std::string& date) {
    if (auto* t = widget<engine::Text>("TextDate")) t->set_text(date);
}

void NoticeNode::OnClickButtonNotice(Ref*) {
    engine::Text* title = widget<engine::Text>("TextTitle");
    engine::Text* content = widget<engine::Text>("TextContent");
    if (g_pRoomScene && g_pRoomScene->notice_layer() && title && content)
        g_pRoomScene->notice_layer()->ShowNoticeDetail(title->text().c_str(), content->text().c_str());
    ui::play_effect(ui::kSoundButton);
}
