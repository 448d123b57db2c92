/*
 * Exercises the in-level booster buttons and the pre-level booster through a real HUD, clicking by
 * object path and reading back what is drawn. Most tests store owned counts in KPlayer, open a
 * level, let the marbles in and then click, because the buttons refuse clicks until the marbles
 * have entered. Arming and spending are separate steps: a click dresses the shooter's marble and
 * adds to main->listOfCreatedBoosters, while hud->BoosterCountersFix takes one from the owned
 * count. Booster indices run from 1 to 3 for blue, green and red.
 */
#include "gameplay/Booster.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraBallStartGoingToShooterMessage.h"
#include "foundation/messages/ChakraShootHappenedMessage.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/specials/boosters/KBooster3Bomb.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "support/HUDFixture.h"

namespace {

class BoosterButtonsTest : public testsupport::HUDTest {
protected:
    // The index must lie between 0 and 3. Entry 0 is an empty filler so that the one-based booster
    // index can be used directly: Path(2) gives "HUD/InGame/Boosters/BoosterGreen".
    static std::string Path(int32_t index) {
        const char* names[] = {"", "BoosterBlue", "BoosterGreen", "BoosterRed"};
        return std::string("HUD/InGame/Boosters/") + names[index];
    }
    // Which mark the button shows: "lock", "count", "add", "free" or "" when none.
    std::string Mark(int32_t index) {
        // The checks run in order and the first visible mark wins, so a button showing both a lock
        // and a count reads as "lock". A visible amount of 2 comes back as "count 2".
        const std::string root = Path(index);
        if (driver->IsVisible(root + "/Lock")) return "lock";
        if (driver->IsVisible(root + "/Indicators/Amount"))
            return "count " + driver->Text(root + "/Indicators/Amount/Text");
        if (driver->IsVisible(root + "/Indicators/Add")) return "add";
        if (driver->IsVisible(root + "/Indicators/Free")) return "free";
        return "";
    }
    // The stored array is zero-based while booster indices start at 1, so Own(3, 4) writes
    // boosters[2].
    void Own(int32_t index, int32_t count) { KPlayer::boosters[static_cast<size_t>(index - 1)] = count; }
    bool Click(int32_t index) { return driver->Click(Path(index)); }
    // Cast to a signed type so that comparisons with plain integer literals don't mix signed and
    // unsigned values.
    int32_t Dressings() const { return static_cast<int32_t>(main->listOfCreatedBoosters.size()); }
};

// Ownership doesn't open a lock: five blue boosters still show "lock" on levels 18 and 36. Green
// is free on level 19 and blue on level 37, while on later levels the same buttons show a count,
// or "add" when none is owned.
TEST_F(BoosterButtonsTest, ButtonsShowLockFreeCountOrAddByLevel) {
    struct Case {
        int32_t level;
        int32_t blue, green, red;  // owned
        const char* marks[3];      // blue, green, red
    } cases[] = {
        {18, 5, 0, 0, {"lock", "lock", "lock"}},   {19, 0, 0, 0, {"lock", "free", "lock"}},
        {36, 5, 2, 0, {"lock", "count 2", "add"}}, {37, 0, 2, 1, {"free", "count 2", "count 1"}},
        {40, 3, 0, 0, {"count 3", "add", "add"}},
    };
    for (const auto& c : cases) {
        Own(1, c.blue);
        Own(2, c.green);
        Own(3, c.red);
        OpenLevel({c.level});
        for (int32_t i = 1; i <= 3; ++i)
            EXPECT_EQ(Mark(i), c.marks[i - 1]) << "level " << c.level << " booster " << i;
        // Each row opens its own HUD, so the previous one is destroyed and given a frame before
        // the next OpenLevel.
        engine::GameObject::Destroy(&hud->gameObject());
        Frames(1);
    }
}

// The open level is 10, below green's level 19, yet 20 completed levels unlock green. Blue and red
// stay locked at that count.
TEST_F(BoosterButtonsTest, InTheArenaAStoredScoreCountUnlocksToo) {
    CompleteLevels(20);
    KArenaData::arenaPlaying = true;
    OpenLevel({10});
    EXPECT_TRUE(hud->IsUnlockedBoosterGreen());
    EXPECT_FALSE(hud->IsUnlockedBoosterBlue());
    EXPECT_FALSE(hud->IsUnlockedBoosterRed());
    EXPECT_EQ(Mark(2), "add");
    EXPECT_EQ(Mark(1), "lock");
}

TEST_F(BoosterButtonsTest, ButtonsWaitForTheMarblesToEnter) {
    Own(2, 1);
    OpenLevel({30});
    EXPECT_FALSE(hud->BoosterGreen()->boosterButton->interactable());
    LetTheMarblesIn();
    EXPECT_TRUE(hud->BoosterGreen()->boosterButton->interactable());
    EXPECT_TRUE(hud->BoosterRed()->boosterButton->interactable());
    EXPECT_FALSE(hud->BoosterBlue()->boosterButton->interactable());  // still locked on level 30
}

// With nothing owned the click goes to the shop and stops there: no booster object is made and the
// timer isn't blocked.
TEST_F(BoosterButtonsTest, ClickWithNoneOwnedOpensTheShopForThatBooster) {
    OpenLevel({40});
    LetTheMarblesIn();
    ASSERT_TRUE(Click(2)) << driver->lastError();
    ASSERT_EQ(PopupsShown().size(), 1u);
    EXPECT_EQ(PopupsShown()[0], std::make_pair(PopupType::PopupBuyBoosters, std::string("booster2")));
    EXPECT_EQ(Dressings(), 0);
    EXPECT_FALSE(main->TimerInstance()->SpecialBlock);
}

// On level 37 blue arms with none owned. BoosterCountersFix then leaves the count at 0 instead of
// going negative, and the use isn't added to boosterUsedCounter.
TEST_F(BoosterButtonsTest, TutorialLevelBoosterIsFreeToArmAndToUse) {
    StartGame();
    OpenLevel({37});
    LetTheMarblesIn();
    ASSERT_TRUE(Click(1)) << driver->lastError();
    EXPECT_TRUE(PopupsShown().empty());
    ASSERT_EQ(Dressings(), 1);
    EXPECT_EQ(main->listOfCreatedBoosters[0]->name(), "LightningBall");
    EXPECT_TRUE(main->TimerInstance()->SpecialBlock);
    hud->BoosterCountersFix(1);
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 0);
    EXPECT_EQ(main->boosterUsedCounter, 0);
}

