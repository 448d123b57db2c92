// The event service: merging the configurations, starting and replacing controllers, its walk
// of the running list and its popup queue, and its configuration request against the backend
// stand-in with the faults it can meet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConfigEndpoints.h"
#include "engine/JsonRecord.h"
#include "events/legacy/EventService.h"
#include "foundation/FirebaseRemoteConfigHelper.h"
#include "player/KPlayerPrefs.h"
#include "support/BackendFixture.h"
#include "support/DebugSwitch.h"
#include "support/ManualTimeProvider.h"

namespace {

using engine::DateTime;
using engine::JsonRecord;
using engine::TimeSpan;

// The fixture sets the clock to this instant and the activation windows are laid around it, so no
// test depends on the real date.
const DateTime kNoon = DateTime(2024, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc);

// Makes a configuration whose window is open at kNoon: from 9 March 12:00 to 11 March 12:00 UTC.
// Only the merge test passes a marker; elsewhere DurationHours stays 0 and the run follows the
// window.
LiveEventConfig Config(LiveEventType type, int32_t version, int32_t marker = 0) {
    LiveEventConfig config;
    config.LiveEventType = type;
    config.ActivationStartTime = kNoon - TimeSpan::FromDays(1);
    config.ActivationEndTime = kNoon + TimeSpan::FromDays(1);
    config.VersionNumber = version;
    config.DurationHours = marker;  // tells copies of one version apart
    return config;
}

// An event whose data is ready at once, so it joins the running list.
class ProbeController : public LiveEventController {
public:
    using LiveEventController::LiveEventController;
    // Counted per object, so a test can tell whether the service updated or dropped this very
    // controller.
    int updates = 0, deinitialized = 0;
    // Lets a test act in the middle of the service's walk over its running list.
    std::function<void(ProbeController&)> onUpdate;

    // The hook runs last, so a controller that removes itself in it has already finished its
    // ordinary update.
    void Update() override {
        ++updates;
        LiveEventController::Update();
        if (onUpdate) onUpdate(*this);
    }
    void Deinitialize() override { ++deinitialized; }
    std::shared_ptr<EventData> LoadLocalData() override { return nullptr; }
    void SaveLocalData() override {}
    // Answers before it returns, and with no data, so starting a probe needs neither frames nor a
    // backend. The failure callback is left unnamed because this load cannot fail.
    void LoadRemoteData(std::function<void(std::shared_ptr<EventData>)> loaded,
                        std::function<void(const std::string&)>) override {
        loaded(nullptr);
    }
    std::shared_ptr<EventData> CreateDefaultData() override { return nullptr; }
    // Leaves Ready at once. A StartEvent that stayed in Ready would be called again on the next
    // update.
    void StartEvent() override { eventState.SetEventStarted(); }
    void OnMapButtonClicked() override {}
};
// Adds nothing but a class of its own, which the lookup by exact class must tell from its base.
class DerivedProbeController : public ProbeController {
public:
    using ProbeController::ProbeController;
};

// The service is one shared instance, so whatever a test leaves in it would reach the next one; it
// is reset both before and after. Tests drive it in three ways: MergeConfigs with
// InitializeEventControllers, OnRemoteConfigsLoaded with reply texts, or UpdateEvents for the
// whole request. running() then shows the outcome. TeaserEvent and Tribes get probe makers here,
// while LimitedOffer and MotiveSegmentationMechanics get none.
class EventServiceTest : public testsupport::BackendTest {
protected:
    EventServiceTest() {
        installed.clock->SetUtcNow(kNoon);
        FirebaseRemoteConfigHelper::ResetForTests();
        service().ResetForTests();
        // Registered after the reset. The tests that reset the service again also register their
        // maker again before they need a controller.
        service().SetControllerMaker(LiveEventType::TeaserEvent, [this](const EventState& state) {
            auto made = std::make_shared<ProbeController>(state);
            made_.push_back(made);
            return made;
        });
        service().SetControllerMaker(LiveEventType::Tribes, [this](const EventState& state) {
            auto made = std::make_shared<DerivedProbeController>(state);
            made_.push_back(made);
            return made;
        });
    }
    ~EventServiceTest() override {
        // The makers capture this fixture, so the service is reset while the fixture's members
        // still exist; a destructor's body runs before they are destroyed.
        service().ResetForTests();
        FirebaseRemoteConfigHelper::ResetForTests();
    }
    static EventService& service() { return EventService::Instance(); }

