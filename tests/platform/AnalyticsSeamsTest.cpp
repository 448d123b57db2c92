// The desktop forms of the analytics seams: one log line per call, and an instance id that an
// install keeps.
#include <gtest/gtest.h>

#include <string>

#include "platform/EngineAnalytics.h"
#include "platform/MobileAnalytics.h"
#include "platform/SocialNetwork.h"
#include "support/EngineFixture.h"

namespace {

class AnalyticsSeamsTest : public testsupport::EngineTest {};

TEST_F(AnalyticsSeamsTest, TheMobileInstanceIdIsMadeOnceAndKeptInTheDataFolder) {
    platform::DesktopMobileAnalytics first;
    auto id = first.GetAnalyticsInstanceId();
    ASSERT_TRUE(id.IsSuccessful());
    // The size is checked as well as the alphabet, because an empty id would pass the next line:
    // find_first_not_of also gives npos when there is nothing to search.
    EXPECT_EQ(id.Result().size(), 32u);
    EXPECT_EQ(id.Result().find_first_not_of("0123456789abcdef"), std::string::npos);
    // A later run of the same install.
    platform::DesktopMobileAnalytics later;
    // The second object shares nothing with the first in this test, so equal ids can come only
    // from what the first one stored.
    EXPECT_EQ(later.GetAnalyticsInstanceId().Result(), id.Result());
}

TEST_F(AnalyticsSeamsTest, EachDesktopCallIsOneLineOfTheLog) {
    platform::DesktopMobileAnalytics mobile;
    // The level is passed as text and the value as a number, and the log line below keeps that
    // difference: "3" in quotes, 0.5 without.
    mobile.LogEvent("EvLevelStart", {{"lvl", std::string("3")}, {"value", 0.5}});
    mobile.SetUserProperty("new_user", "0");
    platform::DesktopEngineAnalytics engineAnalytics;
    // A null map is a legal argument and gets its own wording in the log, not an empty pair of
    // braces.
    engineAnalytics.CustomEvent("EvStartSession", nullptr);
    const AnalyticsParameters map{{"lvl", 3}};
    engineAnalytics.CustomEvent("EvLevelStart", &map);
    platform::DesktopSocialNetwork social;
    social.LogAppEvent("EvLevelStart", 0.0f, map);
    social.LogPurchase(4.99f, "USD", map);

    EXPECT_EQ(log.CountContaining("Mobile analytics: event EvLevelStart {\"lvl\": \"3\", \"value\": 0.5}"), 1);
    EXPECT_EQ(log.CountContaining("Mobile analytics: user property new_user = \"0\""), 1);
    EXPECT_EQ(log.CountContaining("Engine analytics: custom event EvStartSession without parameters"), 1);
    EXPECT_EQ(log.CountContaining("Engine analytics: custom event EvLevelStart {\"lvl\": 3}"), 1);
    EXPECT_EQ(log.CountContaining("Social network: app event EvLevelStart 0.0 {\"lvl\": 3}"), 1);
    // The price is a float and has to be printed short: widened to double, 4.99f would read
    // 4.98999977.
    EXPECT_EQ(log.CountContaining("Social network: purchase 4.99 USD {\"lvl\": 3}"), 1);
}

}  // namespace
