#include "core/platform/payment_products.h"

#include <iterator>

namespace {

const struct_product_data kProducts[] = {
    {"30", "￥30", "30万金币", 30, 30, 5, 1, "送3万", ""},
    {"12", "￥12", "12万金币", 12, 12, 3, 0, "送1万", ""},
    {"6", "￥6", "6万金币", 6, 6, 1, 0, "", ""},
    {"60", "￥60", "60万金币", 60, 60, 7, 1, "送8万", ""},
    {"118", "￥118", "118万金币", 118, 118, 8, 0, "送16万", ""},
};

const struct_product_data kFastPays[] = {
    {"12", "￥12", "12万金币", 12, 12, 3, 0, "送1万", ""},
    {"30", "￥30", "30万金币", 30, 30, 5, 1, "送3万", ""},
    {"60", "￥60", "60万金币", 60, 60, 7, 1, "送8万", ""},
    {"12", "￥12", "12万金币", 12, 12, 3, 0, "送1万", ""},
};

const struct_product_data kDiamonds[] = {
    {"1002", "￥50", "100颗钻石", 50, 1002, 2, 1, "送10颗", kDiamondPropType},
    {"1003", "￥168", "336颗钻石", 168, 1003, 3, 0, "送40颗", kDiamondPropType},
    {"1000", "￥6", "12颗钻石", 6, 1000, 1, 0, "", kDiamondPropType},
    {"1001", "￥18", "36颗钻石", 18, 1001, 1, 1, "送2颗", kDiamondPropType},
};

} // namespace

const struct_product_data* const g_pProductList = kProducts;
const int g_nProductList = static_cast<int>(std::size(kProducts));
const struct_product_data* const g_pFastPayList = kFastPays;
const int g_nFastPayList = static_cast<int>(std::size(kFastPays));
const struct_product_data* const g_pDiamondList = kDiamonds;
const int g_nDiamondList = static_cast<int>(std::size(kDiamonds));
