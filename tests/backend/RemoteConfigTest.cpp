// The start-up's remote configurations through the backend stand-in: what is asked, the routing
// of a reply to the owners, the reply forms, and the event service's fetch of any keys.
#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConfigEndpoints.h"
#include "analytics/FPSdata.h"
#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "integrations/SurveyManager.h"
#include "liveops/LiveOps.h"
#include "liveops/LiveOpsService.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/BackendFixture.h"
#include "support/DebugSwitch.h"
#include "support/RecordingBackendTransport.h"

namespace {

using engine::LogLevel;

// Every start-up key's note when it is missing, in the order the reply is routed.
const std::vector<std::string> kMissingNotesInRoutingOrder = {
    "GetRemoteConfigData no Secret Santa Key defined!",
    "GetRemoteConfigData no womens day Key defined!",
    "GetRemoteConfigData no birthdayGift key defined!",
    "GetRemoteConfigData no new tresureChestsData2",
    "GetRemoteConfigData no new star chest data",
    "GetRemoteConfigData no new Razo Raviver data",
    "GetRemoteConfigData no new Seasonal Ticket data",
    "GetRemoteConfigData no new charmed chest data",
    "GetRemoteConfigData no new arenaData",
    "GetRemoteConfigData no new ranking event data",
    "GetRemoteConfigData no new FPS_on",
    "GetRemoteConfigData no Liora Makeover defined!",
    "GetRemoteConfigData no Treasure Map Config defined!",
    "GetRemoteConfigData no SurveyConfig defined!",
    "GetRemoteConfigData no Master Level defined!",
    "GetRemoteConfigData no ShooterConfig defined!",
    "GetRemoteConfigData no MonthlyPassConfig defined!",
    "GetRemoteConfigData no LevelPlayRewardsConfig defined!",
};

// A live op that notes what the other owners had already taken when its configuration came.
class ProbeLiveOps : public LiveOps<> {
public:
    // Holds references to the service and the log, so both must be alive whenever a configuration
    // arrives. The tests serve this live op's text under the key "ProbeConfig".
    ProbeLiveOps(const LiveOpsService& service, const engine::LogCapture& log)
        : LiveOps<>("Probe"), service_(service), log_(log) {}
    bool TryLoadConfig(const std::string& json) override {
        // Takes its snapshot at the moment of the call: a check after the whole request could not
        // tell whether the other owners were served before or after the live ops.
        seen.push_back({json, service_.monthlyPassInitialized, KPlayerPrefs::GetLevelPlayRewardsConfigData(),
                        log_.CountContaining("GetRemoteConfigData no ")});
        return true;
    }
    void End() override {}
    void Dispose() override {}
    LiveOpsConfig* BaseConfig() const override { return nullptr; }

    // One entry per configuration received. An empty list means the live op was not called, and
    // two entries would mean it was called twice.
    struct Seen {
        std::string config;
        bool monthlyPassTaken;
        std::string lastRowTaken;
        // Counts the missing-key notes logged so far. It is only exact if the log is cleared
        // before the request and the debug switch is on.
        int missingNotesBefore;
    };
    std::vector<Seen> seen;

private:
    const LiveOpsService& service_;
    const engine::LogCapture& log_;
};

class RemoteConfigTest : public testsupport::BackendTest {
protected:
    RemoteConfigTest() {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // Keeps a plain pointer before ownership moves to the platform layer, so a test can switch
        // the network off later. It may be used until the destructor replaces the probe.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        service->CreateLiveOps();
        // The frame rate switch and the survey are statics: they are reset here and again in the
        // destructor, so no test sees what another one left.
        FPSdata::FPS_on = false;
        SurveyManager::ResetForTests();
    }
    ~RemoteConfigTest() override {
        platform::InstallConnectivityProbe(nullptr);
        FPSdata::FPS_on = false;
        SurveyManager::ResetForTests();
    }

