/*
 * Follows arena items from the marble that carries them to the counter on the HUD. Two totals are
 * involved: the level's count in main rises as soon as a marble bursts or a charm is hit, while
 * the counter's text waits for the flying item to land. The fixture builds the looks, camera and
 * HUD and shows the counter for an arena level, and the tests then step time in small frames. The
 * arena flag and the player's ranking event are static, so they are put back after use.
 */
#include "gameplay/specials/KSpecialArenaItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "gameplay/KBall.h"
#include "gameplay/KHUD.h"
#include "gameplay/KHUDView.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KFlyingSpecArenaItem.h"
#include "gameplay/specials/SpecialLooks.h"
#include "gameplay/specials/collectables/KFlowers.h"
#include "player/KPlayer.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/KArenaData.h"
#include "ranking/RankingEventsHUD.h"
#include "support/SpecialMarbleFixture.h"

namespace {

using T = KBallType;

// An arena level with the HUD built from its template and the items' looks.
class ItemFlightTest : public testsupport::SpecialMarbleTest {
protected:
    ItemFlightTest() {
        KArenaData::arenaPlaying = true;
        KArenaData::arenaLevelIndex = 0;
        SpecialLooks::Register();
        KTextureResources* resources = KTextureResources::Instance();
        // Instance may return null here, so a holder is created just when there is none to reuse.
        if (!resources) resources = engine::GameObject::Create("KTextureResources")->AddComponent<KTextureResources>();
        SpecialLooks::Assign(*resources);
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(4.8f);
        camera->transform().SetRotation(90);  // a portrait screen
        KHUDView::RegisterTemplates();
        hud = engine::Templates::Instantiate("HUD")->GetComponent<KHUD>();
        Frames(1, 0.02);
        ranking = hud->rankingEventsHUD.get();
        // Runs after arenaPlaying is set, since the counter is hidden outside the arena when no
        // ornament event is on.
        ranking->ShowForLevel();
    }
    ~ItemFlightTest() override { KArenaData::arenaPlaying = false; }

    std::string Counter() const { return ranking->scoreText->text(); }
    // The pointers go stale once an item has landed and gone, so call this again after stepping
    // time.
    std::vector<engine::GameObject*> Flying() const {
        std::vector<engine::GameObject*> out;
        for (auto* item : engine::World::Current().FindObjectsOfType<KFlyingSpecArenaItem>())
            out.push_back(&item->gameObject());
        return out;
    }
    void Seconds(float seconds) {
        // The small slack stops float rounding from adding a frame: 0.38 s gives 19 steps of 0.02,
        // with no twentieth when t ends up just under 0.38.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) Frames(1, 0.02);
    }

