// The returning player's video popup on the manual clock: how the video is fitted to the
// screen's shape, the close when the clip never gets ready, the close at the clip's end after
// the cover's fade, and the player's own close.
#include "shell/popups/PopupOldPlayerToNewSceneMap.h"
#include "SourceDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/PlayerStateFixture.h"

namespace {

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using Video = PopupOldPlayerToNewSceneMap;

class ReturningPlayerVideoTest : public testsupport::PlayerStateTest {
protected:
    // The recorder is installed in the initialiser list, ahead of the audio controller created in
    // the body, so it is there for whatever the controller plays.
    ReturningPlayerVideoTest() : recorder(engine::Audio::InstallRecorder()) {
        // The popup needs real animations, sounds and video, so they are copied into the folder
        // the engine reads from. Without skip_existing, a file that is already there would make
        // the copy throw.
        for (const char* folder : {"/Animations", "/Audio", "/Resources/Video"})
            std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + folder, engine::Paths::AssetsFolder() + folder,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        KLocalization::SetTexts("EN", {});
        KSingletoneAudioController::Create();
        SystemPopups::RegisterTemplates();
        manager = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
    }
    ~ReturningPlayerVideoTest() override {
        // The app goes first, while audio is still open, so that nothing torn down with it finds
        // the audio already closed.
        app.reset();
        engine::Audio::Close();
        engine::Screen::SetSize(540, 960);
    }

    // Uses EXPECT because ASSERT returns without a value and cannot stand in a function that
    // returns one. The caller therefore has to check for null before going on.
    Video* Open() {
        manager->ShowPopupNow(PopupType::PopupOldPlayerToNewSceneMap, {}, true);
        auto top = manager->popupStack.Top();
        engine::GameObject* object = top ? top->popupObject.get() : nullptr;
        Video* popup = object ? object->GetComponent<Video>() : nullptr;
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    bool ClosingSoundPlayed() const {
        for (const std::string& clip : recorder.Played())
            if (clip.find("PopupClose") != std::string::npos) return true;
        return false;
    }
    bool IsOpen() const { return manager->IsPopupOpened(PopupType::PopupOldPlayerToNewSceneMap); }
    // Runs frames of 0.1 s up to `seconds` after the opening, counting from `elapsed`.
    void RunTo(double seconds) {
        // The half-frame margin absorbs rounding in the repeated sum of 0.1. RunTo(0.5) from zero
        // runs five frames: at 0.4 the test is 0.45 < 0.5, at 0.5 it is 0.55 < 0.5 and the loop
        // stops. The time is counted from the opening, so RunTo(5.8) after RunTo(0.5) adds only
        // the difference.
        while (elapsed + 0.05 < seconds) {
            Frames(1, 0.1);
            elapsed += 0.1;
        }
    }

    engine::AudioRecorder& recorder;
    Manager* manager = nullptr;
    double elapsed = 0;
};

TEST_F(ReturningPlayerVideoTest, TheVideoGrowsWithTheScreensDistanceFromSixteenByNine) {
    struct Case {
        int width, height;  // the screen
        float scale;
    };
    // The expected scales fit 1 + 0.35 * d / 0.45, where d is the distance of the rounded ratio
    // from 1.78. For 2.0, d is 0.22 and the scale 1.1711; for 1.33, d is 0.45 and the scale 1.35.
    // For 2.5, d is 0.72 and the limit holds. A distance of 0.01 still counts as none.
    const Case cases[] = {
        {1080, 1920, 1},        // 1.78
        {1080, 1911, 1},        // 1.77: still 16:9
        {1080, 1933, 1},        // 1.79
        {1440, 1080, 1.35f},    // 1.33, a tablet held either way
        {1080, 2160, 1.1711f},  // 2.0
        {1080, 2700, 1.35f},    // 2.5: at most 1.35
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Set before the popup opens: its size is read straight after the opening, with no frame
        // in between.
        engine::Screen::SetSize(c.width, c.height);
        Video* popup = Open();
        ASSERT_NE(popup, nullptr);
        const engine::Vector2 size = popup->videoPreviewer.get()->rectTransform()->sizeDelta();
        // The base is 1080 by 1920 on every screen. With 1.1711 that gives about 1264.8 by 2248.5.
        EXPECT_NEAR(size.x, 1080 * c.scale, 0.2f);
        EXPECT_NEAR(size.y, 1920 * c.scale, 0.3f);
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(ReturningPlayerVideoTest, AClipNotReadyWithinFiveSecondsAfterTheFadeClosesThePopup) {
    Video* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Names a clip that is not there, so the player never becomes ready and only the time limit
    // can close the popup.
    popup->videoPlayer.get()->SetClipPath("Video/not_shipped");
    RunTo(0.5);
    // Half gone after half a second, so the whole fade takes about one second. The tolerance
    // allows for one frame of 0.1 either way.
    EXPECT_NEAR(popup->blackOver.get()->alpha(), 0.5f, 0.11f) << "the cover fades by the frame's time";
    // One second of fade and five of waiting end at about 6.0, so the popup must be open shortly
    // before that and closed shortly after.
    RunTo(5.8);
    EXPECT_TRUE(IsOpen()) << "the fade, then up to 5 seconds";
    RunTo(6.3);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(ClosingSoundPlayed()) << "closed without a sound";
}

TEST_F(ReturningPlayerVideoTest, AClipReadyAtOnceClosesThePopupAfterTheFadeAndTheClip) {
    Video* popup = Open();
    ASSERT_NE(popup, nullptr);
    RunTo(0.2);
    ASSERT_TRUE(popup->videoPlayer.get()->isPrepared());
    EXPECT_DOUBLE_EQ(popup->videoPlayer.get()->length(), 12.0);
    // The fade and the 12-second clip end at about 13.0; the two checks stand at either side of
    // that moment.
    RunTo(12.7);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(popup->blackOver.get()->alpha(), 0);
    RunTo(13.4);
    EXPECT_FALSE(IsOpen()) << "about 13 seconds: the fade and the clip";
}

TEST_F(ReturningPlayerVideoTest, ThePlayersCloseTakesItOutAtOnce) {
    Video* popup = Open();
    ASSERT_NE(popup, nullptr);
    RunTo(2);
    popup->closeButton.get()->Press();
    EXPECT_FALSE(IsOpen()) << "no closing animation";
    EXPECT_FALSE(ClosingSoundPlayed()) << "nor a sound";
    // Runs on past the 13 seconds at which the clip's end would have closed the popup, so that
    // anything left over from it would show up here.
    RunTo(15);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

}  // namespace
