// The live-ops registry: the order it makes the live ops in, the start-up fetch, deliveries,
// the end check, test starts, offers, the legacy version rule and the interrupted level popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "colorsort/event/Alchemist.h"
#include "engine/GameObject.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "events/skins/LioraMakeover.h"
#include "events/skins/PlayerSkinData.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/OfferEndMessage.h"
#include "liveops/LiveOps.h"
#include "liveops/LiveOpsService.h"
#include "monthlypass/MonthlyPassService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/AnalyticsFixture.h"
#include "support/RecordingBackendTransport.h"
#include "support/ScopedAssetsFolder.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// A live op of its own class per key, counting what the registry asks of it.
template <int N>
struct ProbeNames;
// The primary template is declared but not defined, so a probe number without a specialization
// here does not compile.
template <>
struct ProbeNames<0> {
    static constexpr const char* key = "ChakraChamp";
};
template <>
struct ProbeNames<1> {
    static constexpr const char* key = "FlowerDash";
};
template <>
struct ProbeNames<2> {
    static constexpr const char* key = "ColorChase";
};

// Each number yields a type of its own, as the registry looks live ops up by class. BotCount
// defaults to the value that BuildBots accepts, so a probe is healthy unless a test asks for
// another count.
template <int N>
class ProbeConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = ProbeNames<N>::key;
    int32_t BotCount = 9;
    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }
    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("BotCount", BotCount);
    }
};

template <int N>
class ProbeData : public LiveOpsPlayerData {
public:
    int32_t Score = 0;
    std::string LiveOpsKey() const override { return ProbeNames<N>::key; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }
    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("Score", Score);
    }
};

template <int N>
class Probe : public LiveOps<ProbeConfig<N>, ProbeData<N>> {
public:
    // Runs while the registry is making the live op, so a failure must not escape:
    // TryBuildServices keeps the error text and leaves the probe without services. A stored
    // configuration has already been read by the base class at this point.
    Probe() {
        // Services that cannot be built from a wrong bot count, as the racing events' are.
        this->TryBuildServices([this] { BuildBots(); });
    }
    // The base class takes and stores the configuration first, then the services are built from
    // it. BuildServices lets the exception through, unlike the constructor's variant, so a faulty
    // delivery reaches its caller with the new configuration already held.
    void LoadNewConfig(ProbeConfig<N> config) override {
        LiveOps<ProbeConfig<N>, ProbeData<N>>::LoadNewConfig(std::move(config));
        this->BuildServices([this] { BuildBots(); });
    }
    void Dispose() override { ++disposed; }
    // The configuration is marked as ended and stored before the message goes out, so a listener
    // that looks at the live op already finds it ended. The type in the message tells which live
    // op it was.
    void End() override {
        ++ends;
        LiveOps<ProbeConfig<N>, ProbeData<N>>::End();
        this->Config()->EndLiveOps();
        CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(typeid(Probe<N>)));
    }
    void OnFetchPlayerData(bool success) override { fetches.push_back(success); }

    void BuildBots() {
        // Without a configuration there is nothing to check and the build succeeds, so a probe
        // that never received one still has services.
        if (this->Config() && this->Config()->BotCount != 9)
            throw std::runtime_error(std::string(ProbeNames<N>::key) +
                                     " must have exactly 9 bot configs defined!");
    }

    int disposed = 0;
    int ends = 0;
    std::vector<bool> fetches;
};

// A live op without player data.
class ConfigOnlyConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = "ConfigOnly";
    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }
    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
    }
};
// The base class gets no player data type, so this live op sends no fetch at start-up and is
// missing from the request count of the first test.
class ConfigOnly : public LiveOps<ConfigOnlyConfig> {
public:
    void Dispose() override {}
};

// A class the registry never makes.
class NeverRegistered : public ConfigOnly {};

// The counter lives in the test, so it can still be read after the offer itself has been released
// and dropped.
struct OneOffer : RemoteOffer {
    explicit OneOffer(int* released) : released_(released) {}
    void Release() override { ++*released_; }
    int* released_;
};
// Shares the list with OneOffer so that the tests can show offers being found by class and not by
// position.
struct OtherOffer : RemoteOffer {};

class LiveOpsServiceTest : public testsupport::AnalyticsTest {
protected:
    LiveOpsServiceTest() {
        KPopupPlaceholder::Install();
        SeasonalTicket::ResetForTests();
        popups = engine::GameObject::Create("Popups")->AddComponent<KSingletonePopupController>();
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        clock().SetUtcNow(DateTime(2026, 3, 10, 12, 0, 0));
        Frames(70);  // the pipeline starts
        // The start of the pipeline sends requests of its own; clearing them lets the tests count
        // only what they cause.
        transport.requests.clear();
    }
    // Registrations and the season ticket are static and would reach the next test. The live ops
    // go first, then the registrations they were made from.
    ~LiveOpsServiceTest() override {
        SeasonalTicket::ResetForTests();
        service->liveOps.clear();
        LiveOpsService::ResetRegistrationsForTests();
        KPopupPlaceholder::Uninstall();
    }

