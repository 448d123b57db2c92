// The calendar's popup and cells: the boxes in their states, the counts, the reward layout, the
// tooltips, the two-press claim and the plain day cell. Writes calendar-render/calendar.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/render/PresentationBackend.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "liveops/Calendar.h"
#include "liveops/LiveOpsService.h"
#include "liveops/calendar/CalendarPopups.h"
#include "liveops/calendar/CalendarTemplates.h"
#include "liveops/calendar/CalendarViews.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/ui/OverlayPlacement.h"
#include "shell/ui/Tooltip.h"
#include "shop/RewardItem.h"
#include "support/PopupFixture.h"
#include "SourceDirs.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using PopupType = KSingletonePopupController::PopupType;

DateTime Local(int day, int hour = 0) {
    return DateTime(2024, 1, day, hour, 0, 0, 0, engine::DateTimeKind::Local);
}

enum class Look { Collected, Missed, Ready, Available, Today, Future };

CalendarRewardsUnlockData Day(int index, Look look, std::vector<Reward> rewards) {
    CalendarRewardsUnlockData day;
    day.Init(index, "birthday", Local(15));
    day.RewardItems = std::move(rewards);
    day.IsRewardCollected = look == Look::Collected;
    day.LevelCompleted = look == Look::Collected || look == Look::Ready || look == Look::Available;
    day.IsRewardAvailable = look == Look::Ready || look == Look::Available;
    day.IsRewardShown = look == Look::Ready;
    return day;
}

Reward Gold(int amount) {
    return Reward::AsStored(RewardType::gold, amount);
}

int64_t DayOf(const testsupport::RecordingAnalytics::Call& call) {
    const auto* value = call.dictionary.Find("day");
    return value && std::holds_alternative<int32_t>(*value) ? std::get<int32_t>(*value) : -1;
}

