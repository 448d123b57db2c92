/*
 * Checks two sinks against fakes of their services: the social network's, which turns hub events
 * into app events and purchases, and the engine's, which sends custom events with some of the
 * hub's defaults taken out. Both are run through the shared list of map operations and compared
 * with the operation table's rows. The social sink also depends on KSingletoneFacebook having
 * started, so that fixture installs the fake first and starts the singleton after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsOperationTable.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/KAnalyticsEngine.h"
#include "analytics/KAnalyticsFacebook.h"
#include "platform/EngineAnalytics.h"
#include "platform/SocialNetwork.h"
#include "SinkOperations.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/PlayerStateFixture.h"

namespace {

using Strings = std::vector<std::string>;

class KAnalyticsFacebookTest : public testsupport::EngineTest {
protected:
    KAnalyticsFacebookTest() {
        auto fake = std::make_unique<platform::FakeSocialNetwork>();
        social = fake.get();
        platform::InstallSocialNetwork(std::move(fake));
        // The singleton outlives a test, so its state is cleared before it is started on the new
        // fake.
        KSingletoneFacebook::Instance().ResetForTests();
        KSingletoneFacebook::Instance().StartInit();
    }
    ~KAnalyticsFacebookTest() override {
        // Reset while the fake is still installed, and only then is the fake taken away.
        KSingletoneFacebook::Instance().ResetForTests();
        platform::InstallSocialNetwork(nullptr);
    }

    KAnalyticsFacebook sink;
    platform::FakeSocialNetwork* social = nullptr;
};

// The hub's map holds four kinds of value. Comparing the entries and not just the keys shows that
// none of them is turned into text, unlike in the mobile backend's sink.
TEST_F(KAnalyticsFacebookTest, EveryAppEventCarriesItsNameTheValueZeroAndTheHubsMapInItsOwnTypes) {
    const AnalyticsParameters hub{{"lvl", 3}, {"passed", true}, {"ltv", 4.99f}, {"where", "shop"}};
    for (const auto& [operation, call] : testsupport::MapOperations()) {
        SCOPED_TRACE(std::string(OperationName(operation)));
        social->appEvents.clear();
        (sink.*call)(hub);
        // Operations whose row names something other than an app event must leave the log empty.
        if (AnalyticsOperations::RowOf(operation).facebook != AnalyticsOperations::Facebook::AppEvent) {
            EXPECT_TRUE(social->appEvents.empty());
            continue;
        }
        ASSERT_EQ(social->appEvents.size(), 1u);
        EXPECT_EQ(social->appEvents[0].name, AnalyticsOperations::EventNameOf(operation));
        EXPECT_EQ(social->appEvents[0].value, 0.0f);
        EXPECT_EQ(social->appEvents[0].parameters.Entries(), hub.Entries());
    }
    EXPECT_TRUE(social->purchases.empty());
}

// A purchase has a call of its own in the service, with amount and currency. Sending an app event
// as well would report it twice.
TEST_F(KAnalyticsFacebookTest, APurchaseIsLoggedAsOnePurchaseAndNoAppEvent) {
    const AnalyticsParameters hub{{"gold", 500}};
    sink.EvIAPurchase(hub, 4.99f, "USD");
    ASSERT_EQ(social->purchases.size(), 1u);
    EXPECT_FLOAT_EQ(social->purchases[0].value, 4.99f);
    EXPECT_EQ(social->purchases[0].currency, "USD");
    EXPECT_EQ(social->purchases[0].parameters.Entries(), hub.Entries());
    EXPECT_TRUE(social->appEvents.empty());
}

TEST_F(KAnalyticsFacebookTest, UserPropertiesIdsAndMilestonesLeaveTheLogUntouched) {
    const AnalyticsParameters hub{{"coins", 1}};
    sink.SetUserProperties(hub);
    sink.SetUserID("7");
    sink.IncrementUserProperties("moneySpend", 1.5);
    sink.IncrementUserProperties("sessionCount", 1);
    sink.GoldSpend(hub, 10);
    sink.LevelsPlayed(hub, 10);
    sink.LevelRewind(hub, 2);
    EXPECT_TRUE(social->appEvents.empty());
    EXPECT_TRUE(social->purchases.empty());
    EXPECT_EQ(sink.GetAnalyticsName(), "Facebook");
}

TEST_F(KAnalyticsFacebookTest, BeforeTheSocialNetworksSdkHasStartedEventsAreLostNotKept) {
    // Puts the fake back to not started and lets the next start hang without an answer, so the two
    // reports below fall into that gap.
    social->initialized = false;
    social->reply.answer = platform::FakeAnswer::Never;
    KSingletoneFacebook::Instance().StartInit();
    sink.EvLevelStart(AnalyticsParameters{});
    sink.EvIAPurchase(AnalyticsParameters{}, 1.0f, "EUR");
    // The answer takes effect once a frame has run. The lists checked after it are still empty, so
    // the two reports were not kept; the next one goes through.
    social->reply.Answer(true);
    Frames(1);
    ASSERT_TRUE(KSingletoneFacebook::Instance().IsSdkInitialized());
    EXPECT_TRUE(social->appEvents.empty());
    EXPECT_TRUE(social->purchases.empty());
    sink.EvLevelStart(AnalyticsParameters{});
    EXPECT_EQ(social->appEvents.size(), 1u);
}

// Built on the player state fixture because one test calls DefaultParms, which reads that state.
class KAnalyticsEngineTest : public testsupport::PlayerStateTest {
protected:
    KAnalyticsEngineTest() {
        auto fake = std::make_unique<platform::FakeEngineAnalytics>();
        service = fake.get();
        platform::InstallEngineAnalytics(std::move(fake));
    }
    ~KAnalyticsEngineTest() override { platform::InstallEngineAnalytics(nullptr); }

    KAnalyticsEngine sink;
    platform::FakeEngineAnalytics* service = nullptr;
};

// Eleven defaults and the two treasure map keys make 13, and the event's own two make 15. Eight
// are taken out, which leaves the seven names expected below.
TEST_F(KAnalyticsEngineTest, EightDefaultParametersGoAndTheOthersAndTheEventsOwnStay) {
    AnalyticsParameters hub = KAnalyticsController::DefaultParms();
    // The two keys the treasure map adds when it runs.
    hub.Set("treasureMapActive", true).Set("treasureMapCollected", 2);
    ASSERT_EQ(hub.size(), 13u);
    // userCoinsBefore begins like the dropped userCoins but has to stay: keys are matched whole,
    // not by their beginning.
    hub.Set("lvl", 9).Set("userCoinsBefore", 40);
    sink.EvLevelStart(hub);
    ASSERT_EQ(service->events.size(), 1u);
    EXPECT_EQ(service->events[0].name, "EvLevelStart");
    ASSERT_TRUE(service->events[0].parameters);
    EXPECT_EQ(service->events[0].parameters->Keys(),
              (Strings{"numberOfSessions", "soundOff", "musicOff", "treasureMapActive", "treasureMapCollected", "lvl",
                       "userCoinsBefore"}));
    EXPECT_EQ(std::get<int32_t>(*service->events[0].parameters->Find("lvl")), 9);
    // The hub's map is left as it was.
    EXPECT_EQ(hub.size(), 15u);
}

TEST_F(KAnalyticsEngineTest, AnAbsentMapIsPassedOnAbsentAndAPurchaseGoesWithoutAmountOrCurrency) {
    // A null map must reach the service as no map at all, which is not the same as an empty one.
    KAnalyticsEngine::LogEvent(Events::EvStartSession, nullptr);
    sink.EvIAPurchase(AnalyticsParameters{{"gold", 500}}, 4.99f, "USD");
    ASSERT_EQ(service->events.size(), 2u);
    EXPECT_EQ(service->events[0].name, "EvStartSession");
    EXPECT_FALSE(service->events[0].parameters);
    EXPECT_EQ(service->events[1].name, "EvIAPurchase");
    ASSERT_TRUE(service->events[1].parameters);
    // The amount and currency arguments leave no trace in this sink, so they have to be in the
    // hub's map if they are wanted here.
    EXPECT_EQ(service->events[1].parameters->Keys(), Strings{"gold"});
}

TEST_F(KAnalyticsEngineTest, EveryOperationSendsWhatItsRowSays) {
    // hourOfDay is one of the eight dropped defaults, so lvl alone is expected to arrive for each
    // operation that sends.
    const AnalyticsParameters hub{{"lvl", 3}, {"hourOfDay", 11}};
    for (const auto& [operation, call] : testsupport::MapOperations()) {
        SCOPED_TRACE(std::string(OperationName(operation)));
        service->events.clear();
        (sink.*call)(hub);
        if (AnalyticsOperations::RowOf(operation).engine != AnalyticsOperations::Engine::CustomEvent) {
            EXPECT_TRUE(service->events.empty());
            continue;
        }
        ASSERT_EQ(service->events.size(), 1u);
        EXPECT_EQ(service->events[0].name, AnalyticsOperations::EventNameOf(operation));
        EXPECT_EQ(service->events[0].parameters->Keys(), Strings{"lvl"});
    }
    service->events.clear();
    sink.SetUserProperties(hub);
    sink.SetUserID("7");
    sink.LevelsPassed(hub, 25);
    sink.AdsWatched(hub, 3);
    EXPECT_TRUE(service->events.empty());
    const std::string name = sink.GetAnalyticsName();
    // Here the name just has to differ from those of the other three sinks; the exact text is
    // checked in the hub's tests.
    for (const char* other : {"Firebase", "Facebook", "AppsFlyer"}) EXPECT_NE(name, other);
}

}  // namespace