    // The stand-in answers these configurations, in this order.
    void Serve(standin::RemoteConfigList configs) {
        // The list keeps its order in the reply, which lets a test send the keys in another order
        // than the one they are routed in. Loops call this once per case to change the answer.
        backend.AddEndpoint("GetRemoteConfig", standin::RemoteConfigsInOrder(std::move(configs)));
    }
    // The stand-in answers "GetRemoteConfig" with this body as it stands.
    void ServeBody(std::string body) {
        // The handler keeps its own copy of the body, because it runs after this method has
        // returned.
        backend.AddEndpoint("GetRemoteConfig", [body](const nlohmann::json&, standin::PlayerStore&) {
            return standin::Reply::Status(200, body);
        });
    }
    // Takes a member function of the web service and wraps it in a coroutine that sets a flag when
    // the call has ended. Waiting for that flag keeps the local lambda and flag alive while the
    // coroutine uses them.
    void Run(engine::Routine (KDBWebService::*call)()) {
        bool done = false;
        auto routine = [&]() -> engine::Routine {
            co_await (client().*call)();
            done = true;
        };
        client().StartCoroutine(routine());
        ASSERT_TRUE(RunUntilReal([&] { return done; }));
    }
    // Filters by endpoint, so requests that travel alongside do not disturb a count of the
    // configuration requests.
    std::vector<std::string> RequestsTo(const std::string& endpoint) {
        std::vector<std::string> bodies;
        for (const auto& request : backend.Requests())
            if (request.endpoint == endpoint) bodies.push_back(request.body);
        return bodies;
    }
    // The notes logged, in order, among `candidates`.
    std::vector<std::string> NotesLogged(const std::vector<std::string>& candidates) {
        // The outer loop goes over the log, so the result is in the order of logging and keeps
        // repeats. Comparing it with a list of notes checks the routing order as well.
        std::vector<std::string> seen;
        for (const auto& entry : log.Entries())
            for (const auto& note : candidates)
                if (entry.message == note) seen.push_back(note);
        return seen;
    }

