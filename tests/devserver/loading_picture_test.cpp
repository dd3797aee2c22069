// The loading picture the file host serves at the address the client builds from the configuration's version:
// a JPEG that the client's own decoder reads, unless a file put in the files folder takes its place.
#include "devserver/web/loading_picture.h"
#include "devserver/web/http_routes.h"

#include "engine/render/renderer.h"

#include "../support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

using devserver::HttpRequest;
using devserver::HttpResponse;

HttpResponse get(const devserver::HttpRoutes& routes, const std::string& target, const std::string& method = "GET") {
    return routes.answer(HttpRequest{.method = method, .target = target});
}

class LoadingPicture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.made());
        devserver::add_loading_picture(routes_, dir_.path(), "3");
    }

    testing_support::TempFolder dir_{"wlqp-devserver-test-"};
    devserver::HttpRoutes routes_;
};

TEST_F(LoadingPicture, TheAddressOfTheVersionServesAJpegTheClientDecodesAtTheDesignSize) {
    const HttpResponse response = get(routes_, "/LOADING/207/startup_V3.jpg");
    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(response.content_type, "image/jpeg");
    ASSERT_GT(response.body.size(), 4u);
    EXPECT_EQ(response.body.substr(0, 3), "\xFF\xD8\xFF");                 // start of image, then a marker
    EXPECT_EQ(response.body.substr(response.body.size() - 2), "\xFF\xD9"); // end of image

    engine::Pixels pixels;
    ASSERT_TRUE(engine::decode_image_bytes(std::vector<uint8_t>(response.body.begin(), response.body.end()), pixels));
    EXPECT_EQ(pixels.width, 1920);
    EXPECT_EQ(pixels.height, 1080);
    // A picture, not a flat page: the dark sky above, the lit horizon below.
    const auto brightness = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * 1920 + static_cast<std::size_t>(x)) * 4;
        return pixels.rgba[at] + pixels.rgba[at + 1] + pixels.rgba[at + 2];
    };
    EXPECT_LT(brightness(960, 20), 200);
    EXPECT_GT(brightness(960, 700), 500);
}

TEST_F(LoadingPicture, OnlyTheCurrentVersionIsThereAndOnlyForGet) {
    EXPECT_EQ(get(routes_, "/LOADING/207/startup_V2.jpg").status, 404);
    EXPECT_EQ(get(routes_, "/LOADING/207/startup_V3.png").status, 404);
    EXPECT_EQ(get(routes_, "/LOADING/207/startup_V3.jpg", "POST").status, 405);
    // A query does not change the path.
    EXPECT_EQ(get(routes_, "/LOADING/207/startup_V3.jpg?t=1").status, 200);
}

TEST_F(LoadingPicture, AFilePutInTheFilesFolderTakesItsPlace) {
    std::filesystem::create_directories(dir_.path() / "LOADING" / "207");
    std::ofstream(dir_.path() / "LOADING" / "207" / "startup_V3.jpg", std::ios::binary) << "\xFF\xD8\xFF own picture";
    const HttpResponse response = get(routes_, "/LOADING/207/startup_V3.jpg");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "\xFF\xD8\xFF own picture");
}

} // namespace
