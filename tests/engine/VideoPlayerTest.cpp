// The video player on the manual clock: preparing, the length, the picture shown at a time, the
// end and looping, clips that cannot be read, the shipped clips, and a raw image showing it.
#include "engine/media/VideoPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/media/VideoClip.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "support/PresentationFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Picture i of a test clip is one colour: red rises with i.
Color32 FrameColour(int i) { return {static_cast<uint8_t>(40 * (i + 1)), 80, 160, 255}; }

// Gives each test its own assets folder, where clips are written as a description plus numbered
// pictures and then loaded by path as the player would load them.
class VideoPlayerTest : public testsupport::EngineTest {
protected:
    VideoPlayerTest() {
        fs::create_directories(assets.path() / "Resources" / "Video");
        Paths::SetAssetsFolder(assets.str());
    }
    // The path is set through a static call and would outlast the test. This body runs before the
    // assets member is destroyed, so the setting changes while the folder's owner still exists.
    ~VideoPlayerTest() override { Paths::SetAssetsFolder(""); }

    // Writes a clip folder: `frames` pictures of 8 x 4 (the first `wrongSize` of them 4 x 4).
    void WriteClip(const std::string& name, const std::string& description, int frames, int wrongSizeAt = -1) {
        const fs::path folder = assets.path() / "Resources" / "Video" / name;
        fs::create_directories(folder);
        // The unnamed stream closes at the end of the statement, so the description is on disk
        // before anything loads it.
        std::ofstream(folder / "clip.json") << description;
        for (int i = 0; i < frames; ++i) {
            // Only the picture whose index equals wrongSizeAt is 4 wide; the default of -1 matches
            // none.
            auto picture = Texture2D::Create(i == wrongSizeAt ? 4 : 8, 4);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < picture->width(); ++x) picture->SetPixel(x, y, FrameColour(i));
            // A failed ASSERT returns from this helper only, and the calling test goes on.
            ASSERT_TRUE(picture->SavePng((folder / (VideoClip::FrameName(i) + ".png")).string()));
        }
    }
    // Four pictures at 2 a second: two seconds.
    VideoPlayer* PlayerOfFourFrames(bool playOnAwake = false) {
        WriteClip("four", R"({"frameRate": 2, "frameCount": 4, "width": 8, "height": 4})", 4);
        GameObject* object = GameObject::Create("Video");
        auto* player = object->AddComponent<VideoPlayer>();
        // Set before the first frame runs, which is when a player starts itself.
        player->playOnAwake = playOnAwake;
        player->SetClipPath("Video/four");
        return player;
    }
    // Tells which picture is in the texture: the reds of pictures 0 to 3 are 40, 80, 120 and 160.
    static int RedOf(const VideoPlayer& player) { return player.texture()->GetPixel(3, 2).r; }

    testsupport::TempDir assets;
};

TEST_F(VideoPlayerTest, PreparingReadsTheClipAndShowsItsFirstPicture) {
    VideoPlayer* player = PlayerOfFourFrames();
    int prepared = 0;
    player->prepareCompleted.AddListener([&] { ++prepared; });
    Frames(3);
    EXPECT_FALSE(player->isPrepared()) << "nothing prepares a player that is not asked to";
    EXPECT_EQ(player->length(), 0);
    EXPECT_EQ(player->frame(), -1);

    player->Prepare();
    // Preparing again does nothing: the event has still been raised only once. No frame runs
    // before the checks, so Prepare finishes within the call.
    player->Prepare();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_EQ(prepared, 1);
    EXPECT_DOUBLE_EQ(player->length(), 2.0);
    EXPECT_EQ(player->frameCount(), 4);
    ASSERT_NE(player->texture(), nullptr);
    EXPECT_EQ(player->texture()->width(), 8);
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(RedOf(*player), FrameColour(0).r);
    Frames(30);
    EXPECT_EQ(player->time(), 0) << "prepared is not playing";
}

