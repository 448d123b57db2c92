// The calendar live op on the manual local clock: its start at the first map arrival, the days
// won, the level it proposes, its map button and sidebar entries and its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConfigEndpoints.h"
#include "engine/DateTime.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/EventSidebarIconMessage.h"
#include "foundation/messages/EventStartMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "foundation/messages/SidebarContentEndMessage.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelType.h"
#include "liveops/Calendar.h"
#include "liveops/LiveOpsService.h"
#include "liveops/calendar/CalendarPopups.h"
#include "liveops/calendar/CalendarViews.h"
#include "map/hud/KQuestSidebarElement.h"
#include "map/hud/QuestsSidebarIcon.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "support/PopupFixture.h"
#include "SourceDirs.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using PopupType = KSingletonePopupController::PopupType;
namespace msg = CustomEventSystem;

// Monday 15 January 2024.
DateTime Local(int day, int hour = 0, int minute = 0) {
    return DateTime(2024, 1, day, hour, minute, 0, 0, engine::DateTimeKind::Local);
}

// The calendar as it is delivered: the days carry rewards but no index, skin or start time, which
// are filled in when the calendar starts. The start at 15:00 and the end thirty days later are
// also replaced then, by midnights and by an end that follows from the number of days.
CalendarConfig SevenDays() {
    CalendarConfig config;
    config.MinLevel = 0;
    config.Start = Local(15, 15);
    config.End = Local(15, 15).AddDays(30);
    config.Version = 1;
    config.SkinId = "birthday";
    for (int i = 0; i < 7; ++i) {
        CalendarRewardsUnlockData day;
        day.RewardItems = {Reward::AsStored(RewardType::gold, 10 + i)};
        config.RewardsData.push_back(day);
    }
    return config;
}

// Runs the calendar through the live ops service on a local clock set by hand. A test usually
// delivers a configuration, sends a map arrival to start it, and then sends wins while moving the
// clock. These go over the same Notifier messages that the calendar listens to. The order list
// records the start and end messages as they arrive, so a test can check their sequence as well as
// their presence.
class CalendarEventTest : public testsupport::PopupTest {
protected:
    CalendarEventTest() {
        // The skins, sprites and fonts are copied into the test's own asset folder. Files already
        // there are left alone.
        for (const char* folder : {"Resources/Skins", "Resources/Sprites/Calendar", "Fonts"}) {
            std::filesystem::create_directories(engine::Paths::AssetsFolder() + "/" + folder);
            std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + "/" + folder,
                                  engine::Paths::AssetsFolder() + "/" + folder,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        }
        // Has to follow the copy: a skin cached earlier would not reflect the files that have just
        // arrived.
        KPlayer::ClearCachedSkin();
        // The level popup's own template belongs to the level flow; a plain panel stands in.
        KPopupPlaceholder::Install();
        // The clock stands exactly at the configured start, so a delivered calendar can start at
        // once.
        clock().SetUtcNow(DateTime(2024, 1, 15, 15, 0, 0));
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        service->CreateLiveOps();
        calendar = service->Calendar();
        auto& bus = msg::Notifier::Instance();
        subscriptions.push_back(bus.Subscribe<EventStartMessage>([this](const EventStartMessage&) { order.push_back("start"); }));
        subscriptions.push_back(bus.Subscribe<SidebarContentEndMessage>(
            [this](const SidebarContentEndMessage&) { order.push_back("sidebar end"); }));
        subscriptions.push_back(bus.Subscribe<ContentEndMessage>([this](const ContentEndMessage& m) {
            // Content of other types may end through the same message, so only the calendar's is
            // recorded.
            if (m.ContentType == std::type_index(typeid(Calendar))) order.push_back("content end");
        }));
    }

    ~CalendarEventTest() override { KPopupPlaceholder::Uninstall(); }

