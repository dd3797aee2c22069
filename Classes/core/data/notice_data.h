#pragma once
// One notice; mirrors a row of the local table notice2.
#include <string>

struct struct_notice_data {
    int id = 0;
    int type = 0;
    std::string title;
    std::string content;
    std::string date;
};
