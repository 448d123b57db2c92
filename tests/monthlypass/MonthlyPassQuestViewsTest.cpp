// The quests tab's views: drawing a snapshot, animating it tier by tier up to the live quest, the
// reset timer, the one-by-one reveal and the flight into the icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PassFixture.h"
#include "engine/ui/DefaultControls.h"
#include "monthlypass/MonthlyPassQuestView.h"
#include "monthlypass/MonthlyPassQuestsUI.h"
#include "monthlypass/MonthlyPassQuestsUIResources.h"
#include "monthlypass/quests/Quest.h"
#include "support/ManualTimeProvider.h"

namespace passtest {
namespace {

using MonthlyPass::View::MonthlyPassQuestsUI;
using MonthlyPass::View::MonthlyPassQuestsUIResources;
using MonthlyPass::View::MonthlyPassQuestView;
using MonthlyPass::View::QuestSnapshot;
namespace ces = CustomEventSystem;

// Tier goals of the test pool: Bronze 2, Silver 4, Gold 6.
class QuestViewsTest : public PassTest {
protected:
    // The pass service is initialised before the tab is made, because Live and SnapshotWith read
    // their quests from it. The reset time carries a date, but the timer test shows that its 10:00
    // time of day is what counts.
    void SetUp() override {
        auto config = testsupport::PassConfig({10, 20});
        config->QuestResetTime = engine::DateTime(2026, 1, 1, 10, 0, 0);
        Initialised(config);
        canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
        tab = MonthlyPassQuestsUI::Create(*canvas, {500, 560});
        xpPosts = ces::Notifier::Instance().Subscribe<ces::MonthlyPassAnimateXpBarMessage>([this](const auto&) { ++xp; });
    }
    MonthlyPass::Logic::Quest& Live(size_t i) { return *service->QuestService()->Quests()[i]; }
    MonthlyPassQuestView& View(size_t i) { return *tab->questViews[i]; }
    // Snapshots equal to the live quests, with `first` in place of quest 0's.
    QuestSnapshot SnapshotWith(QuestData first) {
        // Copies the live quests into a new shared list, then puts `first` in slot 0 with Type and
        // Group taken from the live quest. A caller can therefore pass {"", {}, QuestTier::Bronze,
        // 1}, where just the tier and progress matter. There must be at least one live quest,
        // since at(0) throws on an empty list.
        auto list = std::make_shared<std::vector<QuestData>>();
        for (const auto& quest : service->QuestService()->Quests()) list->emplace_back(*quest);
        first.Type = list->at(0).Type;
        first.Group = list->at(0).Group;
        list->at(0) = first;
        return list;
    }
    std::string Text(size_t i) { return View(i).progressBarText->text(); }
    // The progress texts quest 0 shows, each once, until its animation ends.
    std::vector<std::string> PlayToEnd() {
        std::vector<std::string> texts{Text(0)};
        // The condition doubles as a sampler: it stores the text whenever it differs from the last
        // one stored. The text is read before IsAnimating is asked, so the value shown as the
        // animation ends is kept too.
        RunUntil(
            [&] {
                if (texts.back() != Text(0)) texts.push_back(Text(0));
                return !View(0).IsAnimating();
            },
            900);
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, const std::vector<std::string>& inOrder) {
        // Looks for a subsequence, so other texts may stand in between: {"2 / 2", "0 / 4", "1 /
        // 4", "3 / 4"} contains {"2 / 2", "3 / 4"}. Each search starts at the previous match and
        // not after it, so asking for the same text twice in a row is met by one entry.
        auto at = texts.begin();
        for (const auto& want : inOrder) {
            at = std::find(at, texts.end(), want);
            if (at == texts.end()) return false;
        }
        return true;
    }