    platform::FakeConnectivityProbe* network = nullptr;
    LiveOpsService* service = nullptr;
};

TEST_F(RemoteConfigTest, OnlineTheStartUpAsksForTheFixedKeysThenTheLiveOpsKeysWithoutWaitingForTheEventRequests) {
    // The hold is far longer than a configuration reply needs, so the faulted requests are still
    // unanswered when the stored value is checked.
    backend.SetHoldTime(std::chrono::seconds(20));
    // A player with no social or games-service id: the collected gifts and the makeover skins ask for
    // nobody, so three of the five event requests go out (sorted: they travel side by side).
    const std::vector<std::string> eventRequests = {"GetGiftData", "GetWelcomeBackData", "GetWhatsNewData"};
    for (const auto& endpoint : eventRequests) backend.InjectFault(endpoint, standin::Fault::Timeout);
    // LevelPlayRewardsConfig is the last row to be routed. Once its value is stored, the whole
    // reply has been worked through.
    Serve({{"LevelPlayRewardsConfig", R"({"a":1})"}});
    Run(&KDBWebService::GetConfig);

    // The configurations came while the event requests were still held.
    EXPECT_EQ(KPlayerPrefs::GetLevelPlayRewardsConfigData(), R"({"a":1})");
    // The held requests were sent first, but a loaded machine may deliver one after the answer.
    ASSERT_TRUE(backend.WaitForRequests(eventRequests.size() + 1, std::chrono::seconds(5)));
    std::vector<std::string> sentFirst;
    for (const auto& request : backend.Requests())
        if (request.endpoint != "GetRemoteConfig") sentFirst.push_back(request.endpoint);
    // The three requests may arrive in any order, so both sides are compared sorted.
    std::sort(sentFirst.begin(), sentFirst.end());
    EXPECT_EQ(sentFirst, eventRequests);
    const auto sent = RequestsTo("GetRemoteConfig");
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<std::string> keys = nlohmann::json::parse(sent[0])["remoteKeys"];
    const std::vector<std::string> expected = {
        "secretSanta", "birthdayGift", "womensDay", "dailyPrizeData2023", "tresureChestsData3_test",
        "starChestData_test", "charmedChestData_test", "superSaleData_type1_new", "superSaleData_type2_new",
        "decoyOffer", "FPS_on", "arenaDataNew3", "razoRaviverData", "seasonalTicketDataNew2", "lioraMakeover",
        "treasureMap", "rankingEventData6", "surveyConfigData", "masterLevels", "ShooterConfig",
        "MonthlyPassConfig", "LevelPlayRewardsConfig", "ChakraChampConfig", "CalendarConfig",
        "MinesLuckyStreakConfig", "AlchemistConfig", "FlowerDashConfig", "ColorChaseConfig"};
    // Compares the whole list, order included: the live ops' keys, from ChakraChampConfig on, come
    // after the fixed ones.
    EXPECT_EQ(keys, expected);
}

TEST_F(RemoteConfigTest, ASignedInPlayerSendsAllFiveEventRequestsInTheirOrderBeforeTheConfigurations) {
    auto social = std::make_unique<platform::FakeSocialNetwork>();
    // With a signed-in user the collected gifts and the makeover skins have someone to ask for,
    // which brings the event requests from three to five.
    social->loggedIn = true;
    social->userId = "555";
    platform::InstallSocialNetwork(std::move(social));
    static_cast<platform::FakeSocialNetwork&>(platform::SocialNetwork()).initialized = true;
    KPlayer::myFBUser.fbID = "555";
    testsupport::RecordingBackendTransport transport;
    // With each answer held back, what has been sent cannot depend on a reply.
    transport.Hold();
    // Started directly and not through Run, which waits for the call to end: with all answers held
    // that would not happen.
    client().StartCoroutine(client().GetConfig());
    Frames(2);

    std::vector<std::string> sent;
    // The transport records requests in the order they were handed over, so unlike the test over
    // HTTP this one can check the exact order.
    for (const auto& request : transport.requests) sent.push_back(request.wwwMethod);
    // Nothing has been answered: the configurations were not kept waiting for the event requests.
    EXPECT_EQ(sent, (std::vector<std::string>{"GetCollectedGifts", "GetWelcomeBackData", "GetGiftData",
                                              "GetMakeoverSkinsData", "GetWhatsNewData", "GetRemoteConfig"}));
    EXPECT_EQ(transport.HeldCount(), sent.size());
    // The signed-in user lives in shared objects, so the sign-in state and the fake network are
    // both taken down for the tests that follow.
    KSingletoneFacebook::Instance().ResetForTests();
    platform::InstallSocialNetwork(nullptr);
}

TEST_F(RemoteConfigTest, OfflineNothingIsAskedAndTheMonthlyPassStartsUnconfigured) {
    network->SetOnline(false);
    // A leftover value shows that the offline path really clears the configuration and does not
    // merely leave an empty one alone.
    service->monthlyPassConfig = "stale";
    Run(&KDBWebService::GetConfig);
    EXPECT_TRUE(RequestsTo("GetRemoteConfig").empty());
    // Without a network the monthly pass is still initialised, with an empty configuration, so it
    // does not wait for a reply that will not come.
    EXPECT_TRUE(service->monthlyPassInitialized);
    EXPECT_EQ(service->monthlyPassConfig, "");
    EXPECT_EQ(log.CountContaining("GetConfig>CheckInternetConnectivity() == false"), 1);
}

TEST_F(RemoteConfigTest, OnlyTheMonthlyPassNotesEveryOtherMissingKeyInRoutingOrderUnderTheDebugSwitch) {
    testsupport::DebugSwitch debug(true);
    // An empty text is noted like a key that is not there.
    Serve({{"MonthlyPassConfig", R"({"season":4})"}, {"unknownKey", "x"}, {"LevelPlayRewardsConfig", ""}});
    Run(&KDBWebService::GetRemoteConfigData);
    EXPECT_TRUE(service->monthlyPassInitialized);
    EXPECT_EQ(service->monthlyPassConfig, R"({"season":4})");
    // Of the 18 notes only the monthly pass's is taken out. The note for LevelPlayRewardsConfig
    // stays in although its key is in the reply, because its text is empty.
    std::vector<std::string> expected = kMissingNotesInRoutingOrder;
    std::erase(expected, "GetRemoteConfigData no MonthlyPassConfig defined!");
    EXPECT_EQ(NotesLogged(kMissingNotesInRoutingOrder), expected);
}

TEST_F(RemoteConfigTest, TheLiveOpsRegistryGetsTheWholeReplyAfterEveryRoutingRow) {
    // The notes for missing keys are only logged under this switch, and the probe counts them to
    // see how far the routing has come.
    testsupport::DebugSwitch debug(true);
    auto probe = std::make_shared<ProbeLiveOps>(*service, log);
    // Joins the registry next to the service's own live ops and is then served from the same
    // reply.
    service->liveOps.push_back(probe);
    struct Case {
        const char* name;
        standin::RemoteConfigList reply;
        const char* lastRowTaken;
        int missingNotes;
    };
    // ProbeConfig stands first in both replies but must be handled last. With 18 rows, the first
    // case leaves 17 notes and the second 16, because it also fills the last row.
    const Case cases[] = {
        {"only the monthly pass of the rows",
         {{"ProbeConfig", R"({"p":1})"}, {"MonthlyPassConfig", "{}"}},
         "kept",
         int(kMissingNotesInRoutingOrder.size()) - 1},
        {"the last row too",
         {{"ProbeConfig", R"({"p":1})"}, {"LevelPlayRewardsConfig", R"({"r":2})"}, {"MonthlyPassConfig", "{}"}},
         R"({"r":2})",
         int(kMissingNotesInRoutingOrder.size()) - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log, the probe's entries, the pass's flag and the stored rewards are all reset, so
        // each case counts only its own request.
        log.Clear();
        probe->seen.clear();
        service->monthlyPassInitialized = false;
        KPlayerPrefs::SetLevelPlayRewardsConfigData("kept");
        Serve(c.reply);
        Run(&KDBWebService::GetRemoteConfigData);
        // Fatal, because the following checks read the first entry. It also shows that the live op
        // was called exactly once.
        ASSERT_EQ(probe->seen.size(), 1u);
        EXPECT_EQ(probe->seen[0].config, R"({"p":1})");
        EXPECT_TRUE(probe->seen[0].monthlyPassTaken);
        // Still "kept" when the reply lacks the last row: a missing key does not empty what is
        // stored.
        EXPECT_EQ(probe->seen[0].lastRowTaken, c.lastRowTaken);
        EXPECT_EQ(probe->seen[0].missingNotesBefore, c.missingNotes) << "every row was routed first";
    }
}

TEST_F(RemoteConfigTest, WithoutTheDebugSwitchMissingKeysAreNotNoted) {
    Serve({{"MonthlyPassConfig", "{}"}});
    Run(&KDBWebService::GetRemoteConfigData);
    EXPECT_TRUE(service->monthlyPassInitialized);
    // The reply lacks 17 of the 18 keys, so the silence comes from the switch and not from a
    // complete reply.
    EXPECT_TRUE(NotesLogged(kMissingNotesInRoutingOrder).empty());
}

TEST_F(RemoteConfigTest, EachOwnerTakesItsConfigurationWhateverTheReplyOrder) {
    // The texts are valid for their owners, since some of them check a text before they store it,
    // as the daily prize does.
    const std::string dailyPrize = R"([{"rewardItems":[{"type":8,"amount":100}]}])";
    const std::string beast = R"({"liveEventType":7,"versionNumber":3,"minLevel":25})";
    // This fixture sets no clock of its own, so the window from 2000 to 2999 keeps the arena
    // running whatever the date.
    const std::string arena = R"({"version":2,"time":-60,"start":"2000-01-01T00:00:00","end":"2999-01-01T00:00:00",)"
                              R"("canDie":true,"arenaLevels":[{"levelIndex":3,"score":0}],"maxLevel":3})";
    const std::string survey = R"({"Version":5,"MinLevel":10})";
    // Listed backwards: the stand-in answers in this order.
    Serve({{"LevelPlayRewardsConfig", R"({"r":2})"},
           {"MonthlyPassConfig", R"({"m":1})"},
           {"surveyConfigData", survey},
           {"FPS_on", "True"},
           {"arenaDataNew3", arena},
           {"razoRaviverData", beast},
           {"dailyPrizeData2023", dailyPrize}});
    Run(&KDBWebService::GetRemoteConfigData);

    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::DP_REWARD_DATA), dailyPrize);
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, "", true), beast);
    // The arena is read back through its owner, not as raw text, because taking it involves more
    // than storing: the lives are filled up to 5 as well.
    auto storedArena = KArenaData::GetArenaDataFromDevice();
    ASSERT_TRUE(storedArena);
    EXPECT_EQ(storedArena->version, 2);
    EXPECT_EQ(KArenaData::arenaLives(), 5);
    // The reply carries the text "True", which the switch turns into a boolean.
    EXPECT_TRUE(FPSdata::FPS_on);
    EXPECT_EQ(SurveyManager::Config().Version, 5);
    // The player's own survey record moves to the delivered version together with the
    // configuration.
    EXPECT_EQ(SurveyManager::LocalData().Version, 5);
    EXPECT_EQ(service->monthlyPassConfig, R"({"m":1})");
    EXPECT_EQ(KPlayerPrefs::GetLevelPlayRewardsConfigData(), R"({"r":2})");
}

