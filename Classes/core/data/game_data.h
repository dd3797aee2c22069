#pragma once
// The app's own game kind as the logon server's game list describes it; handed to the room client unchanged.
#include <string>

struct struct_game_data {
    int kind_id = 0;
    std::string kind_name; ///< GBK
    int first_value = 0;   ///< u32 at offset 12 of the game-kind record
    int second_value = 0;  ///< u32 at offset 8 of the game-extension record
    int third_value = 0;   ///< u32 at offset 4 of the game-extension record
};
