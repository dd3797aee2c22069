#pragma once
// The shop's three product tables, filled when the library loads and kept for the whole process. Texts are UTF-8.
#include "core/data/product_data.h"

/// The shop's gold products.
extern const struct_product_data* const g_pProductList;
extern const int g_nProductList;
/// The quick-purchase offers (the fourth repeats the first).
extern const struct_product_data* const g_pFastPayList;
extern const int g_nFastPayList;
/// The shop's diamond packs.
extern const struct_product_data* const g_pDiamondList;
extern const int g_nDiamondList;

inline constexpr const char* kDiamondPropType = "diamond";