    engine::GameObject* canvas = nullptr;
    MonthlyPassQuestsUI* tab = nullptr;
    // Number of XP bar messages posted since SetUp, raised by the subscription made there.
    int xp = 0;
    ces::Subscription xpPosts;
};

TEST_F(QuestViewsTest, ASnapshotEqualToTheLiveQuestIsDrawnAndStartsNothing) {
    Live(0).SetProgress(1);
    tab->Initialize(SnapshotWith({"", {}, QuestTier::Bronze, 1}), service->QuestService());
    EXPECT_EQ(Text(0), "1 / 2");
    EXPECT_FLOAT_EQ(View(0).progressBar->value(), 0.5f);
    EXPECT_EQ(View(0).fromBackground->sprite(), MonthlyPassQuestsUIResources::Shipped().GetBackgroundSprite(QuestTier::Bronze));
    EXPECT_EQ(View(0).xpText->text(), std::to_string(service->QuestService()->TierXpRewards()[QuestTier::Bronze]));
    EXPECT_FALSE(View(0).checkmark->activeSelf());
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(View(i).IsAnimating()) << i;
    Frames(120);
    EXPECT_EQ(xp, 0);
}

TEST_F(QuestViewsTest, OneTierAheadFillsBronzeUpgradesAndFillsSilver) {
    Live(0).SetTier(QuestTier::Silver);
    Live(0).SetProgress(3);
    auto snapshot = SnapshotWith({"", {}, QuestTier::Bronze, 1});
    tab->Initialize(snapshot, service->QuestService());
    EXPECT_EQ(Text(0), "1 / 2") << "drawn from the snapshot first";
    ASSERT_TRUE(View(0).IsAnimating());
    const auto texts = PlayToEnd();
    // Bronze goes from the snapshot's 1 up to its goal of 2, then the text starts over at 0 of
    // Silver's 4 and stops at the live progress of 3. Silver is not finished, so one message is
    // posted and not two.
    EXPECT_TRUE(Has(texts, {"1 / 2", "2 / 2", "0 / 4", "3 / 4"})) << ::testing::PrintToString(texts);
    EXPECT_EQ(xp, 1) << "the Bronze tier's XP";
    EXPECT_EQ(snapshot->at(0), QuestData(Live(0))) << "the snapshot is advanced in place";
    EXPECT_EQ(View(0).fromBackground->sprite(), MonthlyPassQuestsUIResources::Shipped().GetBackgroundSprite(QuestTier::Silver));
    EXPECT_EQ(View(0).xpText->text(), std::to_string(service->QuestService()->TierXpRewards()[QuestTier::Silver]));
}

TEST_F(QuestViewsTest, TwoTiersAheadToCompletionPostsTheXpBarAtEachUpgradeAndAtTheEnd) {
    Live(0).SetTier(QuestTier::Gold);
    Live(0).SetProgress(6);
    auto snapshot = SnapshotWith({"", {}, QuestTier::Bronze, 0});
    tab->Initialize(snapshot, service->QuestService());
    const auto texts = PlayToEnd();
    EXPECT_TRUE(Has(texts, {"2 / 2", "0 / 4", "4 / 4", "0 / 6", "6 / 6"})) << ::testing::PrintToString(texts);
    // Two upgrades, Bronze to Silver and Silver to Gold, post one message each, and reaching 6 of
    // 6 in Gold posts the third although no tier follows.
    EXPECT_EQ(xp, 3);
    EXPECT_TRUE(View(0).checkmark->activeSelf());
    EXPECT_EQ(snapshot->at(0), QuestData(Live(0)));
}

TEST_F(QuestViewsTest, ACompletedGoldQuestShowsItsTickAndGoalOnBothSides) {
    Live(0).SetTier(QuestTier::Gold);
    Live(0).SetProgress(6);
    tab->Initialize(SnapshotWith({"", {}, QuestTier::Gold, 6}), service->QuestService());
    EXPECT_EQ(Text(0), "6 / 6");
    EXPECT_TRUE(View(0).checkmark->activeSelf());
    EXPECT_FALSE(View(0).IsAnimating());
}

TEST_F(QuestViewsTest, TheResetTimerCountsToTheNextLocalResetTime) {
    testsupport::InstalledClock installed;
    // With no offset the local time equals the UTC time set below, so the cases can be read as
    // local times.
    installed.clock->SetLocalOffset(engine::TimeSpan::Zero);
    // One minute before 10:00 leaves 60 s. At 10:00 sharp the target is already tomorrow's, so a
    // full 86400 s remain and not 0. From 23:00 it is 1 h to midnight plus 10 h, which is 39600 s.
    const struct {
        int hour, minute;
        double seconds;
    } cases[] = {{9, 59, 60}, {10, 0, 24 * 3600}, {23, 0, 11 * 3600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        installed.clock->SetUtcNow(engine::DateTime(2026, 3, 14, c.hour, c.minute, 0, 0, engine::DateTimeKind::Utc));
        tab->Initialize(SnapshotWith(QuestData(Live(0))), service->QuestService());
        EXPECT_DOUBLE_EQ(tab->resetTimer->TimeLeft().TotalSeconds(), c.seconds);
    }
}

TEST_F(QuestViewsTest, TheOneByOneRevealLeavesAllThreeVisibleAndTheBlockerClosed) {
    tab->Initialize(SnapshotWith(QuestData(Live(0))), service->QuestService());
    // The request is made while the tab is inactive and takes effect when it is activated again.
    // After 1 frame the first quest is visible and the blocker is up, after 33 the second has
    // joined it, and after 103 the third has too and the blocker is gone.
    tab->gameObject().SetActive(false);
    tab->ShowQuestsOneByOneOnNextOpen();
    tab->gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupBlocker));
    EXPECT_TRUE(View(0).gameObject().activeSelf());
    EXPECT_FALSE(View(1).gameObject().activeSelf());
    EXPECT_FALSE(View(2).gameObject().activeSelf());
    Frames(32);
    EXPECT_TRUE(View(1).gameObject().activeSelf());
    EXPECT_FALSE(View(2).gameObject().activeSelf());
    Frames(70);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(View(i).gameObject().activeSelf()) << i;
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupBlocker));
    EXPECT_FALSE(tab->_showQuestsOneByOneFlag);
}

