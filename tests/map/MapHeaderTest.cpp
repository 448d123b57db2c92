// The map's header on the shipped map: the lives that come back with time, the free life for an
// advertisement, the header's buttons and the map's Space key.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "analytics/KAnalyticsController.h"
#include "engine/Engine.h"
#include "events/stickers/KStickers.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "garden/GardenUnlocker.h"
#include "gameplay/KMetaData.h"
#include "platform/RewardedAds.h"
#include "ranking/KArena.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"
#include "support/AnalyticsFixture.h"
#include "support/HeaderFixture.h"
#include "support/MapSceneFixture.h"

using engine::DateTime;
using engine::GameObject;

namespace {

// Ends in a slash because tests append the rest of an object's path to it directly.
constexpr const char* kHud = "MapCanvas/HUD/";

// Player state lives in statics, so a test sets lives, stored time and flags first and arrives
// afterwards; the arrival is what turns that state into the header the test then reads.
class MapHeaderTest : public testsupport::MapSceneTestBase, protected testsupport::HeaderRig {
protected:
    // The texts are fixed here because tests compare the timer and the garden notice word for
    // word. Videos start out not ready, so the free life button stays away unless a test turns
    // them on.
    MapHeaderTest() {
        KLocalization::SetTexts("EN", {{"lives_full", "Full"}, {"garden_not_available", "No garden here"}});
        videos->ready = false;
    }

