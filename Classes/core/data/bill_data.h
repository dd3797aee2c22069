#pragma once
// One finished game of the bill list; mirrors a row of the local table gamehis.
#include <string>

struct struct_bill_data {
    int gametime = 0; ///< time_t seconds, unique
    int kindid = 0;
    int passwd = 0; ///< private-table number or round key
    std::string nick0;
    int score0 = 0;
    std::string nick1;
    int score1 = 0;
    std::string nick2;
    int score2 = 0;
    std::string nick3;
    int score3 = 0;
};