TEST_F(QuestViewsTest, TheFlightShrinksTheQuestsSendsThemOneByOneAndSquishesTheIconOnce) {
    tab->Initialize(SnapshotWith(QuestData(Live(0))), service->QuestService());
    int squishes = 0;
    auto counting = ces::Notifier::Instance().Subscribe<ces::MonthlyPassIconSquishMessage>([&](const auto&) { ++squishes; });
    const engine::Vector3 icon{400, 900, 0};
    auto flight = engine::Routines::Start(tab->MoveQuestsIntoIconAnimation(icon));
    // The waits add up to 35, 66, 102 and 162 frames: the pause, the shrink to 0.4, the arrival of
    // the first quest and the end of the routine.
    Frames(35);
    EXPECT_FLOAT_EQ(View(0).transform().localScale().x, 1.f) << "0.6 s before anything moves";
    Frames(31);
    EXPECT_NEAR(View(0).transform().localScale().x, 0.4f, 0.01f);
    Frames(36);
    EXPECT_NEAR(View(0).transform().position().x, icon.x, 0.5f) << "the first has arrived";
    EXPECT_EQ(squishes, 1);
    EXPECT_TRUE(flight.IsRunning()) << "0.8 s of squishing to end";
    Frames(60);
    EXPECT_FALSE(flight.IsRunning());
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(View(i).transform().position().y, icon.y, 0.5f) << i;
    EXPECT_EQ(squishes, 1);
}

TEST_F(QuestViewsTest, MoreQuestsThanViewsIsLoggedAndLeavesTheViews) {
    // Destroyed first, because View(2) looks the view up in questViews and the pop removes that
    // entry. Afterwards three quests face two views.
    engine::GameObject::Destroy(&View(2).gameObject());
    tab->questViews.pop_back();
    tab->Initialize(SnapshotWith(QuestData(Live(0))), service->QuestService());
    EXPECT_EQ(log.CountContaining("Number of current quests is not the same as the number of quests in the UI tab!",
                                  engine::LogLevel::Error),
              1);
    // An empty text shows that the mismatch stops the drawing of the views that do exist, not just
    // of the missing one.
    EXPECT_EQ(Text(0), "") << "left as it was";
}

}  // namespace
}  // namespace passtest
