// The tutorial overlay over a running level: masks and catchers on the marbles of the last
// chain of the first path, the shooter widget, the hand, the close rules and the pause.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/InverseMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIDriver.h"
#include "foundation/Notifier.h"
#include "foundation/messages/BallSwapMessage.h"
#include "foundation/messages/ShooterAndChakraReadMessage.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooterReplaceArea.h"
#include "gameplay/LevelData.h"
#include "gameplay/specials/KVizozud.h"
#include "gameplay/specials/chakra/KChakraNew.h"
#include "foundation/messages/BallsEnterTutorialMessage.h"
#include "levelflow/tutorials/FeatureTutorials.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "levelflow/tutorials/TutorialSignals.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/PathFixtures.h"
#include "support/ShooterFixture.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
using T = KBallType;

// Shows the tutorial overlay over a level with two chains and a loaded shooter, and compares its
// masks, catchers and hand with the things they should cover. Show passes a step's signals as
// popup parameters and runs two frames so the widgets are in place; Tutorial finds the popup
// again, or null once it has closed. Positions are compared on the screen, since the marbles live
// in the level and the widgets in the UI. Presses go through the UI driver, so a widget that
// covers another is noticed. The tutorial's pause is static and is released by the destructor.
class PopupTutorialTest : public testsupport::ShooterTest {
protected:
    PopupTutorialTest() {
        PopupTutorial::RegisterTemplate();
        engine::GameObject* object = engine::GameObject::Create("PopupController");
        popups = object->AddComponent<Popups>();
        path = AddPath(testsupport::StraightPathPoints(20000));
        // Two chains: only the last one (the front chain) is counted.
        AddChain(path, 0, {T::red, T::red});
        // Eight marbles, so a range may reach at most index 7. The other chain has only two, and
        // counting it by mistake would move every mask.
        front = AddChain(path, 4000, {T::red, T::blue, T::green, T::red, T::blue, T::green, T::red, T::blue});
        main->levelPaths = {path->handle<KLevelPath>()};
        // Steps with a marble range set this static flag, so it has to start cleared.
        KChainOfChains::firstBallCollided = false;
        // The catcher steps fire the loaded marble, so there must be one.
        shooter->CreateBallForShooter();
    }
    ~PopupTutorialTest() override { KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, false); }

    PopupTutorial* Show(Extensions::Parameters params) {
        popups->ShowPopupNow(PopupType::PopupTutorial, std::move(params), true);
        Frames(2);
        return Tutorial();
    }
    // Null when the stack is empty or another popup is on top, which is how the tests see that a
    // step has closed.
    PopupTutorial* Tutorial() const {
        auto top = popups->popupStack.Top();
        engine::GameObject* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<PopupTutorial>() : nullptr;
    }
    // Active children of a container, by name.
    static std::vector<engine::GameObject*> Active(engine::GameObject* container, const char* name) {
        // The containers keep pooled widgets that are switched off. Those must not be counted as
        // shown.
        std::vector<engine::GameObject*> out;
        for (const auto& child : container->children())
            if (child->activeSelf() && child->name() == name) out.push_back(child.get());
        return out;
    }
    static engine::Vector2 OnScreen(const engine::GameObject& o) {
        return engine::RectTransformUtility::CenterOnScreen(*engine::RectTransformOf(o));
    }
    static std::string PathOf(const engine::GameObject& object) {
        // Walks up to the root and puts each parent's name in front, which gives the full path the
        // UI driver needs for a click.
        std::string p = object.name();
        for (engine::GameObject* o = object.parent(); o; o = o->parent()) p = o->name() + "/" + p;
        return p;
    }
    // The marble `e` counted from the end of the front chain.
    engine::Vector3 Marble(int e) const {
        // Index 0 is the last marble of the list: with eight marbles, e = 2 gives position 8 - 1 -
        // 2 = 5.
        const auto balls = front->ToList();
        return balls[balls.size() - 1 - static_cast<size_t>(e)]->transform().position();
    }
    // The angle between two directions on the level's plane.
    static double Degrees(engine::Vector3 a, engine::Vector3 b) {
        // atan2 of cross and dot works for vectors of any length and needs no normalising. From
        // (1, 0) to (0, 1) the dot is 0 and the cross 1, which gives 90. The sign is dropped, so
        // the result lies between 0 and 180 whichever side the shot misses on.
        const double dot = a.x * b.x + a.y * b.y, cross = a.x * b.y - a.y * b.x;
        return std::abs(std::atan2(cross, dot)) * 180 / 3.14159265358979;
    }
    // Goes through the current popup, so it may be called only while one is open.
    engine::GameObject* Masks() const { return Tutorial()->pooledUI->maskContainer.get(); }
    engine::GameObject* Buttons() const { return Tutorial()->pooledUI->buttonContainer.get(); }

    Popups* popups = nullptr;
    KLevelPath* path = nullptr;
    std::shared_ptr<KChain> front;
    engine::UIDriver ui{*app};
};

