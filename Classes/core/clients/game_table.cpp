#include "core/clients/game_table.h"

#include <algorithm>

void class_game_table::set_user_data(int chair, tagUserData* user) {
    if (user == nullptr) {
        m_users.erase(chair);
    } else {
        m_users[chair] = user;
    }
}

tagUserData* class_game_table::get_user_data(int chair) const {
    const auto found = m_users.find(chair);
    return found == m_users.end() ? nullptr : found->second;
}

void class_game_table::add_look_user(int chair, tagUserData* user) {
    if (user == nullptr) {
        return;
    }
    del_look_user(chair, static_cast<int>(user->user_id));
    m_look_users.push_back(user);
}

void class_game_table::del_look_user(int, int user_id) {
    const auto found = std::find_if(m_look_users.begin(), m_look_users.end(), [user_id](const tagUserData* each) {
        return each->user_id == static_cast<std::uint32_t>(user_id);
    });
    if (found != m_look_users.end()) {
        m_look_users.erase(found);
    }
}

void class_game_table::clear() {
    m_users.clear();
    m_look_users.clear();
}

void class_game_table::remove_user(const tagUserData* user) {
    std::erase_if(m_users, [user](const auto& entry) { return entry.second == user; });
    std::erase(m_look_users, user);
}
