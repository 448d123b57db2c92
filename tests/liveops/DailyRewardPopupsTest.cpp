// The daily prize's popup and debug menu, the reward popup that follows a grant, and the reward
// cells they are made of.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devtools/IDebugMenu.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/render/PresentationBackend.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/PopupShopPurchaseClosedMessage.h"
#include "gameplay/specials/shooters/ShooterData.h"
#include "liveops/DailyPrizeDebugMenu.h"
#include "liveops/DailyPrizePopup.h"
#include "liveops/KDPRewardItem.h"
#include "liveops/KDailyPrize.h"
#include "liveops/KDailyPrizeData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shop/PopupShopPurchase.h"
#include "shell/ui/RewardTypeIconResources.h"
#include "shop/RewardItem.h"
#include "support/DebugSwitch.h"
#include "support/PopupFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Builds a table with one entry for each inner list, in order. Entry 0 is day 1, so the tests read
// day n as index n - 1.
KDailyPrizeData::Table Table(std::initializer_list<std::vector<Reward>> days) {
    KDailyPrizeData::Table table;
    for (const auto& rewards : days) table.push_back({rewards});
    return table;
}

// Day 3 is the one day with two rewards, so it fills both cells of a day view while the other days
// leave the second cell hidden. Several tests count on these exact amounts: day 3's 30 potions,
// its 120 minutes shown as "2h", and day 4's shockwave.
const KDailyPrizeData::Table kFiveDays = Table({{Reward::AsStored(RewardType::potion, 10)},
                                                {Reward::AsStored(RewardType::thunderbolt, 1)},
                                                {Reward::AsStored(RewardType::potion, 30),
                                                 Reward::AsStored(RewardType::infinity_lives, 120)},
                                                {Reward::AsStored(RewardType::shockwave, 2)},
                                                {Reward::AsStored(RewardType::potion, 50)}});

// Works on static state (the prize table, the hide actions, the player's potions), so tests
// compare potions with a count taken at their start and the fixture empties the action list
// itself.
class DailyRewardPopupsTest : public testsupport::PopupTest {
protected:
    // The templates are registered before any test asks the manager for these popups or
    // instantiates a cell.
    DailyRewardPopupsTest() {
        PopupShopPurchase::RegisterTemplate();
        DailyPrizePopup::RegisterTemplate();
        KDPRewardItem::RegisterTemplate();
        PopupShopPurchase::OnHide.clear();
    }
    // The list is static and outlives the test. Some tests add lambdas that capture their locals
    // by reference, and one left behind would run in a later test with those locals gone.
    ~DailyRewardPopupsTest() override { PopupShopPurchase::OnHide.clear(); }

    // Puts the table both in the static prize data and in the popup's own parameters, so the two
    // agree when a claim follows. The day counts from 1. Callers check the result for null before
    // using it.
    DailyPrizePopup* ShowPrize(int32_t today, const KDailyPrizeData::Table& table) {
        KDailyPrize::rewardData = table;
        manager->ShowPopupLater(PopupType::DailyPrizePopup, {DailyPrizePopup::PopupData{today, table}});
        return Top<DailyPrizePopup>();
    }
    // Lists the popup types from the bottom of the stack to its top: the last element is the popup
    // on show, the ones before it are waiting underneath.
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }
};

