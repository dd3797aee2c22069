#pragma once
// One row of the notice list: title, day stored and the first line of the text. A tap opens the whole notice.
#include "lobby/notices/notice_node_names.h"
#include "ui/panel.h"

namespace engine {
class Text;
} // namespace engine

class NoticeNode final : public ui::Panel<NoticeNode> {
public:
    static constexpr const char* kClassName = "NoticeNode";
    static constexpr const ui::PanelNames& kNames = lobby::kNoticeNodeNames;
    static constexpr const char* kLayout = "RoomScene/NoticeNode.csb";
    static const ui::Handlers<NoticeNode> kHandlers;

    static engine::RefPtr<NoticeNode> CreateNoticeNode();
    void SetTitle(const std::string& title);
    void SetContent(const std::string& content);
    void SetDate(const std::string& date);
    void on_enter() override;

private:
    friend class ui::Panel<NoticeNode>;
    NoticeNode() = default;
    void OnClickButtonNotice(Ref*);
};

using NoticeNodeReader = ui::Reader<NoticeNode>;
