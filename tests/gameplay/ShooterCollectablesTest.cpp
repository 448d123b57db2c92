/*
 * Drives the gem spawner of a bonus level: it hands out currency gems against a budget per level,
 * and gems are taken, expire or are cleared at the win, after which the landed ones are credited.
 * The tests mostly write the spawner's budget, countdown and counts directly and then call Update
 * or TrySpawnCurrency, so they need not wait for a natural spawn. Results are read from the gems
 * on the board, the spawner's counts and the economy's queue of offline changes. The manager's
 * configuration, the arena flag, the offline balances and the gem template outlive a fixture, so
 * tests must leave them as they found them.
 */
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/economy/EconomyWrapper.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "foundation/Notifier.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelType.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "gameplay/specials/collectables/ShooterCurrencyCollectable.h"
#include "gameplay/specials/collectables/ShooterCurrencyLevelCompleteScore.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "support/BonusLevelFixture.h"

namespace {

using CustomEventSystem::LevelFailedMessage;
using CustomEventSystem::LevelPassedMessage;
using CustomEventSystem::Notifier;
using engine::Vector3;

// A level with free places on the left and right of the board, the gem templates and a gem
// counter on the HUD; the economy is offline, so credited gems wait on the device.
class ShooterCollectablesTest : public testsupport::BonusLevelTest {
protected:
    ShooterCollectablesTest() {
        Frames(1);  // the controller's own start
        ShooterCurrencyCollectable::RegisterTemplates();
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        probe->SetOnline(false);
        platform::InstallConnectivityProbe(std::move(probe));
        EconomyWrapper::Instance().ResetForTests();
        shooter->transform().SetPosition({0, -3, 0});
        main->inGameCollectableSpawnSystem = std::make_shared<InGameCollectableSpawnSystem>();
        auto& places = main->inGameCollectableSpawnSystem->places;
        // Tests that need two gems standing at once rely on both of these places; a third gem
        // would need another place or an earlier gem gone.
        places.emplace(0, SpawnablePlace(0, {-3, 2, 0}, 0));
        places.emplace(1, SpawnablePlace(1, {3, 2, 0}, 0));
        auto* canvas = engine::GameObject::Create("HUDCanvas");
        canvas->AddComponent<engine::Canvas>();
        counter = ShooterCollectableHUD::Build(*canvas, {-10, -10});
        hud->shooterCollectableHUD = counter->handle<ShooterCollectableHUD>();
    }
    // Clears what would leak into the next test: queued gem changes, the offline probe, the arena
    // flag and the template. The template may already be gone, because one test unregisters it
    // itself.
    ~ShooterCollectablesTest() override {
        EconomyWrapper::Instance().ResetForTests();
        KPlayerPrefs::SetOfflineBalances({});
        platform::InstallConnectivityProbe(nullptr);
        KArenaData::arenaPlaying = false;
        engine::Templates::Unregister(ShooterCollectableSpawnSystem::kTemplateName);
    }

    // A spawner on its own seeded generator with the configuration given, already started.
    ShooterCollectableSpawnSystem& Spawner(ShooterCollectableConfig config, uint64_t seed = 7) {
        // The spawner takes the generator by raw pointer, so the fixture owns it and must keep it
        // for as long as the spawner draws from it.
        random = std::make_unique<engine::Random>(seed);
        // Replaces the spawner of an earlier call, so a reference returned before must not be used
        // after calling Spawner again.
        main->shooterCollectableSpawnSystem = std::make_shared<ShooterCollectableSpawnSystem>(random.get());
        auto& spawner = *main->shooterCollectableSpawnSystem;
        spawner.Init();
        // This comes after Init, so the budget already drawn did not come from this argument. A
        // test of the drawn budget has to put its configuration into ShooterManager first; the
        // others overwrite _currencyPerLevel.
        spawner._config = config;
        return spawner;
    }
    // The pointers are good only while the gems live. A test that watches a gem disappear takes a
    // handle instead, which turns false once the object is gone.
    std::vector<ShooterCurrencyCollectable*> Gems() {
        std::vector<ShooterCurrencyCollectable*> out;
        for (auto* object : main->inGameCollectableSpawnSystem->LiveObjects())
            if (auto* gem = object->GetComponent<ShooterCurrencyCollectable>()) out.push_back(gem);
        return out;
    }
    // Adds up every queued gem change, or gives 0 when there is none. A sum exposes a double
    // credit: 2 gems credited twice would read 4.
    static int32_t Queued() {
        const auto queued = EconomyWrapper::Instance().OfflineBalanceChanges();
        const auto gems = queued.find(EconomyWrapper::Gem);
        int32_t sum = 0;
        if (gems != queued.end())
            for (int32_t amount : gems->second) sum += amount;
        return sum;
    }
    // Reads the arena flag at the moment of the call, so a test must set arenaPlaying before it
    // passes the level.
    static void Pass(bool firstTime, bool master = false) {
        Notifier::Instance().Notify(LevelPassedMessage(nullptr, 20, LevelType::DESTROY_ALL, KArenaData::arenaPlaying,
                                                       firstTime, master));
    }

