#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "foundation/Notifier.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelType.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/boosters/KLightningBolt.h"
#include "gameplay/specials/collectables/InGameCollectable.h"
#include "support/BonusLevelFixture.h"

namespace {

using engine::Vector3;

// Writes down the order it was collected in, shared by all its kind.
class RecordingCollectable : public InGameCollectable {
public:
    static inline std::vector<std::string>* log = nullptr;
    void PlayerHitCollectable(KBall*) override {}
    void Collect(bool fromMagnet) override {
        EXPECT_FALSE(fromMagnet);
        if (log) log->push_back(gameObject().name());
    }
    void OnLevelPassed(const CustomEventSystem::LevelPassedMessage&) override {}
};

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
    c->gameObject().SetActive(true);
    EXPECT_EQ(Live().back(), "c");
}

TEST_F(InGameCollectableTest, TheAreaSweepsCollectWhatTheyReachFromLastToFirst) {
    struct Case {
        const char* area;
        std::vector<std::pair<const char*, Vector3>> placed;
        std::vector<std::string> expected;
    };
    const float deg = 3.14159265f / 180.0f;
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
        Place("locked", {0, 1, 0}, false);
        collected.clear();
        const std::string area = c.area;
        if (area == "circle") KBallsDestroyer::DestroyInRadius({0, 0, 0}, 2.0);
        if (area == "wedge") KBallsDestroyer::DestroyInAngle({0, 1, 0}, 10.0f);
        if (area == "strip") KBallsDestroyer::DestroyInWidth({0, 0, 0}, {0, 1, 0}, 4.0f);
        EXPECT_EQ(collected, c.expected);
        for (auto* object : system().LiveObjects()) engine::GameObject::Destroy(object);
        Frames(1);
    }
}

TEST_F(InGameCollectableTest, TheSuperstormMarksEverySecondAndCollectsOnlyThose) {
    Place("1", {-4, 2, 0});
    Place("locked", {-3, 2, 0}, false);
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

TEST_F(InGameCollectableTest, ADebugCollectableGoesWhenSweptOrTheLevelIsWonAndASweepWithoutSystemSkipsIt) {
    auto* debug = Place<DebugCollectable>("debug", {0.5f, 0, 0});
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
