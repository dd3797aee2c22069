/*
 * Compile-time tables that tie each chat panel's handler and widget names to one PanelNames entry.
 * A panel base points its kNames at such an entry and passes the same entry through NamesOf to its
 * handler list. The bases look their widgets up by these same strings, so a name changed here has
 * to change in those lookups too.
 */
#pragma once
// The handler and widget names that the chat panels of both game tables share with their layouts: one table per
// class, since both tables' layouts hold the same names.
#include "ui/layout_names.h"

namespace table {

/// A names table as the handler list of a shared base takes it.
template <const ui::PanelNames& Names>
struct NamesOf {
    // The table is a template argument, so each one gives a handler list of its own type. A
    // reference argument needs an object with static storage, which the inline constexpr tables
    // below have; being inline, each is also one object across all source files, so the type is
    // the same everywhere.
    static constexpr const ui::PanelNames& kNames = Names;
};

inline constexpr ui::HandlerName kChatLayer2Handlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnClickClose"),
    ui::click("OnClickChat"),
    ui::event("OnEventEmotion"),
    ui::event("OnEventTalk"),
    ui::event("OnEventChat"),
};
inline constexpr ui::WidgetName kChatLayer2Widgets[] = {
    ui::image("ImageBack"),
    ui::image("ImageChatBack"),
    ui::check_box("CheckBoxEmotion"),
    ui::check_box("CheckBoxTalk"),
    ui::check_box("CheckBoxChat"),
};
inline constexpr ui::PanelNames kChatLayer2Names{"ChatLayer2", kChatLayer2Handlers, kChatLayer2Widgets};

// Indices run from 0 to 23: EmotionLayerBase compares a tapped widget with ImageEmotion_0 to
// ImageEmotion_23 and sends the matching number.
inline constexpr int kEmotionCount = 24;
inline constexpr ui::HandlerName kEmotionLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnClickClose"),
    ui::click("OnClickEmotion"),
};
inline constexpr ui::WidgetName kEmotionLayerWidgets[] = {
    ui::any_widget("ImageEmotion_%d").series(kEmotionCount),
};
inline constexpr ui::PanelNames kEmotionLayerNames{"EmotionLayer", kEmotionLayerHandlers, kEmotionLayerWidgets};

// Also the bound in phrase_voice_path: 6 is the last phrase with a voice, 7 gives an empty path.
inline constexpr int kPhraseCount = 7;
inline constexpr ui::HandlerName kTalkLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnClickClose"),
    ui::click("OnClickChat"),
};
inline constexpr ui::WidgetName kTalkLayerWidgets[] = {
    ui::any_widget("ImageChat_%d").series(kPhraseCount),
    ui::text("TextChat_%d").series(kPhraseCount),
};
inline constexpr ui::PanelNames kTalkLayerNames{"TalkLayer", kTalkLayerHandlers, kTalkLayerWidgets};

inline constexpr ui::HandlerName kChatLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnClickClose"),
    ui::click("OnClickSend"),
    ui::event("OnEventChat"),
};
inline constexpr ui::WidgetName kChatLayerWidgets[] = {
    ui::scroll_view("ScrollViewChat"),
    ui::text_field("TextFieldChat"),
};
inline constexpr ui::PanelNames kChatLayerNames{"ChatLayer", kChatLayerHandlers, kChatLayerWidgets};

inline constexpr ui::WidgetName kChatNodeWidgets[] = {
    ui::text("TextChatRight"),
    ui::text("TextChatLeft"),
    ui::image("ImageChatRight"),
    ui::image("ImageChatLeft"),
    ui::image("ImagePaperRight").in("ImageChatRight"),
    ui::image("ImagePaperLeft").in("ImageChatLeft"),
};
inline constexpr ui::PanelNames kChatNodeNames{"ChatNode", {}, kChatNodeWidgets};

inline constexpr ui::WidgetName kChatNode2Widgets[] = {
    ui::text("TextChatRight"),
    ui::text("TextChatLeft"),
    ui::image("ImageChatRight"),
    ui::image("ImageChatLeft"),
    ui::image("ImageHeadLeft"),
    ui::image("ImageHeadRight"),
    ui::text("TextNameRight"),
    ui::text("TextNameLeft"),
    ui::image("ImagePaperRight").in("ImageChatRight"),
    ui::image("ImagePaperLeft").in("ImageChatLeft"),
};
inline constexpr ui::PanelNames kChatNode2Names{"ChatNode2", {}, kChatNode2Widgets};

} // namespace table
