#pragma once
// The whole text of one notice, in a dialog that zooms open inside the notice panel's body.
#include "lobby/notices/notice_detail_layer_names.h"
#include "ui/panel.h"

namespace engine {
class ScrollView;
class Text;
} // namespace engine

class NoticeDetailLayer final : public ui::Panel<NoticeDetailLayer> {
public:
    static constexpr const char* kClassName = "NoticeDetailLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kNoticeDetailLayerNames;
    static constexpr const char* kLayout = "RoomScene/NoticeDetailLayer.csb";
    static const ui::Handlers<NoticeDetailLayer> kHandlers;

    static engine::RefPtr<NoticeDetailLayer> CreateSelf();

    /// The text starts at the top of its scroll area.
    void SetNotice(const char* title, const char* content);
    void ShowLayer(bool show);
    void on_enter() override;

private:
    friend class ui::Panel<NoticeDetailLayer>;
    NoticeDetailLayer() = default;
    void OnClickSpace(Ref*) { ShowLayer(false); }
    void OnClickButtonClose(Ref*) { ShowLayer(false); }
    void find_widgets();

    engine::Text* title_ = nullptr;
    engine::Text* text_ = nullptr;
    engine::ScrollView* scroll_ = nullptr;
    engine::Node* body_ = nullptr;
};

using NoticeDetailLayerReader = ui::Reader<NoticeDetailLayer>;