TEST_F(RemoteConfigTest, TheFrameRateSwitchReadsTrueOrFalseAndAnyOtherTextKeepsItWithoutLosingLaterKeys) {
    struct Case {
        const char* text;
        bool before;
        bool after;
        bool error;
    };
    // Letter case and spaces around the word do not matter. The first three cases start from the
    // opposite value, so the change shows. The last two start from true, so falling back to false
    // would show.
    const Case cases[] = {
        {"true", false, true, false},
        {"False", true, false, false},
        {" TRUE ", false, true, false},
        {"yes", true, true, true},
        {"", true, true, false},  // empty counts as missing: kept, no error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        FPSdata::FPS_on = c.before;
        service->monthlyPassInitialized = false;
        // Emptied for each case, so the value found at the end must come from this case's reply.
        KPlayerPrefs::SetLevelPlayRewardsConfigData("");
        Serve({{"FPS_on", c.text}, {"MonthlyPassConfig", "{}"}, {"LevelPlayRewardsConfig", R"({"r":1})"}});
        Run(&KDBWebService::GetRemoteConfigData);
        EXPECT_EQ(FPSdata::FPS_on, c.after);
        // Only "yes" counts as an error; an empty text is treated as a missing key and leaves no
        // error in the log.
        EXPECT_EQ(log.CountContaining("FPS_on", LogLevel::Error), c.error ? 1 : 0);
        // The configurations routed after the switch still reach their owners.
        EXPECT_TRUE(service->monthlyPassInitialized);
        EXPECT_EQ(KPlayerPrefs::GetLevelPlayRewardsConfigData(), R"({"r":1})");
    }
}