    // Registered out of order on purpose, ColorChase first, so that the resulting sequence can
    // only come from the order values. With 650, ConfigOnly ends up behind ColorChase.
    void RegisterProbes() {
        LiveOpsService::RegisterLiveOps<Probe<2>>(LiveOpsService::LiveOpsOrder::ColorChase);
        LiveOpsService::RegisterLiveOps<Probe<0>>(LiveOpsService::LiveOpsOrder::ChakraChamp);
        LiveOpsService::RegisterLiveOps<ConfigOnly>(650);
        LiveOpsService::RegisterLiveOps<Probe<1>>(LiveOpsService::LiveOpsOrder::FlowerDash);
    }
    // Initialize started; true once it has finished.
    std::shared_ptr<bool> StartInitialize() {
        // The flag is shared, and both it and the service are passed as parameters, because a
        // coroutine keeps its parameters but not the lambda's captures. The lambda is gone when
        // this method returns, while Initialize may still be waiting.
        auto done = std::make_shared<bool>(false);
        auto run = [](LiveOpsService* s, std::shared_ptr<bool> flag) -> engine::Routine {
            co_await s->Initialize();
            *flag = true;
        };
        service->StartCoroutine(run(service, done));
        return done;
    }
    size_t SentCount(const std::string& method) const {
        size_t n = 0;
        for (const auto& r : transport.requests) n += r.wwwMethod == method;
        return n;
    }
    // The window runs from a day before to a day after the current moment, so the live op is
    // inside it at once. A botCount other than 9 gives a configuration that is valid as JSON but
    // whose services cannot be built.
    template <int N>
    static std::string ConfigText(int32_t version, int32_t botCount = 9) {
        ProbeConfig<N> c;
        c.Version = version;
        c.BotCount = botCount;
        c.Start = TimeProvider::Current().Now().AddDays(-1);
        c.End = TimeProvider::Current().Now().AddDays(1);
        return engine::JsonRecord::Dump(c.ToJson());
    }

    testsupport::RecordingBackendTransport transport;
    KSingletonePopupController* popups = nullptr;
    LiveOpsService* service = nullptr;
};

TEST_F(LiveOpsServiceTest, InitializeMakesTheRegisteredLiveOpsInOrderAndFetchesSideBySide) {
    RegisterProbes();
    // Requests now wait unanswered until CompleteOldest is called, which lets the test look at the
    // state between two answers.
    transport.Hold();
    auto done = StartInitialize();
    // Checked before a frame has run: the live ops are made in the first stretch of Initialize,
    // ahead of its first wait. The service's own live ops take their places among the probes by
    // order value.
    EXPECT_EQ(service->GetLiveOpsKeys(), (std::vector<std::string>{"ChakraChamp", "Calendar", "MinesLuckyStreak", "Alchemist",
                                                                   "FlowerDash", "ColorChase", "ConfigOnly"}));
    EXPECT_EQ(service->GetLiveOpsConfigKeys(),
              (std::vector<std::string>{"ChakraChampConfig", "CalendarConfig", "MinesLuckyStreakConfig",
                                        "AlchemistConfig", "FlowerDashConfig", "ColorChaseConfig", "ConfigOnlyConfig"}));
    ASSERT_NE(service->MonthlyPassService(), nullptr);
    Frames(3);
    // Every live op with player data asks at once, before any answer.
    EXPECT_EQ(SentCount("GetEventsPlayerDataMultiKey"), 5u);
    EXPECT_FALSE(service->FetchedPlayerData);
    // Ends as the key of the last request sent. Answers are given oldest first, so this is the
    // live op that gets the failure after four successes.
    std::string lastKey;
    for (const auto& r : transport.requests)
        if (r.wwwMethod == "GetEventsPlayerDataMultiKey")
            lastKey = r.dataToSend["eventKey"].get<std::string>();
    for (int i = 0; i < 4; ++i) transport.CompleteOldest(false, R"({"Request":true,"PlayerData":null})");
    Frames(3);
    EXPECT_FALSE(service->FetchedPlayerData) << "one fetch still under way";
    EXPECT_FALSE(*done);
    // A failed answer counts as finished too; otherwise a single network error would hold back
    // saving for every live op.
    transport.CompleteOldest(true, "no network");
    Frames(3);
    EXPECT_TRUE(service->FetchedPlayerData);
    EXPECT_TRUE(*done);
    for (const char* key : {"ChakraChamp", "FlowerDash", "ColorChase"}) {
        LiveOps<>* op = service->GetLiveOpsByKey(key);
        const std::vector<bool>& ends =
            key == std::string("ChakraChamp")  ? static_cast<Probe<0>*>(op)->fetches
            : key == std::string("FlowerDash") ? static_cast<Probe<1>*>(op)->fetches
                                               : static_cast<Probe<2>*>(op)->fetches;
        // Each probe hears of its fetch exactly once, with true unless its request was the last
        // one. The expected value is worked out because the test does not fix the order of the
        // requests.
        EXPECT_EQ(ends, std::vector<bool>{key != lastKey}) << key;
    }
    EXPECT_EQ(service->GetLiveOps<NeverRegistered>(), nullptr) << "a class that is not registered";
    EXPECT_EQ(service->GetLiveOpsByKey("FlowerDash"), service->GetLiveOps<Probe<1>>());

    // A second start releases the first live ops and the pass service and makes new ones.
    Probe<0>* first = service->GetLiveOps<Probe<0>>();
    // Holds on to the first live op after the service drops it, so that first can still be read
    // below. ChakraChamp is at the front by its order value.
    std::shared_ptr<LiveOps<>> keep = service->liveOps.front();
    auto firstPass = service->MonthlyPassService();
    transport.AnswerAtOnce(false, R"({"Request":true})");
    auto again = StartInitialize();
    Frames(5);
    EXPECT_TRUE(*again);
    EXPECT_EQ(first->disposed, 1);
    EXPECT_NE(service->GetLiveOps<Probe<0>>(), first);
    EXPECT_TRUE(firstPass->Disposed() || firstPass != service->MonthlyPassService());
}

