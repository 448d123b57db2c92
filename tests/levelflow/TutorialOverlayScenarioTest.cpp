// Tutorial steps played through the overlay on a small level: the special marble a step makes
// of its first shootable marble, the colour change of masked swapping marbles, and what a shot
// through a catcher does to the chains and the shooter afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIDriver.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KFirefly.h"
#include "gameplay/specials/KFlyingProjectile.h"
#include "gameplay/specials/KSwapColor.h"
#include "gameplay/specials/SpecialLooks.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "levelflow/tutorials/TutorialSignals.h"
#include "levelflow/tutorials/TutorialSpecialBall.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/PathFixtures.h"
#include "support/ShooterFixture.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
using T = KBallType;

// The destructor unregisters these templates by name. The registry is reached through static calls
// and outlives a fixture, so a name missing here would stay registered for the tests that run
// later.
const char* const kLooks[] = {"PearlColorFillFX",
                              "MineExplodeFX",
                              "ScullExplodeFX",
                              "SpecialArenaItemGraphic",
                              "FlyingSpecialArenaItemGraphic",
                              "FireflyBallGraphic",
                              "FlyingFirefly",
                              "FlyingSnow",
                              "FlyingGummy",
                              "SwapBallGraphic"};

// Sets up one level with a single chain, a popup controller and a loaded shooter. The tests show
// the overlay through Show, read marbles through Ball and look for the overlay again through
// Tutorial, so popups and front are the state they share.
class TutorialOverlayScenarioTest : public testsupport::ShooterTest {
protected:
    // The overlay's template and the looks of the special marbles are registered first, so they
    // exist before a test can show a step. The shooter gets its marble last, when NewLevel has
    // already put a chain on the path.
    TutorialOverlayScenarioTest() {
        PopupTutorial::RegisterTemplate();
        SpecialLooks::Register();
        SpecialLooks::Assign(*KTextureResources::Instance());
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        NewLevel();
        shooter->CreateBallForShooter();
    }
    // The pause reason is static state. A test that ends with the overlay still standing, for
    // instance after a failed ASSERT, must not leave the game paused for the next one.
    ~TutorialOverlayScenarioTest() override {
        KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, false);
        for (const char* name : kLooks) engine::Templates::Unregister(name);
    }

    // A fresh path whose one chain is the front chain of the level.
    void NewLevel() {
        // Old paths go first, so the path added next is the one path of the level. Tests with
        // several cases call this again for each case that needs an untouched chain.
        main->levelPaths.clear();
        KLevelPath* path = AddPath(testsupport::StraightPathPoints(20000));
        front = AddChain(path, 4000, {T::red, T::blue, T::green, T::red, T::blue, T::green, T::red, T::blue});
        // This flag is static as well. Clearing it here means that a test which later finds it
        // true knows it was raised after the level was built.
        KChainOfChains::firstBallCollided = false;
    }
    // The marble `e` counted from the end of the front chain.
    KBall* Ball(int e) const {
        // The list runs in the order the colours were given to AddChain, so counting goes
        // backwards: 0 is the last blue marble, 1 is index 8 - 1 - 1 = 6, a red one, and 2 is
        // index 5, a green one. The count must be below the chain's size, which is 8 after
        // NewLevel.
        const auto balls = front->ToList();
        return balls[balls.size() - 1 - static_cast<size_t>(e)];
    }
    // Shows the step and lets two frames run before looking, so the checks that follow see an
    // overlay that has already been updated. The result is null if the overlay is not on top of
    // the stack by then.
    PopupTutorial* Show(Extensions::Parameters params) {
        popups->ShowPopupNow(PopupType::PopupTutorial, std::move(params), true);
        Frames(2);
        return Tutorial();
    }
    // Looks at the top of the stack alone and gives null for an empty stack, a popup without its
    // object or a popup of another kind. Tests therefore use a null result as the sign that the
    // overlay has closed.
    PopupTutorial* Tutorial() const {
        auto top = popups->popupStack.Top();
        engine::GameObject* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<PopupTutorial>() : nullptr;
    }
    void CloseTutorial() {
        popups->ClosePopupByType(PopupType::PopupTutorial);
        Frames(2);
    }
    // Searches the current world afresh at each call, so a list taken earlier does not show
    // projectiles made or destroyed since.
    template <class P>
    static std::vector<P*> Flying() {
        return engine::World::Current().FindObjectsOfType<P>();
    }
    // Counts active children alone, so a hole that is switched off but still parented to the
    // container counts as closed.
    static std::vector<engine::GameObject*> FlyingHoles(engine::GameObject* container) {
        std::vector<engine::GameObject*> out;
        for (const auto& child : container->children())
            if (child->activeSelf() && child->name() == "TutorialFlyingMask") out.push_back(child.get());
        return out;
    }
    // The key goes down in one frame and up in the next, so game code polling the input sees a
    // full press. Two frames have passed when this returns.
    void Press(const std::string& key) {
        NextFrame([key](engine::InputState& s) { s.KeyDown(key); });
        NextFrame([key](engine::InputState& s) { s.KeyUp(key); });
    }

    // Not owned here: the component belongs to the PopupController object made in the constructor.
    Popups* popups = nullptr;
    std::shared_ptr<KChain> front;
    engine::UIDriver ui{*app};
};