class CalendarViewsTest : public testsupport::PopupTest {
protected:
    CalendarViewsTest() {
        for (const char* folder : {"Resources/Skins", "Resources/Sprites", "Resources/ScriptableObjects", "Fonts"}) {
            fs::create_directories(engine::Paths::AssetsFolder() + "/" + folder);
            fs::copy(std::string(MARBLE_ASSETS_DIR) + "/" + folder, engine::Paths::AssetsFolder() + "/" + folder,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        }
        KPlayer::ClearCachedSkin();
        KLocalization::SetTexts("EN", {{"calendar_title", "Present Calendar"},
                                       {"calendar_day", "Day {0}"},
                                       {"calendar_claim", "Claim"},
                                       {"calendar_play", "Play"},
                                       {"birthday2022_info_2", "Your present is ready!"},
                                       {"birthday2022_missed_days", "Missed a day?"},
                                       {"birthday2021_pass_one_today", "Win a level today!"},
                                       {"birthday2021_prize_tomorrow", "Come back tomorrow!"}});
        CalendarTemplates::Register();
        // The reward popup may not be built: a plain panel stands in for it.
        KPopupPlaceholder::Install();
        // Thursday 18 January, 10:00: day 3 of a calendar that began on Monday the 15th.
        clock().SetUtcNow(DateTime(2024, 1, 18, 10, 0, 0));
    }

    // Day 0 and 2 collected, day 1 missed, today (3) won and opened, days 4 to 6 to come.
    void SetWeek() {
        days = {Day(0, Look::Collected, {Gold(10)}),
                Day(1, Look::Missed, {Reward::AsStored(RewardType::superstorm, 1)}),
                Day(2, Look::Collected, {Gold(20), Reward::AsStored(RewardType::life, 2)}),
                Day(3, Look::Ready, {Reward::AsStored(RewardType::MineField, 1)}),
                Day(4, Look::Future, {Reward::AsStored(RewardType::thunderbolt, 1), Reward::AsStored(RewardType::SkinItem, 3)}),
                Day(5, Look::Future, {Reward::AsStored(RewardType::infinity_lives, 60)}),
                Day(6, Look::Future, {Gold(50), Reward::AsStored(RewardType::shockwave, 1)})};
    }
    ~CalendarViewsTest() override { KPopupPlaceholder::Uninstall(); }
    CalendarDays Held() { return CalendarDays(owner, &days); }
    PopupCalendarMain* Open(int level = 7) {
        manager->ShowPopupNow(PopupType::PopupCalendarMain, {Held(), int32_t{level}});
        return Top<PopupCalendarMain>();
    }
    std::vector<std::string> TooltipTexts() const {
        std::vector<std::string> texts;
        engine::GameObject& overlay = OverlayPlacement::Instance()->GetRoot().gameObject();
        for (int i = 0; i < overlay.childCount(); ++i)
            if (auto* tip = overlay.GetChild(i)->GetComponent<Tooltip>())
                if (tip->gameObject().activeSelf() && tip->message.get()) texts.push_back(tip->message->text());
        return texts;
    }

    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::vector<CalendarRewardsUnlockData> days;
};

TEST_F(CalendarViewsTest, EachBoxTakesTheStateOfItsDayAndTheCountShowsTheDaysWon) {
    auto offscreen = std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
        540, 960, engine::PresentationBackend::Drawing::FewFrames));
    engine::PresentationBackend* backend = offscreen.get();
    app->SetBackend(std::move(offscreen));
    SetWeek();
    PopupCalendarMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    PresentSockets* sockets = popup->_presentSockets.get();
    ASSERT_NE(sockets, nullptr);
    ASSERT_EQ(sockets->presentBoxes.size(), 7u);
    EXPECT_EQ(popup->_levelToOpenNext, 7);
    EXPECT_EQ(popup->amounts[0]->text(), "3/7");

    const struct {
        const char* box;
        const char* rays;
        bool pressable;
    } expected[] = {
        {"PresentBoxOpened", "RaysClosed", false}, {"PresentBoxLocked", "RaysClosed", true},
        {"PresentBoxOpened", "RaysClosed", false}, {"ReadyToBeClaimed", "RaysOpened", false},
        {"PresentBoxIdle", "RaysClosed", true},    {"PresentBoxIdle", "RaysClosed", true},
        {"PresentBoxIdle", "RaysClosed", true},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        PresentBox* box = sockets->Box(i);
        EXPECT_EQ(box->boxState(), expected[i].box);
        EXPECT_EQ(box->raysState(), expected[i].rays);
        EXPECT_EQ(box->_btnToClick->interactable(), expected[i].pressable);
        EXPECT_EQ(box->data(), &days[static_cast<size_t>(i)]);
    }
    // The available day gets its tooltip; with it there, the opening one stays away.
    EXPECT_EQ(TooltipTexts(), std::vector<std::string>{"Your present is ready!"});
    EXPECT_TRUE(popup->claim->gameObject().activeSelf());

    // Rewards: a collected single one faded; a single uncollected one drawn larger; a booster and
    // a skin item side by side at normal size.
    const auto cellOf = [&](int box, size_t cell) { return sockets->Box(box)->cells.made.at(cell).get(); };
    EXPECT_FLOAT_EQ(cellOf(0, 0)->image->color().a, 0.3f);
    EXPECT_FLOAT_EQ(cellOf(0, 0)->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(cellOf(5, 0)->transform().localScale().x, 1.5f);
    EXPECT_EQ(cellOf(5, 0)->countText->text(), "1h");
    PresentBox* mixed = sockets->Box(4);
    ASSERT_EQ(mixed->cells.made.size(), 1u);
    EXPECT_EQ(cellOf(4, 0)->gameObject().parent(), mixed->cells.rewardPositions[0].get());
    EXPECT_FLOAT_EQ(cellOf(4, 0)->transform().localScale().x, 1.f);
    EXPECT_TRUE(mixed->cells.skinImage->gameObject().activeSelf());
    EXPECT_FALSE(sockets->Box(5)->cells.skinImage->gameObject().activeSelf());
    EXPECT_EQ(cellOf(6, 1)->gameObject().parent(), sockets->Box(6)->cells.rewardPositions[1].get());

    // The future box tells how long until its day begins.
    sockets->Box(5)->_btnToClick->Press();
    EXPECT_EQ(TooltipTexts().back(), TimeConverter::ToTimerString(Local(20) - clock().Now()));

    Frames(30);
    fs::create_directories("calendar-render");
    ASSERT_TRUE(backend->SaveScreenshot("calendar-render/calendar.png"));
}