    // Takes fractions of a minute: 29.5 puts the stored time 1770 seconds back, which leaves 30
    // seconds of the half hour a life takes.
    void Given(int32_t lives, double minutesAgo) {
        KPlayer::lives = lives;
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(clock().Now().AddSeconds(-minutesAgo * 60));
    }
    // Dereferences the parse result unchecked, so the stored text must be readable when this is
    // called. The test with an unreadable text calls it only after the arrival has rewritten it.
    DateTime Stored() const { return *TimeConverter::TryParseDateTime(KPlayer::last5LivesTime); }
    std::string Timer() const { return map->timeLives->text(); }
    GameObject* Hud(const std::string& name) const { return engine::GameObject::Find(std::string(kHud) + name); }
    // A null handle counts as not shown, so a negative check also passes when the object does not
    // exist.
    bool Shown(const engine::Handle<GameObject>& object) const { return object.get() && object->activeInHierarchy(); }
    // A missing key gives an empty text, so a comparison with an expected value fails instead of
    // dereferencing null.
    static std::string TextOf(const AnalyticsParameters& map, const char* key) {
        const AnalyticsParameters::Value* value = map.Find(key);
        return value ? AnalyticsParameters::TextForm(*value) : "";
    }
    // The first level from `from` on whose hardness is `hard`; 0 when none.
    static int32_t FirstLevel(int32_t from, bool hard) {
        // Index 0 is skipped; parts count from 1. The search returns the first match in part and
        // table order, so it is the lowest such level only as long as both ascend.
        for (int32_t part = 1; part < static_cast<int32_t>(KGameSettings::mapLevelParts().size()); ++part) {
            auto table = KMetaData::DeserializeLevelsDataFromJSON(part, true);
            if (!table) continue;
            for (const auto& [level, data] : *table)
                if (level >= from && data.hardLevel == hard) return level;
        }
        return 0;
    }
    // The last played level is static and would carry over from an earlier arrival, so it is
    // cleared before the map loads.
    void ArriveWith(int32_t scored, int frames = 3) {
        CompleteLevels(scored);
        KSceneMap::lastPlayedLevel = -1;
        Arrive(frames);
    }
    int Calls(const std::string& operation) const {
        int n = 0;
        for (const auto& call : calls) n += call.operation == operation;
        return n;
    }

};

// The lives as the map finds them on arrival, one case a row.
TEST_F(MapHeaderTest, TheLivesThatCameDueAreBackOnArrival) {
    // storedMovedSeconds is how far the arrival pushes the stored time forward; notification is
    // the expected livesNotificationTime in seconds.
    struct Case {
        const char* name;
        int32_t max, lives;
        double minutesAgo;
        int32_t livesAfter;
        double storedMovedSeconds;
        const char* timer;
        double notification;
    };
    // After 65 minutes two half hours are used up: 2 lives become 4, the stored time moves 3600
    // seconds, and the 5 minutes left over make the timer 25:00. The notification is the timer's
    // remainder plus 1800 for each further life missing below five: 1 life at exactly 30 minutes
    // gives 0 + 3 * 1800. The row with a maximum of 8 also counts to the fifth life, so 4 lives
    // give 1200.
    const Case cases[] = {
        {"2 of 5, 65 minutes", 5, 2, 65, 4, 3600, "25:00", 1500},
        {"3 of 5, 65 minutes: the second life fills them", 5, 3, 65, 5, 3600, "Full", 0},
        {"exactly half an hour: not yet", 5, 1, 30, 1, 0, "00:00", 3 * 1800.0},
        {"4 of 8, 10 minutes", 8, 4, 10, 4, 0, "20:00", 1200},
        {"full with a stored time days old: nothing moves", 5, 5, 60 * 24 * 3, 5, 0, "Full", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::maxLives = c.max;
        Given(c.lives, c.minutesAgo);
        // Both ends of the difference are read from the stored text rather than the clock, so the
        // exact comparison below compares like with like.
        const DateTime before = Stored();
        // Without this, the save checked below could be one left by the previous row.
        saves.clear();
        Arrive();
        EXPECT_EQ(KPlayer::lives, c.livesAfter);
        EXPECT_EQ((Stored() - before).TotalSeconds(), c.storedMovedSeconds);
        EXPECT_EQ(Timer(), c.timer);
        EXPECT_DOUBLE_EQ(KGameSettings::livesNotificationTime, c.notification);
        EXPECT_EQ(map->lives->shown(), c.livesAfter);
        EXPECT_FALSE(Shown(map->freeLifeAdButton));
        EXPECT_EQ(Shown(map->addMoreLives), c.livesAfter == 0);
        // Rows where no life came back make no claim about saves.
        if (c.livesAfter > c.lives) {
            EXPECT_EQ(saves.last().description, "Refill_MapTime");
        }
    }
    // Exactly half an hour gives nothing yet; the second after it gives the life.
    KPlayer::maxLives = 5;
    Given(1, 30);
    Arrive();
    ASSERT_EQ(KPlayer::lives, 1);
    // 1801 seconds have now passed: 1800 pay for the life and one counts towards the next, hence
    // 29:59. Running frames does not move this clock, and 61 of them cover just over a second for
    // the map to notice.
    clock().Advance(1);
    Frames(61);
    EXPECT_EQ(KPlayer::lives, 2);
    EXPECT_EQ(Timer(), "29:59");
}

TEST_F(MapHeaderTest, AStoredTimeAheadOrUnreadableFillsTheLivesAndCountsFromNow) {
    for (const std::string& stored : {TimeConverter::ToStoredText(clock().Now().AddSeconds(3600)), std::string("not a time")}) {
        SCOPED_TRACE(stored);
        // Reset on each pass, since the first one leaves the lives at five.
        KPlayer::lives = 1;
        KPlayer::last5LivesTime = stored;
        Arrive();
        EXPECT_EQ(KPlayer::lives, 5);
        EXPECT_EQ(Stored(), clock().Now());
        EXPECT_EQ(Timer(), "Full");
    }
}

TEST_F(MapHeaderTest, TheTimerRunsOnWhileThePlayerWaitsOnTheMap) {
    Given(0, 29.5);
    Arrive();
    EXPECT_EQ(Timer(), "00:30");
    EXPECT_TRUE(Shown(map->addMoreLives));
    EXPECT_EQ(map->lives->shown(), 0);
    // 124 steps of a quarter second make 31 seconds, one more than the 30 still missing, because a
    // life comes only after the half hour is exceeded. Clock and frames advance together here, as
    // the lives follow the clock and the map's updates follow the frames.
    for (int i = 0; i < 31 * 4; ++i) {
        clock().Advance(0.25);
        Frames(1, 0.25);
    }
    EXPECT_EQ(KPlayer::lives, 1);
    EXPECT_EQ(map->lives->shown(), 1);
    EXPECT_FALSE(Shown(map->addMoreLives));
}

TEST_F(MapHeaderTest, InfiniteLivesHideTheCountAndLetAPinOpenTheLevel) {
    Given(0, 10);
    KPlayer::SetInfinityLivesPlay(3600, "test");
    // Set to zero again after the call, so that the checks below hold with an empty real count
    // whatever the call did to it.
    KPlayer::lives = 0;
    Arrive(40);
    EXPECT_TRUE(map->infinityLivesActive);
    EXPECT_EQ(KPlayer::GetPlayerLives(), KPlayer::maxLives);
    EXPECT_FALSE(map->lives->gameObject().activeSelf());
    EXPECT_TRUE(Shown(map->livesInfinity));
    EXPECT_FALSE(Shown(map->addMoreLives));
    EXPECT_FALSE(map->buyLivesButton->gameObject().activeSelf());
    EXPECT_EQ(Timer(), KPlayer::InfinityLivesTimeLeftString());
    EXPECT_DOUBLE_EQ(KGameSettings::livesNotificationTime, 0);
    Frames(40);
    EXPECT_FALSE(Shown(map->freeLifeAdButton)) << "an advertisement is ready, but every life reads as there";
    // The stored count is still zero, so the pin cannot be deciding by that number alone.
    ASSERT_TRUE(driver->Click(PinPath(1))) << driver->lastError();
    EXPECT_EQ(Top(), PopupType::PopupLevelPlay);
}

// ---- The free life ----------------------------------------------------------------------------

TEST_F(MapHeaderTest, TheFreeLifeIsOfferedWhileAVideoIsReadyAndALifeIsMissing) {
    struct Case {
        const char* name;
        bool ready;
        int32_t lives;
        bool offered;
    };
    // The offer needs both conditions; the last two rows each take one of them away.
    const Case cases[] = {
        {"ready, 3 lives", true, 3, true},
        {"ready, no lives", true, 0, true},
        {"ready, full", true, 5, false},
        {"no video", false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        videos->ready = c.ready;
        // One minute is too short for a life to come due, so the count given is the count the map
        // sees.
        Given(c.lives, 1);
        Arrive(40);
        EXPECT_EQ(Shown(map->freeLifeAdButton), c.offered);
        if (c.offered) {
            EXPECT_TRUE(map->hudAnimators[0]->GetCurrentAnimatorStateInfo(2).IsName("FreeLivesHudAnimation"));
        }
    }
    // The offer follows the lives: filled, it goes within half a second.
    videos->ready = true;
    Given(3, 1);
    Arrive(40);
    ASSERT_TRUE(Shown(map->freeLifeAdButton));
    // Changed behind the map's back, with no new arrival, so the button can go only through the
    // map's own repeated check.
    KPlayer::lives = 5;
    Frames(31);
    EXPECT_FALSE(Shown(map->freeLifeAdButton));
}

TEST_F(MapHeaderTest, AWatchedVideoGivesOneLifeAndAnUnwatchedOneNothing) {
    videos->ready = true;
    Given(3, 1);
    ArriveWith(4, 40);
    ASSERT_TRUE(driver->Click(std::string(kHud) + "Header/FreeLifeAdButton")) << driver->lastError();
    EXPECT_EQ(videos->shown, 1);
    EXPECT_EQ(videos->lastPlacement, "refill");
    EXPECT_EQ(KPlayer::lives, 4);
    EXPECT_EQ(KPlayerPrefs::GetAdRefillWatchedCount(), 1);
    EXPECT_EQ(saves.last().description, "Refill_Ad4");
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLoading));
    // Asserted before the loop because the loop checks nothing when no call matches.
    ASSERT_EQ(Calls("EvAdWatched"), 1);
    ASSERT_EQ(Calls("EvRefill"), 1);
    for (const auto& call : calls) {
        if (call.operation == "EvAdWatched") {
            EXPECT_EQ(TextOf(call.dictionary, "opendFrom"), "refill");
            EXPECT_EQ(TextOf(call.dictionary, "mediation"), "SceneMapRefill");
        }
        if (call.operation == "EvRefill") {
            EXPECT_EQ(TextOf(call.dictionary, "type"), "ad");
        }
    }

    // At 4 of 5 lives a video may still be played, so the shown count rises to 2, but breaking it
    // off gives neither a life nor a second event.
    videos->watchToEnd = false;
    map->PlayFreeAd("life");
    EXPECT_EQ(videos->shown, 2);
    EXPECT_EQ(KPlayer::lives, 4);
    EXPECT_EQ(Calls("EvAdWatched"), 1);
}

TEST_F(MapHeaderTest, TheFreeOffersByTheirName) {
    videos->ready = true;
    Given(0, 1);
    Arrive(40);
    map->PlayFreeAd("life");
    EXPECT_EQ(Top(), PopupType::PopupMoreLives) << "without lives the lives offer, not a video";
    EXPECT_EQ(videos->shown, 0);
    popups->HideAllPopups();

    // With full lives both spellings do nothing: no popup and no video.
    KPlayer::lives = 5;
    map->PlayFreeAd("life");
    map->PlayFreeAd("lives");
    EXPECT_EQ(Top(), PopupType::None);
    EXPECT_EQ(videos->shown, 0);

    map->PlayFreeAd("gold");
    EXPECT_EQ(Top(), PopupType::ShopPopup);
    EXPECT_EQ(std::any_cast<std::string>(TopParameters().at(0)), "MapFreeGold");
}

// ---- The buttons ------------------------------------------------------------------------------

TEST_F(MapHeaderTest, EachHeaderButtonOpensItsPlace) {
    // One level past the unlock, so that the garden button is there to be clicked.
    ArriveWith(GardenUnlocker::GardenUnlockLevelIndex() + 1, 40);
    struct Case {
        const char* path;
        PopupType opens;
    };
    const Case cases[] = {
        {"SettingsButton", PopupType::SettingsPopup},
        {"ChaptersButton", PopupType::PopupChapters},
        {"Header/BuyGoldButton", PopupType::ShopPopup},
        {"Header/BuyLivesButton", PopupType::PopupMoreLives},
        // There is no garden to go to: the player is told so and stays on the map.
        {"GardenRoot/GardenButton", PopupType::PopupInfo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Closes the previous row's popup, so that Top reports what this click opened.
        popups->HideAllPopups();
        Frames(2);
        ASSERT_TRUE(driver->Click(std::string(kHud) + c.path)) << driver->lastError();
        EXPECT_EQ(Top(), c.opens);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), KSceneMap::kSceneName);
    }
    // Relies on the garden row being last in the table, as its popup is still on top here. The
    // message is the second parameter.
    EXPECT_EQ(std::any_cast<std::string>(popups->popupStack.Top()->param.at(1)), "No garden here");
    popups->HideAllPopups();
    Frames(2);
    EXPECT_EQ(Top(), PopupType::None) << "the garden's notice closes";
}