    std::unique_ptr<engine::Random> random;
    ShooterCollectableHUD* counter = nullptr;
};

// Both ranges leave out their upper end: a budget of 4 to 6 gives 4 or 5, and MaxMore 3 gives
// groups of 1 or 2. When the ends meet, the lower one holds: 3 to 3 gives 3, and MaxMore 1 still
// gives a group of 1. Sixty fixed seeds per case must produce exactly the listed values, so a
// value that never comes up fails as well as one out of range.
TEST_F(ShooterCollectablesTest, TheBudgetAndGroupSizesKeepTheirUpperBoundsOut) {
    struct Case {
        int32_t minBudget, maxBudget, maxMore;
        std::set<int32_t> budgets, groups;
    };
    const Case cases[] = {
        {4, 6, 3, {4, 5}, {1, 2}},  // the defaults
        {4, 6, 2, {4, 5}, {1}},
        {4, 6, 1, {4, 5}, {1}},
        {3, 3, 3, {3}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxMore);
        std::set<int32_t> budgets, groups;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            ShooterCollectableConfig config;
            config.MinCurrencyPerLevel = c.minBudget;
            config.MaxCurrencyPerLevel = c.maxBudget;
            config.MaxMore = c.maxMore;
            config.ChanceForMore = 1;
            // Has to be in place before Spawner runs, since the budget is drawn while the spawner
            // is being set up.
            ShooterManager::Instance().shooterConfig.shooterCollectableConfig = config;
            auto& spawner = Spawner(config, seed);
            budgets.insert(spawner._currencyPerLevel);
            // A countdown below zero makes the gem due in this very Update, and ChanceForMore of 1
            // makes a group certain.
            spawner._countdown = -1;
            spawner.Update();
            groups.insert(spawner._groupSpawnCount + 1);  // one of the group went out at once
            // The board's collectable system is shared by all seeds, so gems left standing would
            // be in the way of the next spawner's.
            for (auto* gem : Gems()) engine::GameObject::Destroy(&gem->gameObject());
            Frames(1);
        }
        EXPECT_EQ(budgets, c.budgets);
        EXPECT_EQ(groups, c.groups);
    }
    ShooterManager::Instance().shooterConfig.shooterCollectableConfig = {};
}

TEST_F(ShooterCollectablesTest, NoGroupForTheLastGemAndNoGemBeyondTheBudget) {
    ShooterCollectableConfig config;
    config.ChanceForMore = 1;
    config.MinSpawnCountdown = config.MaxSpawnCountdown = 1;
    auto& spawner = Spawner(config);
    // Budget 0 must come first: it leaves the board empty, so the gem count equals the budget in
    // the second pass too without any clearing. With budget 0 the countdown stays negative; with
    // budget 1 the single gem uses up the budget, so no group follows despite the certain chance,
    // and the pause is the pinned 1.
    for (int32_t budget : {0, 1}) {
        SCOPED_TRACE(budget);
        spawner._currencyPerLevel = budget;
        spawner._spawnedThisLevel = 0;
        spawner._countdown = -0.5f;
        spawner.Update();
        EXPECT_EQ(spawner._groupSpawnCount, 0);
        EXPECT_EQ(spawner._spawnedThisLevel, budget);
        EXPECT_EQ(Gems().size(), static_cast<size_t>(budget));
        if (budget == 0) {
            EXPECT_LT(spawner._countdown, 0) << "the countdown keeps running down";
        } else {
            EXPECT_FLOAT_EQ(spawner._countdown, 1.f) << "the long pause after a single gem";
        }
    }
}

TEST_F(ShooterCollectablesTest, AGroupComesAtShortPausesAndUsesUpItsTriesWithoutAPlace) {
    ShooterCollectableConfig config;
    config.ChanceForMore = 1;
    config.MaxMore = 4;
    config.MinSpawnCountdown = config.MaxSpawnCountdown = 10;
    auto& spawner = Spawner(config);
    spawner._currencyPerLevel = 5;
    // A group already under way with two gems to come, so Update spends one of them (2 to 1) and
    // picks the short pause instead of the long one pinned at 10.
    spawner._groupSpawnCount = 2;
    spawner._countdown = -0.01f;
    spawner.Update();
    EXPECT_EQ(Gems().size(), 1u);
    EXPECT_EQ(spawner._groupSpawnCount, 1);
    EXPECT_GE(spawner._countdown, ShooterCollectableSpawnSystem::MIN_GROUP_SPAWN_DELAY);
    EXPECT_LE(spawner._countdown, ShooterCollectableSpawnSystem::MAX_GROUP_SPAWN_DELAY);

    // No free place: the group's last try is spent and the countdown stays below zero.
    for (auto& [id, place] : main->inGameCollectableSpawnSystem->places) place.countdown = 2;
    spawner._countdown = -0.01f;
    spawner.Update();
    EXPECT_EQ(spawner._groupSpawnCount, 0);
    EXPECT_LT(spawner._countdown, 0);
    // A try without a place costs the group its turn but nothing of the budget, which still stands
    // at 1 of 5.
    EXPECT_EQ(spawner._spawnedThisLevel, 1);
}

