#pragma once
// The phrase page of a table's chat panel, written once for both tables: seven sentences from the layout, each
// the button's label and the bubble's text. A tap asks the table to send the phrase's number.
#include <string>

#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "table/chat_names.h"
#include "table/chat_sends.h"
#include "ui/panel.h"

namespace table {

template <typename T>
class TalkLayerBase : public ui::Panel<T> {
public:
    using Ref = engine::Ref;
    static constexpr const char* kClassName = "TalkLayer";
    static constexpr const ui::PanelNames& kNames = kTalkLayerNames;
    static const ui::Handlers<T, NamesOf<kTalkLayerNames>> kHandlers;

    /// Whether a table builds the page at the visible size; the window sizes its pages in any case.
    static constexpr bool kFillsVisibleArea = false;
    static engine::RefPtr<T> CreateSelf() {
        return T::kFillsVisibleArea ? ui::Panel<T>::create_from_file(T::kLayout)
                                    : ui::Panel<T>::create_node_from_file(T::kLayout);
    }

    /// The sentence of phrase `index` (0-6) as the layout gives it; empty outside the phrases.
    std::string PhraseText(int index) const {
        if (index < 0 || index >= kPhraseCount) return {};
        const engine::Text* text = this->template widget<engine::Text>("TextChat_%d", index);
        return text ? text->text() : std::string{};
    }

    void OnClickChat(Ref* sender) {
        for (int i = 0; i < kPhraseCount; ++i) {
            if (sender != this->template widget<engine::Widget>("ImageChat_%d", i)) continue;
            if (ChatSends* sends = chat_sends_of(this)) sends->SendChat(i);
            break;
        }
        ui::play_effect(ui::kSoundButton);
    }
    void OnClickClose(Ref*) {
        this->set_visible(false);
        ui::play_effect(ui::kSoundButton);
    }
    void OnClickSpace(Ref*) {
        engine::log("OnClickSpace");
        this->set_visible(false);
    }

protected:
    TalkLayerBase() = default;
};

template <typename T>
const ui::Handlers<T, NamesOf<kTalkLayerNames>> TalkLayerBase<T>::kHandlers{
    {"OnClickSpace", &TalkLayerBase::OnClickSpace},
    {"OnClickClose", &TalkLayerBase::OnClickClose},
    {"OnClickChat", &TalkLayerBase::OnClickChat},
};

} // namespace table
