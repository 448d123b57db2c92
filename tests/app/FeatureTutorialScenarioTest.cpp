// Feature tutorials played on the shipped levels with the tutorial manager of the game's start:
// the level's own marbles, HUD and shooter under the real overlay.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelSimulation.h"
#include "LevelStart.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIDriver.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/BallSwapMessage.h"
#include "foundation/messages/FireballComboMessage.h"
#include "foundation/messages/VizozudMovedMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/boosters/PreLevelBoosterActiveData.h"
#include "levelflow/tutorials/FeatureTutorials.h"
#include "levelflow/tutorials/GuidedTutorials.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "levelflow/tutorials/TutorialPooledUI.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/ScopedPlatform.h"

namespace {

using Popups = KSingletonePopupController;

// An object without a RectTransform gives (0, 0), so the result means something for UI objects
// only.
engine::Vector2 OnScreen(const engine::GameObject& object) {
    const engine::RectTransform* rect = engine::RectTransformOf(object);
    return rect ? engine::RectTransformUtility::CenterOnScreen(*rect) : engine::Vector2{};
}

// Plays one level at a time. Open builds the simulation, the tutorials and the input driver; after
// that a test alternates between NextStep, which runs frames until a tutorial popup stands, and
// Tap or TapACatcher, which press what the popup offers. Taps only queue up their consequences for
// the game, so tests run some frames before they look at the result.
class FeatureTutorialScenarioTest : public ::testing::Test {
protected:
    ~FeatureTutorialScenarioTest() override {
        // The driver was built on the simulation's app, so it goes first. Doing this in the
        // destructor body also keeps the log capture alive while the level is torn down: it is the
        // last member declared and would otherwise be destroyed before both.
        driver.reset();
        sim.reset();
    }

    // The level as the game opens it, with the game's tutorials.
    void Open(int32_t level, const std::function<void()>& before = {}) {
        sim = std::make_unique<LevelSimulation>(LevelSimulation::Settings{.level = level, .seed = 1});
        // The hook runs once the simulation exists but before the tutorials register and the level
        // starts, so player data stored here is already in place when the level opens.
        if (before) before();
        FeatureTutorials::Register();
        manager = TutorialManager::Create();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(sim->Start()) << sim->StartError();
        driver = std::make_unique<engine::UIDriver>(sim->app());
    }
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame, and one that comes true on the final frame still counts.
    bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            sim->Step();
        }
        return done();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) sim->Step();
    }
    // Looks at the top of the popup stack only. The result is null when there is no controller,
    // the stack is empty, the popup's object is gone or inactive, or the top popup is of another
    // kind, so a tutorial covered by another popup counts as not showing.
    static PopupTutorial* Tutorial() {
        Popups* popups = Popups::Instance();
        auto top = popups ? popups->popupStack.Top() : nullptr;
        engine::GameObject* object = top ? top->popupObject.get() : nullptr;
        return object && object->activeInHierarchy() ? object->GetComponent<PopupTutorial>() : nullptr;
    }
    // The next step's popup, once it is laid out and stands.
    PopupTutorial* NextStep(PopupTutorial* after = nullptr, int frames = 3000) {
        // Pass the step just dealt with as "after", or that same popup, if still up, is returned
        // at once. With null, whichever tutorial stands is accepted. The popup alone is not
        // enough: the tutorial's pause must hold too. Null comes back when the frames run out.
        const bool shown = StepUntil(
            [&] {
                PopupTutorial* now = Tutorial();
                return now && now != after && KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial);
            },
            frames);
        return shown ? Tutorial() : nullptr;
    }
    void Tap(const engine::GameObject& target) {
        const engine::Vector2 at = OnScreen(target);
        // TapAt presses a point, not an object, so anything lying over the target would take the
        // tap. Checking the topmost object first makes that a clear failure here rather than a
        // puzzling one later.
        ASSERT_EQ(driver->TopAt(at), &target) << target.name() << " is not on top where it stands";
        driver->TapAt(at);
    }
    // Taps the first marble catcher of the step that the HUD does not cover.
    void TapACatcher(const PopupTutorial& step) {
        // Pool entries may be dead or inactive, and the HUD may lie over active ones. Unlike Tap,
        // this passes over a covered button and tries the next.
        for (const auto& button : step.pooledUI->buttonPool())
            if (button.get() && button->gameObject().activeSelf() &&
                driver->TopAt(OnScreen(button->gameObject())) == &button->gameObject()) {
                driver->TapAt(OnScreen(button->gameObject()));
                return;
            }
        ADD_FAILURE() << "no catcher of the step can be tapped";
    }
    // A pool can hold more entries than the step uses, so its size says nothing about what is
    // shown; only live, active objects are counted.
    static size_t Active(const std::vector<engine::Handle<engine::GameObject>>& pool) {
        size_t n = 0;
        for (const auto& h : pool) n += h.get() && h->activeSelf();
        return n;
    }
    static size_t Active(const std::vector<engine::Handle<engine::Button>>& pool) {
        size_t n = 0;
        for (const auto& h : pool) n += h.get() && h->gameObject().activeSelf();
        return n;
    }
    // Marble e counted from the end of the chain the overlay counts in.
    static KBall* Counted(int32_t e) {
        // Counting starts at 0 from the end of the list: with 50 marbles, marble 3 is at index 50
        // - 1 - 3 = 46. The number must be below the count of marbles, or the unsigned subtraction
        // wraps round. Only the first path of the level is looked at.
        const auto balls = TutorialPooledUI::LastChainBalls(KMain::Instance()->levelPaths[0].get());
        return balls[balls.size() - 1 - static_cast<size_t>(e)];
    }

    std::unique_ptr<LevelSimulation> sim;
    std::unique_ptr<engine::UIDriver> driver;
    TutorialManager* manager = nullptr;
    engine::LogCapture quiet;
};

