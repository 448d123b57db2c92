// The intro scene driven headless on the manual clock: the skip button's delay, the report of a
// skip and of the end, the two funnel steps, the popup manager's back-key flag, the timeline's
// calls, and the hand-over to the map (or home while the map is not part of the build).
#include "shell/startup/KIntroSceneController.h"
#include "SourceDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"
#include "support/AnalyticsFixture.h"
#include "support/ManualTimeProvider.h"

namespace {

class IntroSceneTest : public testsupport::AnalyticsTest {
protected:
    // The recorder is installed in the initialiser list, before the controllers below are created.
    // The copy skips existing files, so whatever the player state has already put in the folder
    // stays as it is.
    IntroSceneTest() : recorder(engine::Audio::InstallRecorder()) {
        // The intro's timeline, sounds and clip beside the player state's own asset folder.
        for (const char* folder : {"/Animations", "/Audio", "/Resources/Video"})
            std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + folder, engine::Paths::AssetsFolder() + folder,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // Texts are given for the first and the last picture, the two captions that the timeline
        // test reads.
        KLocalization::SetTexts("EN", {{"intro_story_1", "Once"}, {"intro_story_4", "Now"}});
        KSingletoneAudioController::Create();
        KSceneLoading::ResetForTests();
        auto* object = engine::GameObject::Create("PopupController");
        // The popup controller has to survive the scene load in EnterIntro; otherwise the raw
        // pointer kept in popups would dangle when the tests read its flag.
        engine::GameObject::DontDestroyOnLoad(object);
        popups = object->AddComponent<KSingletonePopupController>();
        KIntroSceneController::Register();
    }
    // The application goes before the audio is closed, so the world's objects are torn down while
    // audio still exists. The orientation is put back because the intro turns the screen to
    // landscape.
    ~IntroSceneTest() override {
        KSceneLoading::ResetForTests();
        app.reset();
        engine::Audio::Close();
        KLocalization::SetTexts("EN", {});
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    }

    // The load is followed by one frame, after which the scene's controller can be found. The
    // check here doesn't stop the test, since a function with a return value can't use ASSERT;
    // callers must therefore test the pointer themselves.
    KIntroSceneController* EnterIntro() {
        KSceneLoading::LoadScene(KIntroSceneController::kSceneName);
        Frames(1);
        auto* intro = app->world().FindObjectOfType<KIntroSceneController>();
        EXPECT_NE(intro, nullptr);
        return intro;
    }
    // Frames of 0.1 s, the injected clock moving with them.
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame count before the cast cuts off the fraction: 11.9
        // seconds becomes 119.5 and so 119 frames, even if the product falls slightly under 119.
        const int frames = static_cast<int>(seconds * 10 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame runs, so code that reads the time during the frame
            // already sees the new value.
            clock.clock->Advance(0.1);
            Frames(1, 0.1);
        }
    }
    bool SkipShown() const {
        engine::GameObject* skip = app->world().FindActive("SkipButton");
        return skip != nullptr;
    }
    // The step names are searched in the dumped text of each sent record, so the check doesn't
    // depend on the field that holds them. The result keeps the order of sending, and a step sent
    // twice appears twice.
    std::vector<std::string> FunnelSteps() const {
        std::vector<std::string> steps;
        for (const auto& record : SentRecords("funnel")) {
            const std::string text = record.data.dump();
            for (const char* step : {"Intro started", "Intro ended"})
                if (text.find(step) != std::string::npos) steps.push_back(step);
        }
        return steps;
    }
    // The type is part of the check: std::get throws when the value was stored as another
    // alternative. A missing key fails the expectation and gives a default value, so the remaining
    // checks still run.
    template <class T>
    static T Value(const AnalyticsParameters& map, const char* key) {
        const AnalyticsParameters::Value* value = map.Find(key);
        EXPECT_NE(value, nullptr) << key;
        return value ? std::get<T>(*value) : T{};
    }

    testsupport::InstalledClock clock;
    engine::AudioRecorder& recorder;
    KSingletonePopupController* popups = nullptr;
};

TEST_F(IntroSceneTest, TheSkipButtonWaitsThreeSecondsAndASkipReportsTheWatchedTime) {
    app->world().RegisterScene("SceneMap", [](engine::Scene&) {});
    KIntroSceneController* intro = EnterIntro();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(popups->introAnimActive) << "the back key is ignored during the intro";
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(FunnelSteps(), std::vector<std::string>{"Intro started"});
    Seconds(2.8);
    EXPECT_FALSE(SkipShown()) << "no skip before 3 seconds";
    // 2.8 and 0.3 seconds make 3.1, just past the delay, while the check before it stood just
    // short of it.
    Seconds(0.3);
    ASSERT_TRUE(SkipShown());

    clock.clock->Advance(10);  // the device clock jumps: the total time follows it, the watched time does not
    Seconds(1.0);
    intro->skipButton.get()->Press();
    ASSERT_EQ(CallsOf("EvIntroSkipped").size(), 1u);
    const AnalyticsParameters report = CallsOf("EvIntroSkipped")[0].dictionary;
    EXPECT_TRUE(Value<bool>(report, "skipped"));
    // Watched time is the sum of the frames, 2.8 + 0.3 + 1.0 = 4.1 seconds. The total adds the
    // clock's jump of 10 and comes to 14.1.
    EXPECT_NEAR(Value<float>(report, "counter_timer"), 4.1f, 0.15f);
    EXPECT_NEAR(Value<engine::TimeSpan>(report, "total_time").TotalSeconds(), 14.1, 0.15);
    EXPECT_EQ(Value<int32_t>(report, "skip_scene"), 2) << "skipped on the second picture";
    EXPECT_EQ(Value<std::string>(report, "animation"), "intro");
    EXPECT_EQ(FunnelSteps(), (std::vector<std::string>{"Intro started", "Intro ended"}));
    EXPECT_FALSE(popups->introAnimActive);
    // The press has already sent the report and cleared the flag, but the new scene is checked
    // only after another frame.
    Frames(1);
    EXPECT_EQ(KSceneLoading::GetActiveScene(), "SceneMap");
}