TEST_F(RemoteConfigTest, TheBeastRowRoutesUnlessAnEggRunsOutsideItsWindow) {
    testsupport::DebugSwitch debug(true);
    const std::string beast = R"({"liveEventType":7,"versionNumber":2})";
    struct Case {
        const char* name;
        // Empty means that the service holds no event at all, which is different from holding an
        // inactive one.
        std::optional<bool> heldEventActive;
        bool stored;
        bool eggRunning = false;
    };
    // An inactive event alone does not block the row. Only inactive together with a running egg
    // does, and then the delivered text is dropped.
    const Case cases[] = {{"no event held", std::nullopt, true},
                          {"active event", true, true},
                          {"inactive event waiting for its configuration", false, true},
                          {"inactive event whose egg still runs", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Emptied for each case, so text stored by the case before cannot pass for this one's.
        KPlayerPrefs::SetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, "", true);
        service->RazoRaviver_.reset();
        if (c.heldEventActive) {
            service->RazoRaviver_ = std::make_shared<RazoRaviver>();
            service->RazoRaviver_->isActive = *c.heldEventActive;
            // A running egg is expressed by isStarted, separately from isActive, so an event can
            // be outside its window and still have an egg.
            service->RazoRaviver_->isStarted = c.eggRunning;
        }
        Serve({{"razoRaviverData", beast}});
        Run(&KDBWebService::GetRemoteConfigData);
        EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, "", true), c.stored ? beast : "");
        // The key is in the reply, so the missing-key note must not appear, not even in the case
        // where the row is passed over.
        EXPECT_EQ(log.CountContaining("Razo Raviver"), 0);
    }
}

TEST_F(RemoteConfigTest, ADailyPrizeTextThatIsNoTableIsIgnored) {
    const std::string kept = R"([{"rewardItems":[{"type":8,"amount":5}]}])";
    KPlayerPrefs::SetString(KPlayerPrefs::DP_REWARD_DATA, kept);
    // Each text fails at another depth: it is no JSON, an object where a list is needed, a list
    // without entries, and an entry whose reward items are not a list.
    for (const char* text : {"not json", R"({"rewardItems":[]})", "[]", R"([{"rewardItems":"x"}])"}) {
        SCOPED_TRACE(text);
        Serve({{"dailyPrizeData2023", text}});
        Run(&KDBWebService::GetRemoteConfigData);
        // The earlier table stays after each text, so players keep their prizes when a bad
        // configuration is delivered.
        EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::DP_REWARD_DATA), kept);
    }
}