TEST_F(LiveOpsServiceTest, ALiveOpWhoseServicesCannotBeBuiltStaysWithoutThemAndTheRestGoOn) {
    RegisterProbes();
    // The stored configuration holds the wrong number of bots.
    KPlayerPrefs::SetString("ChakraChampConfig", ConfigText<0>(3, 8), true);
    // Throws from the factory, so there is no object to register, unlike ChakraChamp, which exists
    // without services. The start has to log this and carry on.
    LiveOpsService::RegisterLiveOps(150, "Unmakeable", []() -> std::shared_ptr<LiveOps<>> {
        throw std::runtime_error("cannot be made");
    });
    transport.AnswerAtOnce(false, R"({"Request":true})");
    auto done = StartInitialize();
    Frames(5);
    ASSERT_TRUE(*done);
    EXPECT_TRUE(service->FetchedPlayerData);
    Probe<0>* broken = service->GetLiveOps<Probe<0>>();
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->HasServices());
    EXPECT_EQ(broken->ServicesError(), "ChakraChamp must have exactly 9 bot configs defined!");
    EXPECT_GE(log.CountContaining("ChakraChamp must have exactly 9 bot configs defined!"), 1);
    EXPECT_GE(log.CountContaining("cannot be made"), 1);
    EXPECT_TRUE(service->GetLiveOps<Probe<1>>()->HasServices());
    // The service's own three, the three probes and ConfigOnly; the one that could not be made is
    // not listed.
    EXPECT_EQ(service->GetLiveOpsKeys().size(), 7u);

    // A new configuration with the wrong count reaches the delivery; a right one mends it.
    EXPECT_THROW(broken->TryLoadConfig(ConfigText<0>(4, 7)), std::runtime_error);
    EXPECT_FALSE(broken->HasServices());
    // Version 5 is higher than the faulty one before it, so it is accepted, and building again
    // with nine bots restores the services.
    EXPECT_TRUE(broken->TryLoadConfig(ConfigText<0>(5, 9)));
    EXPECT_TRUE(broken->HasServices());
}