TEST_F(VideoPlayerTest, ShowsThePictureOfTheTimeOnTheEngineClock) {
    VideoPlayer* player = PlayerOfFourFrames(true);
    Frames(1, 0.1);  // starts, plays on awake
    ASSERT_TRUE(player->isPlaying());
    struct Case {
        int framesOfATenth;  // more frames of 0.1 s
        int picture;
    };
    // 0.1 s (the first frame's), 0.4, 0.5, 0.9, 1.5, 1.9 s.
    const Case cases[] = {{0, 0}, {3, 0}, {1, 1}, {4, 1}, {6, 3}, {4, 3}};
    double elapsed = 0.1;
    for (const Case& c : cases) {
        Frames(c.framesOfATenth, 0.1);
        elapsed += 0.1 * c.framesOfATenth;
        SCOPED_TRACE(elapsed);
        EXPECT_NEAR(player->time(), elapsed, 1e-4);
        // The picture is the time multiplied by the rate of 2 and rounded down: 0.9 s gives 1.8,
        // picture 1, and 1.5 s gives picture 3. At 0.5 s, right on the edge, the new picture is
        // already due.
        EXPECT_EQ(player->frame(), c.picture);
        EXPECT_EQ(RedOf(*player), FrameColour(c.picture).r);
    }
    player->SetTime(0.5);
    EXPECT_EQ(player->frame(), 1) << "a time set by hand shows its picture at once";
}

TEST_F(VideoPlayerTest, FollowsTheTimeModeUnderAStoppedGameClock) {
    VideoPlayer* player = PlayerOfFourFrames(true);
    Time::SetTimeScale(0);
    Frames(10, 0.1);
    EXPECT_EQ(player->time(), 0) << "game time stands still";
    // Changed while the player is running. The ten frames before it added nothing, so the six
    // after it give 0.6 s and not 1.6.
    player->timeUpdateMode = VideoPlayer::TimeUpdateMode::UnscaledGameTime;
    Frames(6, 0.1);
    EXPECT_NEAR(player->time(), 0.6, 1e-4);
    EXPECT_EQ(player->frame(), 1);
    Time::SetTimeScale(1);
}

TEST_F(VideoPlayerTest, StopsOnTheLastPictureAtTheEndOrLoops) {
    VideoPlayer* player = PlayerOfFourFrames(true);
    int ends = 0;
    player->loopPointReached.AddListener([&] { ++ends; });
    Frames(19, 0.1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 0);
    // These frames would reach 2.4 s, but the time is held at the length of 2. There 2 x 2 would
    // ask for picture 4, so the index has to be held at the last one, 3.
    Frames(5, 0.1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 2.0);
    EXPECT_EQ(player->frame(), 3) << "the last picture stays";
    EXPECT_EQ(ends, 1);

    player->Play();
    EXPECT_EQ(player->time(), 0) << "played again from the start";
    EXPECT_EQ(player->frame(), 0);
    player->isLooping = true;
    Frames(45, 0.1);  // 4.5 s: two passes and a quarter
    EXPECT_TRUE(player->isPlaying());
    // One end from the first run and two more, at 2 s and 4 s of the looping one. The 0.5 s left
    // over is carried into the third pass, which shows picture 1.
    EXPECT_EQ(ends, 3);
    EXPECT_NEAR(player->time(), 0.5, 1e-4);
    EXPECT_EQ(player->frame(), 1);

    // Stop goes back to the first picture but keeps the clip prepared.
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), 0);
    EXPECT_TRUE(player->isPrepared());
}

TEST_F(VideoPlayerTest, AClipThatCannotBeReadIsNeverPrepared) {
    const std::string good = R"({"frameRate": 2, "frameCount": 2, "width": 8, "height": 4})";
    struct Case {
        const char* name;
        std::string description;
        // Minus one writes no folder at all, while 0 writes a description without pictures.
        int frames;
        int wrongSizeAt;
    };
    const Case cases[] = {
        {"missing", "", -1, -1},
        {"broken", "{\"frameRate\": 2,", 2, -1},
        {"norate", R"({"frameRate": 0, "frameCount": 2, "width": 8, "height": 4})", 2, -1},
        {"fractional", R"({"frameRate": 2, "frameCount": 1.5, "width": 8, "height": 4})", 2, -1},
        {"nopicture", good, 0, -1},
        {"wrongsize", good, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.frames >= 0) WriteClip(c.name, c.description, c.frames, c.wrongSizeAt);
        GameObject* object = GameObject::Create(c.name);
        auto* player = object->AddComponent<VideoPlayer>();
        std::vector<std::string> errors;
        player->errorReceived.AddListener([&](const std::string& e) { errors.push_back(e); });
        player->SetClipPath(std::string("Video/") + c.name);
        // Five frames must still leave a single error, so a clip that failed is not tried again
        // each frame.
        Frames(5, 0.1);  // plays on awake: tries once
        EXPECT_FALSE(player->isPrepared());
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->length(), 0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("Video/") + c.name), std::string::npos) << errors[0];
    }
}

