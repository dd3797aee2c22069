#pragma once
// How a table's chat history stands in its scroll view, and what a text may be on the wire.
#include <string>
#include <vector>

namespace engine {
class Node;
class ScrollView;
} // namespace engine

namespace table {

inline constexpr int kChatHistoryLimit = 20;
inline constexpr float kChatHistoryGap = 10;

struct ChatHistoryRow {
    engine::Node* node;
    bool own; // placed at the right edge
};

/// Stacks the rows from the top, oldest first, 10 apart (own rows at the right edge, others at the left), sizes
/// the inner area to hold them (never below the view) and shows its bottom, where the newest rows are.
void lay_out_chat_history(engine::ScrollView* view, const std::vector<ChatHistoryRow>& rows);

/// The longest start of a GBK text that the table chat carries (500 bytes), cut between whole characters.
std::string cut_chat_text(const std::string& gbk);

} // namespace table