    void Deliver(CalendarConfig config = SevenDays()) {
        ASSERT_NE(calendar, nullptr);
        calendar->LoadNewConfig(std::move(config));
    }
    // The count tells how often the map has been opened in this run; 1 is the first opening, which
    // the calendar treats differently.
    void ArriveOnMap(int timesOpened = 1) { msg::Notifier::Instance().Notify(msg::SceneMapLoadedMessage(timesOpened)); }
    // By default a win is the first on its level and outside the arena, the kind that counts
    // towards a day.
    void Win(int level, bool firstTime = true, bool arena = false) {
        msg::Notifier::Instance().Notify(
            msg::LevelPassedMessage(nullptr, level, LevelType{}, arena, firstTime, false));
    }
    const std::vector<CalendarRewardsUnlockData>& Days() const { return calendar->RewardsData(); }
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }
    // Reads the saved copy, not the live one, so a check on it proves that the calendar wrote its
    // change.
    CalendarConfig Stored() const {
        auto parsed = engine::JsonRecord::Parse<CalendarConfig>(KPlayerPrefs::GetString("CalendarConfig", "", true));
        EXPECT_TRUE(parsed.ok());
        return parsed.ok() ? std::move(parsed).value() : CalendarConfig{};
    }

    LiveOpsService* service = nullptr;
    Calendar* calendar = nullptr;
    std::vector<std::string> order;
    // Declared after the order list and so destroyed before it. The callbacks write to that list
    // and must not outlive it.
    std::vector<msg::Subscription> subscriptions;
};

TEST_F(CalendarEventTest, TheFirstActiveMapArrivalStartsItOnMidnightsAndEndsItADayAfterTheLastDay) {
    Deliver();
    // Delivery alone does not start the calendar, even though its start time has come. The map
    // arrival does.
    EXPECT_FALSE(calendar->IsStarted());
    ArriveOnMap();

    ASSERT_TRUE(calendar->IsStarted());
    EXPECT_EQ(order, std::vector<std::string>{"start"});
    EXPECT_EQ(Days()[0].RewardStart(), Local(15));
    EXPECT_EQ(Days()[0].RewardEndTime(), Local(16));
    EXPECT_EQ(Days()[6].RewardStart(), Local(21));
    EXPECT_EQ(Days()[6].RewardStart().DayOfWeek(), engine::Weekday::Sunday);
    // The seventh day is Sunday the 21st and ends at midnight on the 22nd. The calendar runs one
    // more day, to the 23rd, and the delivered end thirty days after the start no longer applies.
    EXPECT_EQ(calendar->EndTime(), Local(23));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Days()[static_cast<size_t>(i)]._index, i);
        EXPECT_EQ(Days()[static_cast<size_t>(i)].SkinId, "birthday");
    }
    // The info popup shows first; the calendar waits behind it (the stack is bottom first).
    EXPECT_EQ(Stack(), (std::vector<PopupType>{PopupType::PopupCalendarMain, PopupType::PopupCalendarInfo}));
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupCalendarInfo);
    // The calendar popup is already on the stack but inactive while the info popup covers it.
    EXPECT_EQ(manager->popupStack.Bottom()->state, KSingletonePopupController::PopupState::INACTIVE);

    const CalendarConfig stored = Stored();
    EXPECT_TRUE(stored.HasStarted);
    EXPECT_EQ(stored.End, Local(23));
    EXPECT_EQ(stored.RewardsData[3].RewardStartTime, Local(18).Ticks());

    // Started: later arrivals open the calendar on the run's first opening or with a day to claim.
    manager->HideAllPopups();
    // On the second opening with nothing to claim, no popup is due. The win below gives day 0 a
    // present to claim, which is enough to open the calendar even on the fifth.
    ArriveOnMap(2);
    EXPECT_TRUE(Stack().empty());
    ArriveOnMap(1);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupCalendarMain});
    manager->HideAllPopups();
    Win(3);
    ArriveOnMap(5);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupCalendarMain});
}