TEST_F(ShooterCollectablesTest, AnUntakenGemExpiresAndGivesItsShareBack) {
    ShooterCollectableConfig config;
    config.CollectableLifetime = 1;
    config.MinSpawnCountdown = config.MaxSpawnCountdown = 100;
    auto& spawner = Spawner(config);
    // With a budget of one, the second spawn at the end can succeed only if the expired gem's
    // share was returned.
    spawner._currencyPerLevel = 1;
    ASSERT_TRUE(spawner.TrySpawnCurrency());
    auto gem = Gems().at(0)->handle<ShooterCurrencyCollectable>();
    // The lifetime of 1 has run out by now, yet the gem still exists and holds its share while the
    // clip plays; the count drops from 1 to 0 by the time the object is gone.
    Frames(61);
    ASSERT_TRUE(gem) << "the expiry clip plays";
    EXPECT_EQ(spawner._spawnedThisLevel, 1);
    Frames(40);
    EXPECT_FALSE(gem);
    EXPECT_EQ(spawner._spawnedThisLevel, 0);
    EXPECT_TRUE(spawner.TrySpawnCurrency()) << "it may come back";
}

TEST_F(ShooterCollectablesTest, ATakenGemFliesToTheCounterAndCountsOnceWhenItLands) {
    auto& spawner = Spawner({});
    spawner._currencyPerLevel = 3;
    ASSERT_TRUE(spawner.TrySpawnCurrency());
    ASSERT_TRUE(spawner.TrySpawnCurrency());
    Frames(1);
    auto gems = Gems();
    ASSERT_EQ(gems.size(), 2u);

    // The shot marble takes one and flies on.
    KBall* marble = Shoot(static_cast<KBallType>(1), gems[0]->transform().position());
    // The repeated hit must not count again: two gems hit twice each end as 2, not 4.
    gems[0]->PlayerHitCollectable(marble);
    gems[0]->PlayerHitCollectable(marble);
    EXPECT_EQ(main->shooterFlyingBall, marble);
    // A booster takes the other, twice in one frame.
    KBallsDestroyer::DestroyInRadius(gems[1]->transform().position(), 1.0);
    gems[1]->Collect(false);
    // Brackets the flight: nothing has landed after 60 frames, and both have after 70. Other tests
    // reuse 70 frames as long enough to land.
    Frames(60);
    EXPECT_EQ(spawner.CollectedThisLevel(), 0) << "still in flight";
    Frames(10);
    EXPECT_EQ(spawner.CollectedThisLevel(), 2);
    EXPECT_EQ(counter->counterText->text(), "2");
    EXPECT_TRUE(Gems().empty());
    EXPECT_EQ(spawner._spawnedThisLevel, 2) << "taken gems keep their share of the budget";
}