TEST_F(LiveOpsServiceTest, ADeliveryTouchesOnlyTheLiveOpsItNamesAndStopsAtAnUnreadableText) {
    RegisterProbes();
    // Makes the live ops without Initialize, so no fetch is under way.
    service->CreateLiveOps();
    service->GetLiveOps<Probe<2>>()->LoadNewConfig(
        engine::JsonRecord::Parse<ProbeConfig<2>>(ConfigText<2>(3)).value());
    // A key that belongs to no live op is ignored, and live ops that are not named keep what they
    // had.
    service->StartLiveOpsFromConfig({{"ChakraChampConfig", ConfigText<0>(1)}, {"Unrelated", "{}"}});
    EXPECT_EQ(service->GetLiveOps<Probe<0>>()->Config()->Version, 1);
    EXPECT_FALSE(service->GetLiveOps<Probe<1>>()->HasData());
    EXPECT_EQ(service->GetLiveOps<Probe<2>>()->Config()->Version, 3);

    // FlowerDash stands between the other two in the registry's order. The exception ends the walk
    // there, and what ChakraChamp took before it is not undone.
    EXPECT_THROW(service->StartLiveOpsFromConfig({{"ChakraChampConfig", ConfigText<0>(2)},
                                                  {"FlowerDashConfig", "{not json"},
                                                  {"ColorChaseConfig", ConfigText<2>(4)}}),
                 LiveOpsConfigParseError);
    EXPECT_EQ(service->GetLiveOps<Probe<0>>()->Config()->Version, 2) << "the live ops before it took theirs";
    EXPECT_EQ(service->GetLiveOps<Probe<2>>()->Config()->Version, 3) << "the ones after it got nothing";
}

TEST_F(LiveOpsServiceTest, ADeliveryDuringTheStartUpFetchIsTakenAndSavesWaitForTheFetch) {
    RegisterProbes();
    transport.Hold();
    auto done = StartInitialize();
    Frames(2);
    // The web loader asks for the configurations without waiting for Initialize.
    service->StartLiveOpsFromConfig({{"FlowerDashConfig", ConfigText<1>(2)}});
    Probe<1>* dash = service->GetLiveOps<Probe<1>>();
    ASSERT_TRUE(dash->HasData());
    EXPECT_EQ(dash->Config()->Version, 2);
    // The score stays in memory through the refused save and the fetch, whose reply holds no
    // player data to replace it. The second save then writes it.
    dash->PlayerData().Score = 4;
    dash->PlayerData().Save();
    EXPECT_GE(log.CountContaining(LiveOpsPlayerData::kNotFetchedError), 1);
    // CompleteOldest returns false once no request is waiting, so this answers whatever number of
    // fetches was sent.
    while (transport.CompleteOldest(false, R"({"Request":true})")) {
    }
    Frames(3);
    EXPECT_TRUE(*done);
    dash->PlayerData().Save();
    EXPECT_NE(KPlayerPrefs::GetString("FlowerDashPlayerData", "", true).find("\"Score\":4"),
              std::string::npos);
}

TEST_F(LiveOpsServiceTest, TheEndCheckEndsAStartedLiveOpOnceItsEndHasPassed) {
    RegisterProbes();
    transport.AnswerAtOnce(false, R"({"Request":true})");
    auto done = StartInitialize();
    Frames(3);
    ASSERT_TRUE(*done);
    Probe<0>* started = service->GetLiveOps<Probe<0>>();
    Probe<1>* notStarted = service->GetLiveOps<Probe<1>>();
    started->TryLoadConfig(ConfigText<0>(1));
    notStarted->TryLoadConfig(ConfigText<1>(1));
    // Both ends are moved in memory to two seconds ahead, so the two probes differ only in the
    // StartLiveOps call below.
    started->Config()->End = TimeProvider::Current().Now().AddSeconds(2);
    notStarted->Config()->End = TimeProvider::Current().Now().AddSeconds(2);
    started->Config()->StartLiveOps();
    std::vector<std::type_index> ended;
    auto heard = CustomEventSystem::Notifier::Instance().Subscribe<ContentEndMessage>(
        [&ended](const ContentEndMessage& m) { ended.push_back(m.ContentType); });

    // About a second of checks with the clock standing still: the end lies ahead, so nothing may
    // happen yet.
    Frames(60);
    EXPECT_EQ(started->ends, 0);
    // Lands exactly on End. The check already ends the live op at this moment, although the
    // activity window still includes it.
    clock().Advance(2);
    Frames(61);  // the first pass after the end, within about a second
    EXPECT_EQ(started->ends, 1);
    EXPECT_EQ(ended, std::vector<std::type_index>{typeid(Probe<0>)});
    EXPECT_TRUE(started->Config()->HasEnded);
    // Ending writes the current moment into End; the clock has not moved since, so the ticks match
    // exactly.
    EXPECT_EQ(started->Config()->End.Ticks(), TimeProvider::Current().Now().Ticks());
    Frames(180);
    EXPECT_EQ(started->ends, 1) << "ended once";
    EXPECT_EQ(notStarted->ends, 0) << "never started, never ended";
    // At the exact end the window still holds, so one more second is needed before the live op
    // that never started turns inactive by time alone.
    clock().Advance(1);
    EXPECT_FALSE(notStarted->IsActive());
}

