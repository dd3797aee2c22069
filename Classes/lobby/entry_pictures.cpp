/*
 * Collects picture paths from the game icons and from the layouts of the panels listed below, then
 * hands the whole list to the texture cache in one call. The bytes of a layout come from the
 * layout cache, or from the file system when the cache returns none.
 */
#include "lobby/entry_pictures.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/layout/loader.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "lobby/bills/payment_layer.h"
#include "lobby/broadcast/broadcast_layer.h"
#include "lobby/more/more_layer.h"
#include "lobby/notices/notice_detail_layer.h"
#include "lobby/notices/notice_layer.h"
#include "lobby/private_tables/keyboard_layer.h"
#include "lobby/private_tables/rule207_layer.h"
#include "lobby/room_layer.h"
#include "lobby/rooms/normal_room_layer.h"
#include "ui/cached_layout.h"
#include "ui/panel_registry.h"

namespace lobby {

void prefetch_entry_pictures() {
    engine::Director& director = engine::Director::instance();
    std::vector<std::string> pictures(std::begin(kGameIcons), std::end(kGameIcons));
    // Kept in a local so that the pointer from settings.c_str() stays valid for the whole loop.
    const std::string settings = ui::PanelRegistry::instance().layout_of(ui::kSettingsPanel);
    for (const char* path : {RoomLayer::kLayout,
                             NormalRoomLayer::kLayout,
                             MoreLayer::kLayout,
                             Rule207Layer::kLayout,
                             KeyboardLayer::kLayout,
                             BroadcastLayer::kLayout,
                             PaymentLayer::kLayout,
                             NoticeLayer::kLayout,
                             NoticeDetailLayer::kLayout,
                             settings.c_str()}) {
        // The settings path is looked up at run time, and an empty one is passed over.
        if (!*path) continue;
        std::string bytes = ui::cached_layout_bytes(path);
        if (bytes.empty())
            if (auto text = director.files().read_text(path)) bytes = std::move(*text);
        // A layout that cannot be read is reported when its panel is built.
        for (std::string& picture : engine::layout::Loader::instance().pictures_of(bytes, path))
            pictures.push_back(std::move(picture));
    }
    // The list may name a picture more than once, since two layouts can use the same one.
    director.textures().prefetch(pictures);
}

} // namespace lobby
