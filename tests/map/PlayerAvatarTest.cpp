// The heroine's jump to the next pin after a first win, her arrival's popups, the owl's flight
// that ends the question-mark arrival, and the figure's sorting fix.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KMetaData.h"
#include "map/scene/KPlayerAvatar.h"
#include "player/KPlayer.h"
#include "support/MapSceneFixture.h"

namespace {

using testsupport::MapSceneTestBase;

// Writes down the jump clip's events as the figure receives them.
class EventRecorder : public engine::Component {
public:
    std::vector<std::string> seen;
    void Awake() override {
        for (const char* name : {"LerpToNextPin", "LioraLanded", "WaitForavatarAnimation"})
            engine::AnimationEvents::Register(*this, name, [this, name] { seen.emplace_back(name); });
    }
};

class PlayerAvatarTest : public MapSceneTestBase {
protected:
    KPlayerAvatar* Avatar() const { return map->playerBox->GetComponent<KPlayerAvatar>(); }
    engine::GameObject* Figure() const { return Avatar()->lioraRoot.get(); }
    engine::GameObject* Anchor(int32_t level) const { return Pin(level)->gameObject().parent(); }
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& e : popups->popupStack.elements()) types.push_back(e->type);
        return types;
    }
    bool Has(PopupType type) const { return popups->IsPopupOpened(type); }
    int32_t LevelAsked() const {
        for (const auto& e : popups->popupStack.elements())
            if (e->type == PopupType::PopupLevelPlay && !e->param.empty()) return std::any_cast<int32_t>(e->param[0]);
        return -1;
    }
    // A first win of `level` on a map entry; the recorder is on the figure before the clip runs.
    EventRecorder* WinAndEnter(int32_t level) {
        CompleteLevels(level);
        KFlags::playMovingPlayerAnimation = true;
        Arrive(1);
        return Figure()->AddComponent<EventRecorder>();
    }
};

TEST_F(PlayerAvatarTest, FirstWinJumpsFromThePinLeftUnderABlockerAndOpensTheNextLevel) {
    EventRecorder* events = WinAndEnter(2);
    EXPECT_TRUE(map->avatarAnimating);
    EXPECT_EQ(map->prevLevelButton.get(), Pin(2));
    EXPECT_EQ(popups->popupStack.Top()->type, PopupType::PopupBlocker) << "nothing tapped during the move";
    EXPECT_EQ(map->playerBox->transform().localPosition(), Anchor(2)->transform().localPosition());
    const int32_t stars = KPlayer::GetLevelScores().at(2).starsCollected;
    EXPECT_GT(Pin(2)->GetStarAnimLength(stars), 0);
    EXPECT_FLOAT_EQ(Avatar()->startDelayTime, Pin(2)->GetStarAnimLength(stars)) << "she waits for the stars";
    EXPECT_EQ(Avatar()->endObject.get(), Anchor(3));

    Frames(static_cast<int>(60 * (Avatar()->startDelayTime + 0.1f)));
    EXPECT_TRUE(events->seen.empty()) << "nothing before the star award ends";
    Frames(150);
    EXPECT_EQ(events->seen, (std::vector<std::string>{"LerpToNextPin", "LioraLanded", "WaitForavatarAnimation"}));
    const engine::Vector3 at = map->playerBox->transform().position(), pin = Anchor(3)->transform().position();
    EXPECT_NEAR(at.x, pin.x, 0.5f);
    EXPECT_NEAR(at.y, pin.y, 0.5f);
    EXPECT_FALSE(Has(PopupType::PopupBlocker));
    EXPECT_EQ(popups->popupStack.Top()->type, PopupType::PopupLevelPlay);
    EXPECT_TRUE(popups->popupStack.Top()->isNewType);
    EXPECT_EQ(LevelAsked(), 3);
    EXPECT_EQ(KMetaData::CurrentLevel(), 3);
    EXPECT_FALSE(KFlags::playMovingPlayerAnimation);
}

TEST_F(PlayerAvatarTest, SheFacesTheWaySheJumpsAndStaysPutWithoutTheRequest) {
    // Part 1's road runs to the right only, so the left case bends the target back.
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "to the left" : "to the right");
        KPlayer::SetLevelScores({});
        WinAndEnter(2);
        if (left) Avatar()->endPosition.x = Avatar()->startPositon.x - 100;
        Frames(240);
        EXPECT_EQ(Figure()->transform().localScale().x, left ? -10.f : 10.f);
        EXPECT_EQ(Figure()->transform().localScale().y, 10.f);
        KSceneMap::instance = {};
    }

    KPlayer::SetLevelScores({});
    CompleteLevels(4);
    Arrive(1);
    EXPECT_FALSE(map->avatarAnimating);
    EXPECT_FALSE(Has(PopupType::PopupBlocker));
    EXPECT_EQ(map->playerBox->transform().localPosition(), Anchor(5)->transform().localPosition());
}