TEST_F(PopupTutorialTest, EmptyParametersDoNothing) {
    PopupTutorial* tutorial = Show({});
    ASSERT_NE(tutorial, nullptr);
    // The popup itself stands, but it shows nothing and does not hold the level.
    EXPECT_FALSE(tutorial->overlay->gameObject().activeSelf());
    EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
    EXPECT_TRUE(Active(Masks(), "TutorialBallMask").empty());
    EXPECT_FALSE(tutorial->tutorialHandUI->gameObject().activeSelf());
}

// A range runs from its first index up to but not including its second, so {0, 5} covers marbles 0
// to 4. The hand's marble fits (first + last) / 2 in whole numbers: 0 and 4 give 2, and 6 and 7
// give 6. The empty range 3 to 3 has 2 as its last and also gives 2.
TEST_F(PopupTutorialTest, MarbleRangesGiveMasksCatchersAndTheHandsMarble) {
    const struct {
        const char* name;
        std::optional<BallsWithButtonsTutorialData> withButtons;
        std::optional<BallsWithoutButtonsTutorialData> withoutButtons;
        std::vector<int> masked, caught;
        // Left empty when the hand has no marble to point at and stays where the Hand record puts
        // it.
        std::optional<int> hand;
        bool special;
    } cases[] = {
        {"the last five with catchers", BallsWithButtonsTutorialData{0, 5}, {}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, 2, true},
        {"an empty range still aims the hand", BallsWithButtonsTutorialData{3, 3}, {}, {}, {}, 2, false},
        {"no range", BallsWithButtonsTutorialData{}, {}, {}, {}, std::nullopt, false},
        {"masks only, two marbles", {}, BallsWithoutButtonsTutorialData{7, 8}, {7}, {}, std::nullopt, false},
        // Clipped to the chain's eight marbles: the hand points at the middle of 6 and 7.
        {"past the chain's front", BallsWithButtonsTutorialData{6, 10}, {}, {6, 7}, {6, 7}, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hand is asked for at the origin, so a hand found anywhere else was moved there by
        // the marble range.
        Extensions::Parameters params{FrozenBallOpenTutorialSignal{}, TutorialRecords::Hand(0, 0, 0)};
        if (c.withButtons) params.push_back(*c.withButtons);
        if (c.withoutButtons) params.push_back(*c.withoutButtons);
        PopupTutorial* tutorial = Show(params);
        ASSERT_NE(tutorial, nullptr);
        EXPECT_TRUE(tutorial->overlay->gameObject().activeSelf());
        EXPECT_TRUE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
        // A range record sets the flag even when it covers no marble, so an empty range still
        // counts as a marble step.
        EXPECT_EQ(KChainOfChains::firstBallCollided, c.withButtons.has_value() || c.withoutButtons.has_value());

        const auto masks = Active(Masks(), "TutorialBallMask");
        const auto buttons = Active(Buttons(), "TutorialActionButton");
        // The counts must match before the loops below index the expected marbles with them.
        ASSERT_EQ(masks.size(), c.masked.size());
        ASSERT_EQ(buttons.size(), c.caught.size());
        // Over their marbles on the screen.
        for (size_t i = 0; i < masks.size(); ++i) {
            const engine::Vector2 at = OnScreen(*masks[i]);
            EXPECT_NEAR(at.x, Screen(Marble(c.masked[i])).x, 0.5) << i;
            EXPECT_NEAR(at.y, Screen(Marble(c.masked[i])).y, 0.5) << i;
        }
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_NEAR(OnScreen(*buttons[i]).x, Screen(Marble(c.caught[i])).x, 0.5) << i;
        // Set only when catchers were made, and then it is the marble under the first of them. A
        // step with masks alone has none.
        const KBall* special = tutorial->pooledUI->specialBall();
        EXPECT_EQ(special != nullptr, c.special);
        if (special && !c.caught.empty()) {
            EXPECT_NEAR(special->transform().position().x, Marble(c.caught[0]).x, 1e-3);
        }

        engine::GameObject& hand = tutorial->tutorialHandUI->gameObject();
        EXPECT_TRUE(hand.activeSelf());
        if (c.hand) {
            const engine::Vector2 at = OnScreen(hand);
            EXPECT_NEAR(at.x, Screen(Marble(*c.hand)).x, 0.5);
            // Unturned, the hand stands below its marble, pointing up.
            EXPECT_LT(at.y, Screen(Marble(*c.hand)).y - 10);
        } else {
            // With no marble to point at, the hand stays at the origin it was given.
            EXPECT_NEAR(hand.transform().localPosition().x, 0, 1e-3);
        }
        // Each row must start without a popup, or Tutorial() could return the one from the row
        // before.
        popups->ClosePopupByType(PopupType::PopupTutorial);
        Frames(2);
        ASSERT_EQ(Tutorial(), nullptr);
        EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial)) << "closing ends the step's pause";
    }
}

