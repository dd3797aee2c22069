// The one room client of the app, over the global data and the app's message box.
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"

namespace {

class global_room_host final : public class_game_room_host {
public:
    const struct_global_user_data& self_user() override { return g_the_global_data.user_data; }
    const struct_game_data& game_data() override { return g_the_global_data.game_data; }
    const std::vector<struct_room_data>& room_list() override { return g_the_global_data.rooms; }
    tagClientVersions client_versions() override {
        return {.device_type = kDeviceType,
                .area_id = static_cast<std::uint32_t>(class_global_data::get_area_id()),
                .channel_id = static_cast<std::uint32_t>(class_global_data::get_channel_id()),
                .kind_id = static_cast<std::uint32_t>(class_global_data::get_kind_id()),
                .version = static_cast<std::uint32_t>(class_global_data::get_version())};
    }
    std::string rule_text(int kind_id) override { return g_the_global_data.get_rule_value(kind_id, ""); }
    void add_game_round(const std::string& key, const std::string& value) override {
        g_the_global_data.add_game_round(key, value);
    }
    void del_game_round(const std::string& key) override { g_the_global_data.del_game_round(key); }
    void set_self_position(int position) override { g_the_global_data.set_self_position(position); }
    void show_message_box(const std::string& text) override { class_tools::show_messagebox(text, "提示", 0); }
};

global_room_host g_room_host;

} // namespace

class_game_room g_the_game_room{g_room_host};