TEST_F(FeatureTutorialScenarioTest, LevelOneAimsThenSwapsOnPhoneAndDesktop) {
    for (const bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        // The platform is set before Open, so the level starts under it and the tutorial can
        // choose its phone or desktop form.
        testsupport::ScopedPlatform platform(phone ? PlatformInfo::Platform::Android
                                                   : PlatformInfo::Platform::Desktop);
        Open(1);
        PopupTutorial* aim = NextStep();
        ASSERT_NE(aim, nullptr) << "level 1 opens with the aim tutorial";
        EXPECT_EQ(Active(aim->pooledUI->maskPool()), 5u);
        EXPECT_EQ(Active(aim->pooledUI->buttonPool()), 5u);
        EXPECT_EQ(aim->tutorialInfoBubbleUI->tutorialText->text(), KLocalization::Get("tutorial_aim_new"));

        int swaps = 0;
        auto counted = CustomEventSystem::Notifier::Instance().Subscribe<BallSwapMessage>(
            [&](const BallSwapMessage&) { ++swaps; });
        // Shoots through the marked marbles until one bursts.
        PopupTutorial* swap = nullptr;
        // One shot need not burst anything, so up to five are tried. While a step with more than
        // two catchers stands, its third one is tapped, the size check guarding index 2; otherwise
        // the Space key shoots.
        for (int shot = 0; shot < 5 && !swap; ++shot) {
            PopupTutorial* marked = Tutorial();
            if (marked && marked->pooledUI->buttonPool().size() > 2) {
                Tap(marked->pooledUI->buttonPool()[2]->gameObject());
            } else {
                driver->PressKey("Space");
            }
            swap = NextStep(marked, 240);
            // A new popup may be another step than the swap. Only the swap step has its shooter
            // mask on, so anything else is dropped and the loop shoots again.
            if (swap && !swap->tutorialShooterUI->shooterMask->activeSelf()) swap = nullptr;
        }
        ASSERT_NE(swap, nullptr) << "the first burst opens the swap step";
        TutorialHandUI& hand = *swap->tutorialHandUI;
        const std::string text = swap->tutorialInfoBubbleUI->tutorialText->text();
        if (phone) {
            EXPECT_EQ(text, KLocalization::Get("tutorial_swap_new_1"));
            // If the lookup handed back its own key, the comparison above would still pass; this
            // one catches a missing text.
            EXPECT_NE(text, "tutorial_swap_new_1") << "an English text of its own";
            EXPECT_TRUE(hand.gameObject().activeSelf());
            EXPECT_EQ(hand.transform().localScale().x, -1.f) << "a visible, mirrored hand";
            Tap(swap->tutorialShooterUI->shooterButton->gameObject());
        } else {
            // The desktop text is compared with a literal rather than a looked-up key, so this
            // check depends on English being the language in use.
            EXPECT_EQ(text, "Click right click to swap marbles");
            EXPECT_EQ(hand.transform().localScale().x, 0.f) << "no hand is seen";
            EXPECT_EQ(hand.transform().localScale().y, 0.f);
            Tap(swap->tutorialShooterUI->fullscreenClick->gameObject());
        }
        Steps(3);
        EXPECT_EQ(swaps, 1) << "the swap closes the step";
        EXPECT_EQ(Tutorial(), nullptr);
        EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
        // Both go before the platform override leaves scope, so the level is torn down under the
        // platform it was opened with, and the next round starts from nothing.
        driver.reset();
        sim.reset();
    }
}

