#pragma once
// The head picture and the name of a chat's sender, as the history rows show them.
#include <string>

struct tagUserData;
namespace engine {
class ImageView;
} // namespace engine

namespace table {

/// The stock picture of a user without an uploaded avatar: the preset face, or the plain head of the gender
/// for face 0.
std::string stock_head_picture(const tagUserData& user);

/// Shows the user's head in `head`: the downloaded avatar for a user who uploaded one (left as it was while the
/// avatar manager has no file yet), else the stock picture.
void show_chat_head(engine::ImageView* head, const tagUserData& user);

/// The UTF-8 nickname the room client keeps for the user; empty when it has none.
std::string chat_sender_name(const tagUserData& user);

/// Whether the sender is the logged-on user.
bool is_own_chat(const tagUserData& user);

} // namespace table
