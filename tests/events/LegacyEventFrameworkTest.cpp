// The legacy event base and the configured-event framework: the event record's JSON and days
// played, its notifications, the event state's course on the UTC clock, its stored form, and
// the controller's update, merge and load error.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "events/legacy/EventState.h"
#include "events/legacy/LiveEvent.h"
#include "events/legacy/LiveEventController.h"
#include "events/skins/LioraMakeover.h"
#include "player/KPlayerPrefs.h"
#include "support/DebugSwitch.h"
#include "support/PlayerStateFixture.h"

// gcc 12 at -O2 takes the payload of a disengaged optional (a state's days played) for read when it
// inlines the state's move into a controller.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

using engine::DateTime;
using engine::Json;
using engine::JsonRecord;
using engine::TimeSpan;

// The tests express times as offsets from this instant, and the fixture sets the clock to it.
const DateTime kNoon = DateTime(2024, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc);

// Three layers are tested from the bottom up: the plain event record and its JSON, the EventState
// that moves with the clock, and the controller that drives such a state and its data. Times pass
// only when a test moves the clock.
class LegacyEventFrameworkTest : public testsupport::PlayerStateTest {
protected:
    LegacyEventFrameworkTest() { clock().SetUtcNow(kNoon); }

    // The window runs from one day before noon to one day after, so a new state is inside it. The
    // defaults leave out the level limit and the run length; with 0 hours the run follows the
    // window.
    static LiveEventConfig Config(int32_t version = 1, int32_t durationHours = 0, int32_t minLevel = 0) {
        LiveEventConfig config;
        config.LiveEventType = LiveEventType::LimitedOffer;
        config.ActivationStartTime = kNoon - TimeSpan::FromDays(1);
        config.ActivationEndTime = kNoon + TimeSpan::FromDays(1);
        config.DurationHours = durationHours;
        config.VersionNumber = version;
        config.MinLevelRequired = minLevel;
        return config;
    }
};

// ---- The event record ----

TEST_F(LegacyEventFrameworkTest, TheEventsJsonHoldsThePublicFieldsInOrderThenTheSubclasssOwn) {
    // The subclass is used so that the order between inherited and own members can be seen.
    LioraMakeover event;
    event.activationStartTime = DateTime(2024, 5, 1, 8, 30, 0, 0, engine::DateTimeKind::Utc);
    event.versionNumber = 7;
    event.SkinOffer = "witch";
    // Registered so that the days played would show up among the keys if they were written.
    event.RegisterDayPlayed(kNoon);
    const Json json = JsonRecord::ToJson(event);
    std::vector<std::string> keys;
    // This checks the order because Json iterates its members as they were inserted. An object
    // sorted by key would begin with "AvailableSkins".
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    // Fourteen members come from the base and the last four from the subclass. The days played are
    // absent.
    const std::vector<std::string> expected = {
        "liveEventType", "activationStartTime", "activationEndTime", "timeStarted", "versionNumber",
        "minimumForcedVersionNumber", "minLevel", "isActive", "isStarted", "isCompleted", "hasEnded",
        "eventEndTime", "durationHours", "priceDiscountPercent", "SkinOffer", "AvailableSkins",
        "IsInitializedOnMap", "IsTutorialICompleted"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["liveEventType"], 11);
    EXPECT_EQ(json["activationStartTime"], event.activationStartTime.ToIsoString());
    EXPECT_TRUE(json["isActive"].is_boolean());

    // Members missing from an incoming object keep a new object's values.
    auto read = JsonRecord::Parse<LioraMakeover>(R"({"versionNumber": 9, "SkinOffer": "elf"})");
    ASSERT_TRUE(read) << read.error();
    // Compared with a new object instead of literal values, so the test holds when a default
    // changes.
    const LioraMakeover fresh;
    EXPECT_EQ(read->versionNumber, 9);
    EXPECT_EQ(read->SkinOffer, "elf");
    EXPECT_EQ(read->liveEventType, fresh.liveEventType);
    EXPECT_EQ(read->activationEndTime, fresh.activationEndTime);
    EXPECT_EQ(read->GetDaysPlayed(), 0);
}