    KHUD* hud = nullptr;
    RankingEventsHUD* ranking = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(ItemFlightTest, ThreeItemMarblesBurstInOneMatchCountAtOnceAndLandOneByOneOnTheCounter) {
    ASSERT_TRUE(ranking->gameObject().activeSelf()) << "an arena level shows the counter";
    auto chain = Chains({{T::blue, T::red, T::red, T::red, T::blue}}).front();
    auto balls = chain->ToArray();
    // Places 1 to 3 are the red marbles; the blue ones at the ends carry nothing and stay.
    for (size_t i : {1u, 2u, 3u}) KSpecialArenaItem::AttachGraphic(*balls[i]);
    for (size_t i : {1u, 2u, 3u}) balls[i]->IsForDestroying = true;
    KRechainer::SomethingDestroyed(3, 0, 0, balls[2]->transform().position());
    KRechainer::RechainWithoutDestroyedBalls_All();

    EXPECT_EQ(main->specialArenaItemsInLevel(), 3) << "counted when the marbles burst";
    ASSERT_EQ(Flying().size(), 3u);
    // An item from a burst marble is worth 1 and hides its amount, unlike the charm's item with
    // its "+3".
    EXPECT_FALSE(Flying().front()->GetComponent<KFlyingSpecArenaItem>()->ammountText->gameObject().activeSelf());
    // The three waits add up: at 0.38 s the items still rest on the path, at 1.00 s they are in
    // the air, and by 1.16 s the last of the three has landed.
    Seconds(0.38f);
    EXPECT_EQ(Counter(), "0");
    for (auto* item : Flying()) EXPECT_NEAR(item->transform().position().y, 0, 1e-4) << "waiting on the path";
    Seconds(0.62f);
    EXPECT_EQ(Counter(), "0") << "still flying";
    Seconds(0.16f);
    EXPECT_EQ(Counter(), "3") << "each landed item adds its 1";
    // Landed items are gone from the world one frame later.
    Frames(1, 0.02);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(main->specialArenaItemsInLevel(), 3);
}

TEST_F(ItemFlightTest, ACharmSentItemShowsItsAmountAndAddsIt) {
    main->specialArenaItemsInLevel(2);
    // The level's count and the counter's text are separate, so both start at 2 by hand; landing
    // adds 3 to the text and gives "5".
    ranking->scoreText->SetText("2");
    KSpecialArenaItem::SpawnFlyingItem({1.5f, 0.5f, 7}, 3, true);
    EXPECT_EQ(main->specialArenaItemsInLevel(), 5);
    ASSERT_EQ(Flying().size(), 1u);
    engine::GameObject* item = Flying().front();
    // The spawn point had z 7, but the item flies at z 0 whatever depth its source had.
    EXPECT_EQ(item->transform().position().z, 0);
    engine::Text* amount = item->GetComponent<KFlyingSpecArenaItem>()->ammountText.get();
    EXPECT_TRUE(amount->gameObject().activeSelf());
    EXPECT_EQ(amount->text(), "+3");
    Seconds(1.2f);
    EXPECT_EQ(Counter(), "5");
}

TEST_F(ItemFlightTest, TheItemStandsUprightOnItsRollingMarbleAndAPlainMarbleSendsNothing) {
    auto chain = Chains({{T::red, T::green}}).front();
    KBall* carrier = chain->ToArray()[0];
    KSpecialArenaItem::AttachGraphic(*carrier);
    // Two unrelated angles show that the item doesn't inherit the marble's turn. It takes the
    // camera's rotation, 90 here, and must be set again after the marble rolls.
    for (float turn : {37.0f, 211.0f}) {
        carrier->transform().SetRotation(turn);
        Frames(1, 0.02);
        EXPECT_NEAR(carrier->specialArenaItemSprite->transform().rotation(), 90, 1e-3);
    }
    // A landscape board is not turned: neither is the item.
    camera->transform().SetRotation(0);
    Frames(1, 0.02);
    EXPECT_NEAR(carrier->specialArenaItemSprite->transform().rotation(), 0, 1e-3);
    // The second marble never got a graphic, so destroying it must neither count nor launch an
    // item.
    KSpecialArenaItem::DestroyingBall(*chain->ToArray()[1]);
    EXPECT_EQ(main->specialArenaItemsInLevel(), 0);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(ItemFlightTest, ACharmHitSendsAnOrnamentOnlyDuringAnOrnamentEventOutsideTheArena) {
    struct Case {
        const char* what;
        bool arena;
        KReType type;
        KReCore::KReState state;
        // The amount added to the level's count; 0 also means that no item flies.
        int32_t sent;
    };
    const Case cases[] = {
        {"ornament event qualifying", false, KReType::JewelCarnival, KReCore::KReState::Qualification, 3},
        {"ornament event ranking", false, KReType::JewelCarnival, KReCore::KReState::Rankings, 3},
        {"rewards ready", false, KReType::JewelCarnival, KReCore::KReState::RewardReady, 0},
        {"scavenger hunt", false, KReType::ScavangerHunt, KReCore::KReState::Rankings, 0},
        {"in the arena", true, KReType::JewelCarnival, KReCore::KReState::Rankings, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KArenaData::arenaPlaying = c.arena;
        auto event = std::make_shared<DummyRankingEvent>();
        event->Type = c.type;
        event->State = c.state;
        KPlayer::RankingEvent = event;
        // Cleared for each case, so the count afterwards is what this one hit sent.
        main->specialArenaItemsInLevel(0);
        auto* charm = engine::GameObject::Create("charm")->AddComponent<KFlowerNew>();
        charm->transform().SetPosition({2, 1, 0});
        charm->PlayerHitCollectable(nullptr);
        EXPECT_EQ(main->specialArenaItemsInLevel(), c.sent);
        const auto flying = Flying();
        // The three ornaments travel as one item labelled "+3", not as three items.
        ASSERT_EQ(flying.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(flying.front()->GetComponent<KFlyingSpecArenaItem>()->ammountText->text(), "+3");
        }
        // Items still in flight would be counted in the next case, so they are destroyed and a
        // frame is run first.
        for (auto* item : flying) engine::GameObject::Destroy(item);
        Frames(1, 0.02);
    }
    KPlayer::RankingEvent.reset();
}

TEST_F(ItemFlightTest, OutsideTheArenaAndOrnamentEventsTheCounterIsHidden) {
    KArenaData::arenaPlaying = false;
    // The constructor has already shown the counter, so this second call has to hide it again.
    ranking->ShowForLevel();
    EXPECT_FALSE(ranking->gameObject().activeSelf());
}

}  // namespace