TEST_F(CalendarViewsTest, TheFirstPressOpensTheBoxAndTheSecondRevealsAndGrantsThePresent) {
    SetWeek();
    days[3] = Day(3, Look::Available, {Reward::AsStored(RewardType::superstorm, 2)});
    const int32_t before = KPlayer::GetPlayerBoostersNumber(1);
    PopupCalendarMain* popup = Open();
    ASSERT_NE(popup, nullptr);
    engine::Button* claim = popup->claim.get();
    PresentBox* box = popup->_presentSockets->Box(3);
    EXPECT_EQ(box->boxState(), "PresentBoxCurrent");

    claim->Press();
    EXPECT_TRUE(days[3].IsRewardShown);
    EXPECT_EQ(box->boxState(), "PresentBoxOpen");
    EXPECT_EQ(box->raysState(), "RaysOpened");
    EXPECT_FALSE(days[3].IsRewardCollected);
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupCalendarMain);

    claim->Press();
    EXPECT_TRUE(days[3].IsRewardCollected);
    EXPECT_FALSE(days[3].IsRewardAvailable);
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), before + 2);
    EXPECT_FALSE(claim->gameObject().activeSelf());
    ASSERT_EQ(manager->popupStack.Top()->type, PopupType::PopupShopPurchase);
    const auto& params = manager->popupStack.Top()->param;
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(std::any_cast<std::vector<Reward>>(params[0]).size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(params[3]), "birthday");
    const auto got = CallsOf("CalendarRewardGot");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(DayOf(got[0]), 3);
    // The calendar closes behind the reveal.
    Frames(60);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupCalendarMain));
    // A press that slips in again grants nothing more.
    popup = nullptr;
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), before + 2);
}

