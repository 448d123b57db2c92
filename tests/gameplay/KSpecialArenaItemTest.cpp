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
        if (!resources) resources = engine::GameObject::Create("KTextureResources")->AddComponent<KTextureResources>();
        SpecialLooks::Assign(*resources);
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->SetOrthographicSize(4.8f);
        KHUDView::RegisterTemplates();
        hud = engine::Templates::Instantiate("HUD")->GetComponent<KHUD>();
        Frames(1, 0.02);
        ranking = hud->rankingEventsHUD.get();
        ranking->ShowForLevel();
    }
    ~ItemFlightTest() override { KArenaData::arenaPlaying = false; }

    std::string Counter() const { return ranking->scoreText->text(); }
    std::vector<engine::GameObject*> Flying() const {
        std::vector<engine::GameObject*> out;
        for (auto* item : engine::World::Current().FindObjectsOfType<KFlyingSpecArenaItem>())
            out.push_back(&item->gameObject());
        return out;
    }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) Frames(1, 0.02);
    }

    KHUD* hud = nullptr;
    RankingEventsHUD* ranking = nullptr;
};

TEST_F(ItemFlightTest, ThreeItemMarblesBurstInOneMatchCountAtOnceAndLandOneByOneOnTheCounter) {
    ASSERT_TRUE(ranking->gameObject().activeSelf()) << "an arena level shows the counter";
    auto chain = Chains({{T::blue, T::red, T::red, T::red, T::blue}}).front();
    auto balls = chain->ToArray();
    for (size_t i : {1u, 2u, 3u}) KSpecialArenaItem::AttachGraphic(*balls[i]);
    for (size_t i : {1u, 2u, 3u}) balls[i]->IsForDestroying = true;
    KRechainer::SomethingDestroyed(3, 0, 0, balls[2]->transform().position());
    KRechainer::RechainWithoutDestroyedBalls_All();

    EXPECT_EQ(main->specialArenaItemsInLevel(), 3) << "counted when the marbles burst";
    ASSERT_EQ(Flying().size(), 3u);
    EXPECT_FALSE(Flying().front()->GetComponent<KFlyingSpecArenaItem>()->ammountText->gameObject().activeSelf());
    Seconds(0.38f);
    EXPECT_EQ(Counter(), "0");
    for (auto* item : Flying()) EXPECT_NEAR(item->transform().position().y, 0, 1e-4) << "waiting on the path";
    Seconds(0.62f);
    EXPECT_EQ(Counter(), "0") << "still flying";
    Seconds(0.16f);
    EXPECT_EQ(Counter(), "3") << "each landed item adds its 1";
    Frames(1, 0.02);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(main->specialArenaItemsInLevel(), 3);
}

TEST_F(ItemFlightTest, ACharmSentItemShowsItsAmountAndAddsIt) {
    main->specialArenaItemsInLevel(2);
    ranking->scoreText->SetText("2");
    KSpecialArenaItem::SpawnFlyingItem({1.5f, 0.5f, 7}, 3, true);
    EXPECT_EQ(main->specialArenaItemsInLevel(), 5);
    ASSERT_EQ(Flying().size(), 1u);
    engine::GameObject* item = Flying().front();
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
    for (float turn : {37.0f, 211.0f}) {
        carrier->transform().SetRotation(turn);
        Frames(1, 0.02);
        EXPECT_NEAR(carrier->specialArenaItemSprite->transform().rotation(), 90, 1e-3);
    }
    KSpecialArenaItem::DestroyingBall(*chain->ToArray()[1]);
    EXPECT_EQ(main->specialArenaItemsInLevel(), 0);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(ItemFlightTest, OutsideTheArenaAndOrnamentEventsTheCounterIsHidden) {
    KArenaData::arenaPlaying = false;
    ranking->ShowForLevel();
    EXPECT_FALSE(ranking->gameObject().activeSelf());
}

}  // namespace