    // Writes straight to the preferences, past the service, which sees the list when it next loads
    // its stored configurations.
    void StoreConfigs(const std::vector<LiveEventConfig>& configs) {
        KPlayerPrefs::SetString("LiveEventConfig", JsonRecord::ToText(configs));
    }
    void Serve(standin::RemoteConfigList configs) {
        backend.AddEndpoint("GetRemoteConfig", standin::RemoteConfigsInOrder(std::move(configs)));
    }
    // Returns a copy that shares ownership, so a controller the service has dropped can still be
    // inspected. No running list gives an empty vector. A controller that is not a probe would
    // appear as a null entry rather than be skipped, so the size still counts it.
    std::vector<std::shared_ptr<ProbeController>> running() const {
        std::vector<std::shared_ptr<ProbeController>> out;
        if (auto all = service().GetAllRunningControllers())
            for (auto& c : *all) out.push_back(std::dynamic_pointer_cast<ProbeController>(c));
        return out;
    }

    testsupport::InstalledClock installed;
    std::vector<std::shared_ptr<ProbeController>> made_;
};

// Only a strictly higher version replaces an entry, and it does so in the entry's own place; a new
// kind goes to the end. The markers show which of several equal versions survived.
TEST_F(EventServiceTest, MergingKeepsOneConfigPerKindInFirstOccurrenceOrderWithTheHighestVersion) {
    StoreConfigs({Config(LiveEventType::LimitedOffer, 1, 1), Config(LiveEventType::TeaserEvent, 2, 1)});
    service().OnRemoteConfigsLoaded({});  // loads the stored ones
    // LimitedOffer 1 ties with the stored copy and loses. TeaserEvent 3 beats 2 and takes its
    // place. Tribes enters with 1, is replaced by 5 with marker 3, and the second 5 with marker 4
    // ties and is ignored.
    service().MergeConfigs({Config(LiveEventType::TeaserEvent, 3, 2), Config(LiveEventType::Tribes, 1, 2),
                            Config(LiveEventType::LimitedOffer, 1, 2), Config(LiveEventType::Tribes, 5, 3),
                            Config(LiveEventType::Tribes, 5, 4)});
    struct Expected {
        LiveEventType type;
        int32_t version, marker;
    };
    const Expected expected[] = {
        {LiveEventType::LimitedOffer, 1, 1},  // a tie keeps the stored copy
        {LiveEventType::TeaserEvent, 3, 2},
        {LiveEventType::Tribes, 5, 3},        // the first of the highest
    };
    const auto& merged = service().eventConfigs();
    // An assertion, not an expectation, because the loop below uses the same index in both lists.
    ASSERT_EQ(merged.size(), std::size(expected));
    for (size_t i = 0; i < merged.size(); ++i) {
        EXPECT_EQ(merged[i].LiveEventType, expected[i].type) << i;
        EXPECT_EQ(merged[i].VersionNumber, expected[i].version) << i;
        EXPECT_EQ(merged[i].DurationHours, expected[i].marker) << i;
    }
}

// Each case rebuilds the situation before a delivery: perhaps a running controller, perhaps a
// stored state, then one configuration of version 2. A running controller yields to a higher
// version. Without one, the stored state decides: the same version is continued, a lower one is
// replaced, and a higher one stops the start.
TEST_F(EventServiceTest, ControllersAreStartedKeptOrReplacedByTheVersions) {
    struct Case {
        const char* name;
        int32_t running;      // version of a running controller, 0 for none
        int32_t stored;       // version of a stored state, 0 for none
        int32_t delivered;
        bool replacedRunning;
        int32_t startedVersion;  // of the controller running afterwards, 0 for none
        bool storedStateTaken;
    };
    const Case cases[] = {
        {"running lower: replaced by a fresh state", 1, 0, 2, true, 2, false},
        {"running same: kept", 2, 0, 2, false, 2, false},
        {"stored same: taken", 0, 2, 2, false, 2, true},
        {"stored lower: a fresh state", 0, 1, 2, false, 2, false},
        {"stored higher: nothing", 0, 3, 2, false, 0, false},
        {"neither: a fresh state", 0, 0, 2, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the one service instance, so the controller of the case before has to go
        // first.
        service().ResetForTests();
        service().SetControllerMaker(LiveEventType::TeaserEvent, [this](const EventState& state) {
            auto made = std::make_shared<ProbeController>(state);
            made_.push_back(made);
            return made;
        });
        // Controllers store their state under this key. Left in place, the state of one case would
        // count as the stored state of the next.
        KPlayerPrefs::DeleteKey("TeaserEventEventState");
        KPlayerPrefs::DeleteKey("LiveEventConfig");
        std::shared_ptr<ProbeController> first;
        if (c.running) {
            service().MergeConfigs({Config(LiveEventType::TeaserEvent, c.running)});
            service().InitializeEventControllers();
            ASSERT_EQ(running().size(), 1u);
            // Kept so that the later checks can compare object identity; the version alone would
            // not show whether the same controller went on.
            first = running()[0];
        }
        if (c.stored) {
            EventState stored(Config(LiveEventType::TeaserEvent, c.stored));
            stored.CurrentState = LiveEventState::Started;
            // A day far from the clock's 10 March 2024, so a stored state that was taken up can be
            // recognised by this extra entry.
            stored.DaysPlayedOn = std::vector<DateTime>{DateTime(2020, 1, 1)};
            stored.SaveLocal();
        }
        // The service takes a list of texts, one JSON object per configuration, just as the values
        // of a reply arrive.
        service().OnRemoteConfigsLoaded({JsonRecord::ToText(Config(LiveEventType::TeaserEvent, c.delivered))});
        const auto now = running();
        if (c.replacedRunning) {
            EXPECT_EQ(first->deinitialized, 1);
            ASSERT_EQ(now.size(), 1u);
            EXPECT_NE(now[0], first);
        }
        // The case "stored higher": version 3 is on the device and 2 is delivered, so nothing
        // starts.
        if (!c.startedVersion) {
            EXPECT_TRUE(now.empty());
            // The stored state is found by the event's kind, not by its version: asked with a
            // configuration of version 2, this returns the state of version 3.
            auto kept = EventState::LoadLocal(Config(LiveEventType::TeaserEvent, c.delivered));
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept->EventVersion(), c.stored);  // left as it was
            // The checks below need a running controller, and this case has none.
            continue;
        }
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now[0]->Version(), c.startedVersion);
        if (c.running && !c.replacedRunning) {
            EXPECT_EQ(now[0], first);
        }
        // Today is added to the days played of the state taken.
        ASSERT_TRUE(now[0]->eventState.DaysPlayedOn);
        // A state taken up holds 1 January 2020 and today, so 2; a fresh one holds today alone, so
        // 1. The version could not tell these apart, since both are 2.
        EXPECT_EQ(now[0]->eventState.DaysPlayedOn->size(), c.storedStateTaken ? 2u : 1u);
    }
}

