/*
 * Checks which user properties the analytics hub sets or counts for the start-up, sessions, the
 * wardrobe, player changes, the install and running events, and which sink gets them. A test
 * prepares the player state, calls the hub and then looks at two places: `calls`, filled by the
 * recording sink in the order of the operations, and the calls kept by the fake mobile backend.
 * The Take helpers empty what they read, so a later look shows just what came since. Anything that
 * needs the order of operations must therefore be checked before the maps are taken.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/GoogleAdsEventController.h"
#include "analytics/KAnalyticsAppsFlyer.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "events/skins/PlayerSkinData.h"
#include "foundation/TimeProvider.h"
#include "liveops/LiveOpsService.h"
#include "platform/Attribution.h"
#include "platform/FakeMobileAnalytics.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "shop/offers/SuperSale.h"
#include "social/tribes/Tribes.h"
#include "support/AnalyticsFixture.h"
#include "support/ScopedPlatform.h"

namespace {

using Strings = std::vector<std::string>;
using Value = AnalyticsParameters::Value;

// The hub with a recording sink and the mobile-backend sink on a faked service.
class UserPropertiesTest : public testsupport::AnalyticsTest {
protected:
    // The raw pointer is fetched before the move, because afterwards the installed service owns
    // the fake. Attribution is faked too, which lets the install test wait for conversion data
    // without a real service.
    UserPropertiesTest() {
        auto mobile = std::make_unique<platform::FakeMobileAnalytics>();
        backend = mobile.get();
        platform::InstallMobileAnalytics(std::move(mobile));
        platform::InstallAttribution(std::make_unique<platform::FakeAttribution>());
    }
    // The services, the tribe and the offers live outside the fixture and would carry over into
    // the next test. Installing null takes the fakes out, after which `backend` must not be used.
    // The live-ops service exists only where a test made one, hence the check.
    ~UserPropertiesTest() override {
        platform::InstallMobileAnalytics(nullptr);
        platform::InstallAttribution(nullptr);
        Tribes::Instance().MyTribe.reset();
        if (auto* liveOps = LiveOpsService::Instance()) liveOps->offers.clear();
    }

    // The mobile backend's user properties set since the last call: name=value.
    Strings TakeMobileProperties() {
        Strings set;
        for (const auto& call : backend->CallsOf("property")) set.push_back(call.name + "=" + call.value);
        // Drops calls of every kind, not only the properties, so a test interested in an event has
        // to look at it first.
        backend->calls.clear();
        return set;
    }
    // The maps the recording sink was given since the last call, in order. It clears the whole
    // list, increments included, so Operations() and CallsOf() have to be read before it.
    std::vector<AnalyticsParameters> TakeRecordedProperties() {
        std::vector<AnalyticsParameters> maps;
        for (const auto& call : CallsOf("SetUserProperties")) maps.push_back(call.dictionary);
        calls.clear();
        return maps;
    }

    // Not owned; valid from the constructor until the destructor installs null.
    platform::FakeMobileAnalytics* backend = nullptr;
};

TEST_F(UserPropertiesTest, TheMobileBackendGetsOnlyTheAttributionKeysAndNothingFromRemoteConfiguration) {
    AnalyticsParameters map;
    // One value of each interesting kind: a text, a None, which the mobile backend gets as an
    // empty text ("media_source="), and "clicks", which it does not get at all.
    map.Set("af_status", "Non-organic").Set("media_source", AnalyticsParameters::None{}).Set("clicks", 4);
    hub().SetUserProperties(map, false);
    EXPECT_EQ(TakeMobileProperties(), (Strings{"af_status=Non-organic", "media_source="}));
    auto recorded = TakeRecordedProperties();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].Keys(), (Strings{"af_status", "media_source", "clicks"}));
    EXPECT_TRUE(std::holds_alternative<AnalyticsParameters::None>(*recorded[0].Find("media_source")))
        << "the other sinks get the map unchanged";

    // The values are changed before the second call, so the mobile backend's silence comes from
    // the flag and not from its holding back of unchanged values.
    map.Set("af_status", "Organic").Set("campaign_id", "c-1");
    hub().SetUserProperties(map, true);
    EXPECT_TRUE(TakeMobileProperties().empty());
    EXPECT_EQ(TakeRecordedProperties().size(), 1u);
}

TEST_F(UserPropertiesTest, TheStartUpSetsTheWardrobeAndTheSessionBeforeThePlayersMap) {
    // The "store" property follows the platform; Android is what makes it "GooglePlay" below.
    testsupport::ScopedPlatform android(PlatformInfo::Platform::Android);
    KPlayer::gold = 120;
    KPlayer::potions = 7;
    Tribes::Instance().MyTribe = Team{"tribe-3"};
    hub().SetUserPropertiesOnStart();
    // Wardrobe, the two session counters, the levels of the last session, then the player's own
    // map. Three of the five operations are sets, so the maps taken next are numbered 0 to 2
    // without the increments.
    EXPECT_EQ(Operations(), (Strings{"SetUserProperties", "IncrementUserProperties",
                                     "IncrementUserProperties", "SetUserProperties", "SetUserProperties"}));
    const auto maps = TakeRecordedProperties();
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0].Keys(), (Strings{"EquippedOutfit", "Wardrobe"}));
    EXPECT_EQ(maps[1].Keys(),
              (Strings{"lastSessionFirstLevel", "lastSessionLastLevel", "lastSessionTotalLevelsPassed"}));
    EXPECT_EQ(maps[2].Keys(),
              (Strings{"lastDateOpen", "coins", "potions", "booster1", "booster2", "booster3", "booster4",
                       "booster5", "booster6", "userSegment", "levelsPass", "fbid", "deviceID", "daysPlayed",
                       "retentionDay", "lives", "store", "tribeID"}));
    EXPECT_EQ(std::get<int32_t>(*maps[2].Find("coins")), 120);
    EXPECT_EQ(std::get<int32_t>(*maps[2].Find("potions")), 7);
    EXPECT_EQ(std::get<std::string>(*maps[2].Find("deviceID")), KPlayer::deviceID());
    EXPECT_EQ(std::get<std::string>(*maps[2].Find("store")), "GooglePlay");
    EXPECT_EQ(std::get<std::string>(*maps[2].Find("tribeID")), "tribe-3");

    // Without a tribe there is no "tribeID".
    Tribes::Instance().MyTribe.reset();
    // The maps of the first call are already taken, so back() is the player's map of this second
    // call.
    hub().SetUserPropertiesOnStart();
    EXPECT_FALSE(TakeRecordedProperties().back().Contains("tribeID"));
}

TEST_F(UserPropertiesTest, ASessionIsCountedAsAMilestoneBeforeItsProperties) {
    // With 4 stored, the next session is the fifth: the count becomes 5 and the number is appended
    // to the event's name. Being the backend's first call, it comes before any property.
    engine::Prefs::SetInt("UASessionStart", 4);
    hub().UserPropertiesSession();
    ASSERT_FALSE(backend->calls.empty());
    EXPECT_EQ(backend->calls[0].kind, "event");
    EXPECT_EQ(backend->calls[0].name, "UASessionStart5");
    EXPECT_EQ(GoogleAdsEventController::Count(GoogleAdsEvent::UASessionStart), 5);
    const auto increments = CallsOf("IncrementUserProperties");
    ASSERT_EQ(increments.size(), 2u);
    EXPECT_EQ(increments[0].dictionary.Keys(), Strings{"sessionCount"});
    EXPECT_EQ(increments[1].dictionary.Keys(), Strings{"numberOfSessions"});

    // A new session of the player state refreshes them too.
    calls.clear();
    // No call to the hub here: starting a session on the player state has to reach it by itself.
    // The count goes from 5 to 6, so this session is a milestone too.
    KPlayer::StartNewSession();
    EXPECT_EQ(CallsOf("IncrementUserProperties").size(), 2u);
    EXPECT_EQ(GoogleAdsEventController::Count(GoogleAdsEvent::UASessionStart), 6);
}

TEST_F(UserPropertiesTest, TheWardrobeListsEveryOwnedItemInOrderOrTheOutfitPutOn) {
    PlayerSkinData stored;
    stored.SelectedSkin = "summer";
    stored.OwnedSkins["summer"] = {"a", "b"};
    stored.OwnedSkins["winter"] = {"c"};
    // The store is written first and the loaded skin data reset after it, so that the hub works
    // from what was just stored and not from data of an earlier read.
    KPlayerPrefs::SetCollectableData(KPlayerPrefs::PLAYER_SKINS, stored);
    PlayerSkinData::ResetForTests();

    // An empty name reports the stored selection together with all owned items, joined by
    // semicolons across the skins: "a" and "b" of summer, then "c" of winter. A named outfit
    // reports only itself, without the "Wardrobe" list and whatever the stored selection says.
    const struct {
        const char* outfit;
        std::vector<std::pair<std::string, std::string>> set;
    } cases[] = {
        {"", {{"EquippedOutfit", "summer"}, {"Wardrobe", "a;b;c"}}},
        {"winter", {{"EquippedOutfit", "winter"}}},
    };
    for (const auto& c : cases) {
        hub().WardrobeChaged(c.outfit);
        const auto maps = TakeRecordedProperties();
        ASSERT_EQ(maps.size(), 1u) << c.outfit;
        std::vector<std::pair<std::string, std::string>> set;
        // Copied into plain pairs of strings so that order and content compare in one go. A value
        // that is not a string makes std::get throw and fails the test.
        for (const auto& [key, value] : maps[0].Entries())
            set.emplace_back(key, std::get<std::string>(value));
        EXPECT_EQ(set, c.set) << c.outfit;
    }
}

TEST_F(UserPropertiesTest, EachPlayerChangeSetsOrCountsItsProperty) {
    KPlayer::preLevelboosters[0] = 6;  // booster 4 is the first pre-level booster
    CompleteLevels(12);
    // A set carries the present value, such as the 6 boosters or the 12 levels completed above,
    // while an increment carries the step of 1. Variants are equal only if they hold the same
    // type, which is why the numbers are spelled as int32_t.
    const struct {
        std::function<void()> call;
        const char* operation;
        const char* key;
        Value value;
    } cases[] = {
        {[&] { hub().UserPropertiesBooster(4); }, "SetUserProperties", "booster4", Value(int32_t{6})},
        {[&] { hub().MessageSent(); }, "IncrementUserProperties", "numberOfChatMessagesSent",
         Value(int32_t{1})},
        {[&] { hub().TribeChanged("t-9"); }, "SetUserProperties", "tribeID", Value(std::string("t-9"))},
        {[&] { hub().UserPropertiesLevelsPlayed(); }, "IncrementUserProperties", "levelplayed",
         Value(int32_t{1})},
        {[&] { hub().UserPropertiesLevelsPassed(); }, "SetUserProperties", "levelsPass", Value(int32_t{12})},
        {[&] { hub().UserPropertiesLevelsFail(); }, "IncrementUserProperties", "levelfail",
         Value(int32_t{1})},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that exactly one operation is expected and calls[0] belongs to
        // this case.
        calls.clear();
        c.call();
        ASSERT_EQ(Operations(), Strings{c.operation}) << c.key;
        EXPECT_EQ(calls[0].dictionary.Keys(), Strings{c.key});
        EXPECT_EQ(*calls[0].dictionary.Find(c.key), c.value) << c.key;
    }
}

TEST_F(UserPropertiesTest, TheInstallIsReportedWithItsPropertiesOnceAttributionIsReady) {
    // The first open is reported at once; the install itself has to wait for the attribution.
    hub().EvAppInstall();
    EXPECT_EQ(Operations(), Strings{"EvFirstOpen"});
    calls.clear();
    Frames(1);  // the attribution component starts and tells the conversion data
    EXPECT_TRUE(CallsOf("EvAppInstall").empty()) << "the wait looks again only after half a second";
    // At sixty frames a second these thirty make up the half second after which the wait looks
    // again.
    Frames(30);
    ASSERT_EQ(CallsOf("EvAppInstall").size(), 1u);
    const auto properties = CallsOf("SetUserProperties");
    ASSERT_EQ(properties.size(), 2u) << "the conversion data, then the install";
    EXPECT_EQ(properties[1].dictionary.Keys(), (Strings{"installDate", "installAppVersion"}));
    EXPECT_EQ(GoogleAdsEventController::Count(GoogleAdsEvent::UAAppinstall), 1);
}

// Takes the place of a sink whose SDK fails: it throws instead of recording.
class ThrowingSink : public testsupport::RecordingAnalytics {
public:
    using RecordingAnalytics::RecordingAnalytics;
    void SetUserProperties(const AnalyticsParameters&) override { throw std::runtime_error("broken SDK"); }
};

TEST_F(UserPropertiesTest, TheEventStateGoesAsCodesToTheMobileBackendAndAsFlagsToTheOthers) {
    // Stores an arena that counts as running and entered: it began at the earliest possible date,
    // ends a day from now and has time on it. With canDie false the challenge is reported as well,
    // with true the arena alone.
    const auto runningArena = [](bool canDie) {
        KArenaData arena;
        arena.version = 1;
        arena.time = 60;  // entered
        arena.start = engine::DateTime::MinValue;
        arena.end = TimeProvider::Current().Now().AddDays(1);
        arena.canDie = canDie;
        KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(arena));
    };
    // arenaCanDie has three states: no value means no arena is stored, false an arena with the
    // challenge, true an arena without it. The codes keep the order sale, arena, challenge and are
    // joined by hyphens; with nothing running the text is empty, not left out.
    const struct {
        bool sale;
        std::optional<bool> arenaCanDie;
        const char* codes;
        bool arena, challenge;
    } cases[] = {
        {true, false, "ss2-ar-chl", true, true},
        {false, std::nullopt, "", false, false},
        {false, true, "ar", true, false},
        {true, std::nullopt, "ss2", false, false},
    };
    // The live-ops service lives in the loading scene; here it is made by hand.
    auto* liveOps = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    ASSERT_EQ(LiveOpsService::Instance(), liveOps);
    for (const auto& c : cases) {
        liveOps->offers.clear();
        if (c.sale) liveOps->offers.push_back(std::make_shared<SuperSale>());
        // Wipes the arena of the case before; otherwise the one from the third case would still
        // run in the fourth, which expects the sale alone.
        KPlayerPrefs::SetArenaData("");
        if (c.arenaCanDie) runningArena(*c.arenaCanDie);
        // The result is thrown away on purpose: whatever the preparation sent must not be counted
        // as part of the case.
        TakeMobileProperties();
        calls.clear();
        hub().SetUserPropertiesEventData();
        // Neighbouring cases have different codes, so "activeEvents" is sent each time. A new case
        // with the codes of the one before it would get nothing, since unchanged values are not
        // sent again. Unlimited lives stay off throughout and so show up in the first case alone.
        Strings expected{std::string("activeEvents=") + c.codes};
        // The mobile backend sends an unchanged value once.
        if (&c == &cases[0]) expected.push_back("isUnlimitedLivesActive=False");
        EXPECT_EQ(TakeMobileProperties(), expected) << c.codes;
        const auto maps = TakeRecordedProperties();
        ASSERT_EQ(maps.size(), 1u);
        EXPECT_EQ(maps[0].Keys(),
                  (Strings{"eventSuperSale2", "eventArena", "eventChallenge", "isUnlimitedLivesActive"}));
        EXPECT_EQ(std::get<bool>(*maps[0].Find("eventSuperSale2")), c.sale) << c.codes;
        EXPECT_EQ(std::get<bool>(*maps[0].Find("eventArena")), c.arena) << c.codes;
        EXPECT_EQ(std::get<bool>(*maps[0].Find("eventChallenge")), c.challenge) << c.codes;
    }
    // A sink that fails does not reach the caller.
    std::vector<testsupport::RecordingAnalytics::Call> ignored;
    hub().AddAnalytics(std::make_unique<ThrowingSink>(ignored));
    // The throwing sink now sits beside the others, so the exception has to be caught inside the
    // hub.
    EXPECT_NO_THROW(hub().SetUserPropertiesEventData());
}

}  // namespace