TEST_F(ShooterCollectablesTest, TheWinCreditsOnlyNewArenaAndMasterLevelsAndOnlyGemsThatLanded) {
    struct Case {
        const char* name;
        bool firstTime, arena, master;
        int32_t credited;
    };
    const Case cases[] = {{"new", true, false, false, 2},
                          {"arena", false, true, false, 2},
                          {"master", false, false, true, 2},
                          {"replay", false, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayerPrefs::SetOfflineBalances({});
        KArenaData::arenaPlaying = c.arena;
        // Each case needs a new spawner, because the previous one has already used up the one
        // level end it listens for.
        auto& spawner = Spawner({});
        spawner._collectedThisLevel = 2;
        Pass(c.firstTime, c.master);
        Pass(c.firstTime, c.master);  // it listens for the first end only
        EXPECT_EQ(Queued(), c.credited);
    }
    KArenaData::arenaPlaying = false;

    // A gem taken just before the win is still in flight and is not credited.
    KPlayerPrefs::SetOfflineBalances({});
    auto& spawner = Spawner({});
    // The first gem gets 70 frames and lands; the second gets only 30 and is still flying at the
    // win, so 1 is queued. Sixty frames later the spawner has counted 2, but the queue stays at 1.
    spawner._currencyPerLevel = 2;
    ASSERT_TRUE(spawner.TrySpawnCurrency());
    ASSERT_TRUE(spawner.TrySpawnCurrency());
    Frames(1);
    Gems()[0]->Collect(false);
    Frames(70);
    // The first gem has landed and left the board, so index 0 is now the other one.
    Gems()[0]->Collect(false);
    Frames(30);
    Pass(true);
    EXPECT_EQ(Queued(), 1);
    Frames(60);
    EXPECT_EQ(spawner.CollectedThisLevel(), 2);
    EXPECT_EQ(Queued(), 1);

    // A lost level credits nothing.
    KPlayerPrefs::SetOfflineBalances({});
    auto& lost = Spawner({});
    lost._collectedThisLevel = 3;
    // The failure is the end this spawner hears, so the win sent after it finds no listener and
    // the 3 gems stay uncredited.
    Notifier::Instance().Notify(LevelFailedMessage{100, 0, false});
    Pass(true);
    EXPECT_EQ(Queued(), 0);
}

TEST_F(ShooterCollectablesTest, GemsStandingAtTheWinAreRemovedAfterAShortDelay) {
    auto& spawner = Spawner({});
    spawner._currencyPerLevel = 1;
    ASSERT_TRUE(spawner.TrySpawnCurrency());
    Frames(1);
    auto gem = Gems().at(0)->handle<ShooterCurrencyCollectable>();
    Pass(true);
    // The win marks the gem as going, which makes the Collect below do nothing. The last 70 frames
    // would be enough for a flight to land, so a count of 0 shows that none began.
    EXPECT_TRUE(gem->destroyingInProgress());
    gem->Collect(false);
    Frames(3);
    EXPECT_TRUE(gem) << "not before 0.1 s";
    Frames(30);
    EXPECT_FALSE(gem);
    Frames(70);
    EXPECT_EQ(spawner.CollectedThisLevel(), 0);
}

TEST_F(ShooterCollectablesTest, AMissingGemTemplateIsLoggedAndTheLevelHasNoGems) {
    // Must precede Spawner, which logs the missing template during its setup. After that, both a
    // due Update and a direct spawn leave the counts alone.
    engine::Templates::Unregister(ShooterCollectableSpawnSystem::kTemplateName);
    auto& spawner = Spawner({});
    EXPECT_EQ(log.CountContaining("Missing currency for shooters!"), 1);
    spawner._countdown = -1;
    spawner.Update();
    EXPECT_FALSE(spawner.TrySpawnCurrency());
    EXPECT_EQ(spawner._spawnedThisLevel, 0);
}

// Gives levels 1 to the given number a score each, so level 50 has been played with Scored(60) but
// not with Scored(49).
std::map<int32_t, LevelStats> Scored(int32_t levels) {
    std::map<int32_t, LevelStats> scores;
    for (int32_t level = 1; level <= levels; ++level) scores[level] = LevelStats(1000, 3);
    return scores;
}

TEST_F(ShooterCollectablesTest, TheCounterHidesOnReplaysAndShowsTheCount) {
    KMetaData::_currentLevel = 50;
    KPlayer::SetLevelScores(Scored(60));  // level 50 was played before
    auto* canvas = engine::GameObject::Create("Other");
    canvas->AddComponent<engine::Canvas>();
    auto* replay = ShooterCollectableHUD::Build(*canvas, {0, 0});
    Frames(1);
    EXPECT_FALSE(replay->gameObject().activeSelf());

    // Changed before the second counter is built, so that one sees level 50 as new.
    KPlayer::SetLevelScores(Scored(49));
    auto* fresh = ShooterCollectableHUD::Build(*canvas, {0, 0});
    Frames(1);
    EXPECT_TRUE(fresh->gameObject().activeSelf());
    EXPECT_EQ(fresh->counterText->text(), "0");
}

}  // namespace

namespace {

TEST_F(ShooterCollectablesTest, TheLevelCompletePopupShowsItsGemLineOnlyWithGemsCollected) {
    KPopupLevelComplete::RegisterTemplate();
    struct Case {
        const char* name;
        bool spawner;
        int32_t collected;
        bool shown;
    };
    const Case cases[] = {{"no gems in this level", false, 0, false},
                          {"none collected", true, 0, false},
                          {"three collected", true, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the spawner of the previous case, so the first row really runs with none, while
        // the second has one that collected nothing.
        main->shooterCollectableSpawnSystem.reset();
        if (c.spawner) Spawner({})._collectedThisLevel = c.collected;
        engine::GameObject* popup = engine::Templates::Instantiate("PopupLevelComplete");
        ASSERT_TRUE(popup);
        auto* line = popup->GetComponentInChildren<ShooterCurrencyLevelCompleteScore>(true);
        ASSERT_TRUE(line);
        Frames(1);
        EXPECT_EQ(line->root->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(line->scoreAmount->text(), "3");
        }
        engine::GameObject::Destroy(popup);
        Frames(1);
    }
}

}  // namespace
