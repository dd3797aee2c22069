#pragma once
// One lobby broadcast line.
#include <string>

struct struct_broadcast_data {
    int userid = 0; ///< 0: a system message
    int faceid = 0;
    int uright = 0;
    int pay = 0;
    std::string nick;
    std::string msg;
};
