#include "Game207/rules/fan_table.h"

namespace Game207 {

constinit const tagFanType g_pFanTypes[FAN_TYPE_COUNT] = {
    {FAN_HU, 0, "\xba\xfa"},                                   // 胡
    {FAN_ZI_MO, 0, "\xd7\xd4\xc3\xfe"},                        // 自摸
    {FAN_QING_YI_SE, 8, "\xc7\xe5\xd2\xbb\xc9\xab 8\xb3\xe5"}, // 清一色 8冲
    {FAN_HUN_YI_SE, 8, "\xbb\xec\xd2\xbb\xc9\xab 8\xb3\xe5"},  // 混一色 8冲
    {FAN_BAI_BAN, 2, "\xb0\xd7\xb0\xe5 2\xb3\xe5"},            // 白板 2冲
    {FAN_HONG_ZHONG, 2, "\xba\xec\xd6\xd0 2\xb3\xe5"},         // 红中 2冲
    {FAN_FA_CAI, 2, "\xb7\xa2\xb2\xc6 2\xb3\xe5"},             // 发财 2冲
    {FAN_DONG_FENG, 2, "\xb6\xab\xb7\xe7 2\xb3\xe5"},          // 东风 2冲
    {FAN_NAN_FENG, 2, "\xc4\xcf\xb7\xe7 2\xb3\xe5"},           // 南风 2冲
    {FAN_XI_FENG, 2, "\xce\xf7\xb7\xe7 2\xb3\xe5"},            // 西风 2冲
    {FAN_BEI_FENG, 2, "\xb1\xb1\xb7\xe7 2\xb3\xe5"},           // 北风 2冲
    {FAN_HUA_CHUN, 2, "\xb4\xba 2\xb3\xe5"},                   // 春 2冲
    {FAN_HUA_XIA, 2, "\xcf\xc4 2\xb3\xe5"},                    // 夏 2冲
    {FAN_HUA_QIU, 2, "\xc7\xef 2\xb3\xe5"},                    // 秋 2冲
    {FAN_HUA_DONG, 2, "\xb6\xac 2\xb3\xe5"},                   // 冬 2冲
    {FAN_HUA_MEI, 2, "\xc3\xb7 2\xb3\xe5"},                    // 梅 2冲
    {FAN_HUA_LAN, 2, "\xc0\xbc 2\xb3\xe5"},                    // 兰 2冲
    {FAN_HUA_ZHU, 2, "\xd6\xf1 2\xb3\xe5"},                    // 竹 2冲
    {FAN_HUA_JU, 2, "\xbe\xd5 2\xb3\xe5"},                     // 菊 2冲
};

} // namespace Game207