// Writes daily-rewards-render/daily-prize.png.
TEST_F(DailyRewardPopupsTest, TheDayViewsShowTodayThePastDaysAndTheDaysToCome) {
    auto offscreen = std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
        540, 960, engine::PresentationBackend::Drawing::FewFrames));
    // The raw pointer is taken before the move, because the app owns the backend from the next
    // line on and the test still needs it for the screenshot.
    engine::PresentationBackend* backend = offscreen.get();
    app->SetBackend(std::move(offscreen));
    DailyPrizePopup* popup = ShowPrize(3, kFiveDays);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->dayViews.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("day " + std::to_string(i + 1));
        DailyPrizeDayView* view = popup->dayViews[i].get();
        ASSERT_NE(view, nullptr);
        // Today is day 3 and i counts from 0, so i == 2 is today, 0 and 1 are past, and 3 and 4
        // are still to come.
        const bool today = i == 2, past = i < 2;
        EXPECT_EQ(view->title->text(), today ? "today" : "daily_prize_day " + std::to_string(i + 1));
        EXPECT_EQ(view->background->sprite(),
                  today ? view->todayBackground : past ? view->pastBackground : view->normalBackground);
        EXPECT_EQ(view->glow->activeSelf(), today);
        EXPECT_EQ(view->checkMark->activeSelf(), past);
        // A day view has two reward cells. With one reward the second cell must be inactive, and
        // only day 3 keeps both. The collected look is checked on filled cells only, and only past
        // days have it, not today's.
        const size_t rewards = kFiveDays[i].rewardItems.size();
        for (size_t cell = 0; cell < 2; ++cell) {
            RewardItem* item = view->rewardCells[cell].get();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->gameObject().activeSelf(), cell < rewards);
            if (cell < rewards) {
                EXPECT_EQ(item->collected(), past);
            }
        }
    }
    // The second reward of day 3 is 120 minutes of lives, and a timed reward shows whole hours
    // once it reaches one: 120 / 60 gives "2h".
    EXPECT_EQ(popup->dayViews[2].get()->rewardCells[1].get()->countText->text(), "2h");
    Frames(30);
    // Creating a directory that already exists is not an error, so repeated runs and the other
    // rendering test can share it.
    std::filesystem::create_directories("daily-rewards-render");
    EXPECT_TRUE(backend->SaveScreenshot("daily-rewards-render/daily-prize.png"));
}

TEST_F(DailyRewardPopupsTest, ShowingIsReportedWithTodaysFirstRewardKind) {
    ShowPrize(4, kFiveDays);
    // This call is recorded as soon as the popup shows, while the "reward" record below is read
    // only after a few frames have passed.
    const auto hub = CallsOf("EvDailyPrize");
    ASSERT_EQ(hub.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(*hub[0].dictionary.Find("DailyCount")), 4);
    Frames(3);
    const auto rewards = SentRecords("reward");
    ASSERT_EQ(rewards.size(), 1u);
    // Day 4 is index 3 of the table, whose first and only reward is the shockwave.
    EXPECT_EQ(rewards[0].data["reward_type"], "shockwave");
    EXPECT_EQ(rewards[0].data["reason"], "DailyPrize");
    // Only the presence of a group id is checked, since its value is not fixed by the test.
    EXPECT_FALSE(rewards[0].data["group_id"].get<std::string>().empty());
}

TEST_F(DailyRewardPopupsTest, WithoutExactlyOneRecordThePopupClosesAtOnce) {
    // The popup needs a parameter list holding one PopupData and nothing else. The cases cover an
    // empty list, a single value of the wrong type, and two records that would each be valid
    // alone.
    const struct {
        const char* name;
        Extensions::Parameters params;
    } cases[] = {
        {"nothing", {}},
        {"a number", {std::any(3)}},
        {"two records", {DailyPrizePopup::PopupData{1, kFiveDays}, DailyPrizePopup::PopupData{1, kFiveDays}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ShowPopupLater(PopupType::DailyPrizePopup, c.params);
        // No frame runs between the request and this check, so the popup has to be gone by the
        // time ShowPopupLater returns.
        EXPECT_FALSE(manager->IsPopupOpened(PopupType::DailyPrizePopup));
    }
    // A rejected popup must not be reported as shown either, so the list of calls stays empty over
    // all three cases.
    EXPECT_TRUE(CallsOf("EvDailyPrize").empty());
}

TEST_F(DailyRewardPopupsTest, ClaimingStoresTheDayRevealsTheRewardsThenGrantsAndSavesOnce) {
    // Potions carry over from whatever the player already has, so the grant is measured as a
    // difference.
    const int32_t potions = KPlayer::GetPlayerPotions();
    DailyPrizePopup* popup = ShowPrize(3, kFiveDays);
    // A gift waiting behind the prize shows after the reveal, not before it.
    manager->ShowPopupLater(PopupType::PopupBirthdayGift);
    ASSERT_NE(popup, nullptr);
    // The dimmed background claims too.
    auto* fader = popup->gameObject().FindChild("BlackFader")->GetComponent<engine::Button>();
    ASSERT_NE(fader, nullptr);
    // The background and the button both lead to the claim. Pressing them one after the other
    // shows that the second press does nothing: potions rise by 30, not 60, and there is one save.
    fader->onClick.Invoke();
    popup->claimButton->onClick.Invoke();

    // The stored index is the day just claimed, not the next one. Together with the date below it
    // decides what LoadDailyPrize offers later.
    EXPECT_EQ(KDailyPrizeData::GetCurrentDayIndex(), 3);
    EXPECT_EQ(KDailyPrizeData::GetLastSavedDateTime().Date(), clock().Now().Date());
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 30) << "granted once";
    int32_t prizeSaves = 0;
    // The comparison adds 1 for each save with this description and 0 for the rest, so saves made
    // for other reasons do not disturb the count.
    for (const auto& save : saves.saves()) prizeSaves += save.description == "DailyPrize3";
    EXPECT_EQ(prizeSaves, 1);
    // The prize popup has left the stack, the gift still waits at the bottom, and the reveal lies
    // on top of it.
    EXPECT_EQ(Stack(), (std::vector<PopupType>{PopupType::PopupBirthdayGift, PopupType::PopupShopPurchase}));
    auto* reveal = Top<PopupShopPurchase>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->data.rewards, kFiveDays[2].rewardItems);
    EXPECT_TRUE(reveal->data.dailyGift);
    // Zero means there is no prize to offer. The last claim carries today's date, so the next day
    // is not due yet.
    EXPECT_EQ(KDailyPrize::LoadDailyPrize(), 0) << "nothing more today";
}