TEST_F(VideoPlayerTest, APictureLostMidwayKeepsTheLastOneShown) {
    VideoPlayer* player = PlayerOfFourFrames(true);
    // The file goes before the first frame, which is when the player prepares. It still starts, so
    // preparing does not need this picture; it is read when its time comes.
    fs::remove(assets.path() / "Resources" / "Video" / "four" / "0002.png");
    Frames(11, 0.1);  // 1.1 s: picture 2
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(RedOf(*player), FrameColour(1).r);
    // At 1.6 s picture 3 is due and readable, so the gap neither stops playback nor holds the old
    // picture longer than needed.
    Frames(5, 0.1);
    EXPECT_EQ(RedOf(*player), FrameColour(3).r);
    // Picture 2 is due for several frames in a row, yet the failure is logged once, not once a
    // frame.
    EXPECT_EQ(log.CountContaining("Video/four/0002", LogLevel::Error), 1) << "reported once";
}

TEST_F(VideoPlayerTest, TheShippedClipsPlayTwelveSecondsOfReadablePictures) {
    Paths::SetAssetsFolder("");
    struct Case {
        const char* path;
        int width, height;
    };
    for (const Case c : {Case{"Video/intro", 384, 216}, Case{"Video/returning_player", 216, 384}}) {
        SCOPED_TRACE(c.path);
        auto clip = VideoClip::Load(c.path);
        // Load gives either a clip or an error text. The test has to stop here on failure, as the
        // clip is dereferenced below.
        ASSERT_TRUE(clip) << clip.error();
        EXPECT_DOUBLE_EQ((*clip)->length(), 12.0);
        EXPECT_EQ((*clip)->width(), c.width);
        EXPECT_EQ((*clip)->height(), c.height);
        // Reads each picture in turn, since loading the clip alone need not show that a later one
        // is unreadable.
        for (int64_t i = 0; i < (*clip)->frameCount(); ++i) ASSERT_NE((*clip)->Frame(i), nullptr) << i;
    }
}

class RawImageTest : public testsupport::PresentationTest {
protected:
    RawImageTest() : PresentationTest(100, 100, true) {}
};

TEST_F(RawImageTest, ShowsThePlayersPicture) {
    // The two pictures use colours 0 and 4, reds 40 and 200, far enough apart for an approximate
    // comparison to tell them.
    std::vector<std::shared_ptr<Texture2D>> frames;
    for (int i = 0; i < 2; ++i) {
        auto picture = Texture2D::Create(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) picture->SetPixel(x, y, FrameColour(i * 4));
        frames.push_back(picture);
    }
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {100, 100});
    GameObject* screen = GameObject::Create("Screen", canvas);
    screen->AddComponent<RectTransform>()->Stretch();
    auto* image = screen->AddComponent<RawImage>();
    auto* player = screen->AddComponent<VideoPlayer>();
    // At one picture a second the two last 2 s, so the 1.1 s played below lands on the second.
    player->SetClip(VideoClip::FromFrames("two", frames, 1));
    player->Prepare();
    // Handed over once, after Prepare has made the player's texture. The image is never told of
    // later pictures, so the player has to change this same texture in place.
    image->SetTexture(player->texture());
    Draw();
    EXPECT_TRUE(Near(PixelAt(50, 50), FrameColour(0)));
    player->Play();
    Frames(11, 0.1);
    Draw();
    EXPECT_TRUE(Near(PixelAt(50, 50), FrameColour(4))) << "the same texture shows the next picture";
}

}  // namespace
