#pragma once
// Sets a new password with the phone number bound to the account and an SMS code. It lives inside the account
// switch panel; a successful reset ends on a new logon scene. Shown and hidden at once.
#include <string>

#include "account/code_countdown.h"
#include "account/find_pwd_layer_names.h"
#include "ui/panel.h"

namespace engine {
struct HttpResponse;
class Text;
class TextField;
} // namespace engine
class InputDisplayerLayer;
class LoadingLayer;

class FindPwdLayer final : public ui::Panel<FindPwdLayer> {
public:
    static constexpr const char* kClassName = "FindPwdLayer";
    static constexpr const ui::PanelNames& kNames = account::kFindPwdLayerNames;
    static constexpr const char* kLayout = "RoomScene/FindPwdLayer.csb";
    static const ui::Handlers<FindPwdLayer> kHandlers;

    /// Built from the layout byte cache; the account switch panel adds it hidden and opens it by making it visible.
    static engine::RefPtr<FindPwdLayer> CreateSelf();
    void on_enter() override;

    void OnClickGetCode(Ref*);
    void OnClickOK(Ref*);
    void OnClickClose(Ref*);
    void OnClickSpace(Ref*);
    void OnEventInput(Ref* sender, int event);
    void on_update(float);

    void HttpGetPwdCode(const std::string& phone);
    void HttpChangePwd(const std::string& phone, const std::string& code, const std::string& password_md5);
    void on_http_get_code(engine::HttpResponse* response);
    void on_http_change_pwd(engine::HttpResponse* response);
    void on_success_ok(int, void*);

    const class_code_countdown& countdown() const { return countdown_; }
    LoadingLayer* loading() const { return loading_; }

private:
    friend class ui::Panel<FindPwdLayer>;
    FindPwdLayer() = default;
    std::string text_of(engine::TextField* field) const;
    void show_loading(bool show);

    engine::TextField* field_mobile_ = nullptr;
    engine::TextField* field_code_ = nullptr;
    engine::TextField* field_pwd1_ = nullptr;
    engine::TextField* field_pwd2_ = nullptr;
    engine::Node* button_get_code_ = nullptr;
    engine::Text* text_tick_ = nullptr;
    InputDisplayerLayer* echo_ = nullptr;
    LoadingLayer* loading_ = nullptr;
    class_code_countdown countdown_;
};
using FindPwdLayerReader = ui::Reader<FindPwdLayer>;