TEST_F(DailyRewardPopupsTest, AShorterDeliveredTableLeavesItsViewsEmptyAndRestartsPastItsEnd) {
    const auto three = Table({{Reward::AsStored(RewardType::potion, 1)},
                              {Reward::AsStored(RewardType::potion, 2)},
                              {Reward::AsStored(RewardType::potion, 3)}});
    DailyPrizePopup* popup = ShowPrize(2, three);
    ASSERT_NE(popup, nullptr);
    // The popup has five day views whatever the table's length. With three entries, views 0 to 2
    // are active and views 3 and 4 are switched off.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(popup->dayViews[i]->gameObject().activeSelf(), i < 3) << i;
    // Clears the first popup away, so that the one found on top later can only come from
    // CheckShowPopup.
    manager->HideAllPopups();

    CompleteLevels(6);
    // The table goes in as JSON text here, unlike in ShowPrize, so CheckShowPopup has to find it
    // by itself.
    KDailyPrizeData::SetRewardData(engine::JsonRecord::ToText(three));
    // With day 3 claimed yesterday, the streak is unbroken and day 4 would follow. The table ends
    // at 3, so counting starts again at 1.
    KDailyPrizeData::SetLastSavedDateTime(clock().Now().AddDays(-1));
    KDailyPrizeData::SetCurrentDayIndex(3);
    KDailyPrize::CheckShowPopup();
    auto* shown = Top<DailyPrizePopup>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->data.today, 1) << "day 4 lies past a table of three";
}

TEST_F(DailyRewardPopupsTest, TheRevealGrantsNothingAndRunsItsHideActionsOnce) {
    const int32_t potions = KPlayer::GetPlayerPotions();
    int closedMessages = 0;
    auto subscription = CustomEventSystem::Notifier::Instance().Subscribe<PopupShopPurchaseClosedMessage>(
        [&](const PopupShopPurchaseClosedMessage&) { ++closedMessages; });
    std::vector<std::string> ran;
    // Starts as true so that the check further down fails if the first action never runs.
    bool openDuringAction = true;
    PopupShopPurchase::AddOnHide([&] {
        ran.push_back("first");
        openDuringAction = manager->IsPopupOpened(PopupType::PopupShopPurchase);
        // Adds an action while the list is being run. It must not run in the same pass, and it
        // must not be lost when the finished actions are cleared.
        PopupShopPurchase::AddOnHide([&] { ran.push_back("next time"); });
    });
    PopupShopPurchase::AddOnHide([&] { ran.push_back("second"); });
    manager->ShowPopupLater(PopupType::PopupShopPurchase,
                            PopupShopPurchase::Params({Reward::AsStored(RewardType::potion, 25),
                                                       Reward::AsStored(RewardType::InfiniteMineField, 30)},
                                                      false, true, "pirate"));
    auto* popup = Top<PopupShopPurchase>();
    ASSERT_NE(popup, nullptr);
    // The reveal lists 25 potions but only displays them. Whoever opens it grants the rewards, as
    // the daily claim does; a grant here would pay twice.
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions);
    EXPECT_FALSE(popup->title->gameObject().activeSelf()) << "titles hidden";
    ASSERT_EQ(popup->rewardsRoot->children().size(), 2u);
    std::vector<std::string> counts;
    for (const auto& cell : popup->rewardsRoot->children())
        counts.push_back(cell->GetComponent<RewardItem>()->countText->text());
    // A plain reward shows its bare amount, and a timed one shows its minutes with an "m" while
    // they are under an hour.
    EXPECT_EQ(counts, (std::vector<std::string>{"25", "30m"}));

    popup->claimButton->onClick.Invoke();
    // Closing takes some frames, and the hide actions are checked only after it has finished.
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(openDuringAction) << "the actions run once it is out of the stack";
    EXPECT_EQ(closedMessages, 1);
    ASSERT_EQ(PopupShopPurchase::OnHide.size(), 1u) << "added while running: kept for the next hide";

    // Closed with everything else, the waiting action still runs, once.
    manager->ShowPopupLater(PopupType::PopupShopPurchase, PopupShopPurchase::Params({}));
    // HideAllPopups goes past the claim button, yet the hide actions and the closed message still
    // have to happen. The action kept from the first hide makes three entries in total, and the
    // message count goes from 1 to 2.
    manager->HideAllPopups();
    Frames(2);
    EXPECT_EQ(ran.back(), "next time");
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_EQ(closedMessages, 2);
}

