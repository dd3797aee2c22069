#include "lobby/entry_pictures.h"

#include <iterator>
#include <string>
#include <vector>

#include "account/setting_layer.h"
#include "engine/layout/loader.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "lobby/broadcast_layer.h"
#include "lobby/cached_layout.h"
#include "lobby/keyboard_layer.h"
#include "lobby/more_layer.h"
#include "lobby/normal_room_layer.h"
#include "lobby/notice_detail_layer.h"
#include "lobby/notice_layer.h"
#include "lobby/payment_layer.h"
#include "lobby/room_layer.h"
#include "lobby/rule207_layer.h"

namespace lobby {

void prefetch_entry_pictures() {
    engine::Director& director = engine::Director::instance();
    std::vector<std::string> pictures(std::begin(kGameIcons), std::end(kGameIcons));
    for (const char* path : {RoomLayer::kLayout, NormalRoomLayer::kLayout, MoreLayer::kLayout, Rule207Layer::kLayout,
                             KeyboardLayer::kLayout, BroadcastLayer::kLayout, PaymentLayer::kLayout,
                             NoticeLayer::kLayout, NoticeDetailLayer::kLayout, SettingLayer::kLayout}) {
        std::string bytes = cached_layout_bytes(path);
        if (bytes.empty())
            if (auto text = director.files().read_text(path)) bytes = std::move(*text);
        // A layout that cannot be read is reported when its panel is built.
        for (std::string& picture : engine::layout::Loader::instance().pictures_of(bytes, path))
            pictures.push_back(std::move(picture));
    }
    director.textures().prefetch(pictures);
}

} // namespace lobby