TEST_F(EventServiceTest, ACompletedStateRunsOnlyWithKeepAliveAndAnOfferWithoutControllerIsOnlyStored) {
    for (bool keepAlive : {false, true}) {
        SCOPED_TRACE(keepAlive);
        service().ResetForTests();
        service().SetControllerMaker(LiveEventType::TeaserEvent,
                                     [](const EventState& state) { return std::make_shared<ProbeController>(state); });
        LiveEventConfig config = Config(LiveEventType::TeaserEvent, 1);
        // Set before the state is built from the configuration, because the state carries its own
        // copy.
        config.KeepAlive = keepAlive;
        EventState done(config);
        // No SaveLocal follows. The service can find the completed state because this setter
        // stores it itself.
        done.SetEventCompleted();
        service().MergeConfigs({config});
        service().InitializeEventControllers();
        EXPECT_EQ(running().size(), keepAlive ? 1u : 0u);
    }

    service().ResetForTests();
    // There is no maker for LimitedOffer, so no controller can start it. Its state is still
    // brought up to date and stored, and stays at Ready because the window is open.
    service().OnRemoteConfigsLoaded({JsonRecord::ToText(Config(LiveEventType::LimitedOffer, 1))});
    EXPECT_FALSE(service().GetAllRunningControllers());
    auto stored = EventState::LoadLocal(Config(LiveEventType::LimitedOffer, 1));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CurrentState, LiveEventState::Ready);
}

TEST_F(EventServiceTest, TheUpdateWalksACopySoAControllerMayLeaveDuringIt) {
    service().OnRemoteConfigsLoaded({JsonRecord::ToText(Config(LiveEventType::TeaserEvent, 1)),
                                     JsonRecord::ToText(Config(LiveEventType::Tribes, 1))});
    // These pointers keep the first controller alive after the service lets go of it, so its
    // counter can still be read at the end.
    auto list = running();
    ASSERT_EQ(list.size(), 2u);
    // The first controller in the list leaves during its own update. Walking the live list would
    // then risk skipping the second one or using an invalid iterator.
    list[0]->onUpdate = [](ProbeController& self) {
        EventService::Instance().RemoveEventController(self.shared_from_this());
    };
    // Starting the controller may already have updated it, so the check counts from here instead
    // of from zero.
    const int before = list[1]->updates;
    service().UpdateRunningEvents();
    EXPECT_EQ(list[1]->updates, before + 1);
    EXPECT_EQ(running().size(), 1u);
    EXPECT_EQ(list[0]->deinitialized, 1);
}