TEST_F(LiveOpsServiceTest, ATestStartOfAClassWithoutATestConfigurationIsAnErrorToTheCaller) {
    RegisterProbes();
    service->CreateLiveOps();
    const DateTime start = TimeProvider::Current().Now();
    // A plain try is used because the message is checked too: it has to name the class for which
    // no test configuration exists.
    try {
        service->StartTestLiveOps(typeid(ColorSort::Alchemist), start, start.AddDays(2));
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("ColorSort::Alchemist"), std::string::npos) << e.what();
    }
    // The failed start must not leave a half-made configuration behind.
    EXPECT_FALSE(service->GetLiveOps<ColorSort::Alchemist>()->HasData());
    EXPECT_THROW(service->StartTestLiveOps(typeid(NeverRegistered), start, start.AddDays(2)),
                 std::out_of_range);
}

TEST_F(LiveOpsServiceTest, AnOfferEndReleasesTheFirstOfferOfItsClass) {
    int released = 0;
    auto first = std::make_shared<OneOffer>(&released);
    auto second = std::make_shared<OneOffer>(&released);
    // The offer of another class comes first, so releasing whatever is at the front would be
    // caught.
    service->offers = {std::make_shared<OtherOffer>(), first, second};
    transport.AnswerAtOnce(false, R"({"Request":true})");
    StartInitialize();
    Frames(3);
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::OfferEndMessage(typeid(OneOffer)));
    EXPECT_EQ(released, 1);
    ASSERT_EQ(service->offers.size(), 2u);
    // With the first OneOffer removed, the second moves from index 2 to index 1. Its counter was
    // not touched: one message releases one offer.
    EXPECT_EQ(service->offers[1], second);
    EXPECT_NE(service->GetOffer<OtherOffer>(), nullptr);
    service->DestroyOffer<OtherOffer>();
    EXPECT_FALSE(service->IsOfferActive<OtherOffer>());
}

TEST_F(LiveOpsServiceTest, TheMonthlyPassGetsTheDeliveredTextAndKeepsAnAcceptedConfiguration) {
    transport.AnswerAtOnce(false, R"({"Request":true})");
    StartInitialize();
    Frames(3);
    // An empty text means that no pass was delivered, and it leaves the configuration unset.
    service->InitializeMonthlyPass("");
    EXPECT_EQ(service->MonthlyPassService()->Config(), nullptr);
    service->InitializeMonthlyPass(R"({"MinLevel":10,"Version":3,"MinGameVersion":0})");
    ASSERT_NE(service->MonthlyPassService()->Config(), nullptr);
    EXPECT_EQ(service->MonthlyPassService()->Config()->Version, 3);
    EXPECT_NE(KPlayerPrefs::GetString(KPlayerPrefs::MONTHLY_PASS_CONFIG), "");
    // The minimum game version is far above the running one, so the delivery is refused. The
    // version number is the same as before, so MinGameVersion staying at 0 is what shows the old
    // configuration was kept.
    service->InitializeMonthlyPass(R"({"MinLevel":10,"Version":3,"MinGameVersion":99000000})");
    EXPECT_EQ(service->MonthlyPassService()->Config()->MinGameVersion, 0)
        << "a version this game may not take";
    EXPECT_EQ(service->SeasonalSkinService(), nullptr) << "the pass has not initialised";
}

TEST_F(LiveOpsServiceTest, ARequestedLevelStartNeedsALevelAboveZero) {
    service->shouldOpenPlayPopup = true;
    // Level 0 stands for a level not known yet: the request stays pending and no popup is queued,
    // so a later check with a real level can still serve it.
    service->playPopupLevelNumber = 0;
    service->CheckPlayPopup();
    EXPECT_TRUE(service->shouldOpenPlayPopup);
    EXPECT_EQ(popups->popupStack.Count(), 0u);
    service->playPopupLevelNumber = 12;
    service->shouldOpenSeasonalTicketMainPopup = true;
    // One call serves both requests and clears both flags, so calling it again would not queue the
    // popups twice.
    service->CheckPlayPopup();
    EXPECT_FALSE(service->shouldOpenPlayPopup);
    EXPECT_FALSE(service->shouldOpenSeasonalTicketMainPopup);
    std::vector<KSingletonePopupController::PopupType> queued;
    for (const auto& element : popups->popupStack.elements()) queued.push_back(element->type);
    // The test is about which popups are queued and not about their order. After sorting, the
    // expected list has to be in the order of the enum's values.
    std::sort(queued.begin(), queued.end());
    EXPECT_EQ(queued, (std::vector<KSingletonePopupController::PopupType>{
                          KSingletonePopupController::PopupType::PopupLevelPlay,
                          KSingletonePopupController::PopupType::PopupSeasonalTicketMain}));
}