// Each case prepares marble 2, shows a step over marbles 2 and 3, and follows whatever flies in
// until it lands. Marble 3 lies in the same range, so it shows that the first marble alone is
// changed.
TEST_F(TutorialOverlayScenarioTest, TheFirstCatcherMarbleBecomesTheMarbleTheStepIntroduces) {
    const struct {
        const char* name;
        Extensions::Parameters signals;
        // Ice is counted in layers. A snowball takes 0 to 1 and 2 to 3, while a marble at 1 stays
        // at 1 and gets no gum or firefly either, even when their signals come along.
        int frozenBefore;
        bool gummyBefore;
        int frozenAfter;
        bool gummyAfter, firefly;
        // The number of projectiles in the air just after the step is shown. Fireflies have no
        // column, since they sit on the marble without flying in.
        size_t snowballs, gums;
    } cases[] = {
        {"a snowball brings the first ice",
         {FrozenBallOpenTutorialSignal{}},
         0,
         false,
         1,
         false,
         false,
         1,
         0},
        {"and one layer more on thicker ice",
         {FrozenBallOpenTutorialSignal{}},
         2,
         false,
         3,
         false,
         false,
         1,
         0},
        {"a first layer of ice is left as it is, and nothing else comes",
         {FrozenBallOpenTutorialSignal{}, GummyBallOpenTutorialSignal{}, FireflyOpenTutorialSignal{}},
         1,
         false,
         1,
         false,
         false,
         0,
         0},
        {"gum", {GummyBallOpenTutorialSignal{}}, 0, false, 0, true, false, 0, 1},
        {"a gummy marble gets no more gum and no firefly",
         {GummyBallOpenTutorialSignal{}, FireflyOpenTutorialSignal{}},
         0,
         true,
         0,
         true,
         false,
         0,
         0},
        {"a firefly", {FireflyOpenTutorialSignal{}}, 0, false, 0, false, true, 0, 0},
        {"snow, gum and a firefly",
         {FrozenBallOpenTutorialSignal{}, GummyBallOpenTutorialSignal{}, FireflyOpenTutorialSignal{}},
         0,
         false,
         1,
         true,
         true,
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewLevel();
        KBall* target = Ball(2);
        KBall* neighbour = Ball(3);
        // The marble gets its ice and gum before the step is shown, because the overlay decides
        // from that state what to send. The sprite is refreshed by hand, as the field is written
        // directly here.
        target->frozen = c.frozenBefore;
        target->SetFrozenSprite();
        target->gummy = c.gummyBefore;
        Extensions::Parameters params = c.signals;
        // The end of a range is not part of it, so 2 to 4 covers marbles 2 and 3.
        params.push_back(BallsWithButtonsTutorialData{2, 4});
        ASSERT_NE(Show(params), nullptr);

        EXPECT_EQ(target->gummy, c.gummyAfter) << "marked gummy at once, before the gum lands";
        const auto snowballs = Flying<KFlyingSnow>();
        const auto gums = Flying<KFlyingGummy>();
        ASSERT_EQ(snowballs.size(), c.snowballs);
        ASSERT_EQ(gums.size(), c.gums);
        // Both fly in from the middle of the screen, the widget's place.
        for (KFlyingProjectile* p : std::vector<KFlyingProjectile*>(snowballs.begin(), snowballs.end())) {
            // Show has already run two frames, so the projectile may have left the origin. Three
            // step lengths leave room for that and still rule out a start at the edge of the
            // screen.
            EXPECT_LT(p->transform().position().Magnitude(), 3 * KFlyingProjectile::stepLength);
            EXPECT_EQ(p->Target(), target);
        }
        for (KFlyingGummy* p : gums) EXPECT_EQ(p->Target(), target);
        // Each flies in a hole of the dark layer of its own, so the player sees it come.
        engine::GameObject* masks = Tutorial()->pooledUI->maskContainer.get();
        EXPECT_EQ(FlyingHoles(masks).size(), c.snowballs + c.gums);
        for (engine::GameObject* hole : FlyingHoles(masks)) {
            // The hole keeps its own reference to the projectile it follows, which lets each pair
            // be compared without relying on the order of the two lists.
            const KFlyingProjectile* p = hole->GetComponent<TutorialFlyingHole>()->target.get();
            ASSERT_NE(p, nullptr);
            // Hole and projectile live in different spaces, so both are turned into screen
            // positions first. Half a unit of tolerance means the hole must keep up with the
            // projectile and not trail a frame behind.
            const engine::Vector2 at =
                engine::RectTransformUtility::CenterOnScreen(*engine::RectTransformOf(*hole));
            EXPECT_NEAR(at.x, Screen(p->transform().position()).x, 0.5);
            EXPECT_NEAR(at.y, Screen(p->transform().position()).y, 0.5);
        }
        // A projectile that has already been destroyed drops out of the search and counts as
        // landed. With nothing in the air both loops are empty and the wait ends at once, which is
        // what the cases without projectiles need.
        EXPECT_TRUE(RunUntil([&] {
            for (auto* p : Flying<KFlyingSnow>())
                if (!p->HasHit()) return false;
            for (auto* p : Flying<KFlyingGummy>())
                if (!p->HasHit()) return false;
            return true;
        }));
        // The holes get one more frame after the hit to notice it and close.
        Frames(1);
        EXPECT_TRUE(FlyingHoles(masks).empty()) << "the holes close once they land";
        EXPECT_EQ(target->frozen, c.frozenAfter);
        EXPECT_EQ(target->gummy, c.gummyAfter);
        engine::GameObject* firefly = target->fireflySprite.get();
        // This must be an ASSERT, since the block below works on the sprite, and the presence of
        // the sprite is itself the expected result of the case.
        ASSERT_EQ(firefly != nullptr, c.firefly);
        if (firefly) {
            EXPECT_EQ(firefly->parent(), &target->gameObject());
            EXPECT_FLOAT_EQ(firefly->transform().localPosition().z,
                            TutorialSpecialBall::FireflyBallPosition.z);
            // A real carrier: bursting the marble lets the firefly out.
            KFirefly::DestroyingBall(*target);
            EXPECT_FALSE(Flying<KFlyingFirefly>().empty());
        }
        EXPECT_EQ(neighbour->frozen, 0);
        EXPECT_FALSE(neighbour->gummy);
        EXPECT_FALSE(neighbour->fireflySprite);

        CloseTutorial();
        // Leftover projectiles would be counted in the next case, where the numbers must match
        // exactly. The frame after this lets the destruction take effect.
        for (auto* p : Flying<KFlyingProjectile>()) engine::GameObject::Destroy(&p->gameObject());
        Frames(1);
    }
}

// Marbles 1 and 2 are both under the masks but only marble 1 swaps, so the change must come from
// the marble's own flag and not from being masked.
TEST_F(TutorialOverlayScenarioTest, MaskedSwappingMarblesChangeColourEverySecondWhileTheStepStands) {
    KBall* swapping = Ball(1);
    swapping->isSwapColor = true;
    KSwapColor::AttachGraphic(*swapping);
    KBall* plain = Ball(2);
    ASSERT_EQ(swapping->Type(), T::red);
    ASSERT_EQ(plain->Type(), T::green);
    ASSERT_NE(Show({BallsWithoutButtonsTutorialData{1, 3}, ChangeColorOpenTutorialSignal{}}), nullptr);

    std::vector<int> changes;
    // Read after the two frames of Show, so the first change the loop records is one that happens
    // after those frames.
    KBallType last = swapping->Type();
    // At 60 frames a second, changes near the start and then 60, 120 and 180 frames later fit into
    // 220 frames, and a fifth at 240 does not. That gives exactly four entries, with three gaps of
    // about 60 to compare.
    for (int frame = 0; frame < 220; ++frame) {
        Frames(1);
        if (swapping->Type() != last) changes.push_back(frame);
        last = swapping->Type();
    }
    ASSERT_EQ(changes.size(), 4u) << "once on showing, then every second";
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 60, 2) << i;
    EXPECT_EQ(plain->Type(), T::green) << "a marble that does not swap keeps its colour";
    KBallType partner;
    // Swapping goes between red and one partner colour. Either may be showing when the loop ends,
    // so both are accepted, but no third colour is.
    ASSERT_TRUE(KSwapColor::Partner(T::red, partner));
    EXPECT_TRUE(swapping->Type() == T::red || swapping->Type() == partner);

    CloseTutorial();
    // The colour is read after the overlay has gone, because whichever of the two the marble has
    // at that moment is the one it must keep.
    const KBallType closed = swapping->Type();
    Frames(150);
    EXPECT_EQ(swapping->Type(), closed) << "the animation ends with the overlay";
}

