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
#include "events/chests/CharmedChestButton.h"
#include "events/chests/LevelCompleteChestButtons.h"
#include "events/chests/StarChestButton.h"
#include "events/chests/TreasureChest.h"
#include "events/stickers/KStickerHUD.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Placement.h"
#include "player/InGameResourceItem.h"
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

// Builds a charmed chest record that is running now. Goal and passed levels are free, so the same
// helper serves a fresh chest (7, 0), a missed one (12, 3) and a completed one (5, 5).
CCData Charmed(engine::DateTime now, int32_t goal, int32_t passed, bool journey = false) {
    CCData data;
    data.version = 2;
    data.startTime = now.AddHours(-1);
    // 5405 seconds are 1 hour, 30 minutes and 5 seconds; the splash test works out its expected
    // countdown from this number.
    data.endTime = now + TimeSpan::FromSeconds(5405);
    data.numberOfPassedLevelsNeeded = goal;
    data.levelsPassed = passed;
    data.isUserJourney = journey;
    data.reward = CCReward{{Reward(RewardType::shockwave, 2), Reward(RewardType::superstorm, 1)}};
    return data;
}

// The star counterpart of Charmed: a running window with two hours left, and a goal counted in
// stars instead of levels.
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

// A bare popup that writes the level it was opened with through a pointer to the test's own
// variable. That variable has to be alive whenever the popup is shown.
class LevelPlayProbe : public KPopup {
public:
    int32_t* level = nullptr;
    void OnShow(const Parameters& params) override {
        // The cast needs the exact type: a first parameter that is not an int32_t throws
        // std::bad_any_cast and fails the test.
        if (level && !params.empty()) *level = std::any_cast<int32_t>(params[0]);
    }
    void Hide() override {}
};

// Opens popups through the manager with English texts and thirty completed levels, and resets the
// charmed and star chests around each test.
class ChestPopupsTest : public testsupport::PopupTest {
protected:
    ChestPopupsTest() {
        {
            testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
            // The texts are loaded while the shipped assets folder is in place, because tests
            // below compare them word for word.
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
    // Invokes the handler directly, without a pointer or a hit test. ASSERT_TRUE needs a void
    // function and returns from this helper alone, so the calling test goes on after a missing
    // button.
    static void Click(engine::Handle<engine::Button>& button) {
        ASSERT_TRUE(button.get());
        button.get()->onClick.Invoke();
    }
};

TEST_F(ChestPopupsTest, TheSplashPutsTheGoalInItsTaskAndCountsDownUnlessTheChestIsTheJourneys) {
    // The record is set before the popup is shown, because the splash takes its goal and timer
    // from it.
    CharmedChest::Instance().SetEventData(Charmed(Now(), 7, 0));
    manager->ShowPopupNow(PopupType::PopupCharmedChestSplash, {}, true);
    Frames(2);
    auto* splash = Top<KPopupCharmedChestSplash>();
    ASSERT_NE(splash, nullptr);
    const std::string task = splash->taskText.get()->text();
    // The goal of 7 is placed inside the colour markup of the localized sentence.
    EXPECT_NE(task.find("Pass <color=#F7CF10>7<color=white> levels"), std::string::npos) << task;
    EXPECT_TRUE(splash->timerRoot.get()->activeSelf());
    const std::string before = splash->timerText.get()->text();
    // Two frames take a fraction of the first second, and the remainder is rounded down, so 5405
    // is already shown as 5404.
    EXPECT_EQ(before, TimeConverter::FormatTime10(5405 - 1, TimeConverter::ShortDateFormats::ShowSecondsOnlyWhenMinutes))
        << "two frames have passed";
    // Two minutes change the minutes as well as the seconds, and the frames after it give the
    // timer time to refresh its text.
    clock().Advance(120);
    Frames(40);
    EXPECT_NE(splash->timerText.get()->text(), before);
    Click(splash->continueButton);
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());

    // A journey chest has no deadline to show, so the timer is hidden even though this record
    // carries an end time.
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
    // The text names the goal of 12, not the 3 levels that were passed.
    EXPECT_EQ(failed->topText.get()->text(), "You did not pass 12 levels in time.");
    EXPECT_EQ(failed->bottomText.get()->text(), KLocalization::Get("another_chance"));
}

TEST_F(ChestPopupsTest, ARewardIsPaidAtTheEndOfTheClosingAnimationOfTheSecondClickOnly) {
    // Index 2 is the booster that the shockwave reward adds to: the record holds two of them,
    // hence the +2 at the end.
    const int32_t shockwaves = KPlayer::boosters[2];
    CharmedChest::Instance().SetEventData(Charmed(Now(), 5, 5));
    manager->ShowPopupNow(PopupType::PopupCharmedChestReward, {}, true);
    Frames(2);
    auto* reward = Top<KPopupCharmedChestReward>();
    ASSERT_NE(reward, nullptr);
    // One child per reward, here the shockwave and the superstorm.
    EXPECT_EQ(reward->rewardsRoot.get()->children().size(), 2u);
    // The first click opens the chest, the second starts the closing animation, and the reward is
    // paid when that animation ends.
    Click(reward->button);
    Frames(30);
    EXPECT_EQ(KPlayer::boosters[2], shockwaves) << "opening pays nothing";
    // Closed between the clicks (the game quits, the back key): nothing is paid.
    manager->HideAllPopups();
    Frames(2);
    EXPECT_EQ(KPlayer::boosters[2], shockwaves);
    // The record still counts 5 passed levels, so the reward is not lost and the popup can be
    // opened for it again, as happens next.
    EXPECT_EQ(CharmedChest::Instance().GetEventData()->levelsPassed, 5);

    manager->ShowPopupNow(PopupType::PopupCharmedChestReward, {}, true);
    Frames(2);
    reward = Top<KPopupCharmedChestReward>();
    Click(reward->button);
    // No frame runs between the two clicks or before the next check, so a payment made by the
    // click itself would show up there.
    Click(reward->button);
    EXPECT_EQ(KPlayer::boosters[2], shockwaves) << "paid only when the closing animation ends";
    Frames(40);
    EXPECT_EQ(KPlayer::boosters[2], shockwaves + 2);
    // Paying also drops levelsPassed from 5 to -10000, far below the goal.
    EXPECT_EQ(CharmedChest::Instance().GetEventData()->levelsPassed, -10000);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(ChestPopupsTest, TheStarRewardStepsTheClaimedChestsAndTheJourneySplashLeadsToTheLevel) {
    const int32_t thunderbolts = KPlayer::boosters[1];
    // Starting from 4 shows that claiming adds one to the stored count instead of setting it.
    KPlayerPrefs::SetChestsClaimed(4);
    // Goal and stars are both 9, so the chest is complete when its reward popup opens.
    StarChest::Instance().SetEventData(Star(Now(), 9, 9));
    manager->ShowPopupNow(PopupType::PopupStarChestReward, {}, true);
    Frames(2);
    auto* reward = Top<KPopupStarChestReward>();
    ASSERT_NE(reward, nullptr);
    Click(reward->button);
    Click(reward->button);
    Frames(40);
    // Index 1 is the booster that the thunderbolt reward of Star, three pieces, adds to.
    EXPECT_EQ(KPlayer::boosters[1], thunderbolts + 3);
    EXPECT_EQ(KPlayerPrefs::GetChestsClaimed(), 5);

    int32_t levelAsked = 0;
    // Registered under the name the manager uses for PopupLevelPlay, so that the probe opens in
    // its place and reports the level through levelAsked.
    engine::Templates::Register("PopupLevelPlay", [&levelAsked](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<LevelPlayProbe>()->level = &levelAsked;
    });
    manager->ShowPopupNow(PopupType::PopupStarCharmedChestSplashUserJourney, {}, true);
    Frames(2);
    auto* journey = Top<KPopupStarCharmedChestSplashUserJourney>();
    ASSERT_NE(journey, nullptr);
    // Called directly instead of through a button. It has to close the journey splash and open the
    // level popup with the current level as first parameter.
    journey->OpenPlayPopup();
    Frames(2);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupStarCharmedChestSplashUserJourney));
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_EQ(levelAsked, KMetaData::CurrentLevel());
    // The template holds a reference to levelAsked, a local of this test, so it is taken out
    // before that variable goes away.
    engine::Templates::Unregister("PopupLevelPlay");
}

