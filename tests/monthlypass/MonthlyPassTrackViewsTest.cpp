// The XP bar's fills and level-ups, and the reward cells of the milestone track.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PassFixture.h"
#include "liveops/previews/ClickRewardPreview.h"
#include "shop/OfferRewardItem.h"
#include "monthlypass/MonthlyPassChestView.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "monthlypass/MonthlyPassMilestoneView.h"
#include "monthlypass/MonthlyPassMilestonesUI.h"
#include "monthlypass/MonthlyPassProgressBar.h"
#include "monthlypass/MonthlyPassCreatureResources.h"
#include "monthlypass/MonthlyPassRewardView.h"

namespace passtest {
namespace {

using MonthlyPass::View::MonthlyPassProgressBar;
using MonthlyPass::View::MonthlyPassRewardView;
using ProgressInfo = MonthlyPassMilestoneService::ProgressInfo;
namespace ces = CustomEventSystem;

// Supplies a canvas, progress bars drawn from a chosen snapshot and a frame-by-frame watcher. The
// reward item template is registered for the life of each test, because the reward cells are built
// from it.
class TrackViewsTest : public PassTest {
protected:
    TrackViewsTest() { RewardItem::RegisterTemplate(); }
    ~TrackViewsTest() override { engine::Templates::Unregister(RewardItem::TemplateName); }

    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("TestCanvas");