TEST_F(IntroSceneTest, TheTimelineNamesEachPicturePlaysItsSoundsAndEndsOnTheMap) {
    app->world().RegisterScene("SceneMap", [](engine::Scene&) {});
    KIntroSceneController* intro = EnterIntro();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->sceneCounter, 1);
    EXPECT_EQ(intro->caption.get()->text(), "Once");
    auto* video = app->world().FindObjectOfType<engine::VideoPlayer>();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isPlaying());
    std::vector<int> pictures;
    // 118 steps of 0.1 second reach 11.8 seconds, shortly before the end. A number is stored only
    // when it changes, so the list also shows that no picture is left out or comes back.
    for (int i = 0; i < 118; ++i) {
        Seconds(0.1);
        if (pictures.empty() || pictures.back() != intro->sceneCounter) pictures.push_back(intro->sceneCounter);
    }
    EXPECT_EQ(pictures, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(intro->caption.get()->text(), "Now");
    EXPECT_EQ(KSceneLoading::GetActiveScene(), KIntroSceneController::kSceneName) << "not before its end";
    EXPECT_TRUE(CallsOf("EvIntroSkipped").empty());

    // This brings the time to 12.1 seconds and so past the end of the timeline, which now reports
    // by itself with skipped set to false.
    Seconds(0.3);
    const std::vector<std::string> expected = {"FX/Sounds/collectStar1", "FX/Sounds/BallRollIn", "FX/Sounds/Strike",
                                               "FX/Sounds/collectStar3", "FX/Sounds/LevelComplete"};
    // The whole list is compared, so an additional, missing or reordered sound fails as well.
    EXPECT_EQ(recorder.Played(), expected);
    ASSERT_EQ(CallsOf("EvIntroSkipped").size(), 1u);
    const AnalyticsParameters report = CallsOf("EvIntroSkipped")[0].dictionary;
    EXPECT_FALSE(Value<bool>(report, "skipped"));
    EXPECT_EQ(Value<int32_t>(report, "skip_scene"), 4);
    EXPECT_NEAR(Value<float>(report, "counter_timer"), 12.0f, 0.15f);
    EXPECT_FALSE(popups->introAnimActive);
    EXPECT_EQ(KSceneLoading::GetActiveScene(), "SceneMap");
    EXPECT_EQ(KSceneLoading::sceneToLoad, "SceneMap");
}

TEST_F(IntroSceneTest, ASkipInTheLastFrameReportsOnceAndWithoutTheMapGoesHome) {
    // Only the home screen is registered, so the hand-over finds no map, logs one warning and
    // falls back.
    app->world().RegisterScene("HomescreenScene", [](engine::Scene&) {});
    KIntroSceneController* intro = EnterIntro();
    ASSERT_NE(intro, nullptr);
    Seconds(11.9);
    intro->skipButton.get()->Press();
    // The press has already ended the intro, so this second ending must add neither a report nor a
    // funnel step.
    intro->GoToMap(0);  // the timeline's end in the same frame
    EXPECT_EQ(CallsOf("EvIntroSkipped").size(), 1u);
    EXPECT_EQ(FunnelSteps(), (std::vector<std::string>{"Intro started", "Intro ended"}));
    // Half a second more takes the time from 11.9 to 12.4, past the timeline's own end, which must
    // not report again either.
    Seconds(0.5);
    EXPECT_EQ(CallsOf("EvIntroSkipped").size(), 1u);
    EXPECT_EQ(KSceneLoading::GetActiveScene(), "HomescreenScene");
    EXPECT_EQ(log.CountContaining("world map is not part of this build", engine::LogLevel::Warning), 1);
}

TEST_F(IntroSceneTest, WithoutTheMapAndTheHomeScreenTheIntroEndsOnTheTitle) {
    // Neither the map nor the home screen is registered, which forces the last step of the
    // fallback.
    app->world().RegisterScene("ScenePlay", [](engine::Scene&) {});
    ASSERT_NE(EnterIntro(), nullptr);
    Seconds(12.5);
    EXPECT_EQ(KSceneLoading::GetActiveScene(), "ScenePlay") << "never left on the finished intro";
}

}  // namespace