TEST_F(RemoteConfigTest, TheReplyFormsAndWhatEachRoutes) {
    struct Case {
        const char* name;
        std::string body;
        bool routed;
        // Null means that the case makes no claim about the log, not that the log must be empty.
        const char* logged;
    };
    // The usual form: the configuration is itself a text inside the object, so its quotes are
    // escaped.
    const std::string object = R"({"LevelPlayRewardsConfig":"{\"r\":3}"})";
    // The two cases of a missing value carry a second key "x", so the reply is not an empty
    // object, which has a warning of its own. A configuration sent as JSON instead of text is
    // turned back into text before it is stored.
    const Case cases[] = {
        {"bare object", object, true, nullptr},
        {"string-wrapped object", nlohmann::json(object).dump(), true, nullptr},
        {"configuration as JSON itself", R"({"LevelPlayRewardsConfig":{"r":3}})", true, nullptr},
        {"null value counts as missing", R"({"LevelPlayRewardsConfig":null,"x":"1"})", false, nullptr},
        {"empty text counts as missing", R"({"LevelPlayRewardsConfig":"","x":"1"})", false, nullptr},
        {"garbled", "<html>oops", false, "Couldn't deserialize wwwData!"},
        {"a list", "[1,2]", false, "Couldn't deserialize wwwData!"},
        {"empty object", "{}", false, "GetRemoteConfigData empty data in GetRemoteConfigData"},
        {"empty body", "", false, "www GetRemoteConfigData error. error data: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        KPlayerPrefs::SetLevelPlayRewardsConfigData("kept");
        service->monthlyPassInitialized = false;
        ServeBody(c.body);
        Run(&KDBWebService::GetRemoteConfigData);
        // The three routed forms must all end as the same stored text, whichever way the reply was
        // wrapped.
        EXPECT_EQ(KPlayerPrefs::GetLevelPlayRewardsConfigData(), c.routed ? R"({"r":3})" : "kept");
        if (c.logged) {
            EXPECT_EQ(log.CountContaining(c.logged, LogLevel::Warning), 1);
        }
        // None of these bodies carries MonthlyPassConfig. Online, a missing key leaves the pass
        // uninitialised, unlike the offline start, which initialises it empty.
        EXPECT_FALSE(service->monthlyPassInitialized);
    }
}

TEST_F(RemoteConfigTest, AFailedRequestRoutesNothing) {
    for (standin::Fault fault : {standin::Fault::HttpError, standin::Fault::Garbled, standin::Fault::EmptyBody}) {
        SCOPED_TRACE(standin::FaultName(fault));
        KPlayerPrefs::SetLevelPlayRewardsConfigData("kept");
        // The configurations served are fine in themselves, so only the fault can keep them from
        // their owners.
        Serve({{"LevelPlayRewardsConfig", "{}"}, {"MonthlyPassConfig", "{}"}});
        backend.InjectFault("GetRemoteConfig", fault);
        Run(&KDBWebService::GetRemoteConfigData);
        EXPECT_EQ(KPlayerPrefs::GetLevelPlayRewardsConfigData(), "kept");
        // After a failed request the monthly pass is not started either, neither with the served
        // text nor with an empty one.
        EXPECT_FALSE(service->monthlyPassInitialized);
    }
}

class RemoteEventConfigsTest : public RemoteConfigTest {
protected:
    // Holds what the callbacks reported. Both parts start empty, so a test can tell a success with
    // no values from no answer at all.
    struct Outcome {
        std::optional<std::vector<std::string>> values;
        std::optional<std::string> error;
        bool Ended() const { return values || error; }
    };
    // The callbacks write into a local variable, so the method waits until one of them has been
    // called. If neither is called in time, the check fails and the empty outcome is returned.
    Outcome Fetch(const std::vector<std::string>& keys) {
        Outcome outcome;
        client().GetRemoteEventConfigs(
            keys, [&](const std::vector<std::string>& values) { outcome.values = values; },
            [&](const std::string& error) { outcome.error = error; });
        EXPECT_TRUE(RunUntilReal([&] { return outcome.Ended(); }));
        return outcome;
    }
};

TEST_F(RemoteEventConfigsTest, ValuesComeInTheReplysOrderWhateverTheOrderAsked) {
    Serve({{"motiveSegmentationMechanics", R"({"m":1})"}, {"timeLimitedOffer1", R"({"t":2})"}});
    Outcome outcome = Fetch({"timeLimitedOffer1", "motiveSegmentationMechanics", "unknown"});
    ASSERT_TRUE(outcome.values);
    // The values come without their keys and in the reply's order, and "unknown" leaves no gap.
    // Three keys asked therefore give two values, and a caller cannot match them by position.
    EXPECT_EQ(*outcome.values, (std::vector<std::string>{R"({"m":1})", R"({"t":2})"}));
}

