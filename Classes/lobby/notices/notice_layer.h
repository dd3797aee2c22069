#pragma once
// The notice panel: fetches the current notice once a day, stores a new one and opens it or lights the notice
// hint, and lists every stored notice, newest on top. It slides in from the right edge; the detail dialog lives
// in its body.
#include <vector>

#include "core/data/notice_data.h"
#include "lobby/notices/notice_layer_names.h"
#include "ui/panel.h"

namespace engine {
struct HttpResponse;
class ScrollView;
} // namespace engine
class NoticeDetailLayer;

class NoticeLayer final : public ui::Panel<NoticeLayer> {
public:
    static constexpr const char* kClassName = "NoticeLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kNoticeLayerNames;
    static constexpr const char* kLayout = "RoomScene/NoticeLayer.csb";
    static const ui::Handlers<NoticeLayer> kHandlers;

    static engine::RefPtr<NoticeLayer> CreateSelf();

    /// Asks for the current notice unless it was fetched today.
    void HttpGetNotice();
    void on_http_notice(engine::HttpResponse* response);
    virtual void ShowLayer(bool show);
    /// Lists the stored notices, once: only while the list is still empty.
    void Update();
    void ShowNoticeDetail(const char* title, const char* content);

    void on_enter() override;
    NoticeDetailLayer* detail() const { return detail_; }
    const std::vector<struct_notice_data>& notices() const { return notices_; }

private:
    friend class ui::Panel<NoticeLayer>;
    NoticeLayer() = default;
    void OnClickSpace(Ref*) { ShowLayer(false); }
    void MoveActionCallBack() { set_visible(false); }

    engine::ScrollView* list_ = nullptr;
    NoticeDetailLayer* detail_ = nullptr;
    engine::Node* cover_ = nullptr;
    engine::Node* body_ = nullptr;
    std::vector<struct_notice_data> notices_;
};

using NoticeLayerReader = ui::Reader<NoticeLayer>;
