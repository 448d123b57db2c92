/*
 * Tests how collectables enter the spawn system's live table, who may take them, and how the
 * system picks free places for new ones. The first fixture installs a system on main and places
 * recording collectables that append their names to one shared log, so a test can compare both
 * what was taken and in which order. The second fixture feeds a seeded generator to a system of
 * its own, and its tests replay the same seed beside it to predict points and picks. Much of the
 * state involved is static, so the fixtures and some single cases put it back themselves.
 */
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "foundation/Notifier.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelType.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/boosters/KLightningBolt.h"
#include "gameplay/specials/collectables/InGameCollectable.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelData.h"
#include "gameplay/specials/KVizozud.h"
#include "support/BonusLevelFixture.h"

namespace {

using engine::Vector3;

// Writes down the order it was collected in, shared by all its kind.
class RecordingCollectable : public InGameCollectable {
public:
    // Points at the running fixture's `collected`. The fixture's destructor body clears it before
    // that vector is destroyed, and the null checks below then turn a late call into a no-op
    // instead of a write to a dead vector.
    static inline std::vector<std::string>* log = nullptr;
    // The "hit " prefix tells a shot marble's touch apart from Collect, which logs the bare name,
    // so an expected list also shows which way in was used.
    void PlayerHitCollectable(KBall*) override {
        if (log) log->push_back("hit " + gameObject().name());
    }
    void Collect(bool fromMagnet) override {
        EXPECT_FALSE(fromMagnet);
        if (log) log->push_back(gameObject().name());
    }
    void OnLevelPassed(const CustomEventSystem::LevelPassedMessage&) override {}
};

// Base for the tests on live collectables. The shooter stands at the origin, so distances and
// areas can be written as plain coordinates, and the system hangs on main because that is where
// collectables and sweeps find it.
class InGameCollectableTest : public testsupport::BonusLevelTest {
protected:
    InGameCollectableTest() {
        shooter->transform().SetPosition({0, 0, 0});
        main->inGameCollectableSpawnSystem = std::make_shared<InGameCollectableSpawnSystem>();
        main->inGameCollectableSpawnSystem->Init();
        RecordingCollectable::log = &collected;
    }
    ~InGameCollectableTest() override { RecordingCollectable::log = nullptr; }

    InGameCollectableSpawnSystem& system() { return *main->inGameCollectableSpawnSystem; }

    // Sets the position before adding the component, so the object already stands in its spot when
    // it enters the live table. Passing false for byBoosters makes a "locked" collectable: sweeps,
    // bullets and the superstorm pass it over, but a shot marble still hits it.
    template <class T = RecordingCollectable>
    T* Place(const std::string& name, Vector3 at, bool byBoosters = true) {
        auto* object = engine::GameObject::Create(name);
        object->transform().SetPosition(at);
        auto* collectable = object->AddComponent<T>();
        collectable->canCollectByBoosters = byBoosters;
        return collectable;
    }

    std::vector<std::string> Live() {
        std::vector<std::string> names;
        for (auto* object : system().LiveObjects()) names.push_back(object->name());
        return names;
    }