TEST_F(RemoteEventConfigsTest, UnderTheDebugSwitchTheKeysAskedEndInDebugAndTheCallersListStays) {
    testsupport::DebugSwitch debug(true);
    // Only the name with the suffix is served, so a request for the plain key would find nothing.
    Serve({{"timeLimitedOffer1_debug", R"({"d":1})"}});
    const std::vector<std::string> keys = {"timeLimitedOffer1"};
    Outcome outcome = Fetch(keys);
    // The suffix goes onto a copy: the list the caller passed must read the same after the call.
    EXPECT_EQ(keys, std::vector<std::string>{"timeLimitedOffer1"});
    ASSERT_TRUE(outcome.values);
    EXPECT_EQ(*outcome.values, std::vector<std::string>{R"({"d":1})"});
    const auto sent = RequestsTo("GetRemoteConfig");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(sent[0])["remoteKeys"], nlohmann::json::array({"timeLimitedOffer1_debug"}));
}

TEST_F(RemoteEventConfigsTest, FailuresReachOnErrorWithThePrefix) {
    for (standin::Fault fault : {standin::Fault::HttpError, standin::Fault::Garbled, standin::Fault::EmptyBody}) {
        SCOPED_TRACE(standin::FaultName(fault));
        Serve({{"timeLimitedOffer1", "{}"}});
        backend.InjectFault("GetRemoteConfig", fault);
        Outcome outcome = Fetch({"timeLimitedOffer1"});
        ASSERT_TRUE(outcome.error);
        // Only one of the two callbacks may be used, so a failure must not also deliver values.
        EXPECT_FALSE(outcome.values);
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // prefix. What follows it may differ from fault to fault.
        EXPECT_EQ(outcome.error->rfind("Get remote live event config error: ", 0), 0u) << *outcome.error;
    }
}

// Over HTTP to the stand-in, which answers too late: each request ends at its own limit (one
// second here) and the stored configurations stay.
TEST_F(RemoteEventConfigsTest, ATimedOutRequestRoutesNothingAndTheEventServiceHearsAnError) {
    std::vector<float> limits;
    // Shortens the waits so the test runs quickly, and notes the limits that were asked for, which
    // are checked at the end.
    ShortenTimeLimits(&limits);
    // Five seconds is well beyond the shortened limit of one, so each request ends by its own
    // limit and not by a late answer.
    backend.SetHoldTime(std::chrono::seconds(5));
    // Both requests of this test have to meet the fault, the start-up's and the event service's.
    backend.InjectFault("GetRemoteConfig", standin::Fault::Timeout, -1);
    Serve({{"LevelPlayRewardsConfig", R"({"r":3})"}, {"MonthlyPassConfig", "{}"}, {"timeLimitedOffer1", "{}"}});
    KPlayerPrefs::SetLevelPlayRewardsConfigData("kept");

    Run(&KDBWebService::GetRemoteConfigData);
    EXPECT_EQ(KPlayerPrefs::GetLevelPlayRewardsConfigData(), "kept");
    // A timeout is handled like any other failed request: the pass stays uninitialised and the
    // stored rewards are untouched.
    EXPECT_FALSE(service->monthlyPassInitialized);

    Outcome outcome = Fetch({"timeLimitedOffer1"});
    EXPECT_FALSE(outcome.values);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->rfind("Get remote live event config error: ", 0), 0u) << *outcome.error;
    // The limits are in the order of the calls: 5 seconds for the start-up's request, then 60 for
    // the event service's.
    EXPECT_EQ(limits, (std::vector<float>{5.0f, 60.0f}));
}

TEST_F(RemoteEventConfigsTest, TheStartUpWaitsFiveSecondsAndTheEventServiceSixty) {
    testsupport::RecordingBackendTransport transport;
    // Each request is answered immediately, so both calls end without waiting for the limits that
    // the test reads.
    transport.AnswerAtOnce(false, "{}");
    Run(&KDBWebService::GetRemoteConfigData);
    Fetch({"timeLimitedOffer1"});
    // Fatal, because the next lines read both entries. It also shows that neither call sent a
    // second request.
    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_EQ(transport.requests[0].limitTime, 5.0f);
    EXPECT_EQ(transport.requests[1].limitTime, 60.0f);
}

}  // namespace