TEST_F(FeatureTutorialScenarioTest, ReplayingLevelThirteenFreezesMarbleThreeAgain) {
    Open(13);
    // Both rounds run in the same simulation, so state left over from the first play that stopped
    // the second freeze would show up here.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first play" : "replay");
        PopupTutorial* frozen = NextStep();
        ASSERT_NE(frozen, nullptr);
        // Looked up anew in each round, because the replay loads the level scene again and the
        // earlier pointer no longer stands for a marble in play.
        KBall* marble = Counted(3);
        EXPECT_EQ(frozen->pooledUI->specialBall(), marble) << "marble 3 is the one made frozen";
        // The field is a number, not a flag. Taking its value first lets the check below demand
        // exactly one more freeze, so a snowball that never lands and one that counts twice both
        // fail.
        const int32_t before = marble->frozen;
        // The snowball flies in while the step stands.
        Steps(120);
        EXPECT_EQ(marble->frozen, before + 1);
        Tap(frozen->pooledUI->buttonPool()[0]->gameObject());
        Steps(5);
        EXPECT_EQ(Tutorial(), nullptr) << "the shot closes it";
        if (run == 0) {
            StartLevelScene(13);
            Steps(2);
        }
    }
}

TEST_F(FeatureTutorialScenarioTest, LevelThirtySevenStormMasksFortyFiveMarblesAndPointsAtTheMiddle) {
    Open(37);
    PopupTutorial* booster = NextStep();
    ASSERT_NE(booster, nullptr);
    ASSERT_TRUE(booster->tutorialBoosterUI->boosterButton->gameObject().activeSelf());
    Tap(booster->tutorialBoosterUI->boosterButton->gameObject());
    // Passing the booster step makes the wait skip that popup, so a tap that changes nothing ends
    // in null after 120 frames.
    PopupTutorial* marbles = NextStep(booster, 120);
    ASSERT_NE(marbles, nullptr) << "the booster's tap moves the tutorial on";
    EXPECT_EQ(Active(marbles->pooledUI->maskPool()), 45u);
    EXPECT_EQ(Active(marbles->pooledUI->buttonPool()), 45u);
    // The hand stands below marble 22, pointing at it.
    const engine::Vector2 hand = OnScreen(marbles->tutorialHandUI->gameObject());
    // Counted from 0, marble 22 of 45 has 22 on either side.
    KBall* middle = Counted(22);
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(middle->transform().position());
    // The marble is projected from the world to the screen so that both points are in the same
    // units. The limit grows with the hand's own offset: an offset of 40, for instance, allows a
    // distance below 81.
    EXPECT_LT(engine::Vector2::Distance({at.x, at.y}, hand), 2 * marbles->tutorialHandUI->handOffset + 1);
}