TEST_F(LiveOpsServiceTest, TheLegacyVersionRule) {
    // The forced version defaults to 0, which never overrides an active stored event in these
    // rows.
    auto event = [](int32_t version, bool active, int32_t forced = 0) {
        LiveEvent e;
        e.versionNumber = version;
        e.isActive = active;
        e.minimumForcedVersionNumber = forced;
        return std::optional<LiveEvent>(e);
    };
    struct Case {
        const char* name;
        std::optional<LiveEvent> use, deactivate;
        bool expected;
    };
    // The rows fit a comparison by magnitude: -9 replaces 8, though it is lower as a signed
    // number. An inactive stored event gives way to a larger magnitude. An active one gives way
    // only if the delivered event forces a version above its own magnitude: against 8, forcing 9
    // works and forcing 8 does not; against -3, forcing 4 works and forcing 3 does not.
    const std::vector<Case> cases = {
        {"nothing delivered", std::nullopt, event(1, false), false},
        {"nothing stored", event(1, false), std::nullopt, true},
        {"stored -7 inactive, delivered 8", event(8, false), event(-7, false), true},
        {"stored 8 active, delivered 9", event(9, false), event(8, true), false},
        {"stored 8 active, delivered 9 forcing 9", event(9, false, 9), event(8, true), true},
        {"stored 8 active, delivered 9 forcing 8", event(9, false, 8), event(8, true), false},
        {"stored 8 inactive, delivered -9", event(-9, false), event(8, false), true},
        {"stored 8 inactive, delivered 8", event(8, false), event(8, false), false},
        {"stored 3 active, delivered 4 forcing 0", event(4, false, 0), event(3, true), false},
        {"stored 3 active, delivered 4 forcing 3", event(4, false, 3), event(3, true), false},
        {"stored 3 active, delivered 4 forcing 4", event(4, false, 4), event(3, true), true},
        {"stored -3 active, delivered 4 forcing 4", event(4, false, 4), event(-3, true), true},
        {"stored -3 active, delivered 4 forcing 3", event(4, false, 3), event(-3, true), false},
        {"stored 5 inactive, delivered 4", event(4, false), event(5, false), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiveOpsService::ShouldUseVersion(c.use, c.deactivate), c.expected) << c.name;
}

}  // namespace

namespace {

TEST_F(LiveOpsServiceTest, AnEggThatEvolvedShowsItsStageRewardsAndTheCollectionOnce) {
    RazoRaviver event;
    // One list for each evolution stage. The two hold different reward types, so the popup's
    // content shows which stage was picked.
    event.evolutionRewards = std::vector<std::vector<Reward>>{{Reward::AsStored(RewardType::thunderbolt, 1)},
                                                              {Reward::AsStored(RewardType::gold, 20)}};
    RazoRaviver::SetPlayerPrefsData(engine::JsonRecord::ToText(event));
    BeastData beasts;
    RazoRaviverBeast egg;
    // The egg's new stage selects the second list, the gold.
    egg.evolutionStage = EvolutionStage::Teen;
    beasts.hatchery.eggs = {egg};
    // This flag is what triggers the popups; the check clears it once they are queued.
    beasts.hatchery.justEvolved = true;
    RazoRaviver::beastData = beasts;

    service->CheckLegacyLiveOpsActivation();
    std::vector<KSingletonePopupController::PopupType> queued;
    for (const auto& element : popups->popupStack.elements()) queued.push_back(element->type);
    std::sort(queued.begin(), queued.end());
    EXPECT_EQ(queued, (std::vector<KSingletonePopupController::PopupType>{
                          KSingletonePopupController::PopupType::PopupDeepLinkReward,
                          KSingletonePopupController::PopupType::PopupRazoRaviverCollection}));
    for (const auto& element : popups->popupStack.elements()) {
        if (element->type != KSingletonePopupController::PopupType::PopupDeepLinkReward) continue;
        ASSERT_EQ(element->param.size(), 4u);
        // any_cast demands the exact stored type and throws otherwise, so these lines also fix the
        // types and the order in which the popup receives its parameters.
        const auto& rewards = std::any_cast<const std::vector<Reward>&>(element->param[0]);
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].type, RewardType::gold) << "the second stage's rewards";
        EXPECT_TRUE(std::any_cast<bool>(element->param[1]));
        EXPECT_EQ(std::any_cast<std::string>(element->param[2]), "razoRaviver");
    }
    // Cleared in memory and in the stored record. If only the copy in memory changed, the rewards
    // would be shown again after a restart.
    EXPECT_FALSE(RazoRaviver::beastData->hatchery.justEvolved);
    EXPECT_NE(KPlayerPrefs::GetRazoRaviverBeastData().find("\"justEvolved\":false"), std::string::npos);

    const size_t before = popups->popupStack.Count();
    service->CheckLegacyLiveOpsActivation();
    EXPECT_EQ(popups->popupStack.Count(), before) << "once";
    // The beast data is static and is not reset by the fixture, so the test drops it itself.
    RazoRaviver::ResetForTests();
}

}  // namespace