// The flag stands in for an owned booster; without it this click on level 40 would open the shop.
TEST_F(BoosterButtonsTest, FirstUseFlagArmsOnceWithoutOwningOne) {
    KHUD::boosterGreenFirstUse = true;
    OpenLevel({40});
    LetTheMarblesIn();
    ASSERT_TRUE(Click(2));
    EXPECT_TRUE(PopupsShown().empty());
    // At least one, since arming green can create two objects, the thunderbolt and its effect.
    EXPECT_GE(Dressings(), 1);
}

TEST_F(BoosterButtonsTest, UsingTheLastOwnedBoosterSpendsItAndShowsTheAddMark) {
    Own(3, 1);
    OpenLevel({40});
    LetTheMarblesIn();
    EXPECT_EQ(Mark(3), "count 1");
    ASSERT_TRUE(Click(3));
    // Arming already changes the marble's kind and hides its normal look, before anything is
    // spent.
    EXPECT_EQ(marble->Type(), KBallType::fire_ball);
    EXPECT_FALSE(marble->rotationRoot->activeSelf());
    // This call does the spending: the count goes from 1 to 0, one use is counted, and the save is
    // labelled with booster 3 and level 40.
    hud->BoosterCountersFix(3);
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(3), 0);
    EXPECT_EQ(main->boosterUsedCounter, 1);
    EXPECT_EQ(saves.last().description, "BoosterUse3_40");
    EXPECT_EQ(Mark(3), "") << "the armed shockwave shows its cancel mark in place of the count";
    main->listOfCreatedBoosters[0]->GetComponent<KBooster3Bomb>()->DestroyMe();
    EXPECT_EQ(Mark(3), "add");
    hud->BoosterCountersFix(3);  // none left: nothing more is spent
    EXPECT_EQ(main->boosterUsedCounter, 1);
}

TEST_F(BoosterButtonsTest, CancelTakesTheThunderboltOffAndGivesTheMarbleBack) {
    Own(2, 2);
    KMain::powerUpActive = KMain::PowerUpType::NO;
    OpenLevel({40});
    LetTheMarblesIn();
    ASSERT_TRUE(Click(2));
    ASSERT_EQ(Dressings(), 2);  // the thunderbolt and its effect under the marble root
    // Entry 1 is the thunderbolt itself, the object parented under the marble root.
    engine::GameObject* thunder = main->listOfCreatedBoosters[1].get();
    EXPECT_EQ(thunder->parent()->name(), "CurrentBallRoot");

    hud->BoosterGreen()->SetBoosterCancelIndicator(true);  // as the booster object does
    ASSERT_TRUE(driver->Click(Path(2) + "/Cancel")) << driver->lastError();
    Frames(1);
    // Cancelling has to undo everything arming did: both objects, the marble's kind and look, the
    // timer block and the cancel mark. The chain must also be moving forward again.
    EXPECT_EQ(Dressings(), 0);
    EXPECT_TRUE(engine::GameObject::FindPath("Shooter/InnerShooter/CurrentBallRoot/ThunderBall") == nullptr);
    EXPECT_EQ(marble->Type(), KBallType::red);
    EXPECT_TRUE(marble->rotationRoot->activeSelf());
    EXPECT_EQ(KMain::GF(), KMain::GameFlow::FORWARD);
    EXPECT_FALSE(main->TimerInstance()->SpecialBlock);
    EXPECT_FALSE(driver->IsVisible(Path(2) + "/Cancel"));
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(2), 2);  // arming alone costs nothing
}