TEST_F(CalendarEventTest, AWinMakesOnlyItsOwnDayAvailableAndOnlyOnce) {
    Deliver();
    ArriveOnMap();
    Win(3);
    Win(4);
    EXPECT_TRUE(Days()[0].LevelCompleted);
    EXPECT_TRUE(Days()[0].IsRewardAvailable);
    // Claimed, then won again the same day: it does not come back.
    calendar->Config()->RewardsData[0].ClaimReward();
    Win(5);
    EXPECT_FALSE(Days()[0].IsRewardAvailable);
    EXPECT_TRUE(Days()[0].IsRewardCollected);

    // Tuesday 01:00, ten hours after the start: already day 1. Nothing won: Wednesday's win
    // leaves it missed.
    clock().SetUtcNow(DateTime(2024, 1, 16, 1, 0, 0));
    // Days change at midnight and not 24 hours after the start, so ten hours are enough to reach
    // day 1.
    EXPECT_EQ(calendar->CurrentDay(), 1);
    clock().SetUtcNow(DateTime(2024, 1, 17, 9, 0, 0));
    EXPECT_EQ(calendar->CurrentDay(), 2);
    Win(6);
    EXPECT_TRUE(Days()[2].IsRewardAvailable);
    // The win on Wednesday belongs to day 2 alone and does not make up for Tuesday.
    EXPECT_TRUE(Days()[1].IsMissed());
    EXPECT_FALSE(Days()[1].LevelCompleted);
    EXPECT_TRUE(Stored().RewardsData[2].IsRewardAvailable);
}

TEST_F(CalendarEventTest, WinsThatDoNotQualifyChangeNothing) {
    Deliver();
    Win(3);  // not started yet
    EXPECT_FALSE(Days()[0].LevelCompleted);
    ArriveOnMap();
    // A first win that would count elsewhere does not count in the arena.
    Win(3, true, true);   // in the arena
    Win(3, false);        // a replay while levels remain
    EXPECT_FALSE(Days()[0].LevelCompleted);

    // One second past the end at midnight on the 23rd. CheckStatus then lets the calendar notice
    // that its time is up.
    clock().SetUtcNow(DateTime(2024, 1, 23, 0, 0, 1));
    calendar->CheckStatus();
    EXPECT_TRUE(calendar->HasEnded());
    Win(4);
    for (const auto& day : Days()) EXPECT_FALSE(day.LevelCompleted);
}

TEST_F(CalendarEventTest, OnceEveryLevelIsDoneItProposesALateLevelAndCountsWinsFromLevel500) {
    chapters.SetLevelCount(1000);
    Deliver();
    ArriveOnMap();
    // While levels remain, the proposal is simply the first one without a score.
    EXPECT_EQ(calendar->NextLevel(), KPlayer::GetLevelScoresCount() + 1);
    CompleteLevels(1000);
    auto& days = calendar->Config()->RewardsData;
    for (int i : {0, 1, 2}) days[static_cast<size_t>(i)].LevelCompleted = true;
    EXPECT_EQ(calendar->NextLevel(), 963);
    // The flags have to be cleared, since the checks below read day 0's own flag and it was set by
    // hand above.
    for (auto& day : days) day.LevelCompleted = false;

    // With no first wins left, replays count too, but only from level 500: 499 changes nothing and
    // 500 makes the day's present available.
    Win(499, false);
    EXPECT_FALSE(Days()[0].LevelCompleted);
    Win(500, false);
    EXPECT_TRUE(Days()[0].IsRewardAvailable);
}

