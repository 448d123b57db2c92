// The treasure chests' popups on the map: the splash that brings the chests onto their pins, the
// reward popup that opens and pays a reached chest, and the overview that follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "analytics/KAnalyticsController.h"
#include "engine/anim/Animator.h"
#include "events/chests/ChestPopups.h"
#include "events/chests/KPopupTreasureChestsSplash.h"
#include "events/chests/KPopupTresureChests.h"
#include "events/chests/KPopupTresureChestsReward.h"
#include "events/chests/TreasureChest.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/AnalyticsFixture.h"
#include "support/MapEntryFixture.h"

namespace {

using testsupport::MapEntryTestBase;

// False for a null object or one without an animator in its children, so callers need no check of
// their own; only layer 0 is looked at.
bool Playing(engine::GameObject* object, const char* state) {
    auto* animator = object ? object->GetComponentInChildren<engine::Animator>() : nullptr;
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// A sink that fails on the chest report, as a broken analytics service would.
class FailingChestReport : public testsupport::RecordingAnalytics {
public:
    using RecordingAnalytics::RecordingAnalytics;

protected:
    // Throws before the base can record the chest report; other operations are recorded as usual.
    void Event(KIAnalyticsOperation operation, const AnalyticsParameters& d) override {
        if (operation == KIAnalyticsOperation::EvChestOpen) throw std::runtime_error("analytics down");
        RecordingAnalytics::Event(operation, d);
    }
};

class TreasureChestPopupsTest : public MapEntryTestBase {
protected:
    explicit TreasureChestPopupsTest(bool offscreen = false) : MapEntryTestBase(offscreen) {
        for (const char* clip : {"ChestPopup", "TreasureChestsSplash", "DeepLinkRewardItem"})
            CopyShipped(std::string("Animations/") + clip + ".json");
        // Short texts under the keys the popups use, so that a label can be compared in full, such
        // as "Level 33".
        KLocalization::SetTexts("EN", {{"pop_level_play_level", "Level"},
                                       {"treasures_inprogress", "in progress"},
                                       {"treasures_collected", "collected"},
                                       {"treasures_completed", "completed"},
                                       {"treasures_failed", "failed"}});
        ChestPopups::RegisterTemplates();
        TreasureChest::ResetForTests();
        // Outside the sticker event's segmentations: its start on first sight would queue its popup.
        KPlayer::SetSegmentation(3);
    }
    ~TreasureChestPopupsTest() override { TreasureChest::ResetForTests(); }

    // The window opened a day ago and closes in 600 minutes. A negative time marks an event not
    // yet started, whose thresholds are relative goals; a positive one marks a running event,
    // whose thresholds are counts of scored levels.
    void Store(const std::vector<int32_t>& thresholds, float time, bool journey, int32_t version = 3) {
        TCData data;
        data.workingData = TCWorkingData{version, clock().Now().AddDays(-1), clock().Now().AddMinutes(600), time, journey};
        const RewardType kinds[] = {RewardType::shockwave, RewardType::superstorm, RewardType::infinity_lives};
        // Each chest holds two of one kind, taken in turn: the first shockwave, the second
        // superstorm, the third infinity_lives.
        for (size_t i = 0; i < thresholds.size(); ++i) {
            TCReward chest;
            chest.levelsPassRequired = thresholds[i];
            chest.rewardItems = {Reward(kinds[i % 3], 2)};
            data.chests.push_back(chest);
        }
        TreasureChest::Instance().SetEventData(data);
    }
    // Takes an event that has not started through the splash to the popup named by next. A fatal
    // assertion in here ends only this helper, so a caller must still check the popup it goes on
    // to use.
    void SplashLeadsTo(int32_t scored, const std::vector<int32_t>& thresholds, bool journey, PopupType next) {
        CompleteLevels(scored);
        Store(thresholds, -1800, journey);
        Arrive();
        ASSERT_EQ(Top(), PopupType::PopupTresureChestsSplash);
        EXPECT_FALSE(TreasureChest::Instance().showFlag) << "the splash takes over from the map";
        ASSERT_EQ(map->listOfTCInMap.size(), 3u);
        for (auto& [number, chest] : map->listOfTCInMap) EXPECT_FALSE(chest->activeSelf()) << number;
        Frames(150);
        for (auto& [number, chest] : map->listOfTCInMap) {
            SCOPED_TRACE(number);
            EXPECT_TRUE(chest->activeSelf());
            EXPECT_TRUE(Playing(chest.get(), "ChestIn"));
        }
        ASSERT_EQ(Top(), next);
    }
    // Null when the stack is empty, the popup has no object, or the object lacks a T.
    template <class T>
    T* TopPopup() const {
        auto top = popups->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }
};

TEST_F(TreasureChestPopupsTest, TheSplashFliesItsChestsOntoThePinsAndLeadsToTheOverview) {
    // The goals are relative: 30 scored plus 2 puts the first chest at 32, and the label names the
    // level after that.
    SplashLeadsTo(30, {2, 3, 2}, false, PopupType::PopupTresureChests);
    auto* overview = TopPopup<KPopupTresureChests>();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->openedFrom, TCOpenedFrom::firstTime);
    EXPECT_EQ(overview->descriptionText->text(), "in progress");
    EXPECT_EQ(overview->chests[0].level->text(), "Level 33") << "the first chest opens at 32 scored levels";
}

TEST_F(TreasureChestPopupsTest, ANewPlayersSplashLeadsToTheJourneysPopup) {
    // The journey flag in the record is set here, and the splash hands over to another popup than
    // for an ordinary event.
    SplashLeadsTo(4, {1, 2, 2}, true, PopupType::PopupTresureChestsUserJourney);
}

TEST_F(TreasureChestPopupsTest, AReachedChestOpensOnItsPinPaysWhenClosedAndTheOverviewEndsTheResult) {
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    std::vector<testsupport::RecordingAnalytics::Call> calls;
    KAnalyticsController::Instance()->AddAnalytics(std::make_unique<FailingChestReport>(calls));
    CompleteLevels(30);
    // The first map chest was claimed; each open treasure chest steps the count on.
    KPlayerPrefs::SetChestsClaimed(1);
    // A positive time means already running, so these are scored-level counts: with 30 scored, 27
    // and 30 are reached and 38 is not.
    Store({27, 30, 38}, 600, false);
    // The slot the first chest's shockwaves are paid into; its reward should raise it by 2.
    const int32_t shockwaves = KPlayer::boosters[2];
    Arrive();
    ASSERT_EQ(Top(), PopupType::PopupTresureChestsReward);
    auto* reward = TopPopup<KPopupTresureChestsReward>();
    ASSERT_NE(reward, nullptr);
    // Counted from 1, like the keys of listOfTCInMap: index 1 is chests[0] in the record.
    EXPECT_EQ(reward->myRewardIndex, 1);
    EXPECT_TRUE(Playing(map->listOfTCInMap[1].get(), "ChestPrePopup"));
    Frames(20);
    EXPECT_TRUE(reward->rewardsRoot->children().empty()) << "the rows come after the opening";
    Frames(80);
    EXPECT_EQ(reward->rewardsRoot->children().size(), 1u);
    EXPECT_TRUE(Playing(reward->chestRoot.get(), "ChestOpen"));

    reward->claimButton->onClick.Invoke();
    // After 30 frames the popup is still closing and nothing is paid; 60 more see it closed and
    // the grant made.
    Frames(30);
    EXPECT_EQ(KPlayer::boosters[2], shockwaves) << "paid only once the popup has closed";
    Frames(60);
    EXPECT_EQ(KPlayer::boosters[2], shockwaves + 2) << "a failing report does not stop the grant";
    EXPECT_TRUE(Playing(map->listOfTCInMap[1].get(), "ChestPostPopup"));
    auto data = TreasureChest::Instance().GetEventData();
    ASSERT_TRUE(data);
    // A claimed chest keeps its threshold with the sign turned, 27 to -27. The second chest,
    // though reached, is still unclaimed at this point.
    EXPECT_EQ(data->chests[0].levelsPassRequired, -27);
    EXPECT_EQ(data->chests[1].levelsPassRequired, 30);

    ASSERT_EQ(Top(), PopupType::PopupTresureChests);
    auto* overview = TopPopup<KPopupTresureChests>();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->descriptionText->text(), "collected");
    // The sign is dropped for the label: -27 reads as 27, plus one.
    EXPECT_EQ(overview->chests[0].level->text(), "Level 28");
    const bool checked[] = {true, true, false};
    // A chest at exactly the scored count is reached, so the one at 30 is checked and the one at
    // 38 is not.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(overview->chests[i].check->gameObject().activeSelf(), checked[i]) << i;
    EXPECT_EQ(KPlayerPrefs::GetChestsClaimed(), 3);
    // Read again, since the record has changed in the meantime: Store's version 3 comes back as
    // -3.
    data = TreasureChest::Instance().GetEventData();
    EXPECT_EQ(data->workingData->version, -3) << "the map does not offer the result again";
}

