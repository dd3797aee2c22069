/*
 * Checks which face numbers map to a stock picture, with the numbers on both sides of the range
 * and the extremes of int, and that the other numbers fall back to the caller's default.
 */
#include "ui/stock_face.h"

#include <gtest/gtest.h>

namespace {

TEST(StockFace, OnlyFacesOneToEighteenHaveAStockPicture) {
    const struct {
        int face;
        const char* picture;
    } cases[] = {
        {1, "res/scene_room/userinfo/user2_01.png"},
        {9, "res/scene_room/userinfo/user2_09.png"},
        {18, "res/scene_room/userinfo/user2_18.png"},
        {0, ""},
        {19, ""},
        {20, ""},
        {-1, ""},
        {100, ""},
        {0xFFFF, ""},
        {-2147483647 - 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::stock_face_picture(c.face, "test"), c.picture) << c.face;
        // An empty picture in the table means no stock picture, so the default is expected.
        const std::string expected = *c.picture ? c.picture : "default.png";
        EXPECT_EQ(ui::stock_face_or(c.face, "default.png", "test"), expected) << c.face;
    }
}

} // namespace
