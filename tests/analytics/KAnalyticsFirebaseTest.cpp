/*
 * Runs the mobile backend's sink against a fake service that records calls in order, with a fake
 * probe deciding whether the network is reachable. On the desktop events and properties go out at
 * once; with Android set, counted events and properties wait in a queue until
 * DependencyCheckCompleted drains them, events before properties. Plain impressions and the user
 * id skip that queue. Queue and readiness are shared by static calls as well as the sink, so the
 * fixture resets them around each test, and a test sets the platform before its first send.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsOperationTable.h"
#include "analytics/KAnalyticsFirebase.h"
#include "foundation/KGameSettings.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "platform/FakeMobileAnalytics.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "SinkOperations.h"
#include "support/DebugSwitch.h"
#include "support/PlayerPrefsFixture.h"
#include "support/ScopedPlatform.h"

namespace {

using platform::FakeMobileAnalytics;
using platform::MobileAnalyticsParameters;
using Platform = PlatformInfo::Platform;

class KAnalyticsFirebaseTest : public testsupport::PlayerPrefsTest {
protected:
    // The members are already built when this body runs, so the sink exists before the reset and
    // before the fakes are in place.
    KAnalyticsFirebaseTest() {
        KAnalyticsFirebase::ResetForTests();
        auto fake = std::make_unique<FakeMobileAnalytics>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. It
        // stays usable for as long as the fake remains installed.
        service = fake.get();
        platform::InstallMobileAnalytics(std::move(fake));
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
    }
    // Undoes what outlives the fixture: the sink's shared state, the two installed fakes and the
    // setting that one test switches on.
    ~KAnalyticsFirebaseTest() override {
        KAnalyticsFirebase::ResetForTests();
        platform::InstallMobileAnalytics(nullptr);
        platform::InstallConnectivityProbe(nullptr);
        KGameSettings::firebaseUserPropertiesLogControl = false;
    }

    // Gives a snapshot, so it has to be called again after further sends. The method shares its
    // name with the Events scope used below; a name in front of :: ignores functions, so the two
    // do not clash.
    std::vector<FakeMobileAnalytics::Call> Events() const { return service->CallsOf("event"); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& call : Events()) names.push_back(call.name);
        return names;
    }
    // The properties set, as "name=text".
    std::vector<std::string> Properties() const {
        std::vector<std::string> set;
        for (const auto& call : service->CallsOf("property")) set.push_back(call.name + "=" + call.value);
        return set;
    }
    // Reads a parameter as text. std::get throws if the value is held as another type, so a lookup
    // also checks the type. A missing name gives "<absent>", which keeps it apart from a parameter
    // whose text is empty.
    static std::string Text(const MobileAnalyticsParameters& parameters, const std::string& name) {
        for (const auto& p : parameters)
            if (p.name == name) return std::get<std::string>(p.value);
        return "<absent>";
    }
    // Keeps the order of the parameters, so comparing the result also checks that the sink's own
    // entries come last.
    static std::vector<std::string> Names(const MobileAnalyticsParameters& parameters) {
        std::vector<std::string> names;
        for (const auto& p : parameters) names.push_back(p.name);
        return names;
    }

    KAnalyticsFirebase sink;
    FakeMobileAnalytics* service = nullptr;
    platform::FakeConnectivityProbe* network = nullptr;
};

// An event's counter and network state belong to the moment it was reported, not to the drain. The
// network goes on, off, on between the three events and is on at the drain, so the "False" of the
// second event can only have been stored with it.
TEST_F(KAnalyticsFirebaseTest, CountedEventsWaitOnThePhonesAndGoOutInOrderAtReadinessWithTheirOwnCounterAndReach) {
    testsupport::ScopedPlatform android(Platform::Android);
    network->SetOnline(true);
    sink.EvLevelStart(AnalyticsParameters{{"lvl", 4}});
    network->SetOnline(false);
    sink.EvGoldSpend(AnalyticsParameters{{"coins", 30}});
    network->SetOnline(true);
    sink.EvSuperSale(AnalyticsParameters{});
    // Until readiness the service is not touched in any way; even the collection switch is not set
    // yet.
    EXPECT_TRUE(service->calls.empty());

    KAnalyticsFirebase::DependencyCheckCompleted();
    ASSERT_FALSE(service->calls.empty());
    // Collection has to be switched on before the first queued event reaches the service.
    EXPECT_EQ(service->calls[0].kind, "collection");
    EXPECT_EQ(service->calls[0].value, "True");
    // The name sent does not have to be the method's name: EvSuperSale goes out as v_supersale.
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"EvLevelStart", "EvGoldSpend", "v_supersale"}));
    const auto events = Events();
    const std::vector<std::pair<std::string, std::string>> counterAndReach = {
        {"1", "True"}, {"2", "False"}, {"3", "True"}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(Text(events[i].parameters, "eventCounter"), counterAndReach[i].first);
        EXPECT_EQ(Text(events[i].parameters, "internetReach"), counterAndReach[i].second);
    }
    EXPECT_EQ(Names(events[0].parameters), (std::vector<std::string>{"lvl", "eventCounter", "internetReach"}));

    // Drained once; afterwards everything goes at once.
    sink.EvLevelStart(AnalyticsParameters{});
    // Three drained events and this one make four; a queue that was not emptied would have sent
    // the first three again.
    EXPECT_EQ(Events().size(), 4u);
}

// DependencyCheckCompleted is never called here, which is the point: without the Android override
// neither events nor properties wait for it.
TEST_F(KAnalyticsFirebaseTest, ThisDesktopBuildIsReadyFromTheStart) {
    sink.EvLevelStart(AnalyticsParameters{});
    sink.SetUserProperties(AnalyticsParameters{{"coins", 5}});
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"EvLevelStart"}));
    EXPECT_EQ(Properties(), (std::vector<std::string>{"coins=5"}));
}

TEST_F(KAnalyticsFirebaseTest, APlainEventCarriesNoCounterAndTheCounterIsKeptPerUser) {
    // A plain event gets neither counter nor network state and does not use up a number, so the
    // counted EvStartApp after it still gets 1.
    sink.EvFirstOpen(AnalyticsParameters{{"appVersion", "1.2.0"}});
    sink.EvStartApp(AnalyticsParameters{});
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"EvFirstOpen", "EvStartApp"}));
    EXPECT_EQ(Names(Events()[0].parameters), (std::vector<std::string>{"appVersion"}));
    EXPECT_EQ(Text(Events()[1].parameters, "eventCounter"), "1");
    // The counter is kept in the player prefs under a key made for the current user, which is why
    // it can go on where it stopped.
    EXPECT_EQ(store().GetInt(KPlayerPrefs::UserSpecKey("FIREBASE_EVENT_COUNTER")), 1);

    // Another social account has a counter of its own.
    KPlayer::myFBUser.fbID = "1234";
    sink.EvStartApp(AnalyticsParameters{});
    EXPECT_EQ(Text(Events()[2].parameters, "eventCounter"), "1");
    // Going back to "0" finds the first user's counter again: it stood at 1, so this event gets 2.
    // The event sent in between under the other id did not move it.
    KPlayer::myFBUser.fbID = "0";
    sink.EvStartApp(AnalyticsParameters{});
    EXPECT_EQ(Text(Events()[3].parameters, "eventCounter"), "2");
}

// The service is given texts for all these kinds of value, so the exact spelling is part of what
// gets reported.
TEST_F(KAnalyticsFirebaseTest, ParameterValuesGoAsTexts) {
    struct Case {
        AnalyticsParameters::Value value;
        std::string text;
    };
    // The float must not be widened before it is printed: 4.99f as a double would show as about
    // 4.98999977. An empty value keeps its key and gets an empty text, which differs from user
    // properties, where it is left out.
    const Case cases[] = {
        {int32_t{-42}, "-42"},
        {true, "True"},
        {false, "False"},
        {std::string("shop"), "shop"},
        {AnalyticsParameters::None{}, ""},
        {4.99f, "4.99"},
        {0.1, "0.1"},
        {engine::DateTime(2026, 12, 28, 10, 5, 0, 0, engine::DateTimeKind::Utc), "2026-12-28T10:05:00Z"},
        {engine::TimeSpan::FromSeconds(90), "00:01:30"},
    };
    for (const Case& c : cases) {
        const auto converted = KAnalyticsFirebase::GetFirebaseParameters(AnalyticsParameters{{"key", c.value}});
        ASSERT_EQ(converted.size(), 1u);
        EXPECT_EQ(converted[0].name, "key");
        EXPECT_EQ(std::get<std::string>(converted[0].value), c.text);
    }
    // A counted event without a map carries only what the sink adds.
    KAnalyticsFirebase::LogEvent(Events::EvLevelStart, nullptr);
    EXPECT_EQ(Names(Events().at(0).parameters), (std::vector<std::string>{"eventCounter", "internetReach"}));
}

// Calls the sink once for each operation in the test table and compares the events with the
// operation's row, so a new operation is covered as soon as both tables have it.
TEST_F(KAnalyticsFirebaseTest, EveryOperationSendsWhatItsRowSays) {
    using Rule = AnalyticsOperations::Firebase;
    const AnalyticsParameters hub{{"lvl", 3}};
    for (const auto& [operation, call] : testsupport::MapOperations()) {
        SCOPED_TRACE(std::string(OperationName(operation)));
        service->calls.clear();
        (sink.*call)(hub);
        const Rule rule = AnalyticsOperations::RowOf(operation).firebase;
        std::vector<std::string> expected;
        if (rule != Rule::Nothing) expected.emplace_back(AnalyticsOperations::EventNameOf(operation));
        // This rule yields two events for one call, the counted one first because the desktop
        // sends without waiting.
        if (rule == Rule::CountedThenHybridImpression) expected.emplace_back("custom_ad_impression");
        ASSERT_EQ(EventNames(), expected);
        // An operation that sends nothing has no first event to look at below.
        if (expected.empty()) continue;
        const bool counted = rule == Rule::Counted || rule == Rule::CountedThenHybridImpression;
        // The hub's map has one key. A counted event adds eventCounter and internetReach to make
        // three; a plain one keeps the single key.
        EXPECT_EQ(Names(Events()[0].parameters).size(), counted ? 3u : 1u);
    }
    // The operations of their own that send nothing.
    service->calls.clear();
    sink.EvIAPurchase(hub, 4.99f, "USD");
    sink.GoldSpend(hub, 10);
    sink.LevelsPassed(hub, 25);
    sink.IncrementUserProperties("moneySpend", 4.99);
    sink.IncrementUserProperties("sessionCount", 1);
    EXPECT_TRUE(service->calls.empty());
    EXPECT_TRUE(sink.IsCurrentPlatformSupported());
    EXPECT_EQ(sink.GetAnalyticsName(), "Firebase");
}

// One purchase takes two routes. The counted event waits for readiness, while the hybrid
// impression goes straight out, so on a phone they arrive in the reverse of the order seen on the
// desktop.
TEST_F(KAnalyticsFirebaseTest, APurchaseIsCountedThenSentAtOnceAsAHybridImpressionWithTheHubsMapOnly) {
    testsupport::ScopedPlatform android(Platform::Android);
    const AnalyticsParameters hub{{"package", "gold_1"}, {"ltv", 4.99f}};
    sink.EvInAppPurchase(hub);
    // Before readiness only the hybrid impression goes.
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"custom_ad_impression"}));
    // The impression carries the hub's two keys and nothing from the sink, whereas the drained
    // event further down has four.
    EXPECT_EQ(Names(Events()[0].parameters), (std::vector<std::string>{"package", "ltv"}));
    EXPECT_EQ(Text(Events()[0].parameters, "ltv"), "4.99");
    KAnalyticsFirebase::DependencyCheckCompleted();
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"custom_ad_impression", "EvInAppPurchase"}));
    EXPECT_EQ(Names(Events()[1].parameters),
              (std::vector<std::string>{"package", "ltv", "eventCounter", "internetReach"}));
}

// One impression is sent under two names with the same parameters, and neither they nor the user
// id wait for readiness.
TEST_F(KAnalyticsFirebaseTest, AnAdImpressionAndTheUserIdGoStraightToTheServiceBeforeReadiness) {
    testsupport::ScopedPlatform android(Platform::Android);
    const MobileAnalyticsParameters impression = {{"ad_platform", std::string("mediation")},
                                                  {"ad_source", std::string("network")},
                                                  {"ad_unit_name", std::string("rewarded")},
                                                  {"ad_format", std::string("instance")},
                                                  {"currency", std::string("USD")},
                                                  {"value", 0.0125}};
    KAnalyticsFirebase::LogAdImpression(impression);
    sink.SetUserID("user-7");
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"ad_impression", "custom_ad_impression"}));
    // Compared in full, so the value has to remain the double 0.0125: these parameters are passed
    // on as given and not turned into texts.
    EXPECT_EQ(Events()[0].parameters, impression);
    EXPECT_EQ(Events()[1].parameters, impression);
    ASSERT_EQ(service->CallsOf("userId").size(), 1u);
    EXPECT_EQ(service->CallsOf("userId")[0].name, "user-7");
    // Nothing of it waits for the drain.
    KAnalyticsFirebase::DependencyCheckCompleted();
    EXPECT_EQ(Events().size(), 2u);
}

// Names are cut to 24 units and texts to 36, listed names are left out, and so are properties with
// no value. The surviving ones keep the order of the map.
TEST_F(KAnalyticsFirebaseTest, UserPropertiesLeaveOutTheListedNamesAndCutNamesAndTexts) {
    const std::string forty(40, 'v');
    // Exactly 24 letters, the longest name that goes through whole.
    const std::string name24 = "abcdefghijklmnopqrstuvwx";
    sink.SetUserProperties(AnalyticsParameters{
        {"lastSessionFirstLevel", 3},
        {"lastSessionTotalLevelsPassed", 7},
        {"af_ip", "10.0.0.1"},
        {"campaign_name", forty},
        {name24, 1},
        {"coins", 1234567890},
        {"no_value", AnalyticsParameters::None{}},
        // 23 letters and a character outside the basic plane (two units): it does not fit.
        {"abcdefghijklmnopqrstuvw\xF0\x9F\x8E\xB2", "x"},
        {"caf\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
    });
    // lastSessionTotalLevelsPassed loses its last four letters and the 40 letters of the campaign
    // become 36. The accented letters take two bytes but are neither split nor dropped.
    // lastSessionFirstLevel and af_ip are on the list of names to remove and do not appear.
    EXPECT_EQ(Properties(), (std::vector<std::string>{
                                "lastSessionTotalLevelsPa=7",
                                "campaign_name=" + forty.substr(0, 36),
                                name24 + "=1",
                                "coins=1234567890",
                                "abcdefghijklmnopqrstuvw=x",
                                "caf\xC3\xA9=\xC3\xA9t\xC3\xA9",
                            }));
    EXPECT_EQ(sink.PropertiesToRemove().size(), 39u);
}

// Both long names shrink to the same 24 letters and differ only beyond them. The second then
// overwrites the value 1 with 3 but stays in the first one's place, ahead of level. The values
// keep their type at this stage and become texts later.
TEST_F(KAnalyticsFirebaseTest, TwoNamesEqualOnceCutKeepTheFirstPlaceAndTheLaterValue) {
    const AnalyticsParameters valid = sink.ValidateUserProperties(AnalyticsParameters{
        {"aVeryLongPropertyNameThatIsCutA", 1}, {"level", 2}, {"aVeryLongPropertyNameThatIsCutB", 3}});
    EXPECT_EQ(valid.Keys(), (std::vector<std::string>{"aVeryLongPropertyNameTha", "level"}));
    EXPECT_EQ(std::get<int32_t>(*valid.Find("aVeryLongPropertyNameTha")), 3);
}

// The sink remembers the last value sent for a property and skips an equal one: 10, 10, 11 gives
// two sends.
TEST_F(KAnalyticsFirebaseTest, AnUnchangedPropertyIsSentOnceUnlessTheLogControlIsOnAndAgainAfterARestart) {
    sink.SetUserProperties(AnalyticsParameters{{"coins", 10}});
    sink.SetUserProperties(AnalyticsParameters{{"coins", 10}});
    sink.SetUserProperties(AnalyticsParameters{{"coins", 11}});
    EXPECT_EQ(Properties(), (std::vector<std::string>{"coins=10", "coins=11"}));

    // Together with the new sink this drops what was remembered, so coins=11 goes out a third time
    // although the value has not changed.
    KAnalyticsFirebase::ResetForTests();  // a new process
    KAnalyticsFirebase restarted;
    restarted.SetUserProperties(AnalyticsParameters{{"coins", 11}});
    EXPECT_EQ(Properties().size(), 3u);

    // With the control on the comparison is bypassed: both equal values are sent, taking the count
    // from 3 to 5.
    KGameSettings::firebaseUserPropertiesLogControl = true;
    restarted.SetUserProperties(AnalyticsParameters{{"coins", 11}});
    restarted.SetUserProperties(AnalyticsParameters{{"coins", 11}});
    EXPECT_EQ(Properties().size(), 5u);
}

// While waiting, properties are held by name. The later 12 replaces the queued 10 but keeps its
// place before potions, so the service sees one send per name.
TEST_F(KAnalyticsFirebaseTest, PropertiesQueuedUnderOneNameGoOutOnceWithTheLaterValueAndFillNoCache) {
    testsupport::ScopedPlatform android(Platform::Android);
    sink.SetUserProperties(AnalyticsParameters{{"coins", 10}, {"potions", 2}});
    sink.SetUserProperties(AnalyticsParameters{{"coins", 12}});
    EXPECT_TRUE(Properties().empty());
    KAnalyticsFirebase::DependencyCheckCompleted();
    EXPECT_EQ(Properties(), (std::vector<std::string>{"coins=12", "potions=2"}));
    // The drain skipped the cache, so the same value goes again.
    sink.SetUserProperties(AnalyticsParameters{{"coins", 12}});
    // The send just before this one did fill the cache, so this repeat is held back: two
    // properties from the drain and one more make three.
    sink.SetUserProperties(AnalyticsParameters{{"coins", 12}});
    EXPECT_EQ(Properties().size(), 3u);
}

// A refusal by the service stops the drain where it stands, and what was still queued is not sent
// afterwards.
TEST_F(KAnalyticsFirebaseTest, AFailureDuringTheDrainEndsItWithAnErrorAndTheSinkIsReadyAllTheSame) {
    testsupport::ScopedPlatform android(Platform::Android);
    testsupport::DebugSwitch debug(true);
    sink.EvLevelStart(AnalyticsParameters{{"lvl", 1}});
    sink.EvLevelStart(AnalyticsParameters{{"lvl", 2}});
    sink.EvLevelStart(AnalyticsParameters{{"lvl", 3}});
    sink.SetUserProperties(AnalyticsParameters{{"coins", 10}});
    // Counted from zero: the event with lvl 1 goes out and the one with lvl 2 is refused.
    service->failAtEvent = 1;
    KAnalyticsFirebase::DependencyCheckCompleted();
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Text(Events()[0].parameters, "lvl"), "1");
    // Properties are drained after the events, so the failure among the events means that none of
    // them was reached.
    EXPECT_TRUE(Properties().empty());
    EXPECT_EQ(log.CountContaining("the analytics SDK refused EvLevelStart", engine::LogLevel::Error), 1);

    sink.EvLevelStart(AnalyticsParameters{{"lvl", 4}});
    ASSERT_EQ(Events().size(), 2u);
    // Numbers 1 to 3 were given out when the events were queued, so this one gets 4 even though
    // two of them never arrived.
    EXPECT_EQ(Text(Events()[1].parameters, "eventCounter"), "4");
}

}  // namespace
