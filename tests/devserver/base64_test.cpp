#include "devserver/common/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64Test, EncodesTheVectorsOfRfc4648) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(devserver::base64_encode(plain), encoded) << plain;
    }
    EXPECT_EQ(devserver::base64_encode("\xFF\xFE\x00"), "//4=");
    EXPECT_EQ(devserver::base64_encode(std::string("\xFB\xFF\x00", 3)), "+/8A");
}

} // namespace
