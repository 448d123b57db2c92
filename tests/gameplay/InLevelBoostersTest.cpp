/*
 * Follows the in-level boosters from the button press to the end of their effects. The HUD tests
 * open a level, arm a booster through its button and trigger it with CheckSpecialBehaviours, then
 * let frames run to see locks, burst emitters and use counts return to normal. The impact tests
 * skip the buttons: they hang a booster object on a flying marble beside a real chain and run the
 * collision check by hand. The last tests render bolts at chosen times and compare their points
 * with a straight line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/Booster.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/KShooterScript.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/KColorBomb.h"
#include "gameplay/specials/KMegaKumbaFireBall.h"
#include "gameplay/specials/boosters/BoosterParts.h"
#include "gameplay/specials/boosters/KBallExplosionCommon.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/boosters/KBooster1Ball.h"
#include "gameplay/specials/boosters/KBooster3Bomb.h"
#include "gameplay/specials/boosters/KBooster4Color.h"
#include "gameplay/specials/boosters/KLightningBolt.h"
#include "gameplay/specials/boosters/KThunderBallBooster.h"
#include "gameplay/specials/collectables/InGameCollectable.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "player/KPlayer.h"
#include "support/BonusLevelFixture.h"
#include "support/EngineFixture.h"
#include "support/HUDFixture.h"

namespace {

// ---- The boosters with the level HUD's buttons --------------------------------------------------

class InLevelBoostersTest : public testsupport::HUDTest {
protected:
    // Booster numbers start at 1, so the empty first entry lets the number serve directly as the
    // index; 0 names no button.
    static std::string Path(int32_t index) {
        const char* names[] = {"", "BoosterBlue", "BoosterGreen", "BoosterRed"};
        return std::string("HUD/InGame/Boosters/") + names[index];
    }
    bool CancelShown(int32_t index) { return driver->IsVisible(Path(index) + "/Cancel"); }
    bool Interactable(int32_t index) { return hud->GetBoosterFromIndex(index)->boosterButton->interactable(); }
    // A booster's use is recorded as an entry of its own marble type in the list of destroyed
    // marbles, so counting that type counts the uses.
    int32_t Uses(KBallType kind) const {
        int32_t n = 0;
        for (KBallType k : main->stats->allDestroyedBalls) n += k == kind ? 1 : 0;
        return n;
    }
    // The level must be one where the booster's button is unlocked, or the press is refused.
    // ASSERT_TRUE leaves only this helper when it fails; the calling test carries on.
    void Arm(int32_t level, int32_t booster) {
        OpenLevel({level});
        LetTheMarblesIn();
        ASSERT_TRUE(KShooterScript::PressBooster(booster));
    }
    KTextureResources* Resources() {
        KTextureResources* resources = KTextureResources::Instance();
        if (!resources)
            resources = engine::GameObject::Create("TextureResources")->AddComponent<KTextureResources>();
        // Art is generated only when the common burst emitter is missing, so resources that are
        // already filled keep the emitters the tests compare.
        if (!resources->ballBlowEmitterSystem) resources->FillWithGeneratedArt();
        return resources;
    }
};

// While armed, the booster locks all three buttons, holds the game in STANDING and swaps the burst
// emitter for its own. Firing replaces the cancel mark with boosterBlocking, and the end has to
// undo each of these, as the second half checks one by one.
TEST_F(InLevelBoostersTest, TheThunderboltFromArmingToItsEnd) {
    KTextureResources* resources = Resources();
    Arm(19, 2);
    EXPECT_TRUE(CancelShown(2));
    for (int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(Interactable(i)) << i;
    EXPECT_EQ(KMain::GF(), KMain::GameFlow::STANDING);
    if (resources) {
        EXPECT_EQ(resources->mainBallBlowEmitterSystem.get(), resources->booster2EmitterSystem.get());
    }

    engine::GameObject* thunder = engine::GameObject::Find(KThunderBallBooster::RootName);
    ASSERT_NE(thunder, nullptr) << "the armed copy carries the name the shooter looks for";
    ASSERT_NE(thunder->GetComponent<engine::Animator>(), nullptr);
    ASSERT_NE(thunder->GetComponent<engine::Animator>()->runtimeAnimatorController(), nullptr);
    KShooter* shooter = KShooter::Instance();
    // Remembered so that the end of the test can show it is the very same marble: this booster
    // does not use up the one in the shooter.
    KBall* shot = shooter->currentBall();
    // This call is what fires the armed booster, not just a query; false means that no marble
    // leaves the shooter. The checks below see the state right after firing.
    EXPECT_FALSE(shooter->CheckSpecialBehaviours()) << "the shooter keeps its marble";
    EXPECT_TRUE(thunder->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("ThunderAnimGo"));
    EXPECT_TRUE(shooter->boosterBlocking);
    EXPECT_FALSE(CancelShown(2));

    Frames(90);
    EXPECT_EQ(Uses(KBallType::thunder_ball), 1) << "counted once, at its destroy moment";
    EXPECT_EQ(engine::GameObject::Find(KThunderBallBooster::RootName), nullptr);
    EXPECT_EQ(shooter->currentBall(), shot);
    EXPECT_FALSE(shooter->boosterBlocking);
    EXPECT_TRUE(Interactable(2));
    EXPECT_NE(KMain::GF(), KMain::GameFlow::STANDING);
    if (resources) {
        EXPECT_EQ(resources->mainBallBlowEmitterSystem.get(), resources->ballBlowEmitterSystem.get());
    }
}

// Cancelling is the other way out of the armed state: the common emitter must come back here too,
// and no use may be recorded.
TEST_F(InLevelBoostersTest, ACancelledThunderboltRestoresTheCommonBursts) {
    KTextureResources* resources = Resources();
    if (!resources) GTEST_SKIP() << "no texture resources in this scene";
    Arm(19, 2);
    ASSERT_EQ(resources->mainBallBlowEmitterSystem.get(), resources->booster2EmitterSystem.get());
    ASSERT_TRUE(driver->Click(Path(2) + "/Cancel")) << driver->lastError();
    Frames(1);
    EXPECT_EQ(resources->mainBallBlowEmitterSystem.get(), resources->ballBlowEmitterSystem.get());
    EXPECT_EQ(Uses(KBallType::thunder_ball), 0);
}

// Two separate steps unlock the buttons: the end of the flash, and later the end routine, which
// also clears SpecialOn and removes the LightningBall. The use is counted at the zap, so the
// cancel mark has to be gone from that moment.
TEST_F(InLevelBoostersTest, TheSuperstormZapsOnceAndUnlocksTwice) {
    Arm(37, 1);
    EXPECT_TRUE(CancelShown(1));
    EXPECT_FALSE(Interactable(1));
    KShooter* shooter = KShooter::Instance();
    engine::GameObject* storm = shooter->currentBall()->gameObject().FindChild("LightningBall");
    ASSERT_NE(storm, nullptr);
    // Three collectables on the board: the flash marks the second and takes it at its end.
    main->inGameCollectableSpawnSystem = std::make_shared<InGameCollectableSpawnSystem>();
    // Handles rather than pointers, because the middle collectable is destroyed during the test
    // and must then read as null.
    std::vector<engine::Handle<engine::GameObject>> collectables;
    for (int i = 0; i < 3; ++i) {
        auto* object = engine::GameObject::Create("Collectable" + std::to_string(i));
        object->transform().SetPosition({static_cast<float>(i), 4, 0});
        object->AddComponent<DebugCollectable>();
        collectables.push_back(object->handle());
    }
    EXPECT_FALSE(shooter->CheckSpecialBehaviours());
    EXPECT_TRUE(collectables[1]->GetComponent<DebugCollectable>()->isSuperStormed);
    EXPECT_FALSE(collectables[0]->GetComponent<DebugCollectable>()->isSuperStormed);
    EXPECT_TRUE(KBallExplosionCommon::SpecialOn);
    EXPECT_EQ(Uses(KBallType::light_ball), 1) << "counted at the zap";
    EXPECT_FALSE(CancelShown(1)) << "the flash hides the cancel mark";
    // Zaps again by hand, since the shot above has already done it once; the count must stay at 1.
    storm->GetComponent<KBooster1Ball>()->ZapBalls();
    EXPECT_EQ(Uses(KBallType::light_ball), 1) << "a second zap does nothing";

    Frames(60);  // the flash has ended: the first unlock
    EXPECT_EQ(engine::GameObject::Find("LightningFlash"), nullptr);
    EXPECT_TRUE(collectables[0].get() && collectables[2].get());
    EXPECT_FALSE(collectables[1].get()) << "the marked one is collected";
    EXPECT_TRUE(Interactable(1));
    EXPECT_TRUE(KBallExplosionCommon::SpecialOn);
    // Locks the buttons again by hand. Without this they would still be open from the first
    // unlock, and the check below could not tell whether the second one ever came.
    hud->SetBoosterButtonsInteractable(false);
    Frames(40);  // 1.5 s after the shot: the end routine's unlock
    EXPECT_TRUE(Interactable(1));
    EXPECT_FALSE(KBallExplosionCommon::SpecialOn);
    EXPECT_EQ(shooter->currentBall()->gameObject().FindChild("LightningBall"), nullptr);
    EXPECT_NE(KMain::GF(), KMain::GameFlow::STANDING);
}

// PressBooster reports whether the button took the press, not whether a booster was made. The
// locked one returns false; the unlocked one returns true even with none owned, because the press
// opens the buy prompt.
TEST_F(InLevelBoostersTest, ALockedOrUnownedButtonAnswersAsItsButtonDoes) {
    KPlayer::boosters = {0, 0, 0};
    OpenLevel({30});
    LetTheMarblesIn();
    EXPECT_FALSE(KShooterScript::PressBooster(1)) << "the blue button is locked on level 30";
    EXPECT_TRUE(main->listOfCreatedBoosters.empty());
    EXPECT_TRUE(KShooterScript::PressBooster(2));
    EXPECT_TRUE(main->listOfCreatedBoosters.empty()) << "none owned: the buy prompt, not the booster";
    EXPECT_EQ(PopupsShown().back(), std::make_pair(PopupType::PopupBuyBoosters, std::string("booster2")));
}

TEST_F(InLevelBoostersTest, TheScriptReadsBoosterActions) {
    // Of the five lines only the first and last survive. Those with booster 5, with no number and
    // with 1.5 are dropped without stopping the reading of the lines after them.
    const auto actions = KShooterScript::ReadActions("10 booster 2\n11 booster 5\n12 booster\n13 booster 1.5\n14 fire\n");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, KShooterScript::Action::Kind::Booster);
    EXPECT_EQ(actions[0].booster, 2);
    EXPECT_EQ(actions[0].frame, 10);
    EXPECT_EQ(actions[1].kind, KShooterScript::Action::Kind::Fire);
}

// ---- Impacts on real chains ----------------------------------------------------------------------

class BoosterImpactTest : public testsupport::BonusLevelTest {
protected:
    // Marbles of AddChain(path, 1000, ...) lie at x = -9, -8.36, ...; a shot just below one.
    KBall* ShootAt(KBall* target, KBallType type) {
        // At 0.3 below the target, the shot is about 0.71 from the two neighbours, which lie 0.64
        // to either side, so the target is clearly the nearest marble.
        const engine::Vector3 at = target->transform().position();
        return Shoot(type, {at.x, at.y - 0.3f, at.z});
    }
};

// The collision check runs again while the blast is still playing, so the strike must be paid only
// when the blast begins. The game stays paused during the animation, and the marbles are marked
// and the use recorded by the time the 40 frames have passed.
TEST_F(BoosterImpactTest, TheShockwaveHitPaysItsStrikeOnceAndBlastsOnItsAnimation) {
    KLevelPath* path = AddStraightPath(20000);
    auto chain = AddChain(path, 1000, std::vector<KBallType>(12, KBallType::red));
    KBall* target = chain->ToArray()[6];
    KBall* flying = ShootAt(target, KBallType::fire_ball);
    // The bomb is a child of the flying marble, as it would be after a shot, but its link back to
    // that marble is set by hand here.
    auto* bomb = engine::GameObject::Create("MegaKumbaBombBall", &flying->gameObject())->AddComponent<KBooster3Bomb>();
    bomb->myBall = flying;
    main->strikeCounter = 0;

    path->chainOfAllBalls->CheckIfFlyingBallStartedColiding(true);
    EXPECT_TRUE(bomb->exploding);
    EXPECT_TRUE(KMain::isGamePaused);
    EXPECT_EQ(main->strikeCounter, 1);
    path->chainOfAllBalls->CheckIfFlyingBallStartedColiding(true);
    EXPECT_EQ(main->strikeCounter, 1) << "the same blast is not a second strike";

    Frames(40);
    EXPECT_EQ(main->shooterFlyingBall, nullptr);
    EXPECT_FALSE(KMain::isGamePaused);
    EXPECT_GT(KBallsDestroyer::sum, 0);
    EXPECT_TRUE(target->IsForDestroying);
    int32_t uses = 0;
    for (KBallType k : main->stats->allDestroyedBalls) uses += k == KBallType::fire_ball ? 1 : 0;
    EXPECT_EQ(uses, 1);
}

// Leaving the view ends a shockwave that hit nothing and still counts as one use. Only a flying
// one may end this way: the armed one gets the same notification first and must survive it.
TEST_F(BoosterImpactTest, AShockwaveWhoseLookLeavesTheViewCountsOnceAndEndsOnlyWhenShot) {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition({0, 0, -10});
    auto uses = [&] {
        int32_t n = 0;
        for (KBallType k : main->stats->allDestroyedBalls) n += k == KBallType::fire_ball ? 1 : 0;
        return n;
    };
    // Armed in the shooter: a hidden or shrunk look is no leaving.
    auto* armed = engine::GameObject::Create("MegaKumbaBombBall")->AddComponent<KBooster3Bomb>();
    auto armedLook = armed->gameObject().handle();
    armed->OnBecameInvisible();

    KBall* flying = Shoot(KBallType::fire_ball, {0, 0, 0});
    auto* object = engine::GameObject::Create("MegaKumbaBombBall", &flying->gameObject());
    // A look a little smaller than the marble, so it leaves the view first.
    object->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Disc());
    object->transform().SetLocalScale({0.5f, 0.5f, 1});
    auto* bomb = object->AddComponent<KBooster3Bomb>();
    bomb->myBall = flying;
    Frames(2);
    ASSERT_TRUE(bomb->isFlying);
    EXPECT_TRUE(armedLook.get()) << "the armed one stays";
    const int32_t before = uses();
    const engine::Rect view = camera->ViewBounds();
    // Past the top by more than the look's half size (0.25), less than the marble's (0.32): only
    // the engine's notification sees it go.
    flying->transform().SetPosition({0, view.y + view.height + 0.28f, 0});
    // The look is 0.28 past the edge with a half size of 0.25, so it is wholly outside, while a
    // marble's half size of 0.32 would still reach 0.04 into view. This check still says "in
    // view", so the count below can come only from the engine's notification.
    ASSERT_TRUE(BoosterParts::InView(*object));
    engine::World::Current().RunVisibilityChecks();
    EXPECT_EQ(uses(), before + 1);
    // A second notification for the same object, before the frame that removes it, must not count
    // another use.
    bomb->OnBecameInvisible();
    EXPECT_EQ(uses(), before + 1) << "once";
    auto look = object->handle();
    Frames(1);
    EXPECT_FALSE(look.get()) << "ended";
}

// A hit on a special marble takes the colour of the nearest coloured marble before it. In blue,
// green, skull, red, hitting the skull gives green, while hitting red gives red itself. With
// nothing in front, the skull's own type comes back, which stands for no colour.
TEST_F(BoosterImpactTest, TheColourChangerTakesTheNearestColourBeforeASpecialMarble) {
    KLevelPath* path = AddStraightPath(20000);
    auto chain = AddChain(path, 1000, {KBallType::blue, KBallType::green, KBallType::skull_ball, KBallType::red});
    auto lone = AddChain(AddStraightPath(20000, 4), 1000, {KBallType::skull_ball, KBallType::red});
    struct Case {
        KBall* hit;
        KBallType expected;
    } cases[] = {{chain->ToArray()[2], KBallType::green},
                 {chain->ToArray()[3], KBallType::red},
                 {lone->FirstBall(), KBallType::skull_ball}};
    for (const auto& c : cases) {
        auto* changer = engine::GameObject::Create("ColorChanger")->AddComponent<KBooster4Color>();
        ASSERT_TRUE(changer->Explode(c.hit));
        EXPECT_EQ(changer->colorTochange, c.expected) << ToCode(c.hit->Type());
        EXPECT_FALSE(changer->Explode(c.hit)) << "one blast per changer";
        engine::GameObject::Destroy(&changer->gameObject());
    }
    // No colour before the skull: the blast recolours nothing.
    Shoot(KBallType::ball_colorChanger, lone->FirstBall()->transform().position());
    main->Booster4anim(nullptr, KBallType::skull_ball);
    EXPECT_EQ(Types(*lone), (std::vector<KBallType>{KBallType::skull_ball, KBallType::red}));
}

// The bomb hits a green_slow marble on the first chain, and its colour, not its exact type,
// decides what bursts. Every green variant on both chains is marked, firefly and plus5 included,
// so only the red and the blue marble are left.
TEST_F(BoosterImpactTest, TheColourBombBurstsEveryMarbleOfTheColourItHit) {
    KLevelPath* a = AddStraightPath(20000);
    KLevelPath* b = AddStraightPath(20000, 4);
    auto one = AddChain(a, 1000,
                        {KBallType::green, KBallType::green_firefly, KBallType::green_slow, KBallType::red,
                         KBallType::green_stop});
    auto two = AddChain(b, 1000, {KBallType::green_reverse, KBallType::green_plus5, KBallType::blue});
    KBall* flying = ShootAt(one->ToArray()[2], KBallType::colorBomb_ball);
    auto* bombObject = engine::GameObject::Create("ColorBomb", &flying->gameObject());
    auto* sparks = engine::GameObject::Create("Sparks", bombObject)->AddComponent<engine::ParticleSystem>();
    auto* bomb = bombObject->AddComponent<KColorBomb>();

    a->chainOfAllBalls->CheckIfFlyingBallStartedColiding(true);
    std::vector<bool> marked;
    for (auto* chain : {one.get(), two.get()})
        for (auto* node = chain->First(); node; node = node->Next()) marked.push_back(node->Value()->IsForDestroying);
    EXPECT_EQ(marked, (std::vector<bool>{true, true, true, false, true, true, true, false}));
    EXPECT_EQ(main->shooterFlyingBall, nullptr);
    // The bomb has to be detached from the shot marble, which is gone by now, so that its
    // explosion can play on in its own time.
    EXPECT_EQ(bombObject->parent(), nullptr) << "the bomb stays in the scene, exploding";
    EXPECT_TRUE(bombObject->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("ColorBomb_explode"));
    // The hit marble was a green variant, so the sparks must have taken the green gradient.
    EXPECT_EQ(sparks->colorOverLifetimeStart.g, bomb->colorVFX->greenGradient.start.g);
    EXPECT_TRUE(KBallExplosionCommon::SpecialOn);
    // The flag is static, so it is cleared by hand and does not stay set for whatever runs next.
    KBallExplosionCommon::SpecialOn = false;

    // The camera is added only now, and the bomb is moved to the origin so that it starts in view.
    // From here on its position alone decides when it is removed.
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    bombObject->transform().SetPosition({0, 0, 0});
    Frames(1);
    ASSERT_NE(engine::GameObject::Find("ColorBomb"), nullptr) << "still in view";
    bombObject->transform().SetPosition({100, 100, 0});
    Frames(2);
    EXPECT_EQ(engine::GameObject::Find("ColorBomb"), nullptr) << "gone once out of view";
}

// A skull has no colour to spread, so the blast stops at the marble it hit and both red neighbours
// stay.
TEST_F(BoosterImpactTest, AColourBombOnASkullBurstsOnlyTheSkull) {
    KLevelPath* path = AddStraightPath(20000);
    auto chain = AddChain(path, 1000, {KBallType::red, KBallType::skull_ball, KBallType::red});
    ShootAt(chain->ToArray()[1], KBallType::colorBomb_ball);
    path->chainOfAllBalls->CheckIfFlyingBallStartedColiding(true);
    std::vector<bool> marked;
    for (auto* node = chain->First(); node; node = node->Next()) marked.push_back(node->Value()->IsForDestroying);
    EXPECT_EQ(marked, (std::vector<bool>{false, true, false}));
}

// The slow and plus5 variants share their colour's gradient, but a firefly gets the empty one
// although the bomb bursts it together with its colour. The two mappings differ, so one cannot
// stand in for the other.
TEST_F(BoosterImpactTest, TheGradientOfAHitColour) {
    ColorBombVFXColors colours;
    EXPECT_EQ(colours.GetGradient(KBallType::green_slow), colours.greenGradient);
    EXPECT_EQ(colours.GetGradient(KBallType::red_plus5), colours.redGradient);
    EXPECT_EQ(colours.GetGradient(KBallType::green_firefly), colours.noneGradient);
    EXPECT_EQ(colours.GetGradient(KBallType::skull_ball), colours.noneGradient);
}

// Unlike the shockwave, this bomb neither pauses the game nor ends at its first hit. It marks
// marbles at each collision check and keeps flying, and it goes only once its marble is back in
// the pool, when the common burst emitter returns as well.
TEST_F(BoosterImpactTest, TheFireBombBurnsAtEachCollisionUntilThePoolTakesIt) {
    KLevelPath* path = AddStraightPath(20000);
    auto chain = AddChain(path, 1000, std::vector<KBallType>(12, KBallType::red));
    std::vector<KBall*> balls = chain->ToArray();
    KBall* flying = ShootAt(balls[3], KBallType::megakumbafire_ball);
    auto* fireObject = engine::GameObject::Create("MegaKumbaFireBomb", &flying->gameObject());
    fireObject->AddComponent<KMegaKumbaFireBall>();
    KTextureResources* resources = KTextureResources::Instance();

    path->chainOfAllBalls->CheckIfFlyingBallStartedColiding(true);
    // Within 1.28 of the shot below the 4th marble: the 3rd to the 5th.
    EXPECT_TRUE(balls[2]->IsForDestroying && balls[3]->IsForDestroying && balls[4]->IsForDestroying);
    // The next marbles out, 1 and 5, lie 1.28 to the side and 0.3 up, about 1.31 from the shot:
    // just outside the reach of 1.28, so close that the test checks ones further off instead.
    EXPECT_FALSE(balls[0]->IsForDestroying || balls[6]->IsForDestroying);
    EXPECT_EQ(main->shooterFlyingBall, flying) << "the fire bomb flies on";
    EXPECT_FALSE(KMain::isGamePaused);
    if (resources) {
        EXPECT_EQ(resources->mainBallBlowEmitterSystem.get(), resources->booster3EmitterSystem.get());
    }

    // Carries the marble by hand to just below the ninth one, standing in for its flight between
    // two collisions.
    flying->transform().SetPosition({balls[8]->transform().position().x, -0.3f, 0});
    path->chainOfAllBalls->CheckIfFlyingBallStartedColiding(true);
    EXPECT_TRUE(balls[8]->IsForDestroying);

    // Returning the marble is what ends the fire bomb hanging on it. The pointer on main is
    // cleared along with it, so nothing goes on treating a pooled marble as the one in flight.
    KBallPool::InstanceShooter()->ReturnToBallPool(flying);
    main->shooterFlyingBall = nullptr;
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("MegaKumbaFireBomb"), nullptr);
    if (resources) {
        EXPECT_EQ(resources->mainBallBlowEmitterSystem.get(), resources->ballBlowEmitterSystem.get());
    }
}

}  // namespace

namespace {

// ---- The bolts --------------------------------------------------------------------------------

class BoltEffectsTest : public testsupport::EngineTest {};

TEST_F(BoltEffectsTest, ALightningBoltStartsOnItsTargetAndJittersMostAtItsEnd) {
    // The bolt finds its starting point by this name, so the object must exist before the bolt is
    // rendered.
    auto* origin = engine::GameObject::Create("LightningBoltTarget");
    origin->transform().SetPosition({0, 4, 0});
    auto* object = engine::GameObject::Create("Bolt");
    object->transform().SetPosition({3, -2, 0});
    auto* bolt = object->AddComponent<KLightningBolt>();
    std::vector<engine::ParticleSystem::Particle> points;
    float largestEnd = 0;
    for (float t : {0.1f, 0.37f, 1.9f, 5.25f}) {
        bolt->RenderBoltAt(t);
        ASSERT_EQ(bolt->mainParticleSystem->GetParticles(points), bolt->zigs);
        EXPECT_FLOAT_EQ(points.front().position.x, 0) << t;
        EXPECT_FLOAT_EQ(points.front().position.y, 4) << t;
        // The last point lies 99% of the way and jitters by up to 0.99 of the scale.
        const engine::Vector3 base = engine::Vector3::Lerp({0, 4, 0}, {3, -2, 0}, 0.99f);
        const float dx = points.back().position.x - base.x, dy = points.back().position.y - base.y;
        // The jitter grows along the bolt, so at 99% of the way it may reach 0.99 of the scale;
        // the factor 1.05 leaves room for noise slightly beyond 1.
        EXPECT_LE(std::fabs(dx), bolt->scale * 0.99f * 1.05f);
        largestEnd = std::max({largestEnd, std::fabs(dx), std::fabs(dy)});
        EXPECT_EQ(points[5].color.a, points[50].color.a) << "one flicker for the whole bolt";
    }
    // The largest offset over all four times is used, because at a single moment the noise may
    // happen to pass close to zero.
    EXPECT_GT(largestEnd, 0.01f);
}

TEST_F(BoltEffectsTest, AColourChangeLineRestsAtItsFirstAndNinthPointsAndSwingsMostAtItsFifth) {
    // Each entry is the distance from its index to the nearest multiple of 8: index 4 is furthest
    // with 4, index 8 is back at 0, and index 9 starts to rise again with 1.
    EXPECT_EQ(KColorChangerBolt::Envelope(10), (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0, 1}));
    auto* origin = engine::GameObject::Create("LightningBoltTarget");
    origin->transform().SetPosition({0, 4, 0});
    auto* object = engine::GameObject::Create("ColorChangerBolt");
    auto* line = engine::GameObject::Create("Line", object)->AddComponent<engine::LineRenderer>();
    object->transform().SetPosition({-2, -1, 0});
    auto* bolt = object->AddComponent<KColorChangerBolt>();
    bolt->RenderLineAt(0, 0.61f);
    ASSERT_EQ(line->positionCount(), 10);
    // The points are a tenth of the way apart, so the tenth lies at 90% and the line stops short
    // of the bolt's own position. Point 4, for example, rests at (-0.8, 2).
    auto straight = [&](int i) { return engine::Vector3::Lerp({0, 4, 0}, {-2, -1, 0}, i * 0.1f); };
    auto off = [&](int i) { return engine::Vector3::Distance(line->GetPosition(i), straight(i)); };
    // Points 0 and 8 have an envelope of 0, so whatever the noise gives, they must lie on the
    // straight line.
    EXPECT_NEAR(off(0), 0, 1e-5f);
    EXPECT_NEAR(off(8), 0, 1e-5f);
    // Each point swings at most by its envelope share of the scale (noise within about 1 on
    // each axis); the fifth has the widest allowance.
    for (int i = 0; i < 10; ++i)
        EXPECT_LE(off(i), bolt->Scale * 0.1f * static_cast<float>(bolt->sineArray[i]) * 1.5f + 1e-5f) << i;
    // Compares the envelope rather than the drawn offsets, since noise can leave the fifth point
    // closer to the line than its neighbours at a given moment.
    EXPECT_EQ(*std::max_element(bolt->sineArray.begin(), bolt->sineArray.end()), bolt->sineArray[4]);
    EXPECT_EQ(line->startWidth(), 0.1f);
    // The start width is fixed, but the end width varies between 0.3 and 0.5, so only its range
    // can be checked.
    EXPECT_GE(line->endWidth(), 0.3f);
    EXPECT_LE(line->endWidth(), 0.5f);
}

}  // namespace