    std::vector<std::string> collected;
};

// a to d fill slots 0 to 3. Disabling c and then d frees slot 2 and then slot 3, so e goes into 3
// and f into 2, which is why f is listed before e although it came later.
TEST_F(InGameCollectableTest, TheLiveTableFollowsEnableAndRefillsTheLastFreedSlot) {
    Place("a", {}), Place("b", {});
    auto* c = Place("c", {});
    auto* d = Place("d", {});
    EXPECT_EQ(Live(), (std::vector<std::string>{"a", "b", "c", "d"}));
    c->gameObject().SetActive(false);
    d->gameObject().SetActive(false);
    Place("e", {});
    EXPECT_EQ(Live(), (std::vector<std::string>{"a", "b", "e"})) << "e takes d's slot, the last freed";
    Place("f", {});
    EXPECT_EQ(Live(), (std::vector<std::string>{"a", "b", "f", "e"}));
    // Both freed slots are taken again by now, so c does not get its old place back and is
    // appended at the end.
    c->gameObject().SetActive(true);
    EXPECT_EQ(Live().back(), "c");
}

// Each area has collectables on both sides of a limit. The circle's edge is strict (distance 2
// with radius 2 stays), the wedge's limit lies between 30 and 35 degrees on either side of the
// aim, and the strip's lies between 3.5 and 3.6 to the side. Expected names run backwards because
// the sweep walks the live table from its end.
TEST_F(InGameCollectableTest, TheAreaSweepsCollectWhatTheyReachFromLastToFirst) {
    struct Case {
        const char* area;
        std::vector<std::pair<const char*, Vector3>> placed;
        std::vector<std::string> expected;
    };
    const float deg = 3.14159265f / 180.0f;
    // Angles are measured from straight up, the aim used below, with positive degrees to the
    // right; hence sine for x and cosine for y.
    auto offAim = [&](float degrees, float distance) {
        return Vector3{std::sin(degrees * deg) * distance, std::cos(degrees * deg) * distance, 0};
    };
    const Case cases[] = {
        {"circle", {{"in", {1, 0, 0}}, {"edge", {2, 0, 0}}, {"near", {0, -1.9f, 0}}}, {"near", "in"}},
        {"wedge",
         {{"30", offAim(30, 9)}, {"35", offAim(35, 2)}, {"behind", {0, -3, 0}}, {"-30", offAim(-30, 1)}},
         {"-30", "30"}},
        {"strip",
         {{"in", {3.5f, 5, 0}}, {"wide", {3.6f, 5, 0}}, {"far", {0, 16, 0}}, {"behind", {0, -0.5f, 0}}},
         {"in"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        system().Init();
        std::vector<InGameCollectable*> placed;
        for (const auto& [name, at] : c.placed) placed.push_back(Place(name, at));
        // Stands inside all three areas, so it would show up in every expected list if a sweep
        // ignored canCollectByBoosters.
        Place("locked", {0, 1, 0}, false);
        collected.clear();
        const std::string area = c.area;
        if (area == "circle") KBallsDestroyer::DestroyInRadius({0, 0, 0}, 2.0);
        if (area == "wedge") KBallsDestroyer::DestroyInAngle({0, 1, 0}, 10.0f);
        if (area == "strip") KBallsDestroyer::DestroyInWidth({0, 0, 0}, {0, 1, 0}, 4.0f);
        EXPECT_EQ(collected, c.expected);
        // Destroyed objects are gone only after a frame has run, so the frame below keeps this
        // case's collectables out of the next one.
        for (auto* object : system().LiveObjects()) engine::GameObject::Destroy(object);
        Frames(1);
    }
}

// The superstorm works in two steps: the start marks collectables, and the second call collects
// the marked ones. The live order is 1, locked, 2, 3, 4, 5; with the locked one left out of the
// count, every second is 2 and 4, and the collecting walk from the end logs 4 first.
TEST_F(InGameCollectableTest, TheSuperstormMarksEverySecondAndCollectsOnlyThose) {
    Place("1", {-4, 2, 0});
    Place("locked", {-3, 2, 0}, false);
    // The digit in the name doubles as the x position, so "2" stands at x = 2, where the first
    // bolt is looked for further down.
    for (const char* name : {"2", "3", "4", "5"}) Place(name, {static_cast<float>(name[0] - '0'), 2, 0});
    BoosterEffects::RegisterTemplates();
    system().CollectCollectableSuperstormBoosterStarted();
    EXPECT_TRUE(collected.empty()) << "the flash's start only marks";
    std::vector<std::string> marked;
    for (auto* object : system().LiveObjects())
        if (object->GetComponent<InGameCollectable>()->isSuperStormed) marked.push_back(object->name());
    EXPECT_EQ(marked, (std::vector<std::string>{"2", "4"})) << "the locked one is not counted";
    engine::GameObject* bolt = engine::GameObject::Find(KBallsDestroyer::lightningBoltTemplate);
    ASSERT_NE(bolt, nullptr);
    EXPECT_NEAR(bolt->transform().position().x, 2, 1e-5) << "the first bolt strikes the second collectable";
    system().CollectCollectableSuperstormBooster();
    EXPECT_EQ(collected, (std::vector<std::string>{"4", "2"}));
}

TEST_F(InGameCollectableTest, WhoTakesACollectable) {
    // One collectable at the origin, taken or not by each way in.
    struct Case {
        const char* what;
        bool byBoosters;
        std::function<void(InGameCollectable&)> act;
        std::vector<std::string> expected;
    };
    // Calls FixedUpdate by hand, so the collectable checks the flying marble exactly once, in the
    // state given here. The inner lambda captures by value because it runs after shotAt has
    // returned.
    auto shotAt = [this](Vector3 at, KBall::BallState state = KBall::BallState::FLYING) {
        return [this, at, state](InGameCollectable& c) {
            Shoot(KBallType::blue, at)->ballState = state;
            c.FixedUpdate();
        };
    };
    // The second argument goes in pointing at the collectable, so a null afterwards proves that a
    // miss overwrites it rather than leaving it alone.
    auto bulletAt = [this](engine::Vector2 at, bool expectHit) {
        return [this, at, expectHit](InGameCollectable& c) {
            InGameCollectable* hit = &c;
            EXPECT_EQ(system().CollideWithAny(at, hit), expectHit);
            EXPECT_EQ(hit, expectHit ? &c : nullptr);
        };
    };
    // Both reaches are strict: a marble at 0.59 hits and one at 0.6 does not, and a bullet at 0.49
    // hits and one at 0.5 does not.
    const Case cases[] = {
        {"shot marble within 0.6", true, shotAt({0.59f, 0, 0}), {"hit c"}},
        {"shot marble at 0.6", true, shotAt({0, 0.6f, 0}), {}},
        {"shot marble fitting into a chain", true, shotAt({0.1f, 0, 0}, KBall::BallState::FLYINGINPATH), {}},
        {"shot marble while a chain collision is handled", true,
         [&](InGameCollectable& c) {
             // The flag is static, so it is put back right after the check; left on, it would
             // block the marble cases that follow.
             KChainOfChains::isBallCollided = true;
             shotAt({0.1f, 0, 0})(c);
             KChainOfChains::isBallCollided = false;
         },
         {}},
        {"shot marble while paused", true,
         [&](InGameCollectable& c) {
             KMain::isGamePaused = true;
             shotAt({0.1f, 0, 0})(c);
             KMain::isGamePaused = false;
         },
         {}},
        {"locked: shot marble still", false, shotAt({0.3f, 0.3f, 0}), {"hit c"}},
        {"bullet within 0.5", true, bulletAt({0.49f, 0}, true), {"c"}},
        {"bullet at 0.5", true, bulletAt({0, -0.5f}, false), {}},
        {"locked: bullet", false, bulletAt({0, 0}, false), {}},
        {"locked: circle", false, [](InGameCollectable&) { KBallsDestroyer::DestroyInRadius({0, 0, 0}, 2.0); }, {}},
        {"locked: superstorm", false,
         [this](InGameCollectable&) {
             // Placed after the locked "c". If locked ones were counted, this would be the second
             // in line and be collected; as they are not, it is the first and stays unmarked.
             Place("first", {5, 5, 0});
             system().CollectCollectableSuperstormBoosterStarted();
             system().CollectCollectableSuperstormBooster();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        system().Init();
        // Drops the marble shot by the previous case, which would otherwise still be in flight
        // near the new collectable.
        main->shooterFlyingBall = nullptr;
        auto* collectable = Place("c", {0, 0, 0}, c.byBoosters);
        collected.clear();
        c.act(*collectable);
        EXPECT_EQ(collected, c.expected);
        for (auto* object : system().LiveObjects()) engine::GameObject::Destroy(object);
        Frames(1);
    }
}

TEST_F(InGameCollectableTest, ADebugCollectableGoesWhenSweptOrTheLevelIsWonAndASweepWithoutSystemSkipsIt) {
    auto* debug = Place<DebugCollectable>("debug", {0.5f, 0, 0});
    // The test watches the object through a handle, which reads as null once the object is
    // destroyed, where a plain pointer would dangle.
    auto handle = debug->gameObject().handle();
    main->inGameCollectableSpawnSystem.reset();
    KBallsDestroyer::DestroyInRadius({0, 0, 0}, 2.0);
    Frames(1);
    ASSERT_TRUE(handle.get()) << "no spawn system: the collectable step is skipped";
    main->inGameCollectableSpawnSystem = std::make_shared<InGameCollectableSpawnSystem>();
    // Registered when enabled while the system exists.
    debug->gameObject().SetActive(false);
    debug->gameObject().SetActive(true);
    KBallsDestroyer::DestroyInRadius({0, 0, 0}, 2.0);
    Frames(1);
    EXPECT_FALSE(handle.get());
    EXPECT_TRUE(system().LiveObjects().empty());

    // A won level removes a live one; a disabled one no longer hears it.
    auto* live = Place<DebugCollectable>("live", {5, 5, 0});
    auto* away = Place<DebugCollectable>("away", {5, 5, 0});
    auto liveHandle = live->gameObject().handle(), awayHandle = away->gameObject().handle();
    away->gameObject().SetActive(false);
    CustomEventSystem::Notifier::Instance().Notify(
        CustomEventSystem::LevelPassedMessage(nullptr, 1, LevelType::DESTROY_ALL, false, true, false));
    Frames(1);
    EXPECT_FALSE(liveHandle.get());
    EXPECT_TRUE(awayHandle.get());
}

}  // namespace

namespace {

using engine::Vector2;
using Points = std::vector<Vector2>;

// The places of a level, built on a seeded generator of the test's own.
class SpawnPlacesTest : public testsupport::BonusLevelTest {
protected:
    // Starts from a level with no charms, boss stands, replace areas or shooter stand, so each
    // test blocks only what it adds itself.
    SpawnPlacesTest() : system(&random) {
        KMetaData::flowerCordinates.clear();
        KVizozud::vizozudData = {};
        shooter->replaceAreaList.clear();
        shooter->postolje = {};
    }
    ~SpawnPlacesTest() override {
        KMetaData::flowerCordinates.clear();
        KVizozud::vizozudData = {};
        // The level table is a member of this fixture and was handed over by address, so the
        // pointer is withdrawn before the table dies.
        KMetaData::SetAllLevelsData(nullptr);
    }

    engine::GameObject* Marker(const std::string& name, Vector3 at) {
        auto* object = engine::GameObject::Create(name);
        object->transform().SetPosition(at);
        return object;
    }
    void LevelOfType(LevelType type) {
        LevelData entry;
        entry.levelType = type;
        // The number only has to match the one made current below; the table holds no other level.
        table = {{77, entry}};
        KMetaData::SetAllLevelsData(&table);
        KMetaData::CurrentLevel(77);
    }
    // A path whose drawn line is `line` (its rolling points do not matter here).
    void DrawnPath(const std::vector<Vector3>& line) {
        KLevelPath* path = AddStraightPath(10);
        auto* renderer = path->gameObject().AddComponent<engine::LineRenderer>();
        renderer->SetPositions(line);
        path->pathBackground = renderer->handle<engine::LineRenderer>();
    }
    std::vector<Vector3> PlacePositions() const {
        std::vector<Vector3> out;
        for (const auto& [id, place] : system.places) out.push_back(place.position());
        return out;
    }

    // Declared before `system`, which receives its address: members are built in declaration order
    // and destroyed in reverse, so the generator outlives its user.
    engine::Random random{42};
    InGameCollectableSpawnSystem system;
    std::map<int32_t, LevelData> table;
};

TEST_F(SpawnPlacesTest, TheGridIsJitteredColumnByColumnWithTheDrawsInTheirOrder) {
    const Points grid = system.GetGridGenerateRandomPoints();
    ASSERT_EQ(grid.size(), 21u * 13u);
    engine::Random replay{42};
    size_t k = 0;
    for (int i = -10; i <= 10; ++i)
        for (int j = -6; j <= 6; ++j, ++k) {
            // sign of x, size of x, sign of y, size of y
            const float sx = replay.Next(0, 2) == 0 ? -1.0f : 1.0f;
            const float x = replay.Range(0.1f, 0.2f);
            const float sy = replay.Next(0, 2) == 0 ? -1.0f : 1.0f;
            const float y = replay.Range(0.1f, 0.2f);
            ASSERT_EQ(grid[k], (Vector2{0.5f * static_cast<float>(i) + sx * x, 0.5f * static_cast<float>(j) + sy * y}))
                << "column " << i << " row " << j;
        }
    EXPECT_NEAR(grid[1].x, -5.0f, 0.2f);
    EXPECT_NEAR(grid[1].y, -2.5f, 0.2f) << "rows vary fastest";
}

// A point exactly at the limit is kept: 0.5 from a path point, 1 from a hole or charm, 0.8 from a
// boss stand. The stand box blocks only points inside both half sizes, 3.5 across and 2.5 up, so
// (3.5, 0) and (0, 2.5) stay while (3.49, 2.49) goes.
TEST_F(SpawnPlacesTest, ObstacleTestsAreStrictAndTheCornersCutOnlyTheirArea) {
    struct Case {
        const char* what;
        Points path, holes, stands, boss, charms;
        Points grid, kept;
    };
    const Case cases[] = {
        {"path", {{0, 0}}, {}, {}, {}, {}, {{0.5f, 0}, {0, 0.49f}}, {{0.5f, 0}}},
        {"hole", {}, {{0, 0}}, {}, {}, {}, {{1, 0}, {0, -0.99f}}, {{1, 0}}},
        {"stand box", {}, {}, {{0, 0}}, {}, {}, {{3.5f, 0}, {0, 2.5f}, {3.49f, 2.49f}, {-3.49f, -2.49f}},
         {{3.5f, 0}, {0, 2.5f}}},
        {"boss stand", {}, {}, {}, {{0, 0}}, {}, {{0.8f, 0}, {0.79f, 0}}, {{0.8f, 0}}},
        {"charm", {}, {}, {}, {}, {{0, 0}}, {{0, 1}, {0.99f, 0}}, {{0, 1}}},
        {"score panel", {}, {}, {}, {}, {}, {{-2.1f, 2.95f}, {-2.0f, 3.1f}, {-2.1f, 2.9f}}, {{-2.0f, 3.1f}, {-2.1f, 2.9f}}},
        {"ranking HUD", {}, {}, {}, {}, {}, {{-4.95f, 2.45f}, {-4.85f, 2.45f}}, {{-4.85f, 2.45f}}},
        {"pre-level booster", {}, {}, {}, {}, {}, {{-5.05f, 2.65f}, {-5.05f, 2.55f}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Points grid = c.grid;
        InGameCollectableSpawnSystem::RemoveBlockedPoints(grid, c.path, c.holes, c.stands, c.boss, c.charms);
        EXPECT_EQ(grid, c.kept);
    }
    // The grid ends near y = 3.2, so the chakra meter's corner never takes a point of it.
    for (const Vector2& p : system.GetGridGenerateRandomPoints()) ASSERT_LT(p.y, 3.21f);
}

TEST_F(SpawnPlacesTest, APathsWideGapsAreFilledInFromThePointBefore) {
    Points out;
    // The number of points put into a gap is the count of whole half units in it, and the first of
    // them repeats the point before. 1.0 gives two and 0.75 one, while 1.6 gives three, spaced 1.6
    // / 3 apart.
    InGameCollectableSpawnSystem::AddPathPoints({{0, 0}, {0.4f, 0}, {1.4f, 0}, {2.15f, 0}, {3.75f, 0}}, out);
    const Points expected = {{0, 0}, {0.4f, 0},
                             // a gap of 1.0: two points from the one before, then the point
                             {0.4f, 0}, {0.9f, 0}, {1.4f, 0},
                             // 0.75: only a copy of the point before, the gap stays
                             {1.4f, 0}, {2.15f, 0},
                             // 1.6: three
                             {2.15f, 0}, {3.75f - 1.6f * 2 / 3, 0}, {3.75f - 1.6f / 3, 0}, {3.75f, 0}};
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].x, expected[i].x, 1e-5) << i;
        EXPECT_EQ(out[i].y, 0) << i;
    }
}

// Points are removed while the list is being compacted, and each test reads whatever the slots
// hold at that moment. In {p, far, q}, p goes, far is copied into slot 0, and q then finds no p
// near it and stays. Testing against an untouched copy would drop q and change which places a
// level gets.
TEST_F(SpawnPlacesTest, ThinningReadsTheStorageAsTheCompactionLeftIt) {
    const Vector2 p{0, 0}, q{0.3f, 0}, far{3, 3}, other{-3, -3};
    struct Case {
        const char* what;
        Points list, kept;
    };
    const Case cases[] = {
        // q is tested while p still sits in its own slot: both go.
        {"earlier slot still holds it", {p, q, far}, {far}},
        {"a kept point follows it", {far, p, q}, {far}},
        // far is copied over p's slot before q is tested: q stays.
        {"a kept point was copied over it", {p, far, q}, {far, q}},
        {"nothing crowded", {far, p, other}, {far, p, other}},
        {"a point repeated counts as itself", {p, p}, {p, p}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Points list = c.list;
        InGameCollectableSpawnSystem::ThinOut(list);
        EXPECT_EQ(list, c.kept);
    }
}

TEST_F(SpawnPlacesTest, TheShooterBoxGoesAroundEachReplaceAreaWhenThereAreTwoOrMore) {
    shooter->postolje = Marker("stand", {0, -3, 0})->handle();
    EXPECT_EQ(InGameCollectableSpawnSystem::GetShooterStandPoints(), (Points{{0, -3}}));
    shooter->replaceAreaList = {Marker("one", {4, 0, 0})->handle()};
    EXPECT_EQ(InGameCollectableSpawnSystem::GetShooterStandPoints(), (Points{{0, -3}})) << "one area: the stand";
    shooter->replaceAreaList.push_back(Marker("two", {-4, 1, 0})->handle());
    EXPECT_EQ(InGameCollectableSpawnSystem::GetShooterStandPoints(), (Points{{4, 0}, {-4, 1}}));
}

// The same two stands are present for both level types, so only the level type decides whether
// they block anything.
TEST_F(SpawnPlacesTest, BossStandsAreClearedOnlyOnBossLevels) {
    KVizozud::vizozudData.instances = {{3, {1, 2}}, {3, {-2, 0}}};
    LevelOfType(LevelType::DESTROY_ALL);
    EXPECT_TRUE(InGameCollectableSpawnSystem::GetVizozudStandPoints().empty());
    LevelOfType(LevelType::VIZOZUD);
    EXPECT_EQ(InGameCollectableSpawnSystem::GetVizozudStandPoints(), (Points{{1, 2}, {-2, 0}}));
}

TEST_F(SpawnPlacesTest, InitClearsAroundTheLevelAndKeepsPlacesApart) {
    DrawnPath({{-6, 0, 0}, {6, 0, 0}});
    KMetaData::flowerCordinates = {{2, 2, 0}};
    shooter->postolje = Marker("stand", {0, -3, 0})->handle();
    system.Init();
    const auto at = PlacePositions();
    ASSERT_GT(at.size(), 20u);
    int32_t id = 0;
    for (const auto& [key, place] : system.places) {
        EXPECT_EQ(key, id);
        EXPECT_EQ(place.id(), id++);
        EXPECT_FLOAT_EQ(place.countdown, 2.0f);
    }
    for (size_t i = 0; i < at.size(); ++i) {
        const Vector3 p = at[i];
        EXPECT_EQ(p.z, 0);
        // Only two line points are given, 12 apart, so this relies on the gap being filled every
        // 0.5. Grid rows lie within 0.4 of the line or at least 0.6 away; at 0.4, and at most 0.25
        // sideways from a path point, the distance is about 0.47, under the 0.5 limit.
        EXPECT_GE(std::fabs(p.y), 0.5f) << "the path along y = 0";
        EXPECT_GE(std::hypot(p.x - 6, p.y), 1.0f) << "its hole";
        EXPECT_GE(std::hypot(p.x - 2, p.y - 2), 1.0f) << "the charm";
        EXPECT_FALSE(std::fabs(p.x) < 3.5f && std::fabs(p.y + 3) < 2.5f) << "the shooter's box";
        for (size_t j = i + 1; j < at.size(); ++j)
            ASSERT_GE(std::hypot(p.x - at[j].x, p.y - at[j].y), 0.5f) << i << " and " << j;
    }
}

// A grid point is at most about 0.71 from the nearest charm, half the diagonal of a unit square,
// so every one falls within the charm's reach of 1.
TEST_F(SpawnPlacesTest, AFieldWithoutRoomIsBuiltThreeTimesAndTheLastStands) {
    // Charms a unit apart cover every grid point.
    for (int x = -6; x <= 6; ++x)
        for (int y = -4; y <= 4; ++y) KMetaData::flowerCordinates.push_back({float(x), float(y), 0});
    system.Init();
    EXPECT_TRUE(system.places.empty());
    engine::Random replay{42};
    // Three grids of 273 points with four draws each make 3276 draws. If the system's generator
    // and the replay then give the same next number, exactly that many were used.
    for (int draw = 0; draw < 3 * 273 * 4; ++draw) replay.NextUInt64();
    EXPECT_EQ(random.NextUInt64(), replay.NextUInt64()) << "three grids drawn";
    SpawnablePlace place(-1, {}, 0);
    EXPECT_FALSE(system.RequestRandomEmptySlot(place));

    KMetaData::flowerCordinates.clear();
    engine::Random fresh{42};
    InGameCollectableSpawnSystem once(&fresh);
    once.Init();
    EXPECT_GT(once.places.size(), 2u);
    engine::Random oneGrid{42};
    for (int draw = 0; draw < 273 * 4; ++draw) oneGrid.NextUInt64();
    EXPECT_EQ(fresh.NextUInt64(), oneGrid.NextUInt64()) << "a roomy field is built once";
}

TEST_F(SpawnPlacesTest, PlacesFreeUpTwoSecondsOfUnpausedPlayAfterTheLastCollectableNearThemWent) {
    // The fixture's own `system` is not attached to main, so this test needs one that is: it gets
    // ticked and sees the standing collectable. Places are put in by hand, without Init, to keep
    // their ids and positions known.
    main->inGameCollectableSpawnSystem = std::make_shared<InGameCollectableSpawnSystem>(&random);
    InGameCollectableSpawnSystem& live = *main->inGameCollectableSpawnSystem;
    live.places.emplace(0, SpawnablePlace(0, {-3, 2, 0}, 2.0f));
    live.places.emplace(1, SpawnablePlace(1, {3, 2, 0}, 2.0f));
    auto* standing = engine::GameObject::Create("standing");
    standing->transform().SetPosition({3.3f, 2.3f, 0});
    standing->AddComponent<RecordingCollectable>();
    SpawnablePlace got(-1, {}, 0);
    Frames(1);  // the controller's first frame, which starts unpaused
    // The frame above may already have run some time off, so both countdowns start again from 2.
    live.places.at(0).countdown = live.places.at(1).countdown = 2.0f;

    KMain::isGamePaused.Set(KMain::PauseReason::Settings, true);
    Frames(180);
    EXPECT_FALSE(live.RequestRandomEmptySlot(got)) << "paused frames do not count";
    KMain::isGamePaused.Clear();
    // At 60 frames a second, 110 frames are 1.83 s and the next 15 bring it to 2.08 s, just either
    // side of the two-second wait.
    Frames(110);
    EXPECT_FALSE(live.RequestRandomEmptySlot(got)) << "nothing in the first 2 s";
    Frames(15);
    ASSERT_TRUE(live.RequestRandomEmptySlot(got));
    EXPECT_EQ(got.id(), 0) << "the one with a collectable on it stays taken";
    EXPECT_FALSE(live.places.at(0).Full());

    engine::GameObject::Destroy(standing);
    Frames(100);
    // Only 1.67 s have passed since the collectable went, so place 0 is still the only candidate
    // and the random pick has one possible result.
    ASSERT_TRUE(live.RequestRandomEmptySlot(got));
    EXPECT_EQ(got.id(), 0);
    Frames(25);
    EXPECT_FALSE(live.places.at(1).Full()) << "free 2 s after it went";
}

TEST_F(SpawnPlacesTest, TheLowestKeyWinsAmongTheFreePlaces) {
    for (int32_t id = 0; id < 6; ++id)
        system.places.emplace(id, SpawnablePlace(id, {float(id), 0, 0}, id == 2 ? 0.5f : 0.0f));
    for (int round = 0; round < 20; ++round) {
        // A copy of the generator in its present state draws the same keys as the coming request,
        // without advancing the real one.
        engine::Random replay = random;
        int32_t best = -1, bestKey = 0;
        // Place 2 is missing because its countdown is still running: a taken place draws no key at
        // all, and drawing one here would shift the keys of 3, 4 and 5.
        for (int32_t id : {0, 1, 3, 4, 5}) {
            const int32_t key = replay.Next();
            if (best < 0 || key < bestKey) best = id, bestKey = key;
        }
        SpawnablePlace got(-1, {}, 0);
        ASSERT_TRUE(system.RequestRandomEmptySlot(got));
        EXPECT_EQ(got.id(), best);
        EXPECT_EQ(got.position().x, float(best));
    }
    // A request does not take its place: only a collectable standing there does.
    for (int32_t id : {0, 1, 3, 4}) system.places.at(id).countdown = 1;
    SpawnablePlace first(-1, {}, 0), second(-1, {}, 0);
    ASSERT_TRUE(system.RequestRandomEmptySlot(first));
    ASSERT_TRUE(system.RequestRandomEmptySlot(second));
    EXPECT_EQ(first.id(), 5);
    EXPECT_EQ(second.id(), 5);
}

}  // namespace