// The reward popup opening a chest over the map, written to popup-render/.
class TreasureChestRewardRenderTest : public TreasureChestPopupsTest {
protected:
    // Asks the base for offscreen drawing, so that the backend has a picture to save, and turns
    // from the fixture's short texts to the shipped language files.
    TreasureChestRewardRenderTest() : TreasureChestPopupsTest(true) {
        CopyShipped("Resources/Languages");
        KLocalization::InitLanguage("EN");
    }
};

TEST_F(TreasureChestRewardRenderTest, TheOpenedChestAndItsRewardsAreWrittenAsAPicture) {
    CompleteLevels(30);
    Store({27, 30, 38}, 600, false);
    Arrive();
    ASSERT_EQ(Top(), PopupType::PopupTresureChestsReward);
    Frames(100);
    std::filesystem::create_directories("popup-render");
    ASSERT_TRUE(backend->SaveScreenshot("popup-render/treasure-chest-reward.png"));
    // The overview follows the claim, over the chests on their pins.
    TopPopup<KPopupTresureChestsReward>()->claimButton->onClick.Invoke();
    Frames(100);
    ASSERT_EQ(Top(), PopupType::PopupTresureChests);
    ASSERT_TRUE(backend->SaveScreenshot("popup-render/treasure-chests-after-claim.png"));
}

}  // namespace