TEST_F(DailyRewardPopupsTest, TheRevealShowsABoughtShooterAndClosesWithoutRewards) {
    ShooterData shooter;
    shooter.name = "Gun";
    // A ShooterData on its own is accepted in place of a reward list. The subtitle then carries
    // the shooter's name and no reward cells are made.
    manager->ShowPopupLater(PopupType::PopupShopPurchase, {shooter});
    auto* popup = Top<PopupShopPurchase>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->subtitle->text(), shooter.ShooterNameLocalized());
    EXPECT_TRUE(popup->rewardsRoot->children().empty());
    manager->HideAllPopups();

    // A parameter that is neither a reward list nor a shooter leaves nothing to show, so the popup
    // does not stay open.
    manager->ShowPopupLater(PopupType::PopupShopPurchase, {std::string("no rewards")});
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupShopPurchase));
}

TEST_F(DailyRewardPopupsTest, ARewardCellShowsTheKindTheAmountAndTheCollectedLook) {
    engine::GameObject* parent = engine::GameObject::Create("Cells");
    const engine::SpritePtr given = engine::Sprite::Disc();
    // Minutes become whole hours with the rest dropped, so 90 gives "1h", while 45 stays "45m". A
    // skin has no amount text even with a stored amount of 2.
    const struct {
        Reward reward;
        bool overrideImg;
        bool collected;
        std::string count;  // empty: hidden
    } cases[] = {
        {Reward::AsStored(RewardType::thunderbolt, 3), false, false, "3"},
        {Reward::AsStored(RewardType::infinity_lives, 90), false, true, "1h"},
        {Reward::AsStored(RewardType::InfiniteChakraCharge, 45), true, false, "45m"},
        {Reward::AsStored(RewardType::SkinItem, 2), false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reward.type));
        auto* item = engine::Templates::Instantiate(RewardItem::TemplateName, parent)->GetComponent<RewardItem>();
        item->Init(c.reward, "pirate", c.overrideImg, given, c.collected, false);
        EXPECT_TRUE(item->gameObject().activeSelf());
        // The expected picture follows the same order of choice as the cell: the given sprite if
        // overriding, none for a skin, otherwise the shipped icon for the kind.
        const engine::SpritePtr icon = c.overrideImg ? given
                                       : c.reward.type == RewardType::SkinItem
                                           ? nullptr
                                           : RewardTypeIconResources::Shipped().GetRewardSprite(c.reward.type);
        EXPECT_EQ(item->image->sprite(), icon);
        EXPECT_EQ(item->image->enabled(), icon != nullptr) << "no empty box in place of a picture";
        EXPECT_EQ(item->countText->gameObject().activeSelf(), !c.count.empty());
        if (!c.count.empty()) {
            EXPECT_EQ(item->countText->text(), c.count);
        }
        EXPECT_EQ(item->gameObject().FindChild("Collected")->activeSelf(), c.collected);
        // Only an alpha below 1 is required, not an exact value, so the strength of the fade can
        // change without touching this test.
        EXPECT_EQ(item->image->color().a < 1.f, c.collected) << "faded when collected";
    }
}