// Both forms end up in stored data: the number as an event's kind in JSON, the name as the start
// of the key of its state, as in "LimitedOfferEventState". Changing either would cut existing data
// off.
TEST_F(LegacyEventFrameworkTest, TheEventKindsKeepTheirNumbersAndNames) {
    struct Case {
        LiveEventType type;
        int32_t number;
        const char* name;
    };
    const Case cases[] = {
        {LiveEventType::RankingEvent, 0, "RankingEvent"},
        {LiveEventType::ArenaEvent, 1, "ArenaEvent"},
        {LiveEventType::TreasureChests, 2, "TreasureChests"},
        {LiveEventType::ShootForTheStars, 3, "ShootForTheStars"},
        {LiveEventType::CharmedChest, 4, "CharmedChest"},
        {LiveEventType::Puzzle, 5, "Puzzle"},
        {LiveEventType::LeavingTheNest, 6, "LeavingTheNest"},
        {LiveEventType::RazoRaviver, 7, "RazoRaviver"},
        {LiveEventType::SeasonalTicket, 8, "SeasonalTicket"},
        {LiveEventType::LimitedOffer, 9, "LimitedOffer"},
        {LiveEventType::MotiveSegmentationMechanics, 10, "MotiveSegmentationMechanics"},
        {LiveEventType::LioraMakeover, 11, "LioraMakeover"},
        {LiveEventType::TeaserEvent, 12, "TeaserEvent"},
        {LiveEventType::Tribes, 13, "Tribes"},
        {LiveEventType::LiorasBirthday2021, 14, "LiorasBirthday2021"},
        {LiveEventType::PickYourOffer, 15, "PickYourOffer"},
        {LiveEventType::ArcaneOffer, 16, "ArcaneOffer"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.type), c.number);
        EXPECT_EQ(LiveEventTypeName(c.type), c.name);
    }
    // One past the last kind: an unknown number gives an empty name instead of failing.
    EXPECT_EQ(LiveEventTypeName(static_cast<LiveEventType>(17)), "");
}

