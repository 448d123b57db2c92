/*
 * Checks how a fetched remote configuration reaches the game's static settings, and how gaming
 * services and the shop start up. Most tests put a reply into a fake service, call Init or
 * FetchRemoteConfigData and read the settings straight away, because the fake answers within the
 * call. A second fixture uses a service that reads a JSON file on a worker thread, so its tests
 * run frames until the value or a log line appears. Settings, configuration, shop prices and texts
 * are shared by the whole process, which is why the fixtures reset what they touch before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "foundation/GamingServicesInitializer.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/RemoteSettingsConfig.h"
#include "platform/FakeGamingServices.h"
#include "platform/FakeRemoteSettings.h"
#include "platform/LocalFileRemoteSettings.h"
#include "shop/KShopBundle.h"
#include "shop/ShopManager.h"
#include "support/DebugSwitch.h"
#include "support/EngineFixture.h"
#include "support/ManualTimeProvider.h"

using engine::Json;
using S = KGameSettings;

namespace {

// Holds the installed fake and a clock that the test moves by hand. The members are built before
// the constructor body runs, so the resets there already happen with the test clock in place.
class RemoteSettingsTest : public testsupport::EngineTest {
protected:
    RemoteSettingsTest() {
        S::ResetForTests();
        RemoteSettingsConfig::ResetForTests();
        KShopBundle::Instance().ResetForTests();
        KLocalization::ResetForTests();
        auto fake = std::make_unique<platform::FakeRemoteSettings>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // platform owns the fake from then on, so the pointer is good only until another service
        // is installed.
        service = fake.get();
        platform::InstallRemoteSettings(std::move(fake));
    }
    // Resets again what the constructor reset, so values written by a test don't leak into tests
    // of other fixtures that run in the same process.
    ~RemoteSettingsTest() override {
        RemoteSettingsConfig::ResetForTests();
        platform::InstallRemoteSettings(nullptr);
        KShopBundle::Instance().ResetForTests();
        KLocalization::ResetForTests();
        S::ResetForTests();
    }

    // The clock counts in seconds, so 10 minutes become Advance(600). No real time passes.
    void AdvanceMinutes(double minutes) { clock.clock->Advance(minutes * 60); }

    testsupport::InstalledClock clock;
    testsupport::DebugSwitch debug{true};
    platform::FakeRemoteSettings* service = nullptr;
};

// Follows the version gate through three replies. Version 3 is applied by Init with limit 70. The
// next reply also says 3, so its 80 is fetched but dropped. The last one says 4, which is higher
// than 3, so 90 is applied and the stored version moves to 4.
TEST_F(RemoteSettingsTest, AfterTheFirstMapVisitOnlyAHigherVersionIsApplied) {
    service->serverValues = {{"0_version", 3}, {"goldvault_fulllimit", 70}};
    RemoteSettingsConfig::Init();
    EXPECT_EQ(S::goldVaultFullLimit, 70);
    EXPECT_EQ(RemoteSettingsConfig::version, 3);

    RemoteSettingsConfig::CheckRemoteConfigFromMap();  // right after the fetch: too early
    EXPECT_EQ(service->fetches, 1);

    AdvanceMinutes(10);
    service->serverValues = {{"0_version", 3}, {"goldvault_fulllimit", 80}};
    RemoteSettingsConfig::CheckRemoteConfigFromMap();
    // The count proves that the second reply did arrive. Without it, the unchanged 70 below could
    // just as well mean that the waiting time had stopped the fetch.
    EXPECT_EQ(service->fetches, 2);
    EXPECT_EQ(S::goldVaultFullLimit, 70) << "the same version must not be applied again";

    AdvanceMinutes(10);
    service->serverValues = {{"0_version", 4}, {"goldvault_fulllimit", 90}};
    RemoteSettingsConfig::CheckRemoteConfigFromMap();
    EXPECT_EQ(S::goldVaultFullLimit, 90);
    EXPECT_EQ(RemoteSettingsConfig::version, 4);
}

// Neither reply carries 0_version, yet both are applied: 60 by Init, then 65. The version is
// compared only once isMapLoaded is set, and nothing sets it here.
TEST_F(RemoteSettingsTest, BeforeTheMapEveryFetchIsApplied) {
    service->serverValues = {{"goldvault_fulllimit", 60}};
    RemoteSettingsConfig::Init();
    service->serverValues = {{"goldvault_fulllimit", 65}};
    RemoteSettingsConfig::FetchRemoteConfigData();
    EXPECT_EQ(S::goldVaultFullLimit, 65);
}

// Pins the edge of the waiting time: a visit after 9 minutes does not fetch, one after exactly 10
// does. An interval tested with "greater than" instead of "at least" would fail on the second
// visit.
TEST_F(RemoteSettingsTest, TheMapRefetchesTenMinutesAfterTheLastCompletedFetch) {
    RemoteSettingsConfig::Init();
    AdvanceMinutes(9);
    RemoteSettingsConfig::CheckRemoteConfigFromMap();
    EXPECT_EQ(service->fetches, 1);
    AdvanceMinutes(1);
    RemoteSettingsConfig::CheckRemoteConfigFromMap();
    EXPECT_EQ(service->fetches, 2);
    EXPECT_TRUE(RemoteSettingsConfig::isMapLoaded);
}

// A failed fetch leaves lastUpdateCheck at 0, so no waiting time begins and both visits ask again
// although the clock has not moved: one fetch from Init plus two from the map make 3. The limit
// stays at its built-in 50, not the 99 on offer.
TEST_F(RemoteSettingsTest, WithoutACompletedFetchEveryMapVisitAsksAgainAndNothingChanges) {
    service->fetchFails = true;
    service->serverValues = {{"goldvault_fulllimit", 99}};
    RemoteSettingsConfig::Init();
    RemoteSettingsConfig::CheckRemoteConfigFromMap();
    RemoteSettingsConfig::CheckRemoteConfigFromMap();
    EXPECT_EQ(service->fetches, 3);
    EXPECT_EQ(RemoteSettingsConfig::lastUpdateCheck, 0);
    EXPECT_EQ(S::goldVaultFullLimit, 50);
}

TEST_F(RemoteSettingsTest, ACompletedFetchIsStampedEvenWhenTheVersionGateStopsIt) {
    // Set before Init so that its very first fetch already meets the gate. Version 2 is not higher
    // than 5, so 70 is dropped.
    RemoteSettingsConfig::isMapLoaded = true;
    RemoteSettingsConfig::version = 5;
    service->serverValues = {{"0_version", 2}, {"goldvault_fulllimit", 70}};
    RemoteSettingsConfig::Init();
    // The stamp is taken for the fetch, not for the applying. If a stopped reply were not stamped,
    // each map visit would fetch again while the server stayed at an old version. The clock stands
    // still between the two reads, so the ticks can be compared exactly.
    EXPECT_EQ(RemoteSettingsConfig::lastUpdateCheck, clock.clock->Now().Ticks());
    EXPECT_EQ(S::goldVaultFullLimit, 50);
}

TEST_F(RemoteSettingsTest, FetchesPassEmptyAttributeRecords) {
    RemoteSettingsConfig::Init();
    // ASSERT ends the test here when nothing was recorded. EXPECT would carry on and index an
    // empty vector below.
    ASSERT_EQ(service->userAttributes.size(), 1u);
    EXPECT_EQ(service->userAttributes[0].Version, 0);
    EXPECT_EQ(service->appAttributes[0].Version, 0);
}

// A second listener would make one completed fetch run the handling twice, so repeated Init calls
// must leave the count at 1.
TEST_F(RemoteSettingsTest, InitTwiceListensOnce) {
    RemoteSettingsConfig::Init();
    RemoteSettingsConfig::Init();
    EXPECT_EQ(service->FetchCompletedCount(), 1u);
}

// The fake throws from the fetch itself instead of reporting a failed one. The exception must not
// get out of Init: its message is logged once as an error and start-up goes on with the built-in
// limit of 50.
TEST_F(RemoteSettingsTest, AServiceThatCannotStartIsLoggedAndTheBuiltInSettingsStay) {
    service->throwOnFetch = "no project id";
    RemoteSettingsConfig::Init();
    EXPECT_EQ(log.CountContaining("Remote settings service could not be started: no project id",
                                  engine::LogLevel::Error),
              1);
    EXPECT_EQ(S::goldVaultFullLimit, 50);
}

// Every key reaches its own setting: one configuration with a value for each, checked one by one.
TEST_F(RemoteSettingsTest, EveryKeyReachesItsSetting) {
    // The check is a lambda without captures, which works because the settings are static. Each
    // row can therefore name its own setting whatever its type.
    struct Case {
        const char* key;
        Json value;
        std::function<bool()> applied;
    };
    // The numbers differ from row to row, so two keys wired to each other's setting would both
    // fail. The two jcDoubleBooster values lie above 2147483647 and would be cut short if read as
    // 32 bits. Key and setting names often differ, as with forceVersion and newForceUpdateVersion,
    // so a new key needs a row of its own.
    const std::vector<Case> cases = {
        {"goldvault_unavailable", 11, [] { return S::goldVaultUnavailableTimer == 11; }},
        {"goldvault_available", 12, [] { return S::goldVaultAvailableTimer == 12; }},
        {"goldvault_enabled_new", false, [] { return !S::goldVaultEnabled; }},
        {"goldvault_frequency", 13, [] { return S::goldVaultLevelShowFrequency == 13; }},
        {"goldvault_fulllimit", 14, [] { return S::goldVaultFullLimit == 14; }},
        {"sessionTimeoutTime", 15, [] { return S::sessionTimeOut == 15; }},
        {"rewindRewardLivesActive", false, [] { return !S::rewindRewardLivesActive; }},
        {"rewindRewardLivesAmount", 16, [] { return S::rewindRewardLivesAmount == 16; }},
        {"rewindRewardBoosterActive2", false, [] { return !S::rewindRewardBoosterActive; }},
        {"rewindRewardBoosterStartingAt", 17, [] { return S::rewindRewardBoosterStartingAt == 17; }},
        {"rewindRewardBoosterAmount", 18, [] { return S::rewindRewardBoosterAmount == 18; }},
        {"rewindRewardBoosterType", 4, [] { return S::rewindRewardBoosterType == 4; }},
        {"superSaleConversionEnabled", false, [] { return !S::superSaleConversionEnabled; }},
        {"sidebarComingSoonActive", false, [] { return !S::sidebarComingSoonActive; }},
        {"sidebarArenaComingSoonActive", false, [] { return !S::sidebarArenaComingSoonActive; }},
        {"sidebarChallengeComingSoonActive", false, [] { return !S::sidebarChallengeComingSoonActive; }},
        {"sidebarTreasureComingSoonActive", false, [] { return !S::sidebarTreasureComingSoonActive; }},
        {"sidebarStarChestComingSoonActive", true, [] { return S::sidebarStarChestComingSoonActive; }},
        {"sidebarCharmedChestComingSoonActive", true, [] { return S::sidebarCharmedChestComingSoonActive; }},
        {"sidebarJewelCarnivalComingSoonActive", true,
         [] { return S::sidebarJewelCarnivalComingSoonActive; }},
        {"sidebarOrangeryFlowerActive", true, [] { return S::sidebarOrangaryFlowerComingSoonActive; }},
        {"forceVersion", 4000000, [] { return S::newForceUpdateVersion == 4000000; }},
        {"forceUpdateCloseable", true, [] { return S::forceUpdateCloseable; }},
        {"firebaseUserPropertiesLogControl", true, [] { return S::firebaseUserPropertiesLogControl; }},
        {"skin_type", 0, [] { return S::Skin == S::SkinType::HALLOWEEN; }},
        {"adKumba_enabled", false, [] { return !S::adKumbaEnabled; }},
        {"tribes_enabled", false, [] { return !S::tribesEnabled; }},
        {"treasureMapOfferEnabled", true, [] { return S::treasureMapOfferEnabled; }},
        {"isSpooktacularRewardMissing", true, [] { return S::isSpooktacularRewardMissing; }},
        {"adKumba_occurrence", 19, [] { return S::adKumbaOccurrence == 19; }},
        {"should_show_ad_with_backup", false, [] { return !S::ShouldShowAdWithBackup; }},
        {"kumba_promo_startup_active", true, [] { return S::KumbaPromoStartupActive; }},
        {"kumba_promo_startup_days", 20, [] { return S::KumbaPromoStartupDays == 20; }},
        {"kumba_promo_start_level", 21, [] { return S::KumbaPromoStartLevel == 21; }},
        {"kumba_promo_tracking_enabled", true, [] { return S::KumbaPromoTrackingEnabled; }},
        {"kumba_promo_tracking_link", "https://t.example/x",
         [] { return S::KumbaPromoTrackingLink() == "https://t.example/x"; }},
        {"orangeryFlowerStartLevel", 22, [] { return S::OrangeryFlowerStartLevel == 22; }},
        {"dailyGifts", "{}", [] { return S::dailyGifts() == "{}"; }},
        {"InterstitialadUnitIdAndroid", "and-1", [] { return S::InterstitialadUnitIdAndroid() == "and-1"; }},
        {"InterstitialadUnitIdIOS", "ios-1", [] { return S::InterstitialadUnitIdIOS() == "ios-1"; }},
        {"interstitial_android_enabled", true, [] { return S::InterstitialAndroidEnabled; }},
        {"interstitial_ios_enabled", true, [] { return S::InterstitialIOSEnabled; }},
        {"reDisabled3", true, [] { return S::ReDisabled; }},
        {"reDisablePopupsOnStateChange", true, [] { return S::ReDisablePopupsOnStateChange; }},
        {"reLevels", "CCC", [] { return S::ReLevels() == "CCC"; }},
        {"reStartLevel", 23, [] { return S::ReStartLevel == 23; }},
        {"reLeaderboardSyncSeconds", 90,
         [] { return S::ReLeaderboardSync == engine::TimeSpan::FromSeconds(90); }},
        {"reFlower", 24, [] { return S::ReFlowerValue == 24; }},
        {"jcDoubleBoosterStartDelay", 5000000000LL,
         [] { return S::ReJcDoubleBoosterStartDelay == 5000000000LL; }},
        {"jcDoubleBoosterDuration", 6000000000LL,
         [] { return S::ReJcDoubleBoosterDuration == 6000000000LL; }},
        {"fourth_of_july_ss", true, [] { return S::fourthOfJulySS; }},
        {"goldvault_amounts_regular", "[0,2,4,8]",
         [] {
             // The configuration value is a string that holds JSON, not a JSON array, so its text
             // has to be parsed before it can equal this vector.
             return S::goldVaultAmountsNormal() == std::vector<int32_t>{0, 2, 4, 8};
         }},
        {"goldvault_amounts_hard", "[0,3,6,12]",
         [] {
             return S::goldVaultAmountsHard() == std::vector<int32_t>{0, 3, 6, 12};
         }},
        {"rate_popup_frequency", 25, [] { return S::ratePopupFrequency == 25; }},
        {"forceUpdateAndroidJSON", "a", [] { return S::forceUpdateAndroidJSON() == "a"; }},
        {"forceUpdateAmazonJSON", "b", [] { return S::forceUpdateAmazonJSON() == "b"; }},
        {"forceUpdateIOSJSON", "c", [] { return S::forceUpdateIOSJSON() == "c"; }},
        {"whatsNewAndroidJSON", "d", [] { return S::whatsNewAndroidJSON() == "d"; }},
        {"whatsNewAmazonJSON", "e", [] { return S::whatsNewAmazonJSON() == "e"; }},
        {"whatsNewIOSJSON", "f", [] { return S::whatsNewIOSJSON() == "f"; }},
        {"whatsNewWebglJSON", "g", [] { return S::whatsNewWebglJSON() == "g"; }},
        {"surveyConfigJSON", "h", [] { return S::surveyConfigJSON() == "h"; }},
        {"tempDragonflyFix", true, [] { return S::tempDragonflyFix; }},
        {"facebookPaymentUrlBase", "https://pay.example/",
         [] { return S::fbPayBaseUrlProduct() == "https://pay.example/"; }},
        {"adsDisabledForAndroidVersionsBelow", 26,
         [] { return S::adsDisabledForAndroidVersionsBelow == 26; }},
        {"adsDisabledForDeviceModelsContaining", "Phone X",
         [] { return S::adsDisabledForDeviceModelsContaining() == "Phone X"; }},
    };
    // The rows go into one object and are applied by a single Init, so this also shows that no key
    // disturbs the setting of another.
    Json config = Json::object();
    for (const Case& c : cases) config[c.key] = c.value;
    service->serverValues = config;
    RemoteSettingsConfig::Init();
    // EXPECT rather than ASSERT, with the key as message, so one run names every key that failed.
    for (const Case& c : cases) EXPECT_TRUE(c.applied()) << c.key;
}

// Absent keys fall into two groups. sessionTimeOut keeps the 99 it had, while the survey, the
// dragonfly switch, the Android version limit and the skin go back to a default. The settings are
// given unusual values first, since otherwise "kept" and "set to its default" would look the same.
TEST_F(RemoteSettingsTest, AbsentKeysKeepTheirSettingUnlessTheyHaveADefaultOfTheirOwn) {
    S::sessionTimeOut = 99;
    S::surveyConfigJSON() = "old survey";
    S::tempDragonflyFix = true;
    S::adsDisabledForAndroidVersionsBelow = 7;
    S::fbPayBaseUrlProduct() = "https://old.example/";
    S::Skin = S::SkinType::HALLOWEEN;
    // The one key sent is present but holds only spaces. It must count as absent, or the payment
    // address would be replaced by blanks.
    service->serverValues = {{"facebookPaymentUrlBase", "   "}};
    RemoteSettingsConfig::Init();

    EXPECT_EQ(S::sessionTimeOut, 99);
    // With no forceVersion sent, the forced version falls back to the current one.
    EXPECT_EQ(S::newForceUpdateVersion, S::currentForceUpdateVersion);
    EXPECT_EQ(S::surveyConfigJSON(), "");
    EXPECT_FALSE(S::tempDragonflyFix);
    EXPECT_EQ(S::adsDisabledForAndroidVersionsBelow, 0);
    EXPECT_EQ(S::dailyGifts(), RemoteSettingsConfig::kDefaultDailyGifts);
    EXPECT_EQ(S::InterstitialadUnitIdAndroid(), RemoteSettingsConfig::kInterstitialadUnitIdAndroid);
    EXPECT_EQ(S::fbPayBaseUrlProduct(), "https://old.example/") << "a blank payment address is ignored";
    EXPECT_EQ(S::Skin, S::SkinType::NORMAL);
    EXPECT_EQ(S::goldVaultAmountsNormal(), (std::vector<int32_t>{0, 1, 3, 6}));
}

// A value that can't be read gives the default and not a near guess: 12.5 does not become 12 but
// leaves the timeout at 1800, and "yes" is not understood as true, since tribesEnabled is true by
// default. Text made of digits does count as a number for the booster duration.
TEST_F(RemoteSettingsTest, ValuesOfTheWrongTypeReadAsTheirDefault) {
    service->serverValues = {{"goldvault_fulllimit", "many"},
                             {"sessionTimeoutTime", 12.5},
                             {"tribes_enabled", "yes"},
                             {"forceVersion", "soon"},
                             {"skin_type", 99},
                             {"jcDoubleBoosterDuration", "7200"}};
    RemoteSettingsConfig::Init();
    EXPECT_EQ(S::goldVaultFullLimit, 50);
    EXPECT_EQ(S::sessionTimeOut, 1800);
    EXPECT_TRUE(S::tribesEnabled);
    EXPECT_EQ(S::newForceUpdateVersion, S::currentForceUpdateVersion);
    EXPECT_EQ(S::Skin, S::SkinType::NORMAL) << "an unknown skin falls back to the normal one";
    EXPECT_EQ(S::ReJcDoubleBoosterDuration, 7200) << "a number written as text still reads";
}

// The two digits of the key are the two indices of the table, so reReward23 belongs to [2][3]. The
// broken texts fail in different ways: 23 is cut off and does not parse, while 44 is valid JSON
// with a word where a number belongs. Neither may stop 01 from being stored.
TEST_F(RemoteSettingsTest, ABrokenRankingRewardKeepsItsEntryAndTheOthersGoOn) {
    // auto without a reference makes a copy. With a reference the later comparison would compare
    // the entry with itself and could not fail.
    const auto before = KGameSettingsTables::ReRewards()[2][3];
    service->serverValues = {
        {"reReward23", "[{\"type\": 1, \"amount\": "},
        {"reReward01", "[{\"type\":2,\"amount\":3,\"time\":0},{\"type\":32,\"amount\":60,\"time\":60}]"},
        {"reReward44", "[{\"type\":\"gold\"}]"}};
    RemoteSettingsConfig::Init();

    EXPECT_EQ(KGameSettingsTables::ReRewards()[2][3], before);
    EXPECT_EQ(log.CountContaining("Failed to fetch reReward at 2 and 3: ", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("Failed to fetch reReward at 4 and 4: ", engine::LogLevel::Error), 1);
    const auto& stored = KGameSettingsTables::ReRewards()[0][1];
    // Stops before the two entries are indexed if the array was not stored in full.
    ASSERT_EQ(stored.size(), 2u);
    // Type numbers become enum values: 2 reads as thunderbolt and 32 as infinity_lives.
    EXPECT_EQ(stored[0].type, KDailyPrizeData::DPItemType::thunderbolt);
    EXPECT_EQ(stored[0].amount, 3);
    EXPECT_EQ(stored[1].type, KDailyPrizeData::DPItemType::infinity_lives);
    EXPECT_EQ(stored[1].time, 60.0f);
}

// The two tables are judged together. Text that does not parse, an entry that is no number or a
// table that is too short puts both back to their built-in values, even when the other one is
// good. A key that is merely absent is no error: the regular table is then applied and only the
// hard one takes its built-in values.
TEST_F(RemoteSettingsTest, ABadGoldVaultTableResetsBothTables) {
    // A null in regular or hard means that the key is left out of the configuration, not that null
    // is sent.
    struct Case {
        Json regular;
        Json hard;
        std::vector<int32_t> normal;
        std::vector<int32_t> hardTable;
    };
    const std::vector<int32_t> builtInNormal = {0, 1, 3, 6};
    const std::vector<int32_t> builtInHard = {0, 2, 5, 10};
    const std::vector<Case> cases = {
        {"[0,2,4,8]", "[0,3,6,12]", {0, 2, 4, 8}, {0, 3, 6, 12}},
        {"[0,2,4,8]", nullptr, {0, 2, 4, 8}, builtInHard},
        {"not json", "[0,3,6,12]", builtInNormal, builtInHard},
        {"[0,2,4,8]", "[0,\"x\",6,12]", builtInNormal, builtInHard},
        // Stars 0 to 3 index the table: a shorter one would leave a star without coins.
        {"[0,2]", "[0,3,6,12]", builtInNormal, builtInHard},
    };
    for (const Case& c : cases) {
        // No row expects a 9, so a table that was left untouched shows up at once, and no row can
        // pass on the result of the one before.
        S::goldVaultAmountsNormal() = {9, 9, 9, 9};
        S::goldVaultAmountsHard() = {9, 9, 9, 9};
        Json config = Json::object();
        if (!c.regular.is_null()) config["goldvault_amounts_regular"] = c.regular;
        if (!c.hard.is_null()) config["goldvault_amounts_hard"] = c.hard;
        service->serverValues = config;
        RemoteSettingsConfig::FetchRemoteConfigData();
        SCOPED_TRACE(c.regular.dump() + " / " + c.hard.dump());
        // Init is not called in this test, so the values are applied by hand from what the fetch
        // left in the service.
        RemoteSettingsConfig::UpdateConfigValues();
        EXPECT_EQ(S::goldVaultAmountsNormal(), c.normal);
        EXPECT_EQ(S::goldVaultAmountsHard(), c.hardTable);
    }
}

TEST_F(RemoteSettingsTest, OnTheWebBuildTheVaultAndTheTreasureMapStayOffAndPricesComeFromTheConfiguration) {
    // Has to come before Init, because the fake's reply is applied inside that call and the build
    // kind is looked at then.
    RemoteSettingsConfig::SetWebBuildForTests(true);
    // Prices are in place before the configuration is applied. The key is webgl_usd_ followed by
    // the product name, so webgl_usd_gold_500 replaces $3.99 by $2.99, and gold_100, which has no
    // key, keeps $0.99.
    KShopBundle::Instance().webglUsdPrices = {{"gold_100", "$0.99"}, {"gold_500", "$3.99"}};
    service->serverValues = {
        {"goldvault_enabled_new", true}, {"treasureMapOfferEnabled", true}, {"webgl_usd_gold_500", "$2.99"}};
    RemoteSettingsConfig::Init();
    EXPECT_FALSE(S::goldVaultEnabled);
    EXPECT_FALSE(S::treasureMapOfferEnabled);
    EXPECT_EQ(KShopBundle::Instance().webglUsdPrices.at("gold_500"), "$2.99");
    EXPECT_EQ(KShopBundle::Instance().webglUsdPrices.at("gold_100"), "$0.99");
}

// A text key is made of loc_, the language and the name of the text, so loc_EN_hello overrides
// "hello" in EN. The second reply has the same version 1 and is stopped by the gate. Its "Stale"
// must not show, although the service already holds it.
TEST_F(RemoteSettingsTest, TextsAreOverriddenByTheAppliedConfigurationOnly) {
    KLocalization::SetTexts("EN", {{"hello", "Hello"}});
    service->serverValues = {{"0_version", 1}, {"loc_EN_hello", "Hi from afar"}};
    RemoteSettingsConfig::Init();
    EXPECT_EQ(KLocalization::Get("hello"), "Hi from afar");

    RemoteSettingsConfig::isMapLoaded = true;
    service->serverValues = {{"0_version", 1}, {"loc_EN_hello", "Stale"}};
    RemoteSettingsConfig::FetchRemoteConfigData();
    EXPECT_EQ(KLocalization::Get("hello"), "Hi from afar") << "a configuration the gate stopped is not read";
}

// Sends the same price key as the web test but without the web switch, so the price stays at
// $3.99.
TEST_F(RemoteSettingsTest, OffTheWebBuildPricesAreLeftAlone) {
    KShopBundle::Instance().webglUsdPrices = {{"gold_500", "$3.99"}};
    service->serverValues = {{"webgl_usd_gold_500", "$2.99"}};
    RemoteSettingsConfig::Init();
    EXPECT_EQ(KShopBundle::Instance().webglUsdPrices.at("gold_500"), "$3.99");
}

// The desktop service: a JSON file read on a worker, the event raised on the main thread.
class LocalFileRemoteSettingsTest : public testsupport::EngineTest {
protected:
    // The service gets the path before any file exists there. Each test decides whether and when
    // to write one.
    LocalFileRemoteSettingsTest() {
        S::ResetForTests();
        RemoteSettingsConfig::ResetForTests();
        platform::InstallRemoteSettings(std::make_unique<platform::LocalFileRemoteSettings>(path));
    }
    ~LocalFileRemoteSettingsTest() override {
        RemoteSettingsConfig::ResetForTests();
        platform::InstallRemoteSettings(nullptr);
        S::ResetForTests();
    }
    // The stream is a temporary, so the file is closed and its text flushed by the end of the
    // statement, before a fetch can start. Each call replaces the earlier content.
    void Write(const std::string& text) { std::ofstream(path) << text; }
    // Knows a finished fetch only by its limit, so each reply in a test needs a limit that differs
    // from the current one: 50 at first, then 75, then 85. A repeated value would be found before
    // the fetch had ended.
    bool Fetched(int32_t limit) {
        return RunUntil([limit] { return S::goldVaultFullLimit == limit; }, 200);
    }

    // The log is not cleared during a test, so count is the total so far: 1 after the first
    // failure, 2 after the second.
    bool FailuresLogged(int count) {
        return RunUntil(
            [this, count] {
                return log.CountContaining("Remote settings fetch failed", engine::LogLevel::Warning) >=
                       count;
            },
            200);
    }

    testsupport::InstalledClock clock;
    // Built from the base fixture's data directory, which exists before this member is
    // initialised, and ready before the constructor body hands it to the service.
    std::string path = data.str() + "/remote_settings.json";
};

TEST_F(LocalFileRemoteSettingsTest, TheFileIsReadOnEveryFetch) {
    Write(R"({"0_version": 1, "goldvault_fulllimit": 75})");
    RemoteSettingsConfig::Init();
    // No frame has run since Init, so the event can't have been raised yet even if the worker has
    // already read the file.
    EXPECT_EQ(S::goldVaultFullLimit, 50) << "the fetch completes later, on the main thread";
    ASSERT_TRUE(Fetched(75));
    Write(R"({"0_version": 2, "goldvault_fulllimit": 85})");
    RemoteSettingsConfig::FetchRemoteConfigData();
    EXPECT_TRUE(Fetched(85));
}

TEST_F(LocalFileRemoteSettingsTest, AMissingOrBrokenFileFailsTheFetchAndKeepsTheConfiguration) {
    // Nothing has been written yet, so this fetch meets a missing file. It is logged as a warning
    // and leaves no time stamp.
    RemoteSettingsConfig::Init();
    ASSERT_TRUE(FailuresLogged(1));
    EXPECT_EQ(RemoteSettingsConfig::lastUpdateCheck, 0);

    Write(R"({"goldvault_fulllimit": 75})");
    RemoteSettingsConfig::FetchRemoteConfigData();
    ASSERT_TRUE(Fetched(75));
    Write(R"({"goldvault_fulllimit": )");
    RemoteSettingsConfig::FetchRemoteConfigData();
    ASSERT_TRUE(FailuresLogged(2));
    // Asks the service itself and not the settings. A broken file must not clear the configuration
    // read before it, in which case the fallback 0 would come back.
    EXPECT_EQ(platform::RemoteSettings().appConfig().GetInt("goldvault_fulllimit", 0), 75);
}

TEST_F(LocalFileRemoteSettingsTest, AServiceReplacedWhileFetchingIsNotTouched) {
    Write(R"({"goldvault_fulllimit": 75})");
    // Started on the service directly, so the read may still be under way when the next line
    // replaces and destroys that service.
    platform::RemoteSettings().FetchConfigs({}, {});
    platform::InstallRemoteSettings(std::make_unique<platform::FakeRemoteSettings>());
    // Time for the read to end and its continuation to run against the destroyed service.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The continuation runs on the main thread, so without frames it would never get its chance to
    // touch the old service.
    Frames(5);
    EXPECT_EQ(platform::RemoteSettings().appConfig().GetInt("goldvault_fulllimit", 0), 0);
}

// Gaming services, then the shop manager.
class GamingServicesInitializerTest : public testsupport::EngineTest {
protected:
    GamingServicesInitializerTest() {
        GamingServicesInitializer::Instance().ResetForTests();
        auto fake = std::make_unique<platform::FakeGamingServices>();
        services = fake.get();
        platform::InstallGamingServices(std::move(fake));
    }
    ~GamingServicesInitializerTest() override {
        platform::InstallGamingServices(nullptr);
        GamingServicesInitializer::Instance().ResetForTests();
    }
    // Wraps Initialize so that an exception ends up in error instead of leaving the routine. ended
    // is set on both paths, which lets the tests wait for one flag.
    engine::Routine Run() {
        try {
            co_await GamingServicesInitializer::Instance().Initialize();
        } catch (const std::exception& e) {
            error = e.what();
        }
        ended = true;
    }
    bool ShopInitialised() {
        // The instance may be null, for example when start-up ended before the shop was made, and
        // that counts as not initialised.
        ShopManager* shop = ShopManager::Instance();
        return shop && shop->isInitialized();
    }

    platform::FakeGamingServices* services = nullptr;
    std::string error;
    bool ended = false;
};

TEST_F(GamingServicesInitializerTest, TheShopStartsOnceTheServicesHaveAnsweredEvenWithAFailure) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed" : "succeeded");
        GamingServicesInitializer::Instance().ResetForTests();
        // Keeps the reply back until Answer is called. The five frames that follow then show that
        // the routine really waits and does not just finish quickly.
        services->holdReply = true;
        services->fails = fails;
        // Run only ever sets this flag, so without the reset the second round would look finished
        // before it began.
        ended = false;
        engine::Routines::Start(Run());
        Frames(5);
        EXPECT_FALSE(ended);
        EXPECT_FALSE(GamingServicesInitializer::Instance().gamingServicesInitialized);
        services->Answer();
        EXPECT_TRUE(RunUntil([this] { return ended; }, 10));
        EXPECT_TRUE(ShopInitialised());
        EXPECT_EQ(error, "");
    }
}

// A start that throws differs from services that answer with a failure: the exception reaches
// whoever awaits Initialize, and the shop is not started.
TEST_F(GamingServicesInitializerTest, AStartThatThrowsEndsTheRoutineWithItsMessage) {
    services->throwOnStart = "no services here";
    engine::Routines::Start(Run());
    ASSERT_TRUE(RunUntil([this] { return ended; }, 10));
    EXPECT_EQ(error, "no services here");
    EXPECT_FALSE(ShopInitialised());
}

}  // namespace