TEST_F(DailyRewardPopupsTest, TheOlderRewardCellNamesTheKindAndShowsAnAmountOrATime) {
    using Type = KDailyPrizeData::DPItemType;
    engine::GameObject* parent = engine::GameObject::Create("Cells");
    // Each item holds a kind, an amount and a time. Lives read their amount as minutes and ignore
    // the time, so 30 with a time of 45 still gives "30 minutes". A MineField with a time of 15
    // shows that time and no amount. A gem with a time of 0.5 keeps "x5", and a superstorm has no
    // name but still shows "x1".
    const struct {
        KDailyPrizeData::DPRewardItem item;
        std::string name, amount, time;
        bool boosterSize;
    } cases[] = {
        {{Type::thunderbolt, 2, 0}, "thunderbolt", "x2", "", true},
        {{Type::shockwave, 1, 0}, "shockwave", "x1", "", true},
        {{Type::gold, 50, 0}, "gold", "x50", "", false},
        {{Type::infinity_lives, 30, 0}, "infinity_lives", "30 minutes", "", false},
        {{Type::infinity_lives, 30, 45}, "infinity_lives", "30 minutes", "", false},
        {{Type::MineField, 1, 15}, "mine_field", "", "15 minutes", false},
        {{Type::gem, 5, 0.5f}, "gem", "x5", "", false},
        {{Type::superstorm, 1, 0}, "", "x1", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + c.amount + c.time);
        auto* cell = engine::Templates::Instantiate(KDPRewardItem::TemplateName, parent)->GetComponent<KDPRewardItem>();
        cell->SetRewardItemData(c.item);
        EXPECT_EQ(cell->nameText->text(), c.name);
        EXPECT_EQ(cell->amountText->text(), c.amount);
        EXPECT_EQ(cell->timeText->text(), c.time);
        const auto size = cell->icon->gameObject().GetComponent<engine::RectTransform>()->sizeDelta();
        // Both sides are booleans, so this also fails when a kind outside the booster group gets
        // the booster width.
        EXPECT_EQ(size.x == KDPRewardItem::kBoosterPictureSize, c.boosterSize);
    }
}

TEST_F(DailyRewardPopupsTest, TheDebugMenuSetsTheNextDayAndMovesTheLastClaimBack) {
    DailyPrizeDebugMenu menu;
    {
        // The inner block ends this switch's life before the one that turns debugging on is
        // created, so the two never overlap.
        testsupport::DebugSwitch off(false);
        EXPECT_TRUE(menu.CreateItems().empty());
    }
    testsupport::DebugSwitch on(true);
    const DebugItemList items = menu.CreateItems();
    // Five buttons that set a day come first, then the one that moves time, and the code below
    // relies on that order.
    ASSERT_EQ(items.size(), 6u);
    for (int32_t day = 1; day <= 5; ++day) {
        SCOPED_TRACE(day);
        auto* button = dynamic_cast<DebugButtonData*>(items[static_cast<size_t>(day - 1)].get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Text, "Set day " + std::to_string(day));
        EXPECT_TRUE(button->ActiveInScene("ScenePlay"));
        EXPECT_FALSE(button->ActiveInScene("SceneMap"));
        button->OnClick();
        // Setting a day stores the day before it as the last one claimed, wrapping within five:
        // day 1 gives (1 + 3) % 5 + 1 = 5, day 2 gives 1, and day 5 gives 4. LoadDailyPrize then
        // offers the chosen day.
        EXPECT_EQ(KDailyPrizeData::GetCurrentDayIndex(), (day + 3) % 5 + 1);
        EXPECT_EQ(KDailyPrize::LoadDailyPrize(), day);
    }
    auto* forward = dynamic_cast<DebugButtonData*>(items[5].get());
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(forward->Text, "Move forward a day");
    // Starts from day 2 claimed today, where nothing is due. The first press makes the claim a day
    // old, so day 3 is offered. The second makes it two days old, which breaks the streak and
    // returns to day 1.
    KDailyPrizeData::SetLastSavedDateTime(clock().Now());
    KDailyPrizeData::SetCurrentDayIndex(2);
    EXPECT_EQ(KDailyPrize::LoadDailyPrize(), 0);
    forward->OnClick();
    EXPECT_EQ(KDailyPrize::LoadDailyPrize(), 3) << "claimed yesterday now";
    forward->OnClick();
    EXPECT_EQ(KDailyPrize::LoadDailyPrize(), 1) << "a day missed";
}

}  // namespace