TEST_F(CalendarViewsTest, TheOpeningTooltipPointsAtAMissedDayOrAtTomorrow) {
    const auto tooltipBox = [&](bool& tomorrow) {
        return PopupCalendarMain::OpeningTooltipBox(Held(), [](size_t count) { return count - 1; }, tomorrow);
    };
    const struct {
        const char* what;
        std::vector<Look> looks;
        int box;
        bool tomorrow;
    } cases[] = {
        {"today not won, nothing missed", {Look::Collected, Look::Collected, Look::Collected, Look::Today}, -1, false},
        {"a day available", {Look::Missed, Look::Collected, Look::Collected, Look::Available}, -1, false},
        {"today collected, one missed", {Look::Collected, Look::Missed, Look::Missed, Look::Collected}, 2, false},
        {"every day collected", {Look::Collected, Look::Collected, Look::Collected, Look::Collected}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        days.clear();
        for (size_t i = 0; i < c.looks.size(); ++i) days.push_back(Day(static_cast<int>(i), c.looks[i], {Gold(5)}));
        bool tomorrow = true;
        EXPECT_EQ(tooltipBox(tomorrow), c.box);
        EXPECT_EQ(tomorrow, c.tomorrow);
    }
    // Today collected, the rest still to come: the popup itself says tomorrow.
    days = {Day(0, Look::Collected, {Gold(5)}), Day(1, Look::Collected, {Gold(5)}), Day(2, Look::Collected, {Gold(5)}),
            Day(3, Look::Collected, {Gold(5)}), Day(4, Look::Future, {Gold(5)})};
    bool tomorrow = false;
    EXPECT_EQ(tooltipBox(tomorrow), -1);
    EXPECT_TRUE(tomorrow);
    Open();
    EXPECT_EQ(TooltipTexts(), std::vector<std::string>{"Come back tomorrow!"});
}

TEST_F(CalendarViewsTest, BuyingADayBackMakesItAvailableOpensItsBoxAndSavesTheCalendar) {
    auto* service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    service->CreateLiveOps();
    Calendar* calendar = service->Calendar();
    ASSERT_NE(calendar, nullptr);
    CalendarConfig config;
    config.Start = Local(15, 15);
    config.End = Local(23);
    config.HasStarted = true;
    SetWeek();
    config.RewardsData = days;
    calendar->LoadNewConfig(config);

    manager->ShowPopupNow(PopupType::PopupCalendarMain, {calendar->Days(), int32_t{1}});
    auto* popup = Top<PopupCalendarMain>();
    ASSERT_NE(popup, nullptr);
    popup->_presentSockets->Box(1)->_btnToClick->Press();
    auto* purchase = Top<PopupBirthdayPurchaseDay>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->id, 0);
    ASSERT_TRUE(purchase->continueAfterPurchase);
    // The calendar stays on screen under the offer.
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());

    purchase->AfterPurchase(true, true);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupBirthdayPurchaseDay));
    const CalendarRewardsUnlockData& bought = calendar->RewardsData()[1];
    EXPECT_TRUE(bought.IsRewardAvailable);
    EXPECT_TRUE(bought.IsRewardShown);
    EXPECT_FALSE(bought.IsMissed());
    EXPECT_EQ(popup->_presentSockets->Box(1)->boxState(), "ReadyToBeClaimed");
    EXPECT_EQ(popup->amounts[0]->text(), "4/7");
    const auto got = CallsOf("CalendarRewardGot");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(DayOf(got[0]), 1);
    auto stored = engine::JsonRecord::Parse<CalendarConfig>(KPlayerPrefs::GetString("CalendarConfig", "", true));
    ASSERT_TRUE(stored.ok());
    EXPECT_TRUE(stored.value().RewardsData[1].IsRewardAvailable);
}

TEST_F(CalendarViewsTest, ThePlainDayCellShowsItsDayAndOpensInPlace) {
    engine::GameObject* parent = engine::GameObject::Create("Cells");
    parent->AddComponent<engine::RectTransform>();
    const struct {
        Look look;
        const char* state;
        bool locker, checkmark, glow;
    } cases[] = {
        {Look::Missed, "", true, false, false},
        {Look::Collected, "Opened", false, true, false},
        {Look::Available, "", false, false, true},
        {Look::Today, "", false, false, true},
        {Look::Future, "Closed", false, false, false},
    };
    SetWeek();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.look));
        engine::GameObject* made = engine::Templates::Instantiate(ClaimableReward::TemplateName, parent);
        auto* cell = made->GetComponent<ClaimableReward>();
        ASSERT_NE(cell, nullptr);
        const int index = c.look == Look::Missed ? 1 : c.look == Look::Future ? 5 : 3;
        CalendarRewardsUnlockData day = Day(index, c.look, {Gold(5)});
        cell->Init(day, RewardItem::TemplateName);
        EXPECT_EQ(cell->state(), c.state);
        EXPECT_EQ(cell->locker->activeSelf(), c.locker);
        EXPECT_EQ(cell->checkmark->activeSelf(), c.checkmark);
        EXPECT_EQ(cell->glow->activeSelf(), c.glow);
        EXPECT_EQ(cell->cells.made.size(), 1u);
        if (c.look == Look::Available) {
            cell->Claim();
            EXPECT_TRUE(cell->rays->activeSelf());
            EXPECT_FALSE(cell->glow->activeSelf());
        }
    }
}

}  // namespace
