// The charmed and star chest popups as the map opens them: what they say, how their buttons step
// and when a reward is paid.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/render/SortingLayers.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/KPopupCharmedChestFailed.h"
#include "events/chests/KPopupCharmedChestReward.h"
#include "events/chests/KPopupCharmedChestSplash.h"
#include "events/chests/KPopupStarCharmedChestSplashUserJourney.h"
#include "events/chests/KPopupStarChestReward.h"
#include "events/chests/KPopupStarChestSplash.h"
#include "events/chests/StarChest.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/SystemPopups.h"
#include "support/PopupFixture.h"
#include "support/PresentationFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "support/TempStore.h"
#include "SourceDirs.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using engine::TimeSpan;

CCData Charmed(engine::DateTime now, int32_t goal, int32_t passed, bool journey = false) {
    CCData data;
    data.version = 2;
    data.startTime = now.AddHours(-1);
    data.endTime = now + TimeSpan::FromSeconds(5405);
    data.numberOfPassedLevelsNeeded = goal;
    data.levelsPassed = passed;
    data.isUserJourney = journey;
    data.reward = CCReward{{Reward(RewardType::shockwave, 2), Reward(RewardType::superstorm, 1)}};
    return data;
}

SCData Star(engine::DateTime now, int32_t goal, int32_t collected) {
    SCData data;
    data.version = 2;
    data.startTime = now.AddHours(-1);
    data.endTime = now.AddHours(2);
    data.numberOfStarsNeeded = goal;
    data.starsCollected = collected;
    data.reward = SCReward{{Reward(RewardType::thunderbolt, 3)}};
    return data;
}

class LevelPlayProbe : public KPopup {
public:
    int32_t* level = nullptr;
    void OnShow(const Parameters& params) override {
        if (level && !params.empty()) *level = std::any_cast<int32_t>(params[0]);
    }
    void Hide() override {}
};

class ChestPopupsTest : public testsupport::PopupTest {
protected:
    ChestPopupsTest() {
        {
            testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
            KLocalization::InitLanguage("EN");
        }
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
        CompleteLevels(30);
    }
    ~ChestPopupsTest() override {
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
        KLocalization::ResetForTests();
    }
    engine::DateTime Now() { return clock().Now(); }
    static void Click(engine::Handle<engine::Button>& button) {
        ASSERT_TRUE(button.get());
        button.get()->onClick.Invoke();
    }
};

TEST_F(ChestPopupsTest, TheSplashPutsTheGoalInItsTaskAndCountsDownUnlessTheChestIsTheJourneys) {
    CharmedChest::Instance().SetEventData(Charmed(Now(), 7, 0));
    manager->ShowPopupNow(PopupType::PopupCharmedChestSplash, {}, true);
    Frames(2);
    auto* splash = Top<KPopupCharmedChestSplash>();
    ASSERT_NE(splash, nullptr);
    const std::string task = splash->taskText.get()->text();
    EXPECT_NE(task.find("Pass <color=#F7CF10>7<color=white> levels"), std::string::npos) << task;
    EXPECT_TRUE(splash->timerRoot.get()->activeSelf());
    const std::string before = splash->timerText.get()->text();
    EXPECT_EQ(before, TimeConverter::FormatTime10(5405 - 1, TimeConverter::ShortDateFormats::ShowSecondsOnlyWhenMinutes))
        << "two frames have passed";
    clock().Advance(120);
    Frames(40);
    EXPECT_NE(splash->timerText.get()->text(), before);
    Click(splash->continueButton);
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());

    CharmedChest::Instance().SetEventData(Charmed(Now(), 10, 0, true));
    manager->ShowPopupNow(PopupType::PopupCharmedChestSplash, {}, true);
    Frames(2);
    EXPECT_FALSE(Top<KPopupCharmedChestSplash>()->timerRoot.get()->activeSelf());
    manager->HideAllPopups();
    Frames(1);

    // Without a record the star splash takes itself away.
    manager->ShowPopupNow(PopupType::PopupStarChestSplash, {}, true);
    Frames(30);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupStarChestSplash));
}

TEST_F(ChestPopupsTest, TheCharmedFailedPopupNamesTheGoalItMissed) {
    CharmedChest::Instance().SetEventData(Charmed(Now(), 12, 3));
    manager->ShowPopupNow(PopupType::PopupCharmedChestFailed, {}, true);
    Frames(2);
    auto* failed = Top<KPopupCharmedChestFailed>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->topText.get()->text(), "You did not pass 12 levels in time.");
    EXPECT_EQ(failed->bottomText.get()->text(), KLocalization::Get("another_chance"));
}