// Pictures of every chest popup and the sticker offer, written to build/debug/tests/popup-render/.
class ChestPopupsRenderTest : public testsupport::PresentationTest {
protected:
    // The picture is 270 by 480 pixels; the pixel checked in the popup test, (135, 240), is its
    // middle.
    ChestPopupsRenderTest() : PresentationTest(270, 480) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        // The templates and the sorting layers are set up before the controller that shows popups
        // is created.
        SystemPopups::RegisterTemplates();
        manager = engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
        TreasureChest::ResetForTests();
    }
    ~ChestPopupsRenderTest() override {
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
        TreasureChest::ResetForTests();
        KLocalization::ResetForTests();
    }
    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so the chest resets in both run while it exists.
    testsupport::TempStore temp;
    KSingletonePopupController* manager = nullptr;
};

TEST_F(ChestPopupsRenderTest, EachPopupIsWrittenAsAPicture) {
    const engine::DateTime now = TimeProvider::Current().Now();
    // Both goals are met, 7 of 7 and 20 of 20, so one pair of records can serve the splash, failed
    // and reward popups alike.
    CharmedChest::Instance().SetEventData(Charmed(now, 7, 7));
    StarChest::Instance().SetEventData(Star(now, 20, 20));
    TCData treasure;
    treasure.workingData = TCWorkingData{2, now.AddDays(-1), now.AddHours(20), 1200, false};
    for (int32_t threshold : {-2, 5, 9}) {
        TCReward chest;
        chest.levelsPassRequired = threshold;
        chest.rewardItems = {Reward::AsStored(RewardType::infinity_lives, 30)};
        treasure.chests.push_back(chest);
    }
    TreasureChest::Instance().SetEventData(treasure);
    // A row gives the picture's name, the popup, its parameters and the number of stickers
    // collected. Parameters are held as std::any, so the exact type written here counts: the
    // garden reward's names are spelled as a vector of std::string, not as a plain list of
    // literals.
    const struct {
        const char* file;
        PopupType type;
        KPopup::Parameters params;
        int32_t stickers;
    } shots[] = {
        {"charmed-chest-splash", PopupType::PopupCharmedChestSplash, {}, 8},
        {"star-chest-splash", PopupType::PopupStarChestSplash, {}, 8},
        {"charmed-chest-failed", PopupType::PopupCharmedChestFailed, {}, 8},
        {"star-chest-failed", PopupType::PopupStarChestFailed, {}, 8},
        {"charmed-chest-reward", PopupType::PopupCharmedChestReward, {}, 8},
        {"star-chest-reward", PopupType::PopupStarChestReward, {}, 8},
        {"chests-user-journey", PopupType::PopupStarCharmedChestSplashUserJourney, {}, 8},
        {"stickers-offer", PopupType::PopupStickersOffer, {}, 8},
        {"stickers-collecting", PopupType::PopupStickersCollecting, {}, 2},
        {"stickers-how-to-play", PopupType::PopupStickersHowToPlay, {}, 6},
        {"treasure-chests-splash", PopupType::PopupTresureChestsSplash, {}, 8},
        {"treasure-chests", PopupType::PopupTresureChests, {TCOpenedFrom::inMap}, 8},
        {"treasure-chests-hidden-timer", PopupType::PopupTresureChestsHiddenTimer, {TCOpenedFrom::afterFinishedTC}, 8},
        {"treasure-chests-user-journey", PopupType::PopupTresureChestsUserJourney, {}, 8},
        {"chest-map", PopupType::PopupChestMap, {InGameResourceItem(InGameResources::GOLD, 30), 0}, 8},
        {"garden-reward", PopupType::PopupGardenReward,
         {std::vector<std::string>{"booster1", "booster3"}, std::vector<int32_t>{2, 1}}, 8},
    };
    // The path is relative to the working directory, and a folder left by an earlier run is not an
    // error.
    std::filesystem::create_directories("popup-render");
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        KPlayerPrefs::SetStickersCollected(shot.stickers);
        // The sticker settings are stored before the popup is shown. Rows with 8 stickers get a
        // time one hour back, the two with 2 and 6 get one 100 hours back.
        KPlayerPrefs::SetStickersChestActive(TimeProvider::Current().UtcNow().AddHours(shot.stickers == 8 ? -1 : -100));
        manager->ShowPopupNow(shot.type, shot.params, true);
        // The garden reward gets more than twice the frames of the others before its picture is
        // taken.
        Frames(shot.type == PopupType::PopupGardenReward ? 90 : 40);
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot(std::string("popup-render/") + shot.file + ".png"));
        // The middle has to differ from black by more than the tolerance of 10, which catches a
        // popup that drew nothing there.
        EXPECT_FALSE(Near(PixelAt(135, 240), engine::Color32(0, 0, 0), 10));
        // Closed, and given a frame, before the next row, so that one popup does not show in the
        // picture of another.
        manager->HideAllPopups();
        Frames(1);
    }
}