TEST_F(MapHeaderTest, TheGardenEntryWaitsForTheGardenAndItsStarBarForItsFirstStars) {
    const int32_t unlock = GardenUnlocker::GardenUnlockLevelIndex();
    struct Case {
        const char* name;
        int32_t scored;
        bool barAllowed;
        bool shown, bar;
    };
    // The flag matters only on the visit that opens the garden. Before it, even an allowed bar
    // stays hidden with its button; one level later the bar shows although the flag is false.
    const Case cases[] = {
        {"before the garden", unlock - 1, true, false, false},
        {"the visit it opens, bar held back", unlock, false, true, false},
        {"the visit it opens", unlock, true, true, true},
        {"later", unlock + 1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KSceneMap::showGardenButtonBar = c.barAllowed;
        ArriveWith(c.scored);
        EXPECT_EQ(Shown(map->gardenRoot), c.shown);
        if (c.shown) {
            // The bar is found by position, as the button's third child, so reordering the
            // children breaks this check.
            EXPECT_EQ(map->gardenButton->gameObject().GetChild(2)->activeSelf(), c.bar);
        }
    }
    // The potions video's mark follows the video, once a second.
    videos->ready = true;
    Frames(61);
    EXPECT_TRUE(Shown(map->gardenAdIndicator));
    videos->ready = false;
    Frames(61);
    EXPECT_FALSE(Shown(map->gardenAdIndicator));
}

TEST_F(MapHeaderTest, TheArenaIconCountsARunningArenaDownToZero) {
    const DateTime now = clock().Now();
    // Started 60 seconds ago and ending in 90, so the arena is running at the fixture's current
    // time.
    KPlayerPrefs::SetArenaData("{\"version\":3,\"time\":12.5,\"start\":\"" + TimeConverter::ToStoredText(now.AddSeconds(-60)) +
                               "\",\"end\":\"" + TimeConverter::ToStoredText(now.AddSeconds(90)) +
                               "\",\"canDie\":true,\"arenaLevels\":[]}");
    ASSERT_EQ(KArena::GetArenaState(), KArena::ArenaState::ACTIVEANDCOUNTING);
    // The arena is offered from more passed levels than this game has.
    ArriveWith(KMetaData::GetNumberOfAllLevels());
    ASSERT_LT(KPlayer::GetLevelScoresCount(), KArena::GetArenaMinLevel());
    EXPECT_FALSE(map->ArenaButton->gameObject().parent()->activeSelf());

    // The icon stays hidden even with all levels passed, so the test sets the end time and starts
    // the countdown itself. The first text is there at once, before another frame runs.
    map->endTime = now.AddSeconds(90);
    map->StartCoroutine(map->ArenaTimer());
    EXPECT_EQ(map->arenaIconTimer->text(), TimeConverter::GetFormattedTime(engine::TimeSpan::FromSeconds(90), false));
    clock().Advance(30);
    Frames(13);
    EXPECT_EQ(map->arenaIconTimer->text(), TimeConverter::GetFormattedTime(engine::TimeSpan::FromSeconds(60), false));
    // 91 seconds in total, one past the end: the text stops at zero instead of going negative.
    clock().Advance(61);
    Frames(13);
    EXPECT_EQ(map->arenaIconTimer->text(), TimeConverter::GetFormattedTime(engine::TimeSpan(), false));
}

TEST_F(MapHeaderTest, AFinishedStickerPhaseStartsAgainBeforeAHardLevel) {
    // Arriving with one level fewer passed still leaves the count above the stickers' minimum, so
    // the hardness of the next level decides the outcome.
    const int32_t hard = FirstLevel(KStickers::MinPassedLevels + 2, true);
    const int32_t plain = FirstLevel(KStickers::MinPassedLevels + 2, false);
    ASSERT_GT(hard, 0);
    ASSERT_GT(plain, 0);
    KPlayerPrefs::SpellChaseEventStartedWithSegmentation(1);
    KPlayerPrefs::SetStickersCollected(4);
    KPlayerPrefs::SetStickerPhaseFinished(true);
    ArriveWith(hard - 1);
    EXPECT_TRUE(KPlayerPrefs::ShouldShowStickerCollectingPopup());
    EXPECT_FALSE(KPlayerPrefs::GetStickersPhaseFinished());
    EXPECT_EQ(KStickers::StickersState(), KStickers::State::Collecting);
    EXPECT_TRUE(Shown(map->StickerEvent));

    // Before a plain level the phase stays over, and so does the entry.
    KPlayerPrefs::ShouldShowStickerCollectingPopup(false);
    KPlayerPrefs::SetStickerPhaseFinished(true);
    ArriveWith(plain - 1);
    EXPECT_FALSE(KPlayerPrefs::ShouldShowStickerCollectingPopup());
    EXPECT_TRUE(KPlayerPrefs::GetStickersPhaseFinished());
    EXPECT_FALSE(Shown(map->StickerEvent));
}

// Space opens the tribes from the map whatever the tribes' switch and opening level say.
TEST_F(MapHeaderTest, SpaceOpensTheTribesPastBothGates) {
    KGameSettings::tribesEnabled = false;
    Arrive(40);
    // No level is passed and the switch is off, so both gates are closed when the key is pressed.
    ASSERT_EQ(KPlayer::GetLevelScoresCount(), 0);
    driver->PressKey("Space");
    EXPECT_EQ(Top(), PopupType::PopupTribes);
    // The popup gets exactly one parameter, and it is an empty value.
    ASSERT_EQ(TopParameters().size(), 1u);
    EXPECT_FALSE(TopParameters()[0].has_value());
    popups->HideAllPopups();
    Frames(2);
    driver->PressKey("Return");
    EXPECT_EQ(Top(), PopupType::None) << "no other key opens them";
}

}  // namespace
