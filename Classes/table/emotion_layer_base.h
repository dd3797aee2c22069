#pragma once
// The emotion page of a table's chat panel, written once for both tables: a tap on one of the 24 emotions asks
// the table to send it. The page stays open; nothing is shown until the server's message comes back.
#include "engine/ui/widget.h"
#include "table/chat_names.h"
#include "table/chat_sends.h"
#include "ui/panel.h"

namespace table {

template <typename T>
class EmotionLayerBase : public ui::Panel<T> {
public:
    using Ref = engine::Ref;
    static constexpr const char* kClassName = "EmotionLayer";
    static constexpr const ui::PanelNames& kNames = kEmotionLayerNames;
    static const ui::Handlers<T, NamesOf<kEmotionLayerNames>> kHandlers;

    /// Whether a table builds the page at the visible size; the window sizes its pages in any case.
    static constexpr bool kFillsVisibleArea = false;
    static engine::RefPtr<T> CreateSelf() {
        return T::kFillsVisibleArea ? ui::Panel<T>::create_from_file(T::kLayout)
                                    : ui::Panel<T>::create_node_from_file(T::kLayout);
    }

    void OnClickEmotion(Ref* sender) {
        for (int i = 0; i < kEmotionCount; ++i) {
            if (sender != this->template widget<engine::Widget>("ImageEmotion_%d", i)) continue;
            if (ChatSends* sends = chat_sends_of(this)) sends->SendEmotion(i);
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
    EmotionLayerBase() = default;
};

template <typename T>
const ui::Handlers<T, NamesOf<kEmotionLayerNames>> EmotionLayerBase<T>::kHandlers{
    {"OnClickSpace", &EmotionLayerBase::OnClickSpace},
    {"OnClickClose", &EmotionLayerBase::OnClickClose},
    {"OnClickEmotion", &EmotionLayerBase::OnClickEmotion},
};

} // namespace table