// The chest buttons of the level-complete screen and the sticker HUD of the map's header.
TEST_F(ChestPopupsRenderTest, TheChestButtonsAndTheStickerHUDAreWrittenAsAPicture) {
    const engine::DateTime now = TimeProvider::Current().Now();
    // Progress stops short of both goals, 4 of 7 levels and 12 of 20 stars, so the buttons are
    // drawn part of the way.
    CCData charmed = Charmed(now, 7, 4);
    SCData star = Star(now, 20, 12);
    star.starsCollectedInPreviousLevel = 10;
    KPlayerPrefs::SetStickersCollected(3);
    LevelCompleteChestButtons::RegisterTemplates();
    KStickerHUD::RegisterTemplate();
    // These widgets are not popups, so they hang on a canvas of their own instead of going through
    // the manager.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Instantiates a template, keeps the size it came with and sets its position relative to the
    // middle of the canvas. The object is returned so that the caller can go on to its component.
    auto place = [&](const char* name, engine::Vector2 at) {
        engine::GameObject* object = engine::Templates::Instantiate(name, canvas);
        engine::PlaceAt(object, {0.5f, 0.5f}, object->GetComponent<engine::RectTransform>()->sizeDelta(), at);
        return object;
    };
    place(CharmedChestButton::TemplateName, {-60, 60})->GetComponent<CharmedChestButton>()->Setup(charmed);
    place(StarChestButton::TemplateName, {60, 60})->GetComponent<StarChestButton>()->Setup(star);
    // Unlike the two buttons, the HUD is given no record through Setup, so the sticker count has
    // to be stored before it is created.
    place(KStickerHUD::TemplateName, {0, -80});
    Frames(5);
    // Draw comes after the frames and before the screenshot, which saves what was drawn last.
    Draw();
    std::filesystem::create_directories("popup-render");
    EXPECT_TRUE(backend->SaveScreenshot("popup-render/chest-buttons-and-sticker-hud.png"));
}

}  // namespace
