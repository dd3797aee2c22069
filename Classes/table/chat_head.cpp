/*
 * Picks the picture and name of a chat's sender. The uploaded-face bit in the user's rights
 * chooses between a stock picture and the avatar manager's file, while the user id is the key for
 * the avatar, the nickname and the comparison with the logged-on user.
 */
#include "table/chat_head.h"

#include "core/channel/face_manager.h"
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "core/data/global_user_data.h"
#include "core/net/game_user_data.h"
#include "engine/ui/image_view.h"
#include "ui/stock_face.h"

namespace table {

std::string stock_head_picture(const tagUserData& user) {
    return ui::stock_face_or(
        user.face_id, user.gender != 0 ? "res/scene_room/man.png" : "res/scene_room/woman.png", "chat head");
}

void show_chat_head(engine::ImageView* head, const tagUserData& user) {
    if (!head) return;
    if ((user.user_right & kUserRightUploadedFace) == 0) {
        head->load_texture(stock_head_picture(user));
        return;
    }
    // The manager's result is joined to the face folder's path, so an empty one must be caught
    // before loading.
    const std::string file = g_the_face_manager.GetUserFace(static_cast<int>(user.user_id));
    if (!file.empty()) head->load_texture(class_face_manager::face_folder_path() + file);
}

std::string chat_sender_name(const tagUserData& user) {
    return g_the_game_room.get_nickname(static_cast<int>(user.user_id));
}

bool is_own_chat(const tagUserData& user) {
    return static_cast<long long>(user.user_id) == g_the_global_data.user_data.user_id;
}

} // namespace table