TEST_F(EventServiceTest, AControllerIsFoundByItsExactClassOnly) {
    EXPECT_FALSE(service().GetEventController<ProbeController>());
    // A Tribes probe is also a ProbeController by inheritance, so a lookup by dynamic cast would
    // wrongly find it.
    service().OnRemoteConfigsLoaded({JsonRecord::ToText(Config(LiveEventType::Tribes, 1))});
    // Only the derived class runs: the base class finds nothing.
    EXPECT_FALSE(service().GetEventController<ProbeController>());
    ASSERT_TRUE(service().GetEventController<DerivedProbeController>());
    service().OnRemoteConfigsLoaded({JsonRecord::ToText(Config(LiveEventType::TeaserEvent, 1))});
    // The Tribes controller was started earlier and still runs, yet the lookup passes over it and
    // returns the TeaserEvent one, whose class matches exactly.
    auto found = service().GetEventController<ProbeController>();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->EventType(), LiveEventType::TeaserEvent);

    std::shared_ptr<LiveEventController> active;
    EXPECT_TRUE(service().IsLiveEventControllerActive(LiveEventType::TeaserEvent, &active));
    EXPECT_EQ(active, found);
    // The pointer still holds the controller found before. A failed lookup must clear it, so that
    // a caller who ignores the result does not go on with the wrong one.
    EXPECT_FALSE(service().IsLiveEventControllerActive(LiveEventType::LimitedOffer, &active));
    EXPECT_FALSE(active);
}

TEST_F(EventServiceTest, PlayingThePopupsAlwaysLeavesTheQueueEmpty) {
    // Playing an empty queue is allowed and leaves it empty.
    service().PlayPopups();
    EXPECT_TRUE(service().scheduledPopups().empty());
    service().EnqueuePopup(KSingletonePopupController::PopupType::PopupDeepLinkReward, {1});
    service().EnqueuePopup(KSingletonePopupController::PopupType::PopupInfo, {});
    EXPECT_EQ(service().scheduledPopups().size(), 2u);
    // One call takes both entries off the queue; it does not play one and keep the other for
    // later.
    service().PlayPopups();
    EXPECT_TRUE(service().scheduledPopups().empty());
}

// ---- Against the backend stand-in ----