TEST_F(CalendarEventTest, AfterEveryDayIsCollectedTheNextWinEndsItAndTheSidebarLetsGoFirst) {
    // The templates must exist before the sidebar message is sent, because the message names them
    // for the row and the icon to be created from.
    KQuestSidebarElement::RegisterTemplate();
    QuestsSidebarIcon::RegisterTemplate();
    Deliver();
    ArriveOnMap();
    engine::GameObject* elements = engine::GameObject::Create("Elements");
    elements->AddComponent<engine::RectTransform>();
    engine::GameObject* icons = engine::GameObject::Create("Icons");
    icons->AddComponent<engine::RectTransform>();
    int iconMessages = 0;
    // Counts only messages whose icon root still refers to a live object.
    auto listen = msg::Notifier::Instance().Subscribe<EventSidebarIconMessage>(
        [&](const EventSidebarIconMessage& m) { iconMessages += m.iconRoot.get() ? 1 : 0; });
    msg::Notifier::Instance().Notify(msg::QuestSidebarLoadedMessage(
        KQuestSidebarElement::TemplateName, elements->handle(), QuestsSidebarIcon::TemplateName, icons->handle(), {}));
    ASSERT_NE(calendar->sidebarIcon(), nullptr);
    ASSERT_NE(calendar->sidebarElement(), nullptr);
    EXPECT_EQ(iconMessages, 1);
    EXPECT_EQ(calendar->sidebarIcon()->endTime(), Local(23));
    auto* row = calendar->sidebarElement()->GetComponent<KQuestSidebarElement>();
    EXPECT_EQ(row->unlockedImage->sprite(), KPlayer::GetSkin(KSkinEvent::Calendar)->GetImage("unlocked"));

    // Plays the week at noon of each day from the 15th to the 21st, winning and then claiming that
    // day's present.
    for (int day = 0; day < 7; ++day) {
        clock().SetUtcNow(DateTime(2024, 1, 15 + day, 12, 0, 0));
        Win(10 + day);
        calendar->Config()->RewardsData[static_cast<size_t>(day)].ClaimReward();
    }
    EXPECT_TRUE(calendar->AllRewardsCollected());
    EXPECT_FALSE(calendar->HasEnded()) << "claiming the last present does not end it";
    // The clock is still on the 21st, two days before the end, so it is this win and not the time
    // that ends the calendar.
    Win(30);
    EXPECT_TRUE(calendar->HasEnded());
    // The sidebar has to hear of the end first, while its row can still be hidden, and the
    // content's end follows.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "sidebar end", "content end"}));
    EXPECT_FALSE(calendar->sidebarElement()->activeSelf());
    EXPECT_TRUE(Stored().HasEnded);
}

