#pragma once
// The in-scene dialog with two buttons. The first dialog opened lies at z-order 10, one opened while it is
// still open at 9 (below it), and each close gives one step back.
#include <functional>

#include "ui/dialog_layer_names.h"
#include "ui/panel.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class DialogLayer final : public ui::Panel<DialogLayer> {
public:
    static constexpr const char* kClassName = "DialogLayer";
    static constexpr const ui::PanelNames& kNames = ui::kDialogLayerNames;
    static const ui::Handlers<DialogLayer> kHandlers;
    using Answer = std::function<void(int tag, void* data)>;

    static engine::RefPtr<DialogLayer> CreateSelf() { return create_from_file("RoomScene/DialogLayer.csb"); }
    /// Opens a dialog on `parent`. Empty titles keep the layout's captions. Each answer reaches its target
    /// only while the target is alive (bind it through a weak handle).
    static DialogLayer* ShowDialogLayer(engine::Node* parent, const std::string& message, const std::string& yes_title,
                                        const std::string& no_title, Answer yes, Answer no, int tag, void* data);
    void ShowLayer(bool show);
    void on_enter() override;
    bool shown() const { return shown_; }

    static int m_nZorder;

private:
    friend class ui::Panel<DialogLayer>;
    DialogLayer() = default;
    void OnBtnYes(Ref*);
    void OnBtnNo(Ref*);
    void OnClickSpace(Ref*) { engine::log("OnClickSpace"); }
    void close_with(Answer& answer);

    std::string message_;
    bool shown_ = false;
    engine::Node* back_ = nullptr;
    engine::Text* text_msg_ = nullptr;
    engine::Button* button_yes_ = nullptr;
    engine::Button* button_no_ = nullptr;
    Answer yes_, no_;
    int tag_ = 0;
    void* data_ = nullptr;
    engine::Node* parent_ = nullptr;
};

/// Registered with the layout loader as "DialogLayerReader".
using DialogLayerReader = ui::Reader<DialogLayer>;