TEST_F(TutorialOverlayScenarioTest,
       ACatcherShotStandsTheChainsUntilItLandsAndTheDisableSignalKeepsTheShooterLocked) {
    KShooter::SetMouseDeviceForTests(true);
    // The chain needs a speed of its own, or standing still during the shot could not be told from
    // having nothing to move it.
    main->currentLevel.speedOfBallInPath = 20;
    const struct {
        const char* name;
        bool disable;
    } cases[] = {{"with the disable signal", true}, {"without it", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewLevel();
        // Both cases use the same shooter, so a lock set in the first must not reach the second,
        // which expects to shoot freely.
        shooter->tutorialAcitve = false;
        KMain::GF(KMain::GameFlow::FORWARD);
        Extensions::Parameters params{BallsWithButtonsTutorialData{2, 3}};
        // The two cases differ in this one signal, so the lock found on the shooter at the end can
        // be put down to it.
        if (c.disable) params.push_back(DisableShooterTutorialSignal{});
        ASSERT_NE(Show(params), nullptr);
        ASSERT_TRUE(KChainOfChains::firstBallCollided);
        // The range 2 to 3 holds marble 2 alone, and the tap lands on that marble's place on the
        // screen. It has to do two things at once: close the overlay and send the shot off.
        ui.TapAt(Screen(Ball(2)->transform().position()));
        ASSERT_EQ(Tutorial(), nullptr);
        ASSERT_TRUE(KShooter::BallFlying());

        // The chains stand while the marble flies, and go on once it touches one.
        const int rear = front->FirstBall()->positionInPath;
        int frames = 0;
        // The limit of 120 frames keeps a shot that never arrives from looping forever. In that
        // case the flow is still STANDING and the ASSERT after the loop fails.
        while (KMain::GF() == KMain::GameFlow::STANDING && frames < 120) {
            EXPECT_EQ(front->FirstBall()->positionInPath, rear) << "frame " << frames;
            Frames(1);
            ++frames;
        }
        ASSERT_EQ(KMain::GF(), KMain::GameFlow::FORWARD) << "the shot marble reached the chain";
        EXPECT_GT(frames, 2) << "it flew a while first";
        EXPECT_FALSE(KChainOfChains::firstBallCollided);
        // The flow turns to FORWARD before the shot is fully over, so the chain's place is
        // measured only once no marble is flying. The 30 frames after that must then show plain
        // forward movement.
        ASSERT_TRUE(RunUntil([&] { return !KShooter::BallFlying(); }));
        const int landed = front->FirstBall()->positionInPath;
        Frames(30);
        EXPECT_GT(front->FirstBall()->positionInPath, landed) << "the chains move forward again";

        EXPECT_EQ(shooter->tutorialAcitve, c.disable);
        // Pressing Space is an attempt to shoot. With the lock on, nothing may leave the shooter;
        // without it, a marble is flying straight after.
        Press("Space");
        EXPECT_EQ(KShooter::BallFlying(), !c.disable) << "the lock holds until the tutorial frees it";
        if (c.disable) {
            // The test frees the lock by hand, as a later tutorial step would, and the same key
            // then has to work.
            shooter->tutorialAcitve = false;
            Press("Space");
            EXPECT_TRUE(KShooter::BallFlying());
        }
        // Whether a marble is flying is static state, so the shot must end before the next case
        // builds its level.
        ASSERT_TRUE(RunUntil([&] { return !KShooter::BallFlying(); }));
    }
}

// Lays out two catchers, resets the pool and lays out three, checking which objects come back and
// how many clicks one of them raises.
TEST_F(TutorialOverlayScenarioTest, PooledCatchersAreReusedWithTheirScaleAndOneHandler) {
    PopupTutorial* tutorial = Show({BallsWithButtonsTutorialData{0, 2}});
    ASSERT_NE(tutorial, nullptr);
    TutorialPooledUI* pooled = tutorial->pooledUI.get();
    ASSERT_EQ(pooled->buttonPool().size(), 2u);
    // The odd scale marks this catcher. Finding it again after the second layout proves the object
    // was reused and not replaced by a new one at scale 1.
    pooled->buttonPool()[0]->transform().SetLocalScale({2, 2, 1});
    // Reset switches the catchers off but keeps them in the pool, ready for the next layout.
    pooled->Reset();
    EXPECT_FALSE(pooled->buttonPool()[0]->gameObject().activeSelf());
    pooled->SetData(BallsWithButtonsTutorialData{0, 3}, {}, false, false, false, false);
    pooled->UpdateUI(main->levelPaths);
    ASSERT_EQ(pooled->buttonPool().size(), 3u) << "two reused, one new";
    EXPECT_FLOAT_EQ(pooled->buttonPool()[0]->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(pooled->buttonPool()[2]->transform().localScale().x, 1);
    // A reused catcher raises one click, not one for each time it was laid out.
    std::vector<engine::Button*> clicked;
    // The overlay's own listener is taken off first, so the click is recorded here and does not
    // fire a shot.
    pooled->ButtonClicked.RemoveAllListeners();
    pooled->ButtonClicked.AddListener([&](engine::Button* b) { clicked.push_back(b); });
    // This catcher has now been laid out twice. If each layout added another handler, one click
    // would be recorded twice.
    pooled->buttonPool()[0]->onClick.Invoke();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], pooled->buttonPool()[0].get());
}

}  // namespace

