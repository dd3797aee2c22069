#pragma once
// One table of a room as the room client sees it: its lock, who sits on which chair and who watches. The table
// holds pointers only; the room client owns the records.
#include <cstdint>
#include <map>
#include <vector>

#include "core/net/game_user_data.h"

class class_game_table {
public:
    void set_lock(bool locked) { m_locked = locked ? 1 : 0; }
    bool is_lock() const { return m_locked != 0; }

    /// Sets the chair's user; null empties the chair.
    void sit_down(int chair, tagUserData* user) { set_user_data(chair, user); }
    void set_user_data(int chair, tagUserData* user);
    void stand_up(int chair) { m_users.erase(chair); }
    tagUserData* get_user_data(int chair) const;

    /// Replaces a watcher with the same user id, then appends.
    void add_look_user(int chair, tagUserData* user);
    /// Removes the first watcher with that id.
    void del_look_user(int chair, int user_id);
    void clear();

    /// Takes the user off whichever place it holds here (its chair or the watchers).
    void remove_user(const tagUserData* user);

    const std::map<int, tagUserData*>& users() const { return m_users; }
    const std::vector<tagUserData*>& look_users() const { return m_look_users; }

    int get_play_count() const { return m_play_count; }
    void set_play_count(int count) { m_play_count = count; }

private:
    std::uint8_t m_locked = 0;
    std::map<int, tagUserData*> m_users; // by chair
    std::vector<tagUserData*> m_look_users;
    int m_play_count = 0;
};