TEST_F(PopupTutorialTest, ACatcherShotFiresAtItsMarbleAndStandsTheChains) {
    PopupTutorial* tutorial =
        Show({BallsWithButtonsTutorialData{2, 3}, DisableShooterTutorialSignal{}, ShooterOpenTutorialSignal{}});
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->tutorialShooterUI->shooterMask->activeSelf());
    EXPECT_FALSE(tutorial->tutorialShooterUI->shooterButton->gameObject().activeSelf())
        << "a marble range leaves no swap catcher";
    // A full-screen catcher would take the press meant for the marble.
    EXPECT_FALSE(tutorial->tutorialShooterUI->fullscreenClick->gameObject().activeSelf());
    const auto buttons = Active(Buttons(), "TutorialActionButton");
    ASSERT_EQ(buttons.size(), 1u);
    // Kept only to be compared after the shot, when another marble must be in its place.
    KBall* loaded = shooter->currentBall();
    ASSERT_NE(loaded, nullptr);
    // Set the flow moving first, so that STANDING afterwards can only be the work of the shot.
    KMain::GF(KMain::GameFlow::FORWARD);
    // A press on the marble's place on the screen lands on its catcher.
    const engine::Vector2 press = Screen(Marble(2));
    // Checks what really lies on top at that spot, so a mask or overlay covering the catcher fails
    // here and not as a missing shot.
    ASSERT_EQ(ui.TopAt(press), buttons[0]);
    ui.TapAt(press);
    Frames(1);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_FALSE(KMain::isGamePaused);
    EXPECT_EQ(KMain::GF(), KMain::GameFlow::STANDING);
    // The popup and its pause are gone, but the shooter stays locked after the shot.
    EXPECT_TRUE(shooter->tutorialAcitve);
    EXPECT_NE(shooter->currentBall(), loaded) << "the next marble moved in";
    ASSERT_NE(main->shooterFlyingBall, nullptr);
    // Aimed at the catcher's marble: flying up and towards its side.
    const engine::Vector3 from = shooter->transform().position();
    const engine::Vector3 at = main->shooterFlyingBall->transform().position();
    EXPECT_GT(at.y, from.y);
    // Both directions start at the shooter, so their angle is the aiming error however far the
    // marble has flown in this one frame.
    EXPECT_LT(Degrees(at - from, Marble(2) - from), 3) << "aimed at the catcher's marble";
}