// A range reaching past the counted chain keeps the marbles the chain has; the hand points at the
// middle of those, or, when none is left, stands where its record puts it.
TEST_F(TutorialOverlayScenarioTest, ARangeLongerThanTheChainIsClippedToIt) {
    auto screenOf = [](const engine::GameObject& object) {
        return engine::RectTransformUtility::CenterOnScreen(*engine::RectTransformOf(object));
    };
    // The chain has marbles 0 to 7. The range 4 to 12 is cut to 4 to 8, which leaves four masks
    // and puts the hand on (4 + 8 - 1) / 2 = 5. Of 6 to 20 two marbles remain, and with no
    // catchers the hand has no marble to point at.
    const struct {
        const char* name;
        Extensions::Parameters range;
        size_t masks, catchers;
        int handMarble;  // -1: no marble
        int warnings;
    } cases[] = {
        {"within the chain", {BallsWithButtonsTutorialData{0, 5}}, 5, 5, 2, 0},
        {"past its front", {BallsWithButtonsTutorialData{4, 12}}, 4, 4, 5, 1},
        {"wholly past it", {BallsWithButtonsTutorialData{10, 15}}, 0, 0, -1, 1},
        {"masks only", {BallsWithoutButtonsTutorialData{6, 20}}, 2, 0, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing over the cases, so each one compares with the count it started
        // from.
        const int before = log.CountContaining("clipped to them");
        Extensions::Parameters params = c.range;
        params.push_back(TutorialRecords::Hand(0, 0, 0));
        PopupTutorial* tutorial = Show(params);
        ASSERT_NE(tutorial, nullptr);
        size_t masks = 0, catchers = 0;
        // The pool may hold slots that are switched off, left from a larger range before, so only
        // active masks and catchers are counted.
        for (const auto& m : tutorial->pooledUI->maskPool()) masks += m.get() && m->activeSelf();
        for (const auto& b : tutorial->pooledUI->buttonPool()) catchers += b.get() && b->gameObject().activeSelf();
        EXPECT_EQ(masks, c.masks);
        EXPECT_EQ(catchers, c.catchers);
        EXPECT_EQ(log.CountContaining("clipped to them") - before, c.warnings);
        const engine::GameObject& hand = tutorial->tutorialHandUI->gameObject();
        if (c.handMarble >= 0) {
            const engine::Vector3 marble =
                engine::Camera::main()->WorldToScreenPoint(Ball(c.handMarble)->transform().position());
            EXPECT_NEAR(screenOf(hand).x, marble.x, 0.5) << "points at marble " << c.handMarble;
        } else {
            EXPECT_NEAR(hand.transform().localPosition().x, 0, 1e-3) << "at its record's place";
        }
        CloseTutorial();
    }
}