TEST_F(FeatureTutorialScenarioTest, OnLevelFifteenOnlyThePopupsButtonTurnsTheRainbowOn) {
    // The level start popup's introduction had the player turn the rainbow rush on for it.
    Open(15, [] {
        PreLevelBoosterActiveData rush;
        rush.IsBoosterFromAd = true;
        rush.Level = 15;
        rush.Type = PreLevelBoosterType::RainbowRush;
        // Stored through Open's hook, so the activated booster is there before the level starts;
        // its Level matches the level opened.
        KPlayerPrefs::SetPreLevelBoostersActivated({rush});
    });
    PopupTutorial* rainbow = NextStep();
    ASSERT_NE(rainbow, nullptr);
    KHUD* hud = KHUD::Instance();
    ASSERT_NE(hud, nullptr);
    auto* own = hud->PreLevelBooster->GetComponent<engine::Button>();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->IsInteractable()) << "the HUD's own button takes no tap while the tutorial runs";
    engine::PointerEventData press;
    // The click goes straight to the button without the hit test that Tap uses. An overlay lying
    // on top therefore cannot be what stops it; the button itself has to refuse.
    own->OnPointerClick(press);
    // The cancel button serves as the sign that the rainbow is armed: it must be off here and on
    // after the popup's own button is tapped.
    EXPECT_FALSE(hud->CancelPreLevelBooster->gameObject().activeSelf())
        << "nothing armed by the HUD's button";

    ASSERT_TRUE(rainbow->tutorialRainbowUI->rainbowButton->gameObject().activeSelf());
    Tap(rainbow->tutorialRainbowUI->rainbowButton->gameObject());
    PopupTutorial* marbles = NextStep(rainbow, 120);
    ASSERT_NE(marbles, nullptr);
    EXPECT_TRUE(hud->CancelPreLevelBooster->gameObject().activeSelf())
        << "the popup's button armed the rainbow";
    EXPECT_EQ(Active(marbles->pooledUI->buttonPool()), 5u) << "marbles 43 to 47";
}

TEST_F(FeatureTutorialScenarioTest, LevelThirtyFourMovesOnAtItsFirstFireballOnly) {
    Open(34);
    int combos = 0;
    auto counted = CustomEventSystem::Notifier::Instance().Subscribe<FireballComboMessage>(
        [&](const FireballComboMessage&) { ++combos; });
    PopupTutorial* first = NextStep();
    ASSERT_NE(first, nullptr);
    TapACatcher(*first);
    Steps(5);
    EXPECT_TRUE(KShooter::Instance()->tutorialAcitve) << "locked after the guided shot";
    // Creating the fireball directly spares the test from having to earn one with shots.
    KMain::Instance()->CreateFireBall();
    PopupTutorial* second = NextStep(nullptr, 120);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(combos, 1);
    EXPECT_FALSE(KShooter::Instance()->tutorialAcitve) << "released for the fireball's shot";
    // The fireball's own shot; the step's marbles may stand under the HUD.
    Popups::Instance()->ClosePopupByType(Popups::PopupType::PopupTutorial);
    Steps(5);
    KMain::Instance()->CreateFireBall();
    // Proving that nothing happens needs time to pass: 60 frames go by before the count and the
    // popup are checked.
    Steps(60);
    EXPECT_EQ(combos, 1) << "a second fireball in the level posts nothing";
    EXPECT_EQ(Tutorial(), nullptr);
}

}  // namespace