TEST_F(EventServiceTest, TheUpdateAsksForTheTwoKeysAndUpdatesTheRunningEventsBeforeTheReply) {
    service().OnRemoteConfigsLoaded({JsonRecord::ToText(Config(LiveEventType::TeaserEvent, 1))});
    auto probe = running().at(0);
    const int before = probe->updates;
    // Neither kind has a maker here, so the reply adds configurations and stored states but no
    // controllers.
    Serve({{"timeLimitedOffer1", JsonRecord::ToText(Config(LiveEventType::LimitedOffer, 4))},
           {"motiveSegmentationMechanics", JsonRecord::ToText(Config(LiveEventType::MotiveSegmentationMechanics, 2))}});
    service().UpdateEvents();
    EXPECT_EQ(probe->updates, before + 1);  // the request has only started
    EXPECT_EQ(service().eventConfigs().size(), 1u);
    // The reply comes over a real connection, which the manual clock does not drive, hence the
    // wait in real time. One configuration was there and two arrive, so 3 marks the end of the
    // merge.
    ASSERT_TRUE(RunUntilReal([&] { return service().eventConfigs().size() == 3; }));

    std::vector<std::string> asked;
    for (const auto& request : backend.Requests())
        if (request.endpoint == "GetRemoteConfig")
            asked = nlohmann::json::parse(request.body)["remoteKeys"].get<std::vector<std::string>>();
    EXPECT_EQ(asked, (std::vector<std::string>{"timeLimitedOffer1", "motiveSegmentationMechanics"}));
    // The merged list is written back to the device, so it is there for a later start without a
    // network.
    auto stored = JsonRecord::Parse<std::vector<LiveEventConfig>>(KPlayerPrefs::GetString("LiveEventConfig"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 3u);
    // States are stored even for kinds that no controller can run.
    EXPECT_FALSE(KPlayerPrefs::GetString("LimitedOfferEventState").empty());
    EXPECT_FALSE(KPlayerPrefs::GetString("MotiveSegmentationMechanicsEventState").empty());
}

// A reply is taken whole or not at all. The stored texts are compared character by character, so
// even rewriting a state with a changed member would show.
TEST_F(EventServiceTest, FaultsLeaveTheStoredConfigurationsAndStatesAsTheyWere) {
    testsupport::DebugSwitch logging(true);  // errors are written while logging is on
    const LiveEventConfig storedConfig = Config(LiveEventType::LimitedOffer, 1);
    StoreConfigs({storedConfig});
    EventState storedState(storedConfig);
    // The window is open, so one update would turn this state into Ready. It therefore shows up
    // any fault path that still touches the states.
    storedState.CurrentState = LiveEventState::Comming;
    storedState.SaveLocal();
    const std::string configsBefore = KPlayerPrefs::GetString("LiveEventConfig");
    const std::string stateBefore = KPlayerPrefs::GetString("LimitedOfferEventState");

    struct Case {
        const char* name;
        // Empty means the request itself succeeds and the text served is what fails to read.
        std::optional<standin::Fault> fault;
        const char* logged;
    };
    const Case cases[] = {
        {"a configuration text that does not read", std::nullopt, "Event config reply does not read"},
        {"an HTTP error", standin::Fault::HttpError, "Error synchronizing event configs:\n\t"},
        {"a garbled reply", standin::Fault::Garbled, "Error synchronizing event configs:\n\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault injected by the case before would otherwise still be in force.
        backend.ClearFaults();
        // Under the debug switch the keys asked end in "_debug".
        Serve({{"timeLimitedOffer1_debug", JsonRecord::ToText(Config(LiveEventType::LimitedOffer, 9))},
               {"motiveSegmentationMechanics_debug", "{not a config"}});
        if (c.fault) backend.InjectFault("GetRemoteConfig", *c.fault);
        // The last two cases log the same text, so each has to count from what is already in the
        // log.
        const int logs = log.CountContaining(c.logged);
        service().UpdateEvents();
        // The reply's handling ends in its log line.
        ASSERT_TRUE(RunUntilReal([&] { return log.CountContaining(c.logged) > logs; }));
        // Gives a second log line or a late write the chance to appear before the checks.
        Frames(2);
        EXPECT_EQ(log.CountContaining(c.logged), logs + 1);
        EXPECT_EQ(KPlayerPrefs::GetString("LiveEventConfig"), configsBefore);
        EXPECT_EQ(KPlayerPrefs::GetString("LimitedOfferEventState"), stateBefore);
        // The device's configuration was loaded into the service, but the 9 from the reply was not
        // merged over it.
        EXPECT_EQ(service().eventConfigs().size(), 1u);
        EXPECT_EQ(service().eventConfigs()[0].VersionNumber, 1);
    }
}

// A timeout is not treated as being offline: it is logged and nothing starts, whereas an
// unreachable backend starts the stored configurations.
TEST_F(EventServiceTest, ATimedOutRequestIsLoggedAndChangesNothing) {
    testsupport::DebugSwitch logging(true);
    ShortenTimeLimits();
    // The hold has to outlast the shortened limit, or the reply would arrive and no timeout would
    // occur.
    backend.SetHoldTime(std::chrono::seconds(3));
    backend.InjectFault("GetRemoteConfig", standin::Fault::Timeout, -1);
    // This kind has a maker, so a fallback to the device's configurations would show up as a
    // running probe and a stored state.
    StoreConfigs({Config(LiveEventType::TeaserEvent, 1)});
    service().UpdateEvents();
    ASSERT_TRUE(RunUntilReal([&] { return requestsEnded > 0; }));
    Frames(2);
    EXPECT_EQ(log.CountContaining("Error synchronizing event configs:\n\t"), 1);
    EXPECT_TRUE(running().empty());  // the device configurations were not started either
    EXPECT_TRUE(KPlayerPrefs::GetString("TeaserEventEventState").empty());
}

TEST_F(EventServiceTest, AnUnreachableBackendStartsTheControllersFromTheDevicesConfigurations) {
    StoreConfigs({Config(LiveEventType::TeaserEvent, 1)});
    // Stopped before the request is made, so the connection itself fails instead of a reply going
    // missing.
    backend.Stop();
    service().UpdateEvents();
    ASSERT_TRUE(RunUntilReal([&] { return !running().empty(); }));
    EXPECT_EQ(running()[0]->Version(), 1);
    EXPECT_EQ(log.CountContaining("Error synchronizing event configs"), 0);
}

}  // namespace
