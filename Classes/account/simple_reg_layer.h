#pragma once
// Turns the logged-on guest into a registered account: account name, password, nickname and gender. The server
// grants a gold reward; the client remembers the new account and starts over on the logon scene. Owned by the
// own-profile page; shown and hidden at once.
#include <string>

#include "account/simple_reg_layer_names.h"
#include "ui/panel.h"

namespace engine {
class CheckBox;
struct HttpResponse;
class TextField;
} // namespace engine
class InputDisplayerLayer;

class SimpleRegLayer final : public ui::Panel<SimpleRegLayer> {
public:
    static constexpr const char* kClassName = "SimpleRegLayer";
    static constexpr const ui::PanelNames& kNames = account::kSimpleRegLayerNames;
    static constexpr const char* kLayout = "RoomScene/SimpleRegLayer.csb";
    static const ui::Handlers<SimpleRegLayer> kHandlers;

    /// What the profile page does: registers the reader and builds the panel from the layout byte cache.
    static engine::RefPtr<SimpleRegLayer> CreateSelf();
    /// The profile page's input echo; without one the panel makes its own.
    void set_input_echo(InputDisplayerLayer* echo);
    void on_enter() override;

    void OnClickOK(Ref*);
    void OnClickCancel(Ref*);
    void OnClickClose(Ref*);
    void OnClickSpace(Ref*);
    void OnEventMan(Ref* sender, int event);
    void OnEventWoman(Ref* sender, int event);
    void OnEventInput(Ref* sender, int event);

    void HttpChangeUserInfo(const std::string& account, const std::string& nickname, const std::string& password_md5,
                            int gender, int face_id);
    void on_http_change_user_info(engine::HttpResponse* response);
    void on_success_ok(int, void*);

private:
    friend class ui::Panel<SimpleRegLayer>;
    SimpleRegLayer() = default;
    std::string text_of(engine::TextField* field) const;
    InputDisplayerLayer* echo();
    void show_loading(bool show);

    engine::CheckBox* box_man_ = nullptr;
    engine::CheckBox* box_woman_ = nullptr;
    engine::TextField* field_account_ = nullptr;
    engine::TextField* field_pwd_ = nullptr;
    engine::TextField* field_nick_ = nullptr;
    engine::WeakPtr<InputDisplayerLayer> echo_;
};
using SimpleRegLayerReader = ui::Reader<SimpleRegLayer>;