TEST_F(FeatureTutorialScenarioTest, TheBossTutorialKeepsTheShooterLockedUntilTheBossStandsAgain) {
    Open(10);
    int moves = 0;
    auto moved = CustomEventSystem::Notifier::Instance().Subscribe<VizozudMovedMessage>(
        [&](const VizozudMovedMessage&) { ++moves; });
    PopupTutorial* gap = NextStep();
    ASSERT_NE(gap, nullptr);
    EXPECT_TRUE(gap->tutorialVizozudStandUI->vizozudMask->activeSelf()) << "the boss is masked";
    // Shoots through the marked marbles until one bursts and the boss step shows.
    PopupTutorial* boss = nullptr;
    for (int shot = 0; shot < 5 && !boss; ++shot) {
        if (PopupTutorial* marked = Tutorial())
            TapACatcher(*marked);
        else
            driver->PressKey("Space");
        // The wait leaves out the first step only, so a shot that bursts nothing times out after
        // 240 frames and the loop shoots again. The first tutorial popup other than that step is
        // taken as the boss step.
        boss = NextStep(gap, 240);
    }
    ASSERT_NE(boss, nullptr) << "a burst opens the boss step";
    engine::Button& atBoss = *boss->tutorialVizozudStandUI->vizozudButton;
    ASSERT_TRUE(atBoss.gameObject().activeSelf());
    // The boss may have moved before this tap, so only messages beyond this count are taken as the
    // answer to it.
    const int movesBefore = moves;
    Tap(atBoss.gameObject());
    Steps(2);
    ASSERT_EQ(Tutorial(), nullptr) << "the shot at the boss closes the step";
    bool lockedUntilMoved = true;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The condition runs before each frame, so the lock is watched all the way to the move
            // and not just at its end. The flag can only fall to false, so a single early release
            // is remembered. Once the message has arrived the lock is no longer looked at, since
            // it may be released by then.
            if (moves == movesBefore && !KShooter::Instance()->tutorialAcitve) lockedUntilMoved = false;
            return moves > movesBefore;
        },
        1800))
        << "the boss moves to a new stand";
    EXPECT_TRUE(lockedUntilMoved) << "the shooter stays locked until the boss stands again";
    // Checked without another frame in between: by the time the move is seen, the shooter must
    // already be free.
    EXPECT_FALSE(KShooter::Instance()->tutorialAcitve);
    PopupTutorial* last = NextStep(nullptr, 120);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->tutorialInfoBubbleUI->tutorialText->text(), KLocalization::Get("tutorial_boss_3"));
    EXPECT_EQ(KMain::GF(), KMain::GameFlow::FORWARD) << "the chains move on";
}

TEST_F(FeatureTutorialScenarioTest, LevelFiveShowsTheGoalUntilReadThenTheMarbles) {
    Open(5);
    PopupTutorial* goal = NextStep();
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->tutorialScoreUI->scoreMask->activeSelf()) << "the dragonfly goal is masked";
    EXPECT_EQ(goal->tutorialInfoBubbleUI->tutorialText->text(),
              KLocalization::Get("tutorial_dragonfly_new_2"));
    EXPECT_EQ(Active(goal->pooledUI->buttonPool()), 0u) << "no marbles yet";
    // A tap within the first 0.7 s does nothing; the first one after it reads the message.
    engine::GameObject& anywhere = goal->closeButton->gameObject();
    Tap(anywhere);
    // The same popup must still be on top, which shows that the early tap was ignored and did not
    // close it.
    EXPECT_EQ(Tutorial(), goal);
    // These frames have to outlast the 0.7 s: at 60 frames a second, 45 of them make 0.75 s.
    Steps(45);
    Tap(anywhere);
    PopupTutorial* marbles = NextStep(goal, 120);
    ASSERT_NE(marbles, nullptr) << "reading the goal moves the tutorial on";
    EXPECT_EQ(marbles->tutorialInfoBubbleUI->tutorialText->text(),
              KLocalization::Get("tutorial_dragonfly_new_1"));
    EXPECT_EQ(Active(marbles->pooledUI->buttonPool()), 3u);
}
