/*
 * Fires each chakra power at real marble chains, or calls its handler directly, and checks what
 * bursts, what survives and how the power ends. Ride hangs a handler on a marble, and a hit, a
 * button press or a return to the pool then drives it. Handlers report through the Notifier:
 * ChakraShootHappenedMessage for a use and ChakraEndMessage for an end, whose flag tells whether
 * the old marble comes back. The fixture records both, so comparing endsHeard checks the number of
 * ends, their order and their flags together. Shooter settings and the rechainer are shared state,
 * reset around every test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraEndMessage.h"
#include "foundation/messages/ChakraShootHappenedMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KShooter.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/chakra/ChakraBounceBallHandler.h"
#include "gameplay/specials/chakra/ChakraFrozenDebuffBallHandler.h"
#include "gameplay/specials/chakra/ChakraGummyDebuffBallHandler.h"
#include "gameplay/specials/chakra/ChakraGunBallHandler.h"
#include "gameplay/specials/chakra/ChakraGunBullet.h"
#include "gameplay/specials/chakra/ChakraLooks.h"
#include "gameplay/specials/chakra/KChakraBallHandlerl.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "gameplay/specials/collectables/InGameCollectable.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "support/BonusLevelFixture.h"

namespace {

using engine::Vector3;
using CustomEventSystem::Notifier;

// One frame at 60 per second. Step advances by it, and the gun test multiplies frame counts by it
// to get seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Real chains, the shooter, and every chakra template; the ends and uses posted are counted.
class ChakraHandlersTest : public testsupport::BonusLevelTest {
protected:
    // Templates are registered before any test calls Ride, which instantiates them by path. The
    // blast is given a known template name so that tests can find it, or its absence, by that
    // name.
    ChakraHandlersTest() {
        KRechainer::ResetForTests();
        ChakraLooks::Register();
        KTextureResources::Instance()->ChakraBlowExplosion = ChakraLooks::FireBlastTemplate;
        shooter->transform().SetPosition({0, -4, 0});
        ends = Notifier::Instance().Subscribe<CustomEventSystem::ChakraEndMessage>(
            [this](const CustomEventSystem::ChakraEndMessage& m) { endsHeard.push_back(m.reuseOldBall); });
        // usedBeforeEnd turns true when a use arrives while no end has been heard, and then stays
        // true. Tests that run several rows must therefore clear it together with endsHeard.
        uses = Notifier::Instance().Subscribe<ChakraShootHappenedMessage>([this](const auto&) {
            ++usesHeard;
            usedBeforeEnd = usedBeforeEnd || endsHeard.empty();
        });
    }
    ~ChakraHandlersTest() override {
        // Tests write bounce and gun settings straight into the singleton; putting the defaults
        // back keeps them from leaking into the next test.
        ShooterManager::Instance().shooterConfig = ShooterConfig{};
        KRechainer::ResetForTests();
    }

    // The chakra ball of `shooterId` riding on `ball`, as the meter leaves it.
    template <class Handler>
    Handler* Ride(KBall* ball, const std::string& shooterId, const std::string& name) {
        // The shooter id picks the template, so it must belong to the same power as Handler, or
        // GetComponent finds no such handler to assign. The handler is parented to the marble
        // first and told about it afterwards.
        engine::GameObject* made = engine::Templates::Instantiate("Shooters/" + shooterId + "/ChakraBall");
        made->SetName(name);
        made->SetParent(&ball->gameObject(), false);
        auto* handler = made->GetComponent<Handler>();
        handler->AssignBall(ball);
        return handler;
    }
    void Step(int frames = 1) { Frames(frames, kFrame); }

    // Holds the reuseOldBall flag of every end in order of arrival.
    std::vector<bool> endsHeard;
    int usesHeard = 0;
    bool usedBeforeEnd = false;
    // Declared after the counters, so these are destroyed before the members their callbacks write
    // to.
    CustomEventSystem::Subscription ends, uses;
};

// Marbles of AddChain(path, 1000, ...) on a straight path at y lie at x = -9, -8.36, -7.72 ...

TEST_F(ChakraHandlersTest, TheFireBallBurstsItsRadiusTakesOneIceLayerAndEndsTheChakra) {
    KLevelPath* path = AddStraightPath(20000);
    auto chain = AddChain(path, 1000, std::vector<KBallType>(12, KBallType::red));
    std::vector<KBall*> balls = chain->ToArray();
    balls[6]->frozen = 2;  // about 1.94 from the ball; the 8th is about 2.58 away
    // Marbles lie 0.64 apart and the fire ball sits 0.3 below marble 3. Marbles 0 and 6 are both
    // sqrt(1.92² + 0.3²), about 1.94, away and inside the blast, while marble 7 at about 2.58 is
    // outside.
    const Vector3 target = balls[3]->transform().position();
    KBall* fire = Shoot(KBallType::firechakra_ball, {target.x, target.y - 0.3f, target.z});
    Ride<KChakraBallHandlerl>(fire, ShooterManager::NameDefaultShooter, "MegaKumbaChakraFireBomb");
    path->chainOfAllBalls->CheckIfFlyingBallStartedColiding(true);
    // Marble 6 is in range but iced: the blast takes one of its two layers and leaves it standing,
    // where the bare marble 0 at the same distance bursts.
    EXPECT_EQ(balls[6]->frozen, 1);
    EXPECT_FALSE(balls[6]->IsForDestroying);
    EXPECT_TRUE(balls[3]->IsForDestroying);
    EXPECT_TRUE(balls[0]->IsForDestroying);
    EXPECT_FALSE(balls[7]->IsForDestroying);
    EXPECT_EQ(main->shooterFlyingBall, nullptr);
    // The handler's end and the pool's stripping: both say the old ball is not reused.
    EXPECT_EQ(endsHeard, (std::vector<bool>{false, false}));
    EXPECT_NE(engine::GameObject::Find(ChakraLooks::FireBlastTemplate), nullptr);
}

// Going back to the pool without a hit gives one end rather than the two of a hit, and no blast
// object.
TEST_F(ChakraHandlersTest, AFireBallThatMissesEndsThroughThePoolWithoutABlast) {
    KBall* fire = Shoot(KBallType::firechakra_ball, {0, 0, -3});
    Ride<KChakraBallHandlerl>(fire, ShooterManager::NameDefaultShooter, "MegaKumbaChakraFireBomb");
    KBallPool::InstanceShooter()->ReturnToBallPool(fire);
    EXPECT_EQ(endsHeard, (std::vector<bool>{false}));
    EXPECT_EQ(engine::GameObject::Find(ChakraLooks::FireBlastTemplate), nullptr);
    // The handler is looked for after a frame, once its removal has taken effect.
    Step(1);
    EXPECT_TRUE(engine::World::Current().FindObjectsOfType<KChakraBallHandlerl>().empty());
}

// Each hit lowers the radius by the decrease, with a floor of 0.1: a range of 2 less 3 would be
// -1, so the third row continues at 0.1. The number of hits before the end equals bounceTimes.
TEST_F(ChakraHandlersTest, TheRicochetsRadiusShrinksHitByHitAndItsLastHitEndsIt) {
    struct Case {
        const char* name;
        int32_t bounceTimes;
        float startRange, decrease;
        std::vector<float> radii;
    };
    const Case cases[] = {
        {"defaults", 5, 2, 0.3f, {2.0f, 1.7f, 1.4f, 1.1f, 0.8f}},
        {"a single bounce", 1, 2, 0.3f, {2.0f}},
        {"a decrease above the range", 3, 2, 3, {2.0f, 0.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endsHeard.clear();
        auto& config = ShooterManager::Instance().shooterConfig.chakraBounceConfig;
        config = {c.bounceTimes, c.startRange, c.decrease};
        KLevelPath* path = AddStraightPath(20000, 8);
        auto chain = AddChain(path, 1000, std::vector<KBallType>(8, KBallType::red));
        // Far from the chain: the hits burst nothing, only the handler's count and radius move.
        KBall* ball = Shoot(KBallType::bounce_chakra, {0, -3, -3});
        auto* bounce = Ride<ChakraBounceBallHandler>(ball, ShooterManager::NameRicochetShooter, "BounceChakraBall");
        std::vector<float> radii;
        for (KBall* marble : chain->ToArray()) {
            // The chain has eight marbles and the largest row five bounces, so the loop stops at
            // the end message rather than for want of marbles.
            if (!endsHeard.empty()) break;
            // Read before the hit, so the list holds the radius each hit starts with: 2.0 comes
            // first, not 1.7.
            radii.push_back(bounce->StartRange());
            // The first contact with a marble counts as a bounce and returns true. The repeat
            // returns false, and the sizes compared below show that it uses up no bounce.
            EXPECT_TRUE(bounce->WhenCollide(marble, ball));
            EXPECT_FALSE(bounce->WhenCollide(marble, ball)) << "a marble hit once only moves the ball on";
        }
        ASSERT_EQ(radii.size(), c.radii.size());
        for (size_t i = 0; i < radii.size(); ++i) EXPECT_NEAR(radii[i], c.radii[i], 1e-5f) << i;
        EXPECT_FALSE(endsHeard.empty());
        Step(1);
    }
}

TEST_F(ChakraHandlersTest, TheRicochetTurnsByTheAngleAndTheSideOfTheHit) {
    // The result is a unit direction whatever the length of toHit. In the second row 240 + 90 =
    // 330 degrees, giving (cos 330, sin 330) = (0.866, -0.5); the third gives 30 degrees and
    // (0.866, 0.5). A zero toHit has no angle and is treated like a straight hit.
    struct Case {
        Vector3 toHit, right, expected;
    };
    const float c30 = std::cos(30 * engine::Mathf::Deg2Rad);
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}, {-1, 0, 0}},      // straight on: back the way it came
        {{0, 2, 0}, {1, 0, 0}, {c30, -0.5f, 0}},  // far to its left: 240 + 90
        {{0, -2, 0}, {1, 0, 0}, {c30, 0.5f, 0}},  // far to its right: 120 - 90
        {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}},      // on the hit marble: no angle
    };
    for (const Case& c : cases) {
        const Vector3 turned = ChakraBounceBallHandler::TurnAfterHit(c.toHit, c.right);
        EXPECT_NEAR(turned.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(turned.y, c.expected.y, 1e-4f);
    }
}

TEST_F(ChakraHandlersTest, ARicochetThatHitsFourAndLeavesTheScreenEndsThroughThePool) {
    KLevelPath* path = AddStraightPath(20000, 8);
    auto chain = AddChain(path, 1000, std::vector<KBallType>(8, KBallType::red));
    KBall* ball = Shoot(KBallType::bounce_chakra, {0, -3, -3});
    auto* bounce = Ride<ChakraBounceBallHandler>(ball, ShooterManager::NameRicochetShooter, "BounceChakraBall");
    const auto marbles = chain->ToArray();
    // Four of the default five bounces are used, leaving one, so the power is still running when
    // the ball goes back to the pool. That return has to supply the end.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(bounce->WhenCollide(marbles[static_cast<size_t>(i)], ball));
    EXPECT_TRUE(endsHeard.empty());
    EXPECT_EQ(bounce->BounceTimes(), 1);
    KBallPool::InstanceShooter()->ReturnToBallPool(ball);
    EXPECT_EQ(endsHeard, (std::vector<bool>{false}));
}

// The wave works in two ways: it clears ice across the board, then bursts the marbles along the
// aim. The second row shows that a board without ice still gets its strip, its use and its end.
TEST_F(ChakraHandlersTest, TheDefrostWaveMarksClearsAndBurstsItsStripInOrder) {
    struct Case {
        const char* name;
        bool frozenBoard;
    };
    for (const Case c : {Case{"frozen marbles", true}, Case{"no frozen marble", false}}) {
        SCOPED_TRACE(c.name);
        endsHeard.clear();
        usesHeard = 0;
        usedBeforeEnd = false;
        KLevelPath* path = AddStraightPath(20000, 3);
        auto chain = AddChain(path, 1000, std::vector<KBallType>(14, KBallType::red));
        auto balls = chain->ToArray();
        // Two layers each on three marbles. The wave takes them all at once, unlike the fire
        // ball's single layer, and marks each marble, hence the three markers.
        if (c.frozenBoard) balls[0]->frozen = balls[1]->frozen = balls[5]->frozen = 2;
        KBall* loaded = LoadShooter(KBallType::frozen_debuff_chakra);
        // Aimed straight up, through the last marble (x -0.68).
        loaded->transform().SetPosition({-0.68f, -3, -3});
        // Ball and shooter share one x, which makes the aim vertical. Marbles 13 and 12 are 0 and
        // 0.64 from that line and burst; marble 10 is 1.92 away and survives.
        shooter->transform().SetPosition({-0.68f, -4, 0});
        auto* wave = Ride<ChakraFrozenDebuffBallHandler>(loaded, ShooterManager::NameDefrostShooter,
                                                         "FrozenDebuffChakraBall");
        wave->ExecuteDebuffChakraPower();
        EXPECT_TRUE(shooter->boosterBlocking) << "a second press is refused during the wave";
        // Without ice the condition is true at once, so that row doesn't wait for markers that
        // never come.
        ASSERT_TRUE(RunUntil([&] { return wave->MarkerCount() > 0 || !c.frozenBoard; }, 30, kFrame));
        if (c.frozenBoard) {
            EXPECT_EQ(wave->MarkerCount(), 3u);
        }
        ASSERT_TRUE(RunUntil([&] { return !endsHeard.empty(); }, 120, kFrame));
        EXPECT_EQ(balls[0]->frozen, 0);
        EXPECT_EQ(balls[5]->frozen, 0);
        EXPECT_TRUE(balls[13]->IsForDestroying) << "the strip along the aim";
        EXPECT_TRUE(balls[12]->IsForDestroying);
        EXPECT_FALSE(balls[10]->IsForDestroying);
        EXPECT_FALSE(balls[5]->IsForDestroying);
        EXPECT_EQ(usesHeard, 1);
        EXPECT_TRUE(usedBeforeEnd);
        // True here, unlike the fire ball and the ricochet: this power is used from the shooter,
        // and the old marble is given back.
        EXPECT_EQ(endsHeard, (std::vector<bool>{true}));
        EXPECT_FALSE(shooter->boosterBlocking);
        KRechainer::ResetForTests();
        Step(1);
    }
}

TEST_F(ChakraHandlersTest, TheGunFiresAtAFixedRateWithEqualDelaysAndEndsAFrameAfterAnEmptyBurst) {
    auto& config = ShooterManager::Instance().shooterConfig.chakraGunConfig;
    // With no bullets to fire the burst still counts as one use, and its end comes a frame after
    // the press rather than inside the call.
    config.BulletAmounts = 0;
    KBall* loaded = LoadShooter(KBallType::gun_chakra);
    auto* gun = Ride<ChakraGunBallHandler>(loaded, ShooterManager::NameGunShooter, "GunChakraBall");
    gun->ExecuteDebuffChakraPower();
    EXPECT_TRUE(endsHeard.empty());
    Step(1);
    EXPECT_EQ(usesHeard, 1);
    EXPECT_EQ(endsHeard, (std::vector<bool>{true}));

    endsHeard.clear();
    config = {};
    config.BulletAmounts = 3;
    // Equal limits leave no spread in the delay, so the gaps between shots can be compared
    // exactly.
    config.MinDelay = config.MaxDelay = 0.1f;
    loaded = LoadShooter(KBallType::gun_chakra);
    gun = Ride<ChakraGunBallHandler>(loaded, ShooterManager::NameGunShooter, "GunChakraBall");
    gun->ExecuteDebuffChakraPower();
    gun->ExecuteDebuffChakraPower();  // a press during the burst is ignored
    std::vector<int> firedAt;
    size_t seen = 0;
    for (int frame = 0; frame < 60 && endsHeard.empty(); ++frame) {
        Step(1);
        // A shot is noticed when the number of live bullets rises. Three shots in total also prove
        // that the second press didn't start another burst.
        const size_t now = engine::World::Current().FindObjectsOfType<ChakraGunBullet>().size();
        if (now > seen) firedAt.push_back(frame);
        seen = now;
    }
    ASSERT_EQ(firedAt.size(), 3u);
    EXPECT_EQ(firedAt[1] - firedAt[0], firedAt[2] - firedAt[1]);
    // A delay of 0.1 s is six frames; the tolerance of one and a half allows for rounding to whole
    // frames.
    EXPECT_NEAR((firedAt[1] - firedAt[0]) * kFrame, 0.1f, 1.5f * kFrame);
    EXPECT_EQ(endsHeard, (std::vector<bool>{true}));
}

TEST_F(ChakraHandlersTest, ABulletEndsOnAStoneHarmlesslyAndStandsWhilePaused) {
    Step(1);  // the level's set-up, which starts unpaused
    KLevelPath* path = AddStraightPath(20000);
    auto chain = AddChain(path, 1000, {KBallType::ball_stone, KBallType::red});
    KBall* stone = chain->FirstBall();
    engine::GameObject* made = engine::Templates::Instantiate("ChakraGunBullet");
    const Vector3 below = stone->transform().position() + Vector3{0, -1, 0};
    made->transform().SetPosition(below);
    made->transform().SetRotation(180);  // flying up
    // The pause is set with the bullet already placed, and ten frames must not move it. The hit on
    // the stone follows once the pause is lifted.
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, true);
    Step(10);
    EXPECT_FLOAT_EQ(made->transform().position().y, below.y);
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, false);
    // The bullet is destroyed by its hit, so the test watches a handle, which then yields null,
    // and no longer touches the raw pointer.
    auto handle = made->handle();
    ASSERT_TRUE(RunUntil([&] { return !handle.get(); }, 30, kFrame));
    EXPECT_FALSE(stone->IsForDestroying);
    EXPECT_EQ(stone->Type(), KBallType::ball_stone);
}

// Counts its collections.
class CountedCollectable : public InGameCollectable {
public:
    int collected = 0;
    void PlayerHitCollectable(KBall*) override {}
    // Counts every call whatever the flag, so a bullet that collected twice would show as 2.
    void Collect(bool) override { ++collected; }
    void OnLevelPassed(const CustomEventSystem::LevelPassedMessage&) override {}
};

TEST_F(ChakraHandlersTest, ABulletCollectsTheCollectableItMeetsAndEnds) {
    Step(1);
    main->inGameCollectableSpawnSystem = std::make_shared<InGameCollectableSpawnSystem>();
    main->inGameCollectableSpawnSystem->Init();
    auto* item = engine::GameObject::Create("Item");
    item->transform().SetPosition({3, 2, 0});
    auto* collectable = item->AddComponent<CountedCollectable>();
    // Marks the item as open to boosters, which is how the bullet comes to collect it. The item is
    // straight above the bullet, two units up its path.
    collectable->canCollectByBoosters = true;
    engine::GameObject* made = engine::Templates::Instantiate("ChakraGunBullet");
    made->transform().SetPosition({3, 0, 0});
    made->transform().SetRotation(180);  // flying up
    auto handle = made->handle();
    ASSERT_TRUE(RunUntil([&] { return !handle.get(); }, 30, kFrame));
    EXPECT_EQ(collectable->collected, 1);
}

}  // namespace
