/*
 * Holds the analytics operation table to fixed expectations: how many operations fall in each
 * class of a sink, which classes some telling operations have, what event name an operation sends,
 * and where names stand in the Events enumeration. The first test tallies the whole table through
 * CountsOf, and the others look up single entries or walk the rows. They read the table and change
 * nothing, so they need no fixture and no order among themselves.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "analytics/AnalyticsOperationTable.h"
#include "analytics/Events.h"

namespace {

using namespace AnalyticsOperations;

// The caller names Class, while Member is deduced from the pointer to a Row field, so one function
// serves all four sinks. A class that no row uses gets no entry, so comparing whole maps also
// fails when a row lands in a class the expectation leaves out.
template <class Class, class Member>
std::map<Class, int> CountsOf(Member member) {
    std::map<Class, int> counts;
    for (const Row& row : Rows()) ++counts[row.*member];
    return counts;
}

TEST(AnalyticsOperationTable, EverySinkPutsEachOperationInOneClassWithTheCountsOfItsService) {
    // A row has one class per sink, so each expected map adds up to this size: for Firebase 84 + 1
    // + 44 + 14 + 4 = 147. A new operation therefore changes this number and one count in each of
    // the four maps.
    ASSERT_EQ(Rows().size(), 147u);
    EXPECT_EQ(CountsOf<Firebase>(&Row::firebase),
              (std::map<Firebase, int>{{Firebase::Counted, 84},
                                       {Firebase::CountedThenHybridImpression, 1},
                                       {Firebase::Plain, 44},
                                       {Firebase::Nothing, 14},
                                       {Firebase::Other, 4}}));
    EXPECT_EQ(CountsOf<Facebook>(&Row::facebook),
              (std::map<Facebook, int>{
                  {Facebook::AppEvent, 130}, {Facebook::Purchase, 1}, {Facebook::Nothing, 14}, {Facebook::Other, 2}}));
    EXPECT_EQ(CountsOf<Engine>(&Row::engine),
              (std::map<Engine, int>{{Engine::CustomEvent, 131}, {Engine::Nothing, 14}, {Engine::Other, 2}}));
    EXPECT_EQ(CountsOf<AppsFlyer>(&Row::appsFlyer),
              (std::map<AppsFlyer, int>{{AppsFlyer::Forwarded, 73},
                                        {AppsFlyer::Milestone, 7},
                                        {AppsFlyer::Nothing, 65},
                                        {AppsFlyer::Other, 2}}));
}

TEST(AnalyticsOperationTable, RowsThatTellTheSinksApart) {
    struct Case {
        KIAnalyticsOperation operation;
        Firebase firebase;
        Facebook facebook;
        Engine engine;
        AppsFlyer appsFlyer;
    };
    using Op = KIAnalyticsOperation;
    // The two purchase operations are easy to mix up: EvInAppPurchase is an ordinary event for
    // Facebook and is counted by Firebase, while EvIAPurchase is Facebook's purchase and nothing
    // for Firebase.
    const Case cases[] = {
        {Op::EvLevelStart, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
        {Op::EvInAppPurchase, Firebase::CountedThenHybridImpression, Facebook::AppEvent, Engine::CustomEvent,
         AppsFlyer::Forwarded},
        {Op::EvFirstOpen, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
        {Op::EvIAPurchase, Firebase::Nothing, Facebook::Purchase, Engine::CustomEvent, AppsFlyer::Forwarded},
        {Op::EvGoldVaultBuy, Firebase::Nothing, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
        {Op::EVLogUserId, Firebase::Counted, Facebook::Nothing, Engine::Nothing, AppsFlyer::Nothing},
        {Op::LevelsPlayed, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Milestone},
        {Op::SetUserProperties, Firebase::Other, Facebook::Nothing, Engine::Nothing, AppsFlyer::Nothing},
        {Op::IncrementUserPropertiesDouble, Firebase::Nothing, Facebook::Nothing, Engine::Nothing,
         AppsFlyer::Nothing},
        {Op::GetAnalyticsName, Firebase::Other, Facebook::Other, Engine::Other, AppsFlyer::Other},
    };
    for (const Case& c : cases) {
        // Names the operation in a failure message, as the enum values alone would not tell which
        // case broke.
        SCOPED_TRACE(std::string(OperationName(c.operation)));
        const Row& row = RowOf(c.operation);
        EXPECT_EQ(row.firebase, c.firebase);
        EXPECT_EQ(row.facebook, c.facebook);
        EXPECT_EQ(row.engine, c.engine);
        EXPECT_EQ(row.appsFlyer, c.appsFlyer);
    }
}

TEST(AnalyticsOperationTable, ThreeOperationsAreRenamedAndEveryOtherEventGoesUnderItsOwnName) {
    const std::map<std::string, std::string> renamed = {
        {"VerifiedNewUser", "NewUser"}, {"EvLevelCrusherOffer", "LevelCrusherOffer"}, {"EvSuperSale", "v_supersale"}};
    int withoutEvent = 0;
    for (const Row& row : Rows()) {
        const std::string operation(OperationName(row.operation));
        SCOPED_TRACE(operation);
        const std::string sent(EventNameOf(row.operation));
        // An empty name means that no event is sent. Of the 147 rows 6 end here, which leaves 141
        // names to compare.
        if (sent.empty()) {
            ++withoutEvent;
            continue;
        }
        auto rename = renamed.find(operation);
        EXPECT_EQ(sent, rename == renamed.end() ? operation : rename->second);
    }
    // The user properties (three operations), the user id and the two queries.
    EXPECT_EQ(withoutEvent, 6);
}

TEST(AnalyticsOperationTable, TheEventsEnumerationHoldsItsNamesInOrder) {
    // The names take the positions 0 to 147, so the last value is the size less one. A name
    // inserted or removed in the middle shifts the pinned positions after it.
    ASSERT_EQ(kEventsNames.size(), 148u);
    EXPECT_EQ(static_cast<int>(Events::NewUser), 0);
    EXPECT_EQ(static_cast<int>(Events::v_supersale), 36);
    EXPECT_EQ(static_cast<int>(Events::LevelCrusherOffer), 100);
    EXPECT_EQ(static_cast<int>(Events::EVLogUserId), 147);
    EXPECT_EQ(EventsName(Events::BundleDownloadedSuccesfull), "BundleDownloadedSuccesfull");
    EXPECT_EQ(EventsNamed("EvLevelStart"), Events::EvLevelStart);
    // The lookup is case-sensitive, and a name it does not know gives nullopt instead of a default
    // event.
    EXPECT_EQ(EventsNamed("evlevelstart"), std::nullopt);
}

}  // namespace