TEST_F(PopupTutorialTest, TheSwapStepSwapsOnceAndUnfreezesTheLevel) {
    // The right click row needs the shooter to believe in a mouse whatever machine the test runs
    // on.
    KShooter::SetMouseDeviceForTests(true);
    int swaps = 0;
    auto counted = CustomEventSystem::Notifier::Instance().Subscribe<BallSwapMessage>([&](const auto&) { ++swaps; });
    const struct {
        const char* name;
        bool rightClick;
    } cases[] = {{"a left click on the full-screen catcher", false}, {"a right click anywhere", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupTutorial* tutorial = Show({ShooterOpenTutorialSignal{}});
        ASSERT_NE(tutorial, nullptr);
        EXPECT_TRUE(tutorial->tutorialShooterUI->fullscreenClick->gameObject().activeSelf());
        EXPECT_TRUE(KMain::isGamePaused);
        // Reset after Show, so only swaps made by the click are counted.
        swaps = 0;
        if (c.rightClick) {
            // Press and release fall in separate frames, as a real click would.
            NextFrame([](engine::InputState& s) { s.MouseButton(1, true); });
            NextFrame([](engine::InputState& s) { s.MouseButton(1, false); });
        } else {
            ASSERT_TRUE(ui.Click(PathOf(tutorial->tutorialShooterUI->fullscreenClick->gameObject()))) << ui.lastError();
        }
        Frames(2);
        EXPECT_EQ(Tutorial(), nullptr);
        EXPECT_FALSE(KMain::isGamePaused) << "the level runs again after the swap step";
        // The popup and the shooter both listen to the right button. Two swaps would cancel out
        // and look like none, which is why they are counted.
        EXPECT_EQ(swaps, 1) << "the shooter's own right click must not swap back";
    }
}

TEST_F(PopupTutorialTest, ReadOverlaysCloseOnATapAfterTheGuard) {
    int read = 0, shooterAndChakra = 0;
    auto a = CustomEventSystem::Notifier::Instance().Subscribe<ReadMessageTutorialSignal>([&](const auto&) { ++read; });
    auto b = CustomEventSystem::Notifier::Instance().Subscribe<ShooterAndChakraReadMessage>(
        [&](const auto&) { ++shooterAndChakra; });
    const struct {
        const char* name;
        Extensions::Parameters params;
        bool closes;
        int read, shooterAndChakra;
    } cases[] = {
        {"read", {ReadMessageTutorialSignal{}}, true, 1, 0},
        {"shooter and chakra", {ShooterAndChakraOpenTutorialSignal{}}, true, 0, 1},
        {"a marble step ends only through its catcher", {BallsWithButtonsTutorialData{0, 1}}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        read = shooterAndChakra = 0;
        PopupTutorial* tutorial = Show(c.params);
        ASSERT_NE(tutorial, nullptr);
        const std::string close = PathOf(tutorial->closeButton->gameObject());
        ASSERT_TRUE(ui.Click(close)) << ui.lastError();
        // The step has been up for only a few frames, so this tap falls within the guard.
        Frames(1);
        EXPECT_NE(Tutorial(), nullptr) << "a tap within the guard does nothing";
        // Long enough for the guard to pass. The same click on the same button must now work.
        Frames(45);
        ASSERT_TRUE(ui.Click(close)) << ui.lastError();
        Frames(2);
        EXPECT_EQ(Tutorial() == nullptr, c.closes);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(shooterAndChakra, c.shooterAndChakra);
        if (c.closes) {
            EXPECT_FALSE(KMain::isGamePaused);
        }
        // The marble step is still open at this point and has to be taken down by hand.
        popups->ClosePopupByType(PopupType::PopupTutorial);
        Frames(2);
    }
}

TEST_F(PopupTutorialTest, HandStandsByTheAnchorsAskedFor) {
    const struct {
        const char* name;
        Extensions::Parameters signals;
        const char* anchor;
        // Counted in steps of the hand's handOffset, so {-1, 1} means one step left of the anchor
        // and one step up.
        engine::Vector2 offset;  // in hand offsets
    } cases[] = {
        {"booster", {ThunderboltOpenTutorialSignal{}}, "BoosterUIPosition", {0, 1}},
        {"rainbow", {RainbowOpenTutorialSignal{}}, "RainbowUIPosition", {-1, 1}},
        {"score", {ScoreOrTimerOpenTutorialSignal{}}, "ScoreUIPosition", {-2, -1}},
        {"rainbow wins over score", {ScoreOrTimerOpenTutorialSignal{}, RainbowOpenTutorialSignal{}}, "RainbowUIPosition",
         {-1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Extensions::Parameters params = c.signals;
        // A position of its own that no row may end up using: an anchor takes precedence over it.
        params.push_back(TutorialRecords::Hand(5, 5, 0));
        PopupTutorial* tutorial = Show(params);
        ASSERT_NE(tutorial, nullptr);
        TutorialHandUI* hand = tutorial->tutorialHandUI.get();
        const engine::Vector3 anchor = tutorial->gameObject().FindChild(c.anchor)->transform().localPosition();
        const engine::Vector3 at = hand->transform().localPosition();
        EXPECT_NEAR(at.x, anchor.x + c.offset.x * hand->handOffset, 1e-3);
        EXPECT_NEAR(at.y, anchor.y + c.offset.y * hand->handOffset, 1e-3);
        popups->ClosePopupByType(PopupType::PopupTutorial);
        Frames(2);
    }
}

TEST_F(PopupTutorialTest, PooledMasksAreReusedWithTheirScale) {
    PopupTutorial* tutorial = Show({BallsWithoutButtonsTutorialData{0, 2}});
    ASSERT_NE(tutorial, nullptr);
    TutorialPooledUI* pooled = tutorial->pooledUI.get();
    ASSERT_EQ(pooled->maskPool().size(), 2u);
    // The changed scale marks this one object. If it is found again after the reset, the mask was
    // reused and not made anew.
    pooled->maskPool()[0]->transform().SetLocalScale({2, 2, 1});
    // The same three steps a new popup goes through: put the widgets back, set the data, then
    // place them over the level. The second range needs three masks where the pool holds two.
    pooled->Reset();
    pooled->SetData({}, BallsWithoutButtonsTutorialData{0, 3}, false, false, false, false);
    pooled->UpdateUI(main->levelPaths);
    ASSERT_EQ(pooled->maskPool().size(), 3u) << "two reused, one new";
    // The reused mask keeps its scale of 2, and the added third one starts at 1.
    EXPECT_FLOAT_EQ(pooled->maskPool()[0]->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(pooled->maskPool()[2]->transform().localScale().x, 1);
    for (const auto& mask : pooled->maskPool()) EXPECT_TRUE(mask->activeSelf());
}

TEST_F(PopupTutorialTest, ThePlatformStepMakesTheShooterJumpAndLetsTheLevelRun) {
    // Two positions give the shooter a second platform 2.5 to the right, which is where the jump
    // must end.
    shooter->SetShooterPositions({{0, -2}, {2.5f, -3}}, true);
    engine::GameObject* platform = shooter->SecondShooterPlatform();
    ASSERT_NE(platform, nullptr);
    int replaced = 0;
    PopupTutorial* tutorial = Show({SecondShooterPlatformOpenTutorialSignal{}});
    ASSERT_NE(tutorial, nullptr);
    TutorialSecondShooterPlatform& widget = *tutorial->secondShooterPlatform;
    widget.ShooterReplacedPlatform.AddListener([&] { ++replaced; });
    const engine::Vector2 at = Screen(platform->transform().position());
    EXPECT_NEAR(OnScreen(*widget.secondShooterPlatformMask).x, at.x, 0.5);
    EXPECT_NEAR(OnScreen(*widget.secondShooterPlatformMask).y, at.y, 0.5);
    // The button must be on top at the platform's place, or the tap would reach the platform
    // itself.
    ASSERT_EQ(ui.TopAt(at), &widget.secondShooterPlatformButton->gameObject());
    ui.TapAt(at);
    Frames(1);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_FALSE(KMain::isGamePaused);
    // The platform the shooter jumps to becomes the active one as soon as the button is pressed,
    // before the jump has ended.
    EXPECT_EQ(shooter->replaceAreaCurrentActive.get(), platform->GetComponent<KShooterReplaceArea>());
    // The jump needs the level to run, so a pause left behind by the popup would use up the 120
    // frames and fail here.
    ASSERT_TRUE(RunUntil([&] { return !shooter->isShooterChangingPosition; }, 120));
    EXPECT_NEAR(shooter->transform().position().x, 2.5f, 1e-3) << "the jump ran: the level is not frozen";
}

TEST_F(PopupTutorialTest, HoleStepsMaskTheEndsOfTheirPathsAndAreRead) {
    KLevelPath* second = AddPath(testsupport::StraightPathPoints(12000));
    main->levelPaths.push_back(second->handle<KLevelPath>());
    // The hole lies at the last point of its path, so that point is where the mask belongs.
    auto end = [](const KLevelPath* p) {
        const auto& last = p->pathCordinatesArray.back();
        return Screen({last[0], last[1], 0});
    };
    const struct {
        const char* name;
        Extensions::Parameters signal;
        bool second;
    } cases[] = {{"one hole", {HoleOpenTutorialSignal{}}, false},
                 {"two holes", {TwoHolesOpenTutorialSignal{}}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupTutorial* tutorial = Show(c.signal);
        ASSERT_NE(tutorial, nullptr);
        TutorialHoleUI& holes = *tutorial->tutorialHoleUI;
        ASSERT_TRUE(holes.holeMask->activeSelf());
        EXPECT_NEAR(OnScreen(*holes.holeMask).x, end(path).x, 0.5);
        EXPECT_NEAR(OnScreen(*holes.holeMask).y, end(path).y, 0.5);
        // The second mask must stay off for the one-hole step although the level has two paths.
        // The signal decides, not the level.
        ASSERT_EQ(holes.holeMask2->activeSelf(), c.second);
        if (c.second) {
            EXPECT_NEAR(OnScreen(*holes.holeMask2).y, end(second).y, 0.5);
        }
        // The tap guard holds for these steps too and has to be waited out.
        Frames(45);
        ASSERT_TRUE(ui.Click(PathOf(tutorial->closeButton->gameObject()))) << ui.lastError();
        Frames(2);
        EXPECT_EQ(Tutorial(), nullptr) << "a hole step is read and closed with a tap";
    }
}

// A boss level's boss, standing on the first of `stands` stands.
class PopupTutorialBossTest : public PopupTutorialTest {
protected:
    PopupTutorialBossTest() {
        KVizozud::RegisterTemplates();
        LevelData entry;
        entry.levelType = LevelType::VIZOZUD;
        entry.scoreStars = {1000, 2000, 3000};
        table = {{12, entry}};
        // Only a pointer to the fixture's own table is handed over, so the table must live as long
        // as it is in use. The level is chosen after it, so that level 12 can be found there.
        KMetaData::SetAllLevelsData(&table);
        KMetaData::CurrentLevel(12);
    }
    ~PopupTutorialBossTest() override {
        KVizozud::vizozudData = {};
        // Runs before the table member is destroyed, so nothing is left pointing at it.
        KMetaData::SetAllLevelsData(nullptr);
    }
    KVizozud* Boss(size_t stands) {
        std::vector<engine::Vector2> where;
        // The first stand is at the left and a second one at the right, both at height 2, so it is
        // plain on the screen which of them the boss stands on.
        for (size_t i = 0; i < stands; ++i) where.push_back({i == 0 ? -1.5f : 1.5f, 2});
        EXPECT_TRUE(KVizozud::LoadData(where, std::vector<bool>(stands, true),
                                       std::vector<int32_t>(stands, 3), 0, false, true));
        Frames(1);
        KVizozud* boss = KVizozud::instance;
        // The boss needs some frames to get into place. A position read earlier would not be the
        // one the masks are compared with.
        EXPECT_TRUE(
            RunUntil([boss] { return boss->currentState() == KVizozud::VizozudStates::STANDING; }, 240));
        return boss;
    }
    std::map<int32_t, LevelData> table;
};

TEST_F(PopupTutorialBossTest, ASingleStandBossIsMaskedButItsCatcherDoesNothing) {
    KVizozud* boss = Boss(1);
    ASSERT_NE(boss, nullptr);
    PopupTutorial* tutorial = Show({VizozudOpenTutorialSignal{}});
    ASSERT_NE(tutorial, nullptr);
    TutorialVizozudStandUI& widget = *tutorial->tutorialVizozudStandUI;
    const engine::Vector2 at = Screen(boss->character()->transform().position());
    EXPECT_NEAR(OnScreen(*widget.vizozudMask).x, at.x, 0.5);
    EXPECT_NEAR(OnScreen(*widget.vizozudMask).y, at.y, 0.5);
    engine::Button& catcher = *widget.vizozudButton;
    // The catcher is switched on but not moved over the boss, so it stays at the template's origin
    // while the mask sits on the boss.
    EXPECT_TRUE(catcher.gameObject().activeSelf()) << "switched on in any case";
    EXPECT_NEAR(catcher.transform().localPosition().x, 0, 1e-3) << "left where the template put it";
    EXPECT_NEAR(catcher.transform().localPosition().y, 0, 1e-3);
    KBall* loaded = shooter->currentBall();
    // Tapped at the catcher's own place, since a tap on the boss would miss it.
    ui.TapAt(OnScreen(catcher.gameObject()));
    Frames(2);
    // The step stays open and paused, and no marble has left the shooter.
    EXPECT_NE(Tutorial(), nullptr);
    EXPECT_EQ(shooter->currentBall(), loaded) << "no shot";
    EXPECT_TRUE(KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial));
}

TEST_F(PopupTutorialBossTest, WithTwoStandsTheCatcherShootsAtTheBoss) {
    KVizozud* boss = Boss(2);
    ASSERT_NE(boss, nullptr);
    PopupTutorial* tutorial = Show({VizozudOpenTutorialSignal{}});
    ASSERT_NE(tutorial, nullptr);
    TutorialVizozudStandUI& widget = *tutorial->tutorialVizozudStandUI;
    // Read before the tap, so the aim is judged against the place where the boss was when the shot
    // was fired.
    const engine::Vector3 bossAt = boss->character()->transform().position();
    const engine::Vector2 at = Screen(bossAt);
    // With a second stand the catcher does move over the boss, unlike in the single-stand case.
    ASSERT_EQ(ui.TopAt(at), &widget.vizozudButton->gameObject());
    ui.TapAt(at);
    Frames(1);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_FALSE(KMain::isGamePaused);
    ASSERT_NE(main->shooterFlyingBall, nullptr);
    const engine::Vector3 from = shooter->transform().position();
    const engine::Vector3 flying = main->shooterFlyingBall->transform().position();
    EXPECT_LT(Degrees(flying - from, bossAt - from), 3) << "aimed at the boss";
}

TEST_F(PopupTutorialTest, ChakraStepsMaskTheMeterAndTheShooterWhenAsked) {
    engine::LogCapture quiet;  // the meter has no power of its own here
    engine::GameObject* meter = engine::GameObject::Create("Chakra");
    // Placed off the centre, so that a mask left at its template position would not pass by
    // chance.
    meter->transform().SetPosition({-1.5f, 3, 0});
    meter->AddComponent<KChakraNew>();
    const struct {
        const char* name;
        Extensions::Parameters signal;
        bool shooter;
    } cases[] = {{"chakra", {ChakraOpenTutorialSignal{}}, false},
                 {"shooter and chakra", {ShooterAndChakraOpenTutorialSignal{}}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupTutorial* tutorial = Show(c.signal);
        ASSERT_NE(tutorial, nullptr);
        engine::GameObject& mask = *tutorial->tutorialChakraUI->chakraMask;
        ASSERT_TRUE(mask.activeSelf());
        EXPECT_NEAR(OnScreen(mask).x, Screen({-1.5f, 3, 0}).x, 0.5);
        EXPECT_NEAR(OnScreen(mask).y, Screen({-1.5f, 3, 0}).y, 0.5);
        // Both rows mask the meter. The shooter's mask tells the two signals apart.
        EXPECT_EQ(tutorial->tutorialShooterUI->shooterMask->activeSelf(), c.shooter);
        popups->ClosePopupByType(PopupType::PopupTutorial);
        Frames(2);
    }
}

TEST_F(PopupTutorialBossTest, TheStandStepMasksTheFirstFallenStand) {
    KVizozud* boss = Boss(2);
    ASSERT_NE(boss, nullptr);
    // One hit fells a stand of health 1.
    KVizozud::vizozudData.instances[static_cast<size_t>(KVizozud::currentVizozudInstanceIndex)].health = 1;
    // Taken before the shot, since the hit fells the stand and the boss need not stay there.
    const engine::Vector3 fallen = boss->character()->transform().position();
    Shoot(KBallType::red, fallen);
    Frames(1);
    ASSERT_EQ(boss->removedStands().size(), 1u);
    // The mask belongs on the fallen stand, so its place is read from the list of removed stands
    // and not from the boss.
    const engine::Vector3 stand = boss->removedStands().front()->transform().position();
    PopupTutorial* tutorial = Show({VizozudStandOpenTutoialSignal{}});
    ASSERT_NE(tutorial, nullptr);
    TutorialVizozudStandUI& widget = *tutorial->tutorialVizozudStandUI;
    ASSERT_TRUE(widget.vizozudMask->activeSelf());
    EXPECT_NEAR(OnScreen(*widget.vizozudMask).x, Screen(stand).x, 0.5);
    EXPECT_NEAR(OnScreen(*widget.vizozudMask).y, Screen(stand).y, 0.5);
    EXPECT_FALSE(widget.vizozudButton->gameObject().activeSelf()) << "a mask only";
}

TEST_F(PopupTutorialTest, AStepShowsNoWidgetItsSignalsDoNotAskFor) {
    // A read step asks for no mask and needs only the close button. Any cutout or other button
    // found below the popup is therefore a leftover, and each is reported with its path.
    PopupTutorial* tutorial = Show({ReadMessageTutorialSignal{}});
    ASSERT_NE(tutorial, nullptr);
    for (const engine::MaskCutout* hole : tutorial->gameObject().GetComponentsInChildren<engine::MaskCutout>())
        ADD_FAILURE() << "a hole shows: " << hole->gameObject().Path();
    for (const engine::Button* button : tutorial->gameObject().GetComponentsInChildren<engine::Button>())
        if (button != tutorial->closeButton.get()) ADD_FAILURE() << "a catcher shows: " << button->gameObject().Path();
}

}  // namespace

// The shooter-switch tutorial's level lies above the shipped levels; on this fixture level: the
// level start raises the flag, the platforms refuse a click until the tutorial's popup stands,
// and only then does a tap on the second platform (the popup's button) move the shooter.
TEST_F(PopupTutorialTest, OnTheShooterSwitchLevelOnlyThePopupsPlatformButtonMovesTheShooter) {
    // The tutorials are registered before the manager is created, and the manager must exist
    // before the message that starts the step.
    FeatureTutorials::Register();
    TutorialManager* manager = TutorialManager::Create();
    ASSERT_NE(manager, nullptr);
    shooter->SetShooterPositions({{0, -2}, {2.5f, -3}}, true);
    engine::GameObject* platform = shooter->SecondShooterPlatform();
    ASSERT_NE(platform, nullptr);
    const engine::Vector2 at = Screen(platform->transform().position());
    manager->TutorialIsOn = true;  // as the level start popup raises it for this level
    KMetaData::CurrentLevel(TutorialManager::kTutorialIsOnLevel);

    // With the flag up and no popup yet, the tap falls on the platform itself and must be refused.
    ui.TapAt(at);
    Frames(2);
    EXPECT_FALSE(shooter->isShooterChangingPosition) << "the platform refuses a click before the popup";

    // The marbles' entry message is what brings up the popup. A few frames let it open and clear
    // the flag.
    CustomEventSystem::Notifier::Instance().Notify(BallsEnterTutorialMessage{});
    Frames(3);
    PopupTutorial* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(manager->TutorialIsOn) << "cleared once the popup stands";
    // This is the same screen point as the refused tap. What differs is that the popup's button
    // now lies over the platform.
    ASSERT_EQ(ui.TopAt(at), &tutorial->secondShooterPlatform->secondShooterPlatformButton->gameObject());
    ui.TapAt(at);
    Frames(1);
    EXPECT_EQ(Tutorial(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !shooter->isShooterChangingPosition; }, 120));
    EXPECT_NEAR(shooter->transform().position().x, 2.5f, 1e-3) << "the popup's button moved the shooter";
    // The current level is kept outside the fixture, so it is put back for the tests that follow.
    KMetaData::CurrentLevel(1);
}