TEST_F(LegacyEventFrameworkTest, DaysPlayedCountCalendarDaysAndStayOutOfTheJson) {
    LiveEvent event;
    event.RegisterDayPlayed(DateTime(2024, 3, 10, 8, 0, 0));
    // The same calendar day almost 16 hours later, so it adds nothing. Days count by date, not by
    // elapsed time.
    event.RegisterDayPlayed(DateTime(2024, 3, 10, 23, 59, 0));
    EXPECT_EQ(event.GetDaysPlayed(), 1);
    ASSERT_EQ(event.GetDaysPlayedOn().size(), 1u);
    // The entry is cut down to midnight, which is what makes two times on one day equal.
    EXPECT_EQ(event.GetDaysPlayedOn()[0], DateTime(2024, 3, 10));
    // One second past midnight is a new day, though barely an hour after the last entry.
    event.RegisterDayPlayed(DateTime(2024, 3, 11, 0, 0, 1));
    EXPECT_EQ(event.GetDaysPlayed(), 2);

    const std::string text = JsonRecord::ToText(event);
    EXPECT_EQ(text.find("daysPlayed"), std::string::npos) << text;
    // Members of these names in an incoming text are ignored, so a reply cannot set the count.
    auto read = JsonRecord::Parse<LiveEvent>(R"({"daysPlayed": 5, "daysPlayedOn": ["2024-01-01T00:00:00"]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetDaysPlayed(), 0);
    EXPECT_TRUE(read->GetDaysPlayedOn().empty());
}

TEST_F(LegacyEventFrameworkTest, TheNotificationsReachOnlySubscribedListeners) {
    LiveEvent event;
    // Nobody listening: raising does nothing.
    LiveEvent::OnEventEnd.Invoke(event);
    int ends = 0, completes = 0;
    // The notifications are static and outlive this test, while the listeners refer to its local
    // counters. Both are therefore removed by their tokens before the test ends.
    const uint64_t token = LiveEvent::OnEventEnd.AddListener([&](const LiveEvent&) { ++ends; });
    const uint64_t other = LiveEvent::OnEventComplete.AddListener([&](const LiveEvent&) { ++completes; });
    LiveEvent::OnEventEnd.Invoke(event);
    LiveEvent::OnEventEnd.RemoveListener(token);  // a screen being disabled
    LiveEvent::OnEventEnd.Invoke(event);
    LiveEvent::OnEventComplete.Invoke(event);
    LiveEvent::OnEventComplete.RemoveListener(other);
    // OnEventEnd was raised three times, before, during and after the subscription; only the
    // middle one counts.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(completes, 1);
}

// ---- The event state ----

TEST_F(LegacyEventFrameworkTest, TheStateFollowsTheWindowTheLevelsAndTheGoal) {
    using S = LiveEventState;
    struct Case {
        const char* name;
        S from;
        TimeSpan now;  // from noon; the window is noon -1 day .. noon +1 day
        int32_t levels, minLevel, durationHours;
        bool goal;
        S expected;
    };
    // Relative to noon on 10 March: the 8th, the 10th and the 12th, with the window open from the
    // 9th to the 11th.
    const TimeSpan before = -TimeSpan::FromDays(2), inside = TimeSpan(), after = TimeSpan::FromDays(2);
    // For the 48 hour rows, the window closes at 24 hours. At 36 the run still has 12 hours left
    // and stays Started; at 72 it has been over for 24 hours and is Ended.
    const Case cases[] = {
        {"completed is final", S::Completed, after, 0, 5, 0, false, S::Completed},
        {"completed below the minimum", S::Completed, inside, 0, 5, 0, false, S::Completed},
        {"below the minimum inside", S::Unavailable, inside, 4, 5, 0, false, S::Unavailable},
        {"a started run below the minimum", S::Started, inside, 4, 5, 0, false, S::Unavailable},
        {"before the window", S::Unavailable, before, 5, 5, 0, false, S::Comming},
        {"ended before the window", S::Ended, before, 0, 0, 0, false, S::Comming},
        {"unavailable inside", S::Unavailable, inside, 5, 5, 0, false, S::Ready},
        {"coming inside", S::Comming, inside, 0, 0, 0, false, S::Ready},
        {"ready inside", S::Ready, inside, 0, 0, 0, false, S::Ready},
        {"ended inside stays", S::Ended, inside, 0, 0, 0, false, S::Ended},
        {"started inside", S::Started, inside, 0, 0, 0, false, S::Started},
        {"started, goal reached", S::Started, inside, 0, 0, 0, true, S::Ended},
        {"started after the window, run of 48 h left", S::Started, TimeSpan::FromHours(36), 0, 0, 48, false,
         S::Started},
        {"started after the window, run over", S::Started, after + TimeSpan::FromDays(1), 0, 0, 48, false,
         S::Ended},
        {"started after the window, no run length", S::Started, after, 0, 0, 0, false, S::Ended},
        {"ended after the window", S::Ended, after, 0, 0, 0, false, S::Unavailable},
        {"ready after the window", S::Ready, after, 0, 0, 0, false, S::Unavailable},
        {"coming after the window", S::Comming, after, 0, 0, 0, false, S::Unavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count has to go down as well as up, for example from 5 to 0, so it is set for each
        // case and not added to.
        CompleteLevels(c.levels);
        // The case before left the clock somewhere else; the state has to be made and started at
        // noon.
        clock().SetUtcNow(kNoon);
        EventState state(Config(1, c.durationHours, c.minLevel));
        state.SetStartTime(kNoon);  // a run of 48 hours ends at noon + 2 days
        // Written directly and after the start time, so that no setter moves the state before the
        // update under test.
        state.CurrentState = c.from;
        clock().SetUtcNow(kNoon + c.now);
        // The setter for the goal runs an update itself. Calling Update as well would take two
        // steps and could pass the expected state.
        if (c.goal)
            state.SetFinalGoalReached(true);
        else
            state.Update();
        EXPECT_EQ(state.CurrentState, c.expected);
    }
}

TEST_F(LegacyEventFrameworkTest, TheRunsTimesFollowTheWindowWithoutALengthAndTheStartWithOne) {
    EventState windowed(Config(1, 0));
    // Without a run length the given start is not used: both times come from the window, although
    // 15:00 was set.
    windowed.SetStartTime(kNoon + TimeSpan::FromHours(3));
    EXPECT_EQ(windowed.StartTime(), windowed.eventConfig.ActivationStartTime);
    EXPECT_EQ(windowed.EndTime(), windowed.eventConfig.ActivationEndTime);

    EventState timed(Config(1, 48));
    clock().SetUtcNow(kNoon + TimeSpan::FromHours(3));
    timed.SetEventStarted();
    EXPECT_EQ(timed.CurrentState, LiveEventState::Started);
    EXPECT_EQ(timed.StartTime(), kNoon + TimeSpan::FromHours(3));
    // Started at 3 hours past noon with a length of 48 gives 51, well past the window's end at 24.
    // The run's own length decides, not the window.
    EXPECT_EQ(timed.EndTime(), kNoon + TimeSpan::FromHours(51));
}

TEST_F(LegacyEventFrameworkTest, TwoDaysPlayedOnOneLocalDayAddOneEntry) {
    clock().SetLocalOffset(TimeSpan::FromHours(11));  // noon UTC is 23:00 local
    EventState state(Config());
    // There is no list at all until the first day is registered, which is different from an empty
    // one.
    EXPECT_FALSE(state.DaysPlayedOn);
    state.RegisterDayPlayed();
    // It is 23:30 local time, still the 10th, so no entry is added.
    clock().SetUtcNow(kNoon + TimeSpan::FromMinutes(30));
    state.RegisterDayPlayed();
    ASSERT_TRUE(state.DaysPlayedOn);
    ASSERT_EQ(state.DaysPlayedOn->size(), 1u);
    EXPECT_EQ((*state.DaysPlayedOn)[0].Day(), 10);
    // In UTC this is still the 10th at 13:00, but locally it is the 11th at 0:00. The second entry
    // shows that the local calendar decides.
    clock().SetUtcNow(kNoon + TimeSpan::FromHours(1));  // past local midnight
    state.RegisterDayPlayed();
    ASSERT_EQ(state.DaysPlayedOn->size(), 2u);
    EXPECT_EQ((*state.DaysPlayedOn)[1].Day(), 11);
}

TEST_F(LegacyEventFrameworkTest, TheStoredStateStartsWithItsConfigurationAndReadsBack) {
    EventState state(Config(3, 48));
    // Set on the configuration, since the state's KeepAlive() and EventSpecificConfig() take their
    // values from there.
    state.eventConfig.KeepAlive = true;
    state.eventConfig.EventSpecificConfig = Json::parse(R"({"bonus": 2})");
    state.SetEventStarted();
    state.RegisterDayPlayed();
    // SaveLocal has not been called yet, so the text is here because starting the event stored it.
    const std::string text = KPlayerPrefs::GetString("LimitedOfferEventState");
    ASSERT_FALSE(text.empty());
    const Json json = Json::parse(text);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    // The configuration must come first: reading goes through the members in the order of the
    // text, and later ones depend on it.
    EXPECT_EQ(keys, (std::vector<std::string>{"eventConfig", "EventType", "EventVersion", "StartTime",
                                              "DurationHours", "CurrentState", "DaysPlayedOn", "FinalGoalReached",
                                              "KeepAlive", "EventSpecificConfig"}));
    // States and kinds are stored as numbers: 3 is Started and 9 is LimitedOffer.
    EXPECT_EQ(json["CurrentState"], 3);
    EXPECT_EQ(json["EventType"], 9);
    EXPECT_EQ(json["eventConfig"]["LiveEventType"], 9);

    state.SaveLocal();
    auto loaded = EventState::LoadLocal(state.eventConfig);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->CurrentState, LiveEventState::Started);
    // Noon is the moment of the start. The window's start would be a day earlier, so this shows
    // that the stored start time was read back.
    EXPECT_EQ(loaded->StartTime(), kNoon);
    EXPECT_EQ(loaded->EventVersion(), 3);
    EXPECT_TRUE(loaded->KeepAlive());
    EXPECT_EQ(loaded->EventSpecificConfig()["bonus"], 2);
    ASSERT_TRUE(loaded->DaysPlayedOn);
    EXPECT_EQ(loaded->DaysPlayedOn->size(), 1u);
}

TEST_F(LegacyEventFrameworkTest, ReadingAStateTakesItsKeysInTheOrderOfTheText) {
    const std::string config = JsonRecord::ToText(Config(2, 0));
    // The goal comes after the state: its setter runs one update on the started run.
    auto ended = EventState::FromJson(
        Json::parse(R"({"eventConfig":)" + config + R"(,"CurrentState":3,"FinalGoalReached":true,"EventVersion":99})"));
    ASSERT_TRUE(ended) << ended.error();
    EXPECT_EQ(ended->CurrentState, LiveEventState::Ended);
    // The 99 in the text has no effect; the version is the configuration's 2.
    EXPECT_EQ(ended->EventVersion(), 2);
    // The goal before the state: the update ran on the state read so far, which the text then sets.
    auto started = EventState::FromJson(
        Json::parse(R"({"eventConfig":)" + config + R"(,"FinalGoalReached":true,"CurrentState":3})"));
    ASSERT_TRUE(started);
    EXPECT_EQ(started->CurrentState, LiveEventState::Started);
    // The goal stays set even though the state is Started again, because the state read later does
    // not clear it.
    EXPECT_TRUE(started->FinalGoalReached());
}

TEST_F(LegacyEventFrameworkTest, AnEmptyOrBrokenStoredStateReadsAsNone) {
    const LiveEventConfig config = Config();
    EXPECT_FALSE(EventState::LoadLocal(config));
    // These are no text, text that is not JSON, and two objects that parse but do not make a
    // state. All give an empty result instead of an exception, so the caller can go on as if
    // nothing were stored.
    for (const char* text : {"", "{broken", R"({"CurrentState": 12})", R"({"eventConfig": 5})"}) {
        SCOPED_TRACE(text);
        KPlayerPrefs::SetString("LimitedOfferEventState", text);
        EXPECT_FALSE(EventState::LoadLocal(config));
    }
}

// ---- The controller ----

class TestEventData : public EventData {
public:
    int value = 0;
    // Makes a merge fail before it has produced anything.
    bool throwOnMerge = false;
    // Adds the values, so the result tells which sides took part: 2 and 3 give 5. It builds a new
    // object and changes neither input. The other side must be a TestEventData and not null,
    // because the cast is unchecked.
    std::shared_ptr<EventData> Merge(const std::shared_ptr<EventData>& other) override {
        if (throwOnMerge) throw std::runtime_error("conflict");
        auto merged = std::make_shared<TestEventData>();
        merged->value = value + static_cast<TestEventData&>(*other).value;
        return merged;
    }
};

// Stands between the base class and its data: local and remote are what the loads return, with
// null for none, and the counters show what the base called.
class TestController : public LiveEventController {
public:
    using LiveEventController::LiveEventController;
    std::shared_ptr<EventData> local, remote;
    std::string remoteError;
    bool startMovesToStarted = false;
    int starts = 0, saves = 0;

    void Deinitialize() override {}
    std::shared_ptr<EventData> LoadLocalData() override { return local; }
    void SaveLocalData() override { ++saves; }
    // An error text selects the failure callback, an empty one success. Either is called before
    // this returns, so Initialize is finished when it comes back.
    void LoadRemoteData(std::function<void(std::shared_ptr<EventData>)> loaded,
                        std::function<void(const std::string&)> failed) override {
        if (remoteError.empty())
            loaded(remote);
        else
            failed(remoteError);
    }
    std::shared_ptr<EventData> CreateDefaultData() override {
        auto fresh = std::make_shared<TestEventData>();
        // A value that no merge in these tests produces, so default data can be recognised.
        fresh->value = -1;
        return fresh;
    }
    void StartEvent() override {
        ++starts;
        // Without the flag the state stays Ready, which lets a test see repeated starts.
        if (startMovesToStarted) eventState.SetEventStarted();
    }
    void OnMapButtonClicked() override {}
};

std::shared_ptr<TestEventData> DataOf(int value) {
    auto data = std::make_shared<TestEventData>();
    data->value = value;
    return data;
}

// The listeners hold this object's address, so it must not be moved after Listen, nor destroyed
// while the controller can still raise notifications.
struct Heard {
    int initialized = 0, updated = 0, unavailable = 0;
    void Listen(LiveEventController& c) {
        c.EventInitialized.AddListener([this](LiveEventController&) { ++initialized; });
        c.EventStateUpdated.AddListener([this](LiveEventController&) { ++updated; });
        c.EventUnavailable.AddListener([this](LiveEventController&) { ++unavailable; });
    }
};

TEST_F(LegacyEventFrameworkTest, TheControllersUpdateStartsAReadyEventReportsChangesAndSaves) {
    auto controller = std::make_shared<TestController>(EventState(Config(4)));
    // Given directly, without Initialize, so the test sees Update alone.
    controller->Data = DataOf(1);
    Heard heard;
    heard.Listen(*controller);
    // Its StartEvent leaves the state Ready: started again on every update.
    controller->Update();
    controller->Update();
    EXPECT_EQ(controller->starts, 2);
    // The update stamps the data with the version of the configuration, here 4.
    EXPECT_EQ(controller->Data->EventVersion, 4);
    EXPECT_EQ(heard.updated, 3);  // the change to Ready, then one per start
    EXPECT_EQ(controller->saves, 2);
    EXPECT_FALSE(KPlayerPrefs::GetString("LimitedOfferEventState").empty());

    controller->startMovesToStarted = true;
    // The third start moves the state to Started, so the update after it does not start the event
    // again and the count stays at 3.
    controller->Update();
    EXPECT_EQ(controller->EventState(), LiveEventState::Started);
    controller->Update();
    EXPECT_EQ(controller->starts, 3);
    EXPECT_EQ(heard.unavailable, 0);

    // After the window a windowed run ends, and then the event becomes unavailable.
    clock().SetUtcNow(kNoon + TimeSpan::FromDays(2));
    // The jump passes the window's end, but this update only ends the run; the next one makes the
    // event unavailable.
    controller->Update();
    EXPECT_EQ(controller->EventState(), LiveEventState::Ended);
    controller->Update();
    EXPECT_EQ(controller->EventState(), LiveEventState::Unavailable);
    controller->Update();
    // Raised on each of the two updates that found the event unavailable, not just when it became
    // so. A listener has to cope with repeats.
    EXPECT_EQ(heard.unavailable, 2);

    controller->Complete();
    // Completing stores the state at once; 5 is Completed.
    EXPECT_NE(KPlayerPrefs::GetString("LimitedOfferEventState").find("\"CurrentState\":5"), std::string::npos);
    // A completed event is reported as unavailable too, which makes the third notification.
    controller->Update();
    EXPECT_EQ(heard.unavailable, 3);
}

TEST_F(LegacyEventFrameworkTest, MergingTakesWhatExistsAndAFailedMergeKeepsTheData) {
    struct Case {
        const char* name;
        int local, remote;  // 0: none
        int expected;
    };
    const Case cases[] = {
        {"both", 2, 3, 5},
        {"device only", 2, 0, 2},
        {"remote only", 0, 3, 3},
        {"neither", 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Braces are needed: with parentheses this line would declare a function instead of a
        // controller.
        TestController controller{EventState(Config())};
        if (c.local) controller.Data = DataOf(c.local);
        controller.MergeData(c.remote ? DataOf(c.remote) : nullptr);
        ASSERT_TRUE(controller.Data);
        // With neither side present the controller falls back to CreateDefaultData, whose value is
        // -1.
        EXPECT_EQ(static_cast<TestEventData&>(*controller.Data).value, c.expected);
    }
    TestController controller{EventState(Config())};
    auto kept = DataOf(7);
    kept->throwOnMerge = true;
    controller.Data = kept;
    controller.MergeData(DataOf(1));
    // The exception stays inside MergeData. The very same object remains, so a conflict loses the
    // remote copy and not the device's.
    EXPECT_EQ(controller.Data, kept);
    EXPECT_EQ(log.CountContaining("conflict"), 1);
}

TEST_F(LegacyEventFrameworkTest, ALoadErrorWithoutNetworkGoesOnWithTheDeviceDataAndAnyOtherIsOnlyLogged) {
    {
        auto controller = std::make_shared<TestController>(EventState(Config()));
        controller->local = DataOf(6);
        // Detail follows the constant, so the controller has to recognise the error by its
        // beginning and not by equality.
        controller->remoteError = std::string(KDBWebService::NoConnectionError) + " (Could not connect)";
        Heard heard;
        heard.Listen(*controller);
        controller->Initialize();
        EXPECT_EQ(heard.initialized, 1);
        // The local value 6 is unchanged and the event was announced, so play goes on offline.
        EXPECT_EQ(static_cast<TestEventData&>(*controller->Data).value, 6);
    }
    {
        auto controller = std::make_shared<TestController>(EventState(Config()));
        controller->local = DataOf(6);
        controller->remoteError = "HTTP 500";
        testsupport::DebugSwitch logging(true);
        Heard heard;
        heard.Listen(*controller);
        controller->Initialize();
        // Another error leaves the event unannounced, even though device data was there to use.
        EXPECT_EQ(heard.initialized, 0);
        EXPECT_EQ(log.CountContaining("Error loading event data:\n\t HTTP 500"), 1);
    }
    // A loaded reply is merged, saved and announced.
    auto controller = std::make_shared<TestController>(EventState(Config()));
    controller->local = DataOf(1);
    controller->remote = DataOf(2);
    Heard heard;
    heard.Listen(*controller);
    controller->Initialize();
    EXPECT_EQ(heard.initialized, 1);
    // The merged data is saved once, so the device holds the result and not just its own former
    // part.
    EXPECT_EQ(controller->saves, 1);
    // Device 1 and backend 2 merge to 3, so neither side was simply taken over.
    EXPECT_EQ(static_cast<TestEventData&>(*controller->Data).value, 3);
}

}  // namespace