TEST_F(PlayerAvatarTest, ABoxMovedBeforeTheJumpSkipsItButStillArrives) {
    EventRecorder* events = WinAndEnter(3);
    map->playerBox->transform().SetLocalPosition(Anchor(4)->transform().localPosition());
    Frames(240);
    EXPECT_TRUE(events->seen.empty()) << "no jump";
    EXPECT_FALSE(Has(PopupType::PopupBlocker)) << "no blocker left over the map";
    EXPECT_EQ(LevelAsked(), 4);
    EXPECT_FALSE(KFlags::playMovingPlayerAnimation);
}

TEST_F(PlayerAvatarTest, ArrivalOpensWhatTheFlagsAskFor) {
    struct Case {
        const char* name;
        int32_t scored;
        bool skip, questionMark, rate;
        std::vector<PopupType> opened;  // besides the blocker of the question mark
        int32_t level;                  // asked of the start popup, or the current level
    } cases[] = {
        {"the next level's start popup", 4, false, false, false, {PopupType::PopupLevelPlay}, 5},
        {"a flag on its own only clears itself", 4, true, false, false, {}, 5},
        {"the rate prompt", 4, true, false, true, {PopupType::PopupRate}, 5},
        {"the owl's notice and the level", 5, true, true, false,
         {PopupType::PopupVaduNotification, PopupType::PopupLevelPlay}, 6},
        {"the quest unlock level keeps only the notice", 70, true, true, false, {PopupType::PopupVaduNotification}, 71},
        {"every level scored gives the last", 80, false, false, false, {PopupType::PopupLevelPlay}, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::SetLevelScores({});
        CompleteLevels(c.scored);
        Arrive();
        popups->popupStack.Clear();
        popups->ShowPopupOver(PopupType::PopupBlocker);  // the move's
        KPlayerAvatar::skipOpenPopup = c.skip;
        KSceneMap::questionMarkMapOpening = c.questionMark;
        KSceneMap::showRatePopup = c.rate;
        KSceneMap::playGardenAvailableAnimation = true;
        Avatar()->WaitForAvatarAnimation();

        std::vector<PopupType> opened;
        for (PopupType t : Stack())
            if (t != PopupType::PopupBlocker) opened.push_back(t);
        std::sort(opened.begin(), opened.end());
        std::vector<PopupType> expected = c.opened;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(opened, expected);
        EXPECT_EQ(Has(PopupType::PopupBlocker), c.questionMark) << "the move's closed, the owl's opened";
        EXPECT_EQ(KMetaData::CurrentLevel(), c.level);
        if (Has(PopupType::PopupLevelPlay)) {
            EXPECT_EQ(LevelAsked(), c.level);
        }
        EXPECT_FALSE(KPlayerAvatar::skipOpenPopup);
        EXPECT_FALSE(KSceneMap::questionMarkMapOpening);
        EXPECT_FALSE(KSceneMap::playGardenAvailableAnimation);
        EXPECT_EQ(KSceneMap::showRatePopup, false);
        KSceneMap::instance = {};
    }
}

TEST_F(PlayerAvatarTest, TheOwlsFlightAfterTheFirstWinOfLevelFiveClosesTheBlocker) {
    KPlayerAvatar::skipOpenPopup = true;
    KSceneMap::questionMarkMapOpening = true;
    EventRecorder* events = WinAndEnter(5);
    ASSERT_NE(map->vaduOnPinInitialized.get(), nullptr) << "the owl moved to the question-mark pin";
    RunUntil([&] { return !events->seen.empty() && events->seen.back() == "WaitForavatarAnimation"; });
    EXPECT_TRUE(Has(PopupType::PopupBlocker)) << "held while the owl flies";
    EXPECT_TRUE(Has(PopupType::PopupVaduNotification));
    EXPECT_TRUE(RunUntil([&] { return !map->vaduOnPinInitialized.get(); }, 120));
    EXPECT_FALSE(Has(PopupType::PopupBlocker));
    EXPECT_TRUE(Has(PopupType::PopupVaduNotification));
}

TEST_F(PlayerAvatarTest, RefreshRaisesEachSpriteOnceAndForgetsDestroyedOnes) {
    CompleteLevels(2);
    Arrive();
    auto* events = Figure()->GetComponent<KLioraMapAnimationEvents>();
    ASSERT_NE(events, nullptr);
    auto* hidden = engine::GameObject::Create("Hidden", Figure());
    hidden->SetActive(false);
    auto* a = engine::GameObject::Create("A", Figure())->AddComponent<engine::SpriteRenderer>();
    auto* b = hidden->AddComponent<engine::SpriteRenderer>();
    b->SetSortingOrder(3);
    events->Refresh();
    events->Refresh();
    EXPECT_EQ(a->sortingOrder(), 10);
    EXPECT_EQ(b->sortingOrder(), 13) << "inactive ones too";
    engine::GameObject::Destroy(&a->gameObject());
    Frames(1);
    events->Refresh();
    EXPECT_EQ(events->appliedGameobjects.size(), 1u);
}

}  // namespace
