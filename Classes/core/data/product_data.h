#pragma once
// One shop product.
#include <string>

struct struct_product_data {
    std::string id;
    std::string price_text;
    std::string goods_text;
    int price = 0; ///< yuan
    int prop_id = 0;
    int icon_index = 0;
    int hot = 0;
    std::string bonus_text;
    std::string prop_type;
};