// Switching the buttons on is filtered by the lock, so blue, which opens on level 37, stays off on
// level 30. An index past 3 yields null.
TEST_F(BoosterButtonsTest, LockedButtonsStayOffWhenTheButtonsAreSwitchedOn) {
    OpenLevel({30});
    hud->SetBoosterButtonsInteractable(false);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(hud->GetBoosterFromIndex(i)->boosterButton->interactable());
    hud->SetBoosterButtonsInteractable(true);
    EXPECT_FALSE(hud->BoosterBlue()->boosterButton->interactable());
    EXPECT_TRUE(hud->BoosterGreen()->boosterButton->interactable());
    EXPECT_TRUE(hud->BoosterRed()->boosterButton->interactable());
    EXPECT_EQ(hud->GetBoosterFromIndex(4), nullptr);
}

TEST_F(BoosterButtonsTest, ChakraMessagesSwitchThePreLevelButton) {
    OpenLevel({40});
    auto* pre = hud->PreLevelBooster->GetComponent<engine::Button>();
    CustomEventSystem::Notifier::Instance().Notify(ChakraBallStartGoingToShooterMessage{});
    EXPECT_FALSE(pre->interactable());
    // The general switch must not override the hold that the chakra message placed on the
    // pre-level button; the shot's message releases it.
    hud->SetBoosterButtonsInteractable(true);
    EXPECT_FALSE(pre->interactable());  // held off while a chakra marble comes
    CustomEventSystem::Notifier::Instance().Notify(ChakraShootHappenedMessage{});
    EXPECT_TRUE(pre->interactable());
    EXPECT_TRUE(hud->_canSetPreLevelBoosterInteractable);
}

TEST_F(BoosterButtonsTest, PreLevelColourChangerShowsItsCancel) {
    OpenLevel({40});
    hud->ActivatePreLevelBooser();
    EXPECT_EQ(marble->Type(), KBallType::ball_colorChanger);
    ASSERT_TRUE(driver->Click("HUD/InGame/PreLevelBooster/Cancel")) << driver->lastError();
    EXPECT_FALSE(driver->IsVisible("HUD/InGame/PreLevelBooster/Cancel"));
    EXPECT_EQ(marble->Type(), KBallType::red);
}

TEST_F(BoosterButtonsTest, DelayedRefreshShowsAPurchaseWithinFiveSeconds) {
    OpenLevel({40});
    hud->RefreshBoosterImagesWithDelayedChange();
    // 100 frames of 0.02 s are 2 s, inside the five-second wait, so the purchase is picked up
    // within two frames.
    Frames(100, 0.02);
    Own(2, 3);
    Frames(2, 0.02);
    EXPECT_EQ(Mark(2), "count 3");

    hud->RefreshBoosterImagesWithDelayedChange();
    Frames(300, 0.02);
    Own(3, 4);
    Frames(5, 0.02);
    EXPECT_EQ(Mark(3), "add");  // after 6 s the wait has ended
}

TEST_F(BoosterButtonsTest, StopAllForPausesTheLevelForItsTime) {
    OpenLevel({40});
    hud->StartCoroutine(hud->StopAllFor(1.0f));
    EXPECT_TRUE(KMain::isGamePaused);
    // 45 frames make 0.9 s, just short of the one-second pause; ten more reach 1.1 s, just past
    // it.
    Frames(45, 0.02);
    EXPECT_TRUE(KMain::isGamePaused);
    Frames(10, 0.02);
    EXPECT_FALSE(KMain::isGamePaused);
}

TEST_F(BoosterButtonsTest, PulseShowsTheGlowAndDrivesTheAnimator) {
    OpenLevel({40});
    Booster* view = hud->BoosterRed();
    view->PlayPulseAnimation();
    EXPECT_TRUE(driver->IsVisible(Path(3) + "/Glow"));
    // The animator needs frames to change state, so its state is read after two of them, while the
    // glow is visible at once.
    Frames(2);
    EXPECT_TRUE(view->animator->GetCurrentAnimatorStateInfo(0).IsName("Pulse"));
    view->StopPulseAnimation();
    Frames(2);
    EXPECT_FALSE(driver->IsVisible(Path(3) + "/GlowBlast"));
    EXPECT_TRUE(view->animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

}  // namespace