TEST_F(ChestPopupsTest, ARewardIsPaidAtTheEndOfTheClosingAnimationOfTheSecondClickOnly) {
    const int32_t shockwaves = KPlayer::boosters[2];
    CharmedChest::Instance().SetEventData(Charmed(Now(), 5, 5));
    manager->ShowPopupNow(PopupType::PopupCharmedChestReward, {}, true);
    Frames(2);
    auto* reward = Top<KPopupCharmedChestReward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewardsRoot.get()->children().size(), 2u);
    Click(reward->button);
    Frames(30);
    EXPECT_EQ(KPlayer::boosters[2], shockwaves) << "opening pays nothing";
    // Closed between the clicks (the game quits, the back key): nothing is paid.
    manager->HideAllPopups();
    Frames(2);
    EXPECT_EQ(KPlayer::boosters[2], shockwaves);
    EXPECT_EQ(CharmedChest::Instance().GetEventData()->levelsPassed, 5);

    manager->ShowPopupNow(PopupType::PopupCharmedChestReward, {}, true);
    Frames(2);
    reward = Top<KPopupCharmedChestReward>();
    Click(reward->button);
    Click(reward->button);
    EXPECT_EQ(KPlayer::boosters[2], shockwaves) << "paid only when the closing animation ends";
    Frames(40);
    EXPECT_EQ(KPlayer::boosters[2], shockwaves + 2);
    EXPECT_EQ(CharmedChest::Instance().GetEventData()->levelsPassed, -10000);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(ChestPopupsTest, TheStarRewardStepsTheClaimedChestsAndTheJourneySplashLeadsToTheLevel) {
    const int32_t thunderbolts = KPlayer::boosters[1];
    KPlayerPrefs::SetChestsClaimed(4);
    StarChest::Instance().SetEventData(Star(Now(), 9, 9));
    manager->ShowPopupNow(PopupType::PopupStarChestReward, {}, true);
    Frames(2);
    auto* reward = Top<KPopupStarChestReward>();
    ASSERT_NE(reward, nullptr);
    Click(reward->button);
    Click(reward->button);
    Frames(40);
    EXPECT_EQ(KPlayer::boosters[1], thunderbolts + 3);
    EXPECT_EQ(KPlayerPrefs::GetChestsClaimed(), 5);

    int32_t levelAsked = 0;
    engine::Templates::Register("PopupLevelPlay", [&levelAsked](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<LevelPlayProbe>()->level = &levelAsked;
    });
    manager->ShowPopupNow(PopupType::PopupStarCharmedChestSplashUserJourney, {}, true);
    Frames(2);
    auto* journey = Top<KPopupStarCharmedChestSplashUserJourney>();
    ASSERT_NE(journey, nullptr);
    journey->OpenPlayPopup();
    Frames(2);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupStarCharmedChestSplashUserJourney));
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_EQ(levelAsked, KMetaData::CurrentLevel());
    engine::Templates::Unregister("PopupLevelPlay");
}

// Pictures of every chest popup and the sticker offer, written to build/debug/tests/popup-render/.
class ChestPopupsRenderTest : public testsupport::PresentationTest {
protected:
    ChestPopupsRenderTest() : PresentationTest(270, 480) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        SystemPopups::RegisterTemplates();
        manager = engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
    }
    ~ChestPopupsRenderTest() override {
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
        KLocalization::ResetForTests();
    }
    testsupport::TempStore temp;
    KSingletonePopupController* manager = nullptr;
};

TEST_F(ChestPopupsRenderTest, EachPopupIsWrittenAsAPicture) {
    const engine::DateTime now = TimeProvider::Current().Now();
    CharmedChest::Instance().SetEventData(Charmed(now, 7, 7));
    StarChest::Instance().SetEventData(Star(now, 20, 20));
    const struct {
        const char* file;
        PopupType type;
    } shots[] = {
        {"charmed-chest-splash", PopupType::PopupCharmedChestSplash},
        {"star-chest-splash", PopupType::PopupStarChestSplash},
        {"charmed-chest-failed", PopupType::PopupCharmedChestFailed},
        {"star-chest-failed", PopupType::PopupStarChestFailed},
        {"charmed-chest-reward", PopupType::PopupCharmedChestReward},
        {"star-chest-reward", PopupType::PopupStarChestReward},
        {"chests-user-journey", PopupType::PopupStarCharmedChestSplashUserJourney},
        {"stickers-offer", PopupType::PopupStickersOffer},
    };
    KPlayerPrefs::SetStickersCollected(8);
    KPlayerPrefs::SetStickersChestActive(TimeProvider::Current().UtcNow().AddHours(-1));
    std::filesystem::create_directories("popup-render");
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        manager->ShowPopupNow(shot.type, {}, true);
        Frames(40);
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot(std::string("popup-render/") + shot.file + ".png"));
        EXPECT_FALSE(Near(PixelAt(135, 240), engine::Color32(0, 0, 0), 10));
        manager->HideAllPopups();
        Frames(1);
    }
}

}  // namespace
