// The channel's outgoing texts, byte for byte.
#include <gtest/gtest.h>

#include "core/channel/ws_messages.h"

namespace {

TEST(WsWire, OutgoingTextsAreExactly) {
    EXPECT_EQ(write_ws_login(10001, "e10adc3949ba59abbe56e057f20f883e"),
              R"({"cmd":"login","userid":10001,"passwd":"e10adc3949ba59abbe56e057f20f883e"})");
    EXPECT_EQ(write_ws_login(7, "a\"b\\c"), R"({"cmd":"login","userid":7,"passwd":"a\"b\\c"})");
    EXPECT_EQ(write_ws_position(207001), R"({"cmd":"reportpos","isingame":207001})");
    EXPECT_EQ(write_ws_position(0), R"({"cmd":"reportpos","isingame":0})");
    EXPECT_EQ(write_ws_face_request(10002), R"({"cmd":"req_faceurl","type":"friend","userid":10002})");
}

} // namespace