    // Builds a bar that starts from the given progress instead of the live one, so that an
    // animation has a distance to cover. The bar shares the snapshot with the fixture and brings
    // it up to date when it has finished, which the tests read back. A second call replaces the
    // fixture's pointer, so it refers to the latest bar.
    MonthlyPassProgressBar* Bar(ProgressInfo shown, bool banner) {
        MonthlyPassProgressBar* bar = MonthlyPassProgressBar::Create(*canvas, 400);
        if (banner) {
            // The animator is attached before Initialize, so the bar is already set up as a banner
            // when it first draws.
            auto* animator = bar->gameObject().AddComponent<engine::Animator>();
            EXPECT_TRUE(animator->LoadController("MonthlyPassBanner"));
            bar->bannerAnimator = animator->handle<engine::Animator>();
        }
        snapshot = std::make_shared<ProgressInfo>(shown);
        bar->Initialize({snapshot, &Milestones()});
        return bar;
    }
    // Runs frames, noting each change of the milestone number and each time the bar is full.
    std::vector<std::string> Watch(MonthlyPassProgressBar& bar, int frames) {
        std::vector<std::string> seen;
        std::string number = bar.milestoneNumberText->text();
        bool full = false;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const bool nowFull = bar.barFill->value() >= 1.f;
            // Notes the moment the bar becomes full, not each frame it stays so. It is checked
            // before the number, so a frame that shows both changes reports "full" first.
            if (nowFull && !full) seen.push_back("full");
            full = nowFull;
            if (bar.milestoneNumberText->text() != number) {
                number = bar.milestoneNumberText->text();
                seen.push_back("number " + number);
            }
        }
        return seen;
    }
    std::shared_ptr<ProgressInfo> snapshot;
};

TEST_F(TrackViewsTest, XpShortOfTheNextMilestoneFillsOnceWithTheTextCounting) {
    Initialised(testsupport::PassConfig({10, 20, 30}));
    Data().CumulativeXp = 6;
    const ProgressInfo live = Milestones().GetProgressInfo(6);
    ProgressInfo shown = live;
    // The bar starts at 2 of 10 XP while the player has 6, so the fill has to travel from 0.2 to
    // 0.6 without reaching a milestone.
    shown.XpInCurrentMilestone = 2;
    MonthlyPassProgressBar* bar = Bar(shown, false);
    const std::string number = bar->milestoneNumberText->text();
    ces::Notifier::Instance().Notify(ces::MonthlyPassAnimateXpBarMessage{});
    // Twenty frames land inside the fill, hence the strict bounds on both sides. The forty after
    // that carry it past its end, where the value has to match the target.
    Frames(20);
    EXPECT_GT(bar->barFill->value(), 2.f / live.XpNeededToAdvance);
    EXPECT_LT(bar->barFill->value(), 6.f / live.XpNeededToAdvance);
    EXPECT_TRUE(bar->FillInProgress());
    Frames(40);
    EXPECT_FALSE(bar->FillInProgress()) << "one fill of 0.75 s";
    EXPECT_FLOAT_EQ(bar->barFill->value(), 6.f / live.XpNeededToAdvance);
    EXPECT_EQ(bar->xpText->text(), MonthlyPassProgressBar::XpText(6, live.XpNeededToAdvance));
    EXPECT_EQ(bar->milestoneNumberText->text(), number) << "no level-up";
    // The snapshot has caught up with the live progress, so the next animation would start from 6
    // and not replay this one.
    EXPECT_EQ(*snapshot, live);
}

TEST_F(TrackViewsTest, XpOverTwoMilestonesOnTheBannerLevelsUpTwiceBeforeTheFinalFill) {
    Initialised(testsupport::PassConfig({10, 20, 30}));
    const ProgressInfo start = Milestones().GetProgressInfo(2);
    // Starting from 2 XP the total becomes 10 + 2 + 25 = 37. The milestones of 10 and 20 use up 30
    // of it, and 7 remain towards the 30 of the third, so the next milestone number moves from 2
    // to 4.
    Data().CumulativeXp = start.XpNeededToAdvance + 2 + 25;
    const ProgressInfo live = Milestones().GetProgressInfo(Data().CumulativeXp);
    ASSERT_EQ(live.NextMilestoneNumber, start.NextMilestoneNumber + 2) << "the fixture crosses two milestones";
    MonthlyPassProgressBar* bar = Bar(start, true);
    ces::Notifier::Instance().Notify(ces::MonthlyPassAnimateXpBarMessage{});
    // The bar shows one less than the next milestone number, so it starts at 1. The start's next
    // number, 2, is therefore what appears after the first level-up, and 3 after the second.
    const std::string first = std::to_string(start.NextMilestoneNumber);
    const std::string second = std::to_string(start.NextMilestoneNumber + 1);
    // Each number changes after its bar has filled. There is no third "full", because the last
    // fill stops at 7 of 30.
    EXPECT_EQ(Watch(*bar, 400), (std::vector<std::string>{"full", "number " + first, "full", "number " + second}));
    EXPECT_FLOAT_EQ(bar->barFill->value(), static_cast<float>(live.XpInCurrentMilestone) / live.XpNeededToAdvance);
    EXPECT_EQ(*snapshot, live) << "the snapshot ends at the live state";
}

TEST_F(TrackViewsTest, InitializeDrawsFullBeyondTheTrackAndNeverMoreThanTheNeededXp) {
    Initialised(testsupport::PassConfig({10, 20, 30}));
    struct Case {
        ProgressInfo shown;
        // FillOf is a plain ratio that may pass 1: 15 of 10 gives 1.5, while the text is held at
        // "10 / 10". A need of 0, beyond the last milestone, gives a full bar instead of a
        // division by zero.
        float fill;
        std::string text;
    } cases[] = {{{4, 7, 0}, 1.f, "0 / 0"}, {{2, 15, 10}, 1.5f, "10 / 10"}, {{2, 5, 10}, 0.5f, "5 / 10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MonthlyPassProgressBar* bar = Bar(c.shown, false);
        EXPECT_FLOAT_EQ(MonthlyPassProgressBar::FillOf(c.shown, c.shown), c.fill);
        EXPECT_EQ(bar->xpText->text(), c.text);
        EXPECT_EQ(bar->milestoneNumberText->text(), std::to_string(c.shown.NextMilestoneNumber - 1));
    }
    // The two halves belong together. Rounding half up would turn 2.5 into 3, and cutting off the
    // fraction would turn 3.5 into 3, so only rounding to even passes both.
    EXPECT_EQ(MonthlyPassProgressBar::XpTextAt(5, 0.5f), "2 / 5") << "2.5 goes to the even 2";
    EXPECT_EQ(MonthlyPassProgressBar::XpTextAt(7, 0.5f), "4 / 7") << "3.5 goes to the even 4";
}

TEST_F(TrackViewsTest, ACellsFourStatesShowTheirButtonsAndMarksAndTapAccordingly) {
    // The first four flags are the cell's input, the next four the parts expected to be visible,
    // and the last the action a tap should run, empty for none.
    struct Case {
        const char* name;
        bool locked, claimed, premium, premiumActive;
        bool claimShown, overlayShown, claimedMark, lockedMark;
        const char* tap;
    } cases[] = {
        {"claimable", false, false, false, false, true, true, false, false, "claim"},
        {"locked", true, false, false, false, false, false, false, true, ""},
        {"claimed", false, true, false, false, false, false, true, false, ""},
        {"premium-locked", true, false, true, false, false, true, false, true, "buy"},
        {"premium claimable", false, false, true, true, true, true, false, false, "claim"},
    };
    int blocks = 0;
    auto block = ces::Notifier::Instance().Subscribe<ces::MonthlyPassBlockClaimButtonsMessage>([&](const auto&) { ++blocks; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string tapped;
        MonthlyPassRewardView* cell = MonthlyPassRewardView::Create(*canvas, "Cell", c.premium);
        MonthlyPassRewardView::ViewData data;
        data.Rewards = {{RewardType::life, 1}};
        data.Locked = c.locked;
        data.Claimed = c.claimed;
        data.Premium = c.premium;
        data.PremiumActivated = c.premiumActive;
        data.ClaimAction = [&] { tapped = "claim"; };
        data.PremiumLockedAction = [&] { tapped = "buy"; };
        cell->Initialize(data);
        cell->UpdateUI();
        EXPECT_EQ(cell->claimButton->gameObject().activeSelf(), c.claimShown);
        EXPECT_EQ(cell->overlayButton->gameObject().activeSelf(), c.overlayShown);
        EXPECT_EQ(cell->claimedIcon->activeSelf(), c.claimedMark);
        EXPECT_EQ(cell->lockedIcon->activeSelf(), c.lockedMark);
        // The counter runs over the whole table, so each case compares it with its own starting
        // value.
        const int before = blocks;
        // The click is invoked directly, even where the overlay is hidden. The locked and claimed
        // cases therefore show that the handler itself does nothing, not merely that the button
        // cannot be reached.
        cell->overlayButton->onClick.Invoke();
        EXPECT_EQ(tapped, c.tap);
        EXPECT_EQ(blocks - before, tapped == "claim" ? 1 : 0) << "a claim blocks every claim button first";
    }
}

TEST_F(TrackViewsTest, OneClaimAtATimeAcrossTheTrackAndPremiumOpensReachedCellsInPlace) {
    std::vector<MonthlyPassRewardView*> cells;
    // One regular cell and one locked premium cell, so that the block and unblock messages are
    // seen to reach both kinds, whatever their state.
    for (bool premium : {false, true}) {
        MonthlyPassRewardView* cell = MonthlyPassRewardView::Create(*canvas, "Cell", premium);
        MonthlyPassRewardView::ViewData data;
        data.Rewards = {{RewardType::life, 1}};
        data.Premium = premium;
        data.Locked = premium;
        cell->Initialize(data);
        cell->UpdateUI();
        cells.push_back(cell);
    }
    ces::Notifier::Instance().Notify(ces::MonthlyPassBlockClaimButtonsMessage{});
    for (auto* cell : cells) EXPECT_FALSE(cell->claimButton->interactable());
    ces::Notifier::Instance().Notify(ces::MonthlyPassUnblockClaimButtonsMessage{});
    for (auto* cell : cells) EXPECT_TRUE(cell->claimButton->interactable());

    // A row of a reached milestone: its premium cell opens when premium does.
    MonthlyPass::View::MonthlyPassMilestoneView* row = MonthlyPass::View::MonthlyPassMilestoneView::Create(*canvas, 1);
    MonthlyPass::View::MonthlyPassMilestoneView::ViewData rowData;
    rowData.MilestoneNumber = 1;
    rowData.Regular.Rewards = rowData.Premium.Rewards = {{RewardType::life, 1}};
    rowData.Premium.Premium = true;
    // The premium side starts locked while the regular side is open, which is the row of a reached
    // milestone without premium.
    rowData.Premium.Locked = true;
    row->Initialize(rowData);
    row->UpdateUI();
    Frames(1);
    EXPECT_FALSE(row->premiumRewardView->IsClaimable());
    // No Initialize or UpdateUI follows the message. The row has to unlock its cell and redraw it
    // by itself, during the Notify call.
    ces::Notifier::Instance().Notify(ces::MonthlyPassPremiumActivatedMessage{});
    EXPECT_TRUE(row->premiumRewardView->IsClaimable());
    EXPECT_TRUE(row->premiumRewardView->claimButton->gameObject().activeSelf());
}

TEST_F(TrackViewsTest, ACreatureShowsAsUnknownUntilClaimed) {
    MonthlyPassRewardView* cell = MonthlyPassRewardView::Create(*canvas, "Cell", false);
    ASSERT_NE(cell->creatureResources, nullptr);
    ASSERT_NE(cell->creatureResources->unknownCreatureIcon, nullptr);
    MonthlyPassRewardView::ViewData data;
    // Creature rewards are numbered from 1 and the icons from 0, so creature 3 should end up with
    // icons[2].
    data.Rewards = {{RewardType::MonthlyPassCreature3, 1}};
    cell->Initialize(data);
    cell->UpdateUI();
    ASSERT_TRUE(cell->secondRewardItem);
    EXPECT_TRUE(cell->secondRewardItem->gameObject().activeSelf());
    EXPECT_EQ(cell->secondRewardItem->image->sprite(), cell->creatureResources->unknownCreatureIcon);
    // Marking changes the cell's data alone. The picture is swapped by the UpdateUI that follows,
    // which has to pick the icon again from the claimed state.
    cell->Data().MarkAsClaimed();
    cell->UpdateUI();
    EXPECT_EQ(cell->secondRewardItem->image->sprite(), cell->creatureResources->icons[2]);
}

TEST_F(TrackViewsTest, TheLastMilestonesCellsShowChestsWhoseBubblePreviewsTheRewards) {
    // The chest's preview bubble and its reward cells are created from these two templates, which
    // the fixture does not register. They have to exist before the first cell is initialised and
    // are removed again at the end.
    ClickRewardPreview::RegisterTemplate();
    OfferRewardItem::RegisterTemplate();
    const struct {
        bool premium;
        std::vector<Reward> rewards;
        int priority;
    } cases[] = {{false, {{RewardType::Gem, 5}}, 1}, {true, {{RewardType::Gem, 5}, {RewardType::EightLives, 1}}, 0}};
    // A regular chest with one reward and a premium chest with two. The differing counts show that
    // the bubble is filled from the cell's own rewards, and each cell must show its own chest and
    // hide the other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.premium ? "premium" : "regular");
        MonthlyPassRewardView* cell = MonthlyPassRewardView::Create(*canvas, "Cell", c.premium);
        MonthlyPassRewardView::ViewData data;
        data.Rewards = c.rewards;
        data.Premium = c.premium;
        data.Chest = true;
        cell->Initialize(data);
        cell->UpdateUI();
        engine::GameObject* shown = (c.premium ? cell->premiumChest : cell->freeChest).get();
        engine::GameObject* hidden = (c.premium ? cell->freeChest : cell->premiumChest).get();
        ASSERT_TRUE(shown->activeSelf());
        EXPECT_FALSE(hidden->activeSelf());
        auto* chest = shown->GetComponent<MonthlyPass::View::MonthlyPassChestView>();
        ASSERT_NE(chest, nullptr);
        EXPECT_TRUE(chest->IsInitialized());
        ASSERT_TRUE(chest->rewardPreview);
        EXPECT_EQ(chest->bubbleLayout->priority, c.priority);
        EXPECT_EQ(chest->rewardPreview->rewardsParent->childCount(), c.rewards.size()) << "one cell per reward";
        // The animator needs frames to run before it can report the state it has entered.
        Frames(2);
        EXPECT_EQ(chest->animator->GetCurrentAnimatorStateInfo(0).name, "Open");
    }
    engine::Templates::Unregister(ClickRewardPreview::TemplateName);
    engine::Templates::Unregister(OfferRewardItem::TemplateName);
}

}  // namespace
}  // namespace passtest