namespace {

// Each step of the activation check with its condition holding and failing, all on the manual
// clock; the season ticket comes from its stored record as at start-up.
TEST_F(LiveOpsServiceTest, TheLegacyActivationStepsFollowTheirConditions) {
    using PopupType = KSingletonePopupController::PopupType;
    testsupport::ScopedAssetsFolder assets(testsupport::FixturePath("makeover"));
    // The catalogue is cached, so it is dropped once the assets folder points at the fixture;
    // otherwise skins loaded earlier would decide what counts as known.
    PlayerSkinData::ResetCatalogueForTests();
    KPlayer::SetLevelScores({});
    enum class Makeover { None, Ready, SkinNotInCatalogue, EndPassed, Ended };
    // The fields down to makeover set the scene; the ones after it are what the check is expected
    // to do.
    struct Case {
        const char* name;
        bool beastWindowOpen, eggEvolved;
        bool ticketHeld, ticketSettled, ticketRunning;
        int32_t ticketItems;
        Makeover makeover;
        bool beastStarted, collectionShown, ticketStarted, ticketStartShown, ticketMainShown;
        bool makeoverStarted, makeoverEnded;
    };
    // The first and last rows start the beast event. The first also starts the ticket and the
    // makeover. The second holds a ticket that is not settled, so it does not start, and a
    // makeover with an unknown skin. The middle two differ by one item: 4 reaches the next stage
    // and opens the ticket's main popup, 3 does not.
    const std::vector<Case> cases = {
        {"every condition holds", true, true, true, true, false, 0, Makeover::Ready,  //
         true, true, true, true, false, true, false},
        {"no condition holds", false, false, true, false, false, 4, Makeover::SkinNotInCatalogue,  //
         false, false, false, false, false, false, false},
        {"a running ticket at its next stage, a makeover past its end", false, false, true, true, true, 4,
         Makeover::EndPassed,  //
         false, false, false, false, true, false, true},
        {"a running ticket short of its next stage, an ended makeover", false, false, true, true, true, 3,
         Makeover::Ended,  //
         false, false, false, false, false, false, true},
        {"neither ticket nor makeover held", true, false, false, true, false, 0, Makeover::None,  //
         true, true, false, false, false, false, false},
    };
    const DateTime now = clock().Now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole table, so popups, events and ticket data from the
        // row before are removed first.
        popups->popupStack.Clear();
        service->RazoRaviver_.reset();
        service->seasonalTicket.reset();
        SeasonalTicket::ResetForTests();
        service->LioraMakeover_.reset();

        RazoRaviver beast;
        // A window that opens tomorrow is the only thing that keeps the beast event from starting,
        // as duration and level are the same in each row.
        beast.activationStartTime = c.beastWindowOpen ? now.AddDays(-1) : now.AddDays(1);
        beast.activationEndTime = now.AddDays(3);
        beast.durationHours = 24;
        beast.minLevel = 0;
        beast.evolutionRewards = std::vector<std::vector<Reward>>{{Reward::AsStored(RewardType::gold, 20)}};
        // The event is handed over through its stored text: the service's own pointer was reset
        // above, so the check has to load it from there.
        RazoRaviver::SetPlayerPrefsData(engine::JsonRecord::ToText(beast));
        RazoRaviver::ResetForTests();
        if (c.eggEvolved) {
            BeastData beasts;
            beasts.hatchery.eggs = {RazoRaviverBeast{}};
            beasts.hatchery.justEvolved = true;
            RazoRaviver::beastData = beasts;
        }

        if (c.ticketHeld) {
            SeasonalTicket season;
            season.versionNumber = 7;
            season.minLevel = 0;
            // The ticket's window is set from UTC, while the beast event and the makeover use the
            // local time in now.
            season.activationStartTime = clock().UtcNow().AddDays(-1);
            season.activationEndTime = clock().UtcNow().AddDays(6);
            season.freeRewards = {Reward::AsStored(RewardType::gold, 1),
                                  Reward::AsStored(RewardType::gold, 2),
                                  Reward::AsStored(RewardType::gold, 3)};
            // The number of items at which each stage begins: 4 items reach the second stage and 3
            // fall just short.
            season.specialItemsByStages = {0, 4, 8};
            season.isStarted = season.isActive = c.ticketRunning;
            SeasonalTicket::SetPlayerPrefsData(engine::JsonRecord::ToText(season));
            // Loaded back from the stored text instead of using season directly, so fields lost in
            // storage would show up in the checks below.
            service->seasonalTicket =
                std::make_shared<SeasonalTicket>(SeasonalTicket::LoadEventFromPlayerPrefs());
            SeasonalTicket::seasonalTicketData = SeasonalTicketData(7);
            auto& levels = SeasonalTicket::seasonalTicketData->levelData;
            levels.firstLevel = 1;
            levels.lastLevel = 100;
            // The arithmetic counts two items for a won level. For 4 items levels 1 and 2 are won;
            // for 3 only level 1 is, and the odd item is entered directly at level 50, which the
            // loop does not reach.
            for (int32_t level = 1; level <= c.ticketItems / 2; ++level) levels.LevelPlayed(level, true);
            if (c.ticketItems % 2) levels.levelProgress[50] = 1;
        }
        // Set for rows without a ticket too, so the last row shows that a settled state alone
        // starts nothing.
        SeasonalTicket::isRemoteDataReceived = c.ticketSettled;

        if (c.makeover != Makeover::None) {
            LioraMakeover makeover;
            makeover.activationStartTime = now.AddHours(-2);
            makeover.activationEndTime = now.AddDays(2);
            // For the row past its end only eventEndTime lies in the past. The activation window
            // is still open, so the ending can come from eventEndTime alone.
            makeover.eventEndTime = c.makeover == Makeover::EndPassed ? now.AddMinutes(-1) : now.AddDays(2);
            makeover.SkinOffer = c.makeover == Makeover::SkinNotInCatalogue ? "no_id" : "forest_queen";
            makeover.hasEnded = c.makeover == Makeover::Ended;
            service->LioraMakeover_ = std::make_shared<LioraMakeover>(makeover);
        }

        service->CheckLegacyLiveOpsActivation();

        auto shown = [&](PopupType type) {
            for (const auto& element : popups->popupStack.elements())
                if (element->type == type) return true;
            return false;
        };
        EXPECT_EQ(shown(PopupType::PopupRazoRaviverChooseEgg), c.beastStarted) << "the nest is offered";
        // The collection comes with the start of the beast event as well as with an evolved egg:
        // the last row has no evolved egg and still expects it.
        EXPECT_EQ(shown(PopupType::PopupRazoRaviverCollection), c.collectionShown);
        if (c.ticketHeld) {
            // A ticket counts as started either because this check started it or because the row
            // brought it in already running.
            EXPECT_EQ(service->seasonalTicket->isStarted, c.ticketStarted || c.ticketRunning);
            if (c.ticketStarted) {
                EXPECT_EQ(SeasonalTicket::seasonalTicketData->versionNumber, 7)
                    << "the season's number";
                // Read back from the store, since a start kept only in memory would be repeated
                // after the next launch.
                auto stored = engine::JsonRecord::Parse<SeasonalTicket>(SeasonalTicket::GetPlayerPrefsData());
                ASSERT_TRUE(stored);
                EXPECT_TRUE(stored->isStarted && stored->isActive) << "the start is stored";
                EXPECT_EQ(stored->specialItemsByStages.size(), 3u) << "with the season's stages";
            }
        }
        EXPECT_EQ(shown(PopupType::PopupSeasonalTicketStart), c.ticketStartShown);
        EXPECT_EQ(shown(PopupType::PopupSeasonalTicketMain), c.ticketMainShown);
        if (c.makeover != Makeover::None) {
            EXPECT_EQ(service->LioraMakeover_->isStarted, c.makeoverStarted);
            EXPECT_EQ(service->LioraMakeover_->hasEnded, c.makeoverEnded);
            auto stored = LioraMakeover::GetData();
            // Only these rows change the makeover and so have to store it. The loop does not clear
            // the stored makeover between rows, so in the others the record may stem from an
            // earlier row and says nothing.
            if (c.makeoverStarted || c.makeover == Makeover::EndPassed) {
                ASSERT_TRUE(stored);
                EXPECT_EQ(stored->isStarted, c.makeoverStarted) << "the change is stored";
                EXPECT_EQ(stored->hasEnded, c.makeoverEnded);
            }
        }
    }
    // These are static as well. The catalogue must go so that the fixture's skins are not taken
    // for the real ones by a later test.
    RazoRaviver::ResetForTests();
    SeasonalTicket::isRemoteDataReceived = false;
    PlayerSkinData::ResetCatalogueForTests();
}

}  // namespace
