/*
 * Checks that encoded image bytes become textures, and that whatever cannot be decoded or fetched
 * becomes a null texture instead of a fault. The decoding tests pass generated bytes straight in.
 * The download test serves such bytes from a loopback server and runs the engine until the task is
 * done.
 */
#include "engine/render/EncodedPicture.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/PictureBytes.h"

using engine::Color32;
using engine::EncodedPicture;

namespace {

class EncodedPictureTest : public testsupport::EngineTest {
protected:
    // Uses EXPECT because a function that returns a value cannot use ASSERT. A task that faults or
    // never ends is recorded as a failure here, so a caller expecting null does not pass by
    // accident.
    std::shared_ptr<engine::Texture2D> AwaitDownload(const std::string& url) {
        auto task = EncodedPicture::Download(url, 5);
        EXPECT_TRUE(RunUntilReal([&] { return task.IsDone(); }));
        EXPECT_FALSE(task.IsFaulted());
        return task.IsSuccessful() ? task.Result() : nullptr;
    }
};

TEST_F(EncodedPictureTest, PngAndJpegBytesBecomeTexturesOfTheirSizeAndColour) {
    const Color32 red(220, 30, 40);
    auto png = EncodedPicture::Decode(testsupport::PngBytes(7, 5, red), "png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 7);
    EXPECT_EQ(png->height(), 5);
    // PNG is lossless, so the middle pixel of the 7 x 5 picture must match exactly.
    EXPECT_EQ(png->GetPixel(3, 2).r, 220);
    EXPECT_EQ(png->GetPixel(3, 2).g, 30);

    auto jpeg = EncodedPicture::Decode(testsupport::JpegBytes(16, 8, red), "jpeg");
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width(), 16);
    EXPECT_EQ(jpeg->height(), 8);
    // Lossy, but still red.
    EXPECT_NEAR(jpeg->GetPixel(8, 4).r, 220, 12);
    EXPECT_NEAR(jpeg->GetPixel(8, 4).b, 40, 12);
}

TEST_F(EncodedPictureTest, BytesThatAreNoPngOrJpegGiveNothing) {
    const std::string png = testsupport::PngBytes(4, 4, Color32(1, 2, 3));
    // The cut PNG still starts with a valid signature, so looking at the first bytes alone would
    // not turn it down.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "<html>not found</html>"},
        {"a bitmap", std::string("BM") + std::string(60, '\0')},
        {"a cut PNG", png.substr(0, png.size() / 2)},
        {"a PNG signature only", png.substr(0, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EncodedPicture::Decode(c.bytes, c.what), nullptr);
    }
}

TEST_F(EncodedPictureTest, DownloadDecodesTheAnswerAndGivesNothingOnAnError) {
    testsupport::LoopbackServer http;
    const std::string png = testsupport::PngBytes(3, 2, Color32(0, 200, 0));
    http.server().Get("/ok.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    // The body is a good PNG, so the null result must come from the 404 and not from decoding.
    http.server().Get("/missing.png", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content(png, "image/png");
    });
    // The reverse case: the request succeeds, but its body is no picture.
    http.server().Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html></html>", "text/html");
    });
    http.Start();

    auto ok = AwaitDownload(http.Url("/ok.png"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->width(), 3);
    EXPECT_EQ(ok->GetPixel(1, 1).g, 200);
    EXPECT_EQ(AwaitDownload(http.Url("/missing.png")), nullptr);
    EXPECT_EQ(AwaitDownload(http.Url("/page")), nullptr);
    EXPECT_EQ(AwaitDownload("http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()) + "/x.png"),
              nullptr);
}

}  // namespace