TEST_F(CalendarEventTest, TheMapButtonCountsDownAndOpensTheCalendarOrTheNextLevel) {
    Deliver();
    ArriveOnMap();
    manager->HideAllPopups();
    engine::GameObject* root = engine::GameObject::Create("EventsRoot");
    root->AddComponent<engine::RectTransform>();
    // Another child is already in the root, so finding the button at position 0 shows that it was
    // put in front.
    engine::GameObject::Create("Other", root)->AddComponent<engine::RectTransform>();
    msg::Notifier::Instance().Notify(msg::SceneMapHUDEventIconMessage(root->handle(), {}));
    CalendarButton* button = calendar->icon();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(root->GetChild(0), &button->gameObject());
    Frames(2);
    EXPECT_FALSE(button->eventDurationText->text().empty());

    button->eventButton->Press();
    ASSERT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupCalendarMain});
    const auto& params = manager->popupStack.Top()->param;
    ASSERT_EQ(params.size(), 2u);
    // The popup receives a reference to the calendar's own days and not a copy, so a claim made
    // there changes the live configuration.
    EXPECT_EQ(std::any_cast<CalendarDays>(params[0]).get(), &calendar->Config()->RewardsData);
    EXPECT_EQ(std::any_cast<int32_t>(params[1]), calendar->NextLevel());

    // Below the entry level the button hides, and the calendar's press offers the next level.
    manager->HideAllPopups();
    CompleteLevels(4);
    // Four levels are done and the button now asks for level 10, so it hides itself.
    button->SetCallback(10, calendar->EndTime(), [] {});
    EXPECT_FALSE(button->gameObject().activeSelf());
    // The press reads the entry level from the configuration, apart from the one given to the
    // button. With 10 required, the popup for level 5 opens and that level also becomes the
    // current one.
    calendar->Config()->MinLevel = 10;
    calendar->OnMapIconClick();
    ASSERT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLevelPlay});
    EXPECT_EQ(std::any_cast<int32_t>(manager->popupStack.Top()->param.at(0)), 5);
    EXPECT_EQ(KMetaData::CurrentLevel(), 5);
    // Shown again with an entry level of 0, so that only the countdown can hide the button in the
    // last check.
    button->gameObject().SetActive(true);
    button->SetCallback(0, calendar->EndTime(), [] {});

    // The countdown hides the button at the end.
    clock().SetUtcNow(DateTime(2024, 1, 23, 0, 0, 0));
    // The clock stands exactly at the end, which already counts as over. The frames give the
    // countdown time to update.
    Frames(40);
    EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(CalendarEventTest, ANewConfigurationLeavesTheOldDaysToNobody) {
    Deliver();
    // This refers to the days without owning them. Once the second delivery replaces them it reads
    // as null, and asking for a single day gives null too instead of reaching into freed data.
    CalendarDays held = calendar->Days();
    ASSERT_EQ(held.size(), 7u);
    Deliver(SevenDays());
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(held.at(0), nullptr);
    EXPECT_EQ(calendar->Days().size(), 7u);

    // A calendar popup still open on the old days: its missed box offers nothing any more.
    ArriveOnMap();
    manager->HideAllPopups();
    // On Thursday the 18th day 1 has passed without a win, so its box is a missed one and a press
    // would normally offer the purchase.
    clock().SetUtcNow(DateTime(2024, 1, 18, 10, 0, 0));
    manager->ShowPopupNow(PopupType::PopupCalendarMain, {calendar->Days(), int32_t{1}});
    auto* popup = Top<PopupCalendarMain>();
    ASSERT_NE(popup, nullptr);
    PresentBox* missed = popup->_presentSockets->Box(1);
    ASSERT_EQ(missed->boxState(), "PresentBoxLocked");
    // The popup stays open while its days are replaced. The box must then find no data, and its
    // button must do nothing rather than open an offer for a day that is gone.
    Deliver(SevenDays());
    EXPECT_EQ(missed->data(), nullptr);
    missed->_btnToClick->Press();
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupBirthdayPurchaseDay));
}

TEST_F(CalendarEventTest, TheStandInsExampleCalendarIsTakenAndStartsAWeekOnTheMap) {
    const auto path = fs::path(MARBLE_ASSETS_DIR) / "../tools/backend-standin/examples/calendar-remote-config.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    const auto file = nlohmann::json::parse(in);
    // Ticks are ten-millionths of a second, so the division gives whole seconds since 1970.
    // Resolving the file's relative dates against the test's clock, not the machine's, keeps the
    // result the same on any day.
    const int64_t wallClock = (clock().Now().Ticks() - DateTime(1970, 1, 1).Ticks()) / 10'000'000;
    // Delivered through the service by its configuration key, and not straight to the calendar as
    // in the other tests.
    service->StartLiveOpsFromConfig(
        {{"CalendarConfig", standin::ResolveRelativeDates(file["CalendarConfig"].dump(), wallClock)}});
    ASSERT_TRUE(calendar->IsActive());
    ASSERT_EQ(Days().size(), 7u);
    ArriveOnMap();
    EXPECT_TRUE(calendar->IsStarted());
    // The same end as with the hand-made calendar, so the example's start resolves to the 15th.
    EXPECT_EQ(calendar->EndTime(), Local(23));
    EXPECT_EQ(Days()[1].RewardItems.size(), 2u);
}

}  // namespace
