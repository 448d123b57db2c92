// The won level's popup: what it stores for a first pass and a replay, the order in which the
// game hears of the win, and the ending its timeline plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/JsonRecord.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KHUD.h"
#include "integrations/KSingletoneNotifications.h"
#include "map/scene/KPlayerAvatar.h"
#include "player/KPlayerPrefs.h"
#include "platform/RewardedAds.h"
#include "ranking/KArenaData.h"
#include "shop/AdsManager.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/ScopedPlatform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/GemsCollectedMessage.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "foundation/messages/LastLevelCompletedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/MonthlyPassRefreshMessage.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "foundation/PlatformInfo.h"
#include "map/chapters/KChapters.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "LevelCompleteFixture.h"
#include "support/AnalyticsFixture.h"

namespace {

namespace ces = CustomEventSystem;

// Past the garden, where stars count towards the potion gift.
constexpr int32_t kLevel = testsupport::LevelCompleteTest::kLevel;

// Tests that change which levels count as special, or raise the two notification flags, leave
// static state behind. The fixture therefore copies the list when it is built, and puts it back
// and lowers both flags when it is destroyed, so the next test starts from the same settings.
class LevelCompletePopupTest : public testsupport::LevelCompleteTest {
protected:
    ~LevelCompletePopupTest() override {
        KGameSettings::speciallevels() = savedSpecialLevels;
        KSingletoneNotifications::levelPassedFirstTime43 = false;
        KSingletoneNotifications::levelPassedFirstTime27 = false;
    }

    // An empty handle reads as "?", a text no test expects, so a missing label fails a comparison
    // instead of being dereferenced.
    static std::string Label(const engine::Handle<engine::Text>& text) { return text ? text->text() : "?"; }

    // Copied while the fixture is being constructed, before a test body can assign to the list
    // that speciallevels() exposes by reference.
    const std::vector<int32_t> savedSpecialLevels = KGameSettings::speciallevels();
};

// Drives SaveScore directly with a chosen score. A replay keeps the higher points and stars and
// adds just the star difference to the running total: with {2500, 2} stored, 3100 earns three
// stars and adds 3 - 2 = 1, while 1500 earns one star and adds nothing.
TEST_F(LevelCompletePopupTest, FirstPassAndReplaysStoreTheBestScoreAndTheMostStars) {
    const struct {
        const char* name;
        bool stored;  // {2500, 2} stored before the play
        int32_t score;
        int32_t stars;
        int32_t storedPoints, storedStars;
        bool highScore, firstTime;
        int32_t starTotal;  // stars of the running total the play added
        // False for the better replay too: it updates the entry in memory, but the after-level
        // save belongs to the first pass.
        bool saved;         // the after-level save ran
    } cases[] = {
        {"first pass", false, 2500, 2, 2500, 2, true, true, 2, true},
        {"worse replay", true, 1500, 1, 2500, 2, false, false, 0, false},
        {"better replay", true, 3100, 3, 3100, 3, true, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::GetLevelScores().clear();
        // An entry for the level is what makes the play a replay; with the table left empty it is
        // a first pass.
        if (c.stored) KPlayer::GetLevelScores()[kLevel] = LevelStats(2500, 2);
        KPlayer::starsCollected = 0;
        saves.clear();
        // Starts as the opposite of the expected value, so a message that never arrives fails the
        // check below just as a wrong one does.
        bool firstTime = !c.firstTime;
        auto passed = ces::Notifier::Instance().Subscribe<ces::LevelPassedMessage>(
            [&](const ces::LevelPassedMessage& m) { firstTime = m.FirstTime; });

        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->tempScore = c.score;
        popup->SaveScore();

        EXPECT_EQ(popup->starsCollected, c.stars);
        // at() throws when the level has no entry, so a score that was not stored cannot pass as a
        // default-made one.
        const LevelStats& stored = KPlayer::GetLevelScores().at(kLevel);
        EXPECT_EQ(stored.pointsCollected, c.storedPoints);
        EXPECT_EQ(stored.starsCollected, c.storedStars);
        EXPECT_EQ(popup->highScoreShown, c.highScore);
        EXPECT_EQ(firstTime, c.firstTime);
        EXPECT_EQ(KPlayer::starsCollected, c.starTotal);
        // Other saves may have been recorded as well, so the list is searched for the exact
        // description of the after-level save instead of being counted.
        const bool saved = std::any_of(saves.saves().begin(), saves.saves().end(), [](const auto& s) {
            return s.description == "LevelComplete" + std::to_string(kLevel) + ";0";
        });
        EXPECT_EQ(saved, c.saved);
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

// Runs the whole of OnShow and collects events from four sources into one list, so that their
// relative order can be compared in a single step.
TEST_F(LevelCompletePopupTest, TheLifeIsSavedBeforeTheScoreAndTheGameHearsOfTheWinInOrder) {
    // One life short of the maximum, so that the win has a life to give back; the test ends with
    // the lives at the maximum again.
    KPlayer::lives = KPlayer::maxLives - 1;
    std::vector<std::string> events;
    const uint64_t saveToken =
        KSaveLoad::SaveStarted.AddListener([&](const std::string& description, const KSaveLoad::Parts&) {
            // Looks at the score table at the moment the save starts. The refill save has to find
            // the level still unscored and the after-level save has to find it scored, which pins
            // the storing of the score between the two.
            const bool scored = KPlayer::GetLevelScores().count(kLevel) > 0;
            events.push_back("save " + description + (scored ? " scored" : " unscored"));
        });
    auto passed = ces::Notifier::Instance().Subscribe<ces::LevelPassedMessage>(
        [&](const ces::LevelPassedMessage&) { events.push_back("passed"); });
    auto monthly = ces::Notifier::Instance().Subscribe<ces::MonthlyPassRefreshMessage>(
        [&](const ces::MonthlyPassRefreshMessage& m) {
            // The suffix appears if either force flag is set, so the expected plain "monthly keep"
            // also demands that both are off.
            events.push_back(std::string("monthly ") + (m.KeepPreviousProgress ? "keep" : "fresh") +
                             (m.ForceUpdateQuestStates || m.ForceUpdateXpBarStates ? " forced" : ""));
        });
    const uint64_t completeToken =
        KPopupLevelComplete::OnLevelComplete.AddListener([&](LevelType) { events.push_back("complete"); });

    KPopupLevelComplete* popup = Make();
    ASSERT_NE(popup, nullptr);
    popup->OnShow({});

    // The trailing 0 in the refill description belongs to the text itself. The messages come after
    // the save that holds the score, so a listener to them already sees the win stored.
    const std::vector<std::string> expected = {"save Refill_LevelComplete0 unscored", "save LevelComplete" + std::to_string(kLevel) + ";0 scored",
                                               "passed", "monthly keep", "complete"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(KPlayer::lives, KPlayer::maxLives);
    // Both events are static and their listeners hold references to this test's local list, so
    // they have to be removed before the list goes out of scope.
    KSaveLoad::SaveStarted.RemoveListener(saveToken);
    KPopupLevelComplete::OnLevelComplete.RemoveListener(completeToken);
    engine::GameObject::Destroy(&popup->gameObject());
}

// The gift depends on whether the addition reaches or crosses a multiple of fifteen, not on the
// sum alone. 14 + 2 = 16 crosses 15 and 29 + 1 = 30 lands on one, but 15 + 1 = 16 starts on the
// multiple and gives nothing, and 13 + 1 = 14 falls short. On level 2 the same 14 + 2 neither
// gives a potion nor changes the total.
TEST_F(LevelCompletePopupTest, EveryFifteenthStarGivesAPotionOnceTheGardenIsOpen) {
    const struct {
        int32_t level, total, added;
        bool potion;
    } cases[] = {{kLevel, 14, 2, true}, {kLevel, 15, 1, false}, {kLevel, 13, 1, false}, {kLevel, 29, 1, true},
                 {2, 14, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", " << c.total << " + " << c.added);
        KMetaData::CurrentLevel(c.level);
        // The first row raises the gift flag and the second expects it lowered, so the map's
        // statics have to be cleared before each row.
        KSceneMap::ResetStatics();
        KPlayer::starsCollected = c.total;
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->AddStarsCollected(c.added);
        EXPECT_EQ(KSceneMap::givePotion, c.potion);
        EXPECT_EQ(KPlayerAvatar::skipOpenPopup, c.potion) << "the map's potion gift comes before the next level";
        // Below the garden the stars are not added at all, so the total has to stay at its
        // starting value.
        EXPECT_EQ(KPlayer::starsCollected, c.level == 2 ? c.total : c.total + c.added);
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

// Calls the flag setter alone, without storing a score, and checks the full set of flags on every
// row. A flag raised at a wrong level therefore fails as surely as one that is missing.
TEST_F(LevelCompletePopupTest, AFirstPassRaisesTheMapsOneTimeFlags) {
    // Taken from the level tables, so the last row follows their length; its vault column is
    // computed for the same reason.
    const int32_t last = KMetaData::GetNumberOfAllLevels();
    // Level 20 is the counterexample to a plain rule of five: levels 5, 10 and 25 announce the
    // vault, but 20 raises nothing. Skipping the map's automatic popup goes with the chest, the
    // question mark and the last level, not with the vault or the dialogue, as level 10 shows.
    const struct {
        int32_t level;
        bool chest, questionMark, vaultPopup, dialogue, lastLevelMessage, skipOpenPopup;
        bool notice43, notice27, greenBooster;
    } cases[] = {
        {3, true, false, false, false, false, true, false, false, false},
        {5, false, true, true, false, false, true, false, false, false},
        {10, false, false, true, true, false, false, false, false, false},
        {18, false, false, false, false, false, false, false, false, true},
        {20, false, false, false, false, false, false, false, false, false},
        {25, false, false, true, true, false, false, false, false, false},
        {27, false, false, false, false, false, false, false, true, false},
        {43, false, false, false, false, false, false, true, false, false},
        {last, false, false, last % 5 == 0, false, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        KSceneMap::ResetStatics();
        // These flags live outside the map scene, so they are lowered by hand; otherwise level
        // 10's dialogue or level 18's booster would still be set in the rows that follow.
        KPlayer::showDialogueStart = false;
        KHUD::boosterGreenFirstUse = false;
        KSingletoneNotifications::levelPassedFirstTime43 = false;
        KSingletoneNotifications::levelPassedFirstTime27 = false;
        KMetaData::CurrentLevel(c.level);
        // A counter instead of a flag, so that a message sent twice fails as well.
        int lastLevelMessages = 0;
        auto lastLevel = ces::Notifier::Instance().Subscribe<ces::LastLevelCompletedMessage>(
            [&](const ces::LastLevelCompletedMessage&) { ++lastLevelMessages; });
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->SetFlagsAfterCompletingLevelForFirstTime();
        EXPECT_EQ(KSceneMap::chestMapOpening, c.chest);
        // The reward has a meaning only when a chest is due, so it is left unchecked on the other
        // rows.
        if (c.chest) {
            EXPECT_EQ(KSceneMap::chestMapReward.resourceType, InGameResources::GOLD);
        }
        EXPECT_EQ(KSceneMap::questionMarkMapOpening, c.questionMark);
        EXPECT_EQ(KSceneMap::showGoldVaultPopup, c.vaultPopup);
        EXPECT_EQ(KPlayer::showDialogueStart, c.dialogue);
        EXPECT_EQ(lastLevelMessages, c.lastLevelMessage ? 1 : 0);
        EXPECT_EQ(KPlayerAvatar::skipOpenPopup, c.skipOpenPopup);
        EXPECT_EQ(KSingletoneNotifications::levelPassedFirstTime43, c.notice43);
        EXPECT_EQ(KSingletoneNotifications::levelPassedFirstTime27, c.notice27);
        EXPECT_EQ(KHUD::boosterGreenFirstUse, c.greenBooster);
        EXPECT_FALSE(KSceneMap::showRatePopup) << "the desktop never asks for a rating";
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

// At its own level the prompt is due at once unless the game is rated. Past that level it depends
// on the last showing: with none stored, the first win only starts the wait by storing the present
// time, and later wins ask once enough days have gone by.
TEST_F(LevelCompletePopupTest, APhoneAsksForARatingAtItsLevelAndThenEveryFewDaysTheDesktopNever) {
    using P = PlatformInfo::Platform;
    // The rows are placed relative to the configured level, so they still describe the same cases
    // if the configuration moves it.
    const int32_t after = UserJourneyConfig::Current().RatePopupAvailableAfterLevel();
    const engine::DateTime never = engine::DateTime::MinValue;
    const struct {
        const char* name;
        P platform;
        int32_t level;  // passed for the first time: levels 1 to it are scored
        bool rated;
        // The values 3.2 and 2.9 lie on either side of three full days. 2.9 would round up to
        // three but must not be due, so a rule that rounds the days would fail here.
        double daysSinceShown;  // < 0: never shown
        bool due;
        bool startsWaiting;  // the last showing becomes now although nothing is shown
    } cases[] = {
        {"its own level", P::Android, after, false, -1, true, false},
        {"its own level on iOS", P::IOS, after, false, -1, true, false},
        {"before its level", P::Android, after - 1, false, -1, false, false},
        {"its own level, already rated", P::Android, after, true, -1, false, false},
        {"past its level, never shown: the wait starts", P::Android, after + 4, false, -1, false, true},
        {"past its level, shown three days ago", P::Android, after + 4, false, 3.2, true, false},
        {"past its level, shown two days ago", P::Android, after + 4, false, 2.9, false, false},
        {"past its level, rated", P::Android, after + 4, true, 5, false, false},
        {"desktop at its own level", P::Desktop, after, false, -1, false, false},
        {"desktop, shown long ago", P::Desktop, after + 4, false, 9, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one iteration, so each row sets its own platform while the popup is made and
        // the flags are set.
        testsupport::ScopedPlatform platform(c.platform);
        KSceneMap::ResetStatics();
        CompleteLevels(c.level);
        KMetaData::CurrentLevel(c.level);
        KPlayerPrefs::SetGameRated(c.rated);
        // A negative number of days is turned into the minimum date, the stored form of "never
        // shown"; otherwise the date is counted back from the fixture's clock.
        KPlayerPrefs::SetDate(KPlayerPrefs::LAST_RATE_POPUP_SHOWN,
                              c.daysSinceShown < 0 ? never : clock().Now().AddDays(-c.daysSinceShown));
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->SetFlagsAfterCompletingLevelForFirstTime();
        EXPECT_EQ(KSceneMap::showRatePopup, c.due);
        EXPECT_EQ(KPlayerAvatar::skipOpenPopup, c.due) << "the heroine's arrival leaves the prompt alone";
        const engine::DateTime stored = KPlayerPrefs::GetRateLastShown();
        // Showing the prompt and starting the wait both store the present time. Where the prompt
        // was never shown and neither happens, the minimum date has to survive, so a rated or
        // desktop player does not start a wait by accident. Rows with an earlier showing that is
        // not due leave the date unchecked.
        if (c.due || c.startsWaiting) {
            EXPECT_EQ(stored, clock().Now());
        } else if (c.daysSinceShown < 0) {
            EXPECT_EQ(stored, never);
        }
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

// Each row is a first pass worth two stars, so the vault's state and the arena flag alone decide
// whether the progress moves. The progressing vault goes from 10 to 13; the others keep their
// number, and the complete one stays at 50.
TEST_F(LevelCompletePopupTest, TheVaultFillsOnlyWhileItIsOpenAndNeverInTheArena) {
    const engine::DateTime now = clock().Now();
    const struct {
        const char* name;
        GoldVaultState state;
        int32_t progress;
        bool arena;
        int32_t added;
    } cases[] = {
        {"progressing", GoldVaultState::Progressing, 10, false, 3},
        {"unavailable", GoldVaultState::Unavailable, 0, false, 0},
        {"complete", GoldVaultState::Complete, 50, false, 0},
        {"arena", GoldVaultState::Progressing, 10, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second row would be a replay of the first row's win and could add
        // nothing for that reason alone.
        KPlayer::GetLevelScores().clear();
        KPlayer::goldVaultState = c.state;
        KPlayer::goldVaultProgress = c.progress;
        KPlayer::GoldVaultTimer = now;  // no timer has run out
        KArenaData::arenaPlaying = c.arena;
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->tempScore = 2500;
        // Has to come before SaveScore, which overwrites the stored result that the old stars are
        // worked out from.
        popup->CalculateOldAndNewStars();
        popup->SaveScore();
        EXPECT_EQ(popup->newGoldVault, c.added);
        EXPECT_EQ(KPlayer::goldVaultProgress, c.progress + c.added);
        // Filling the vault by three from 10 must not tip it into another state, and a win must
        // not open a vault that is unavailable.
        EXPECT_EQ(KPlayer::goldVaultState, c.state);
        // The arena flag is static, so it is lowered again before anything else plays a level.
        KArenaData::arenaPlaying = false;
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

// The arena keeps its own scores. The map's entry for the level is given 1200 points and one star
// on purpose, so that reading the wrong table gives a different number of old stars from the
// expected two.
TEST_F(LevelCompletePopupTest, ArenaStarsCompareTheArenaLevelsStoredScoreAndLeaveTheMapsEntry) {
    KArenaData arena;
    arena.arenaLevels = {{7, 900, std::nullopt}, {12, 2100, std::nullopt}};
    // The arena data reaches the popup through the stored preferences as JSON, so the test writes
    // it there instead of handing over the object.
    KPlayerPrefs::SetArenaData(engine::JsonRecord::Dump(engine::JsonRecord::ToJson(arena)));
    KArenaData::arenaPlaying = true;
    // The index counts from zero: 1 selects the second entry, whose level number 12 agrees with
    // the number set below.
    KArenaData::arenaLevelIndex = 1;
    KArenaData::arenaLevelNumber = 12;
    KPlayer::GetLevelScores()[kLevel] = LevelStats(1200, 1);
    KPopupLevelComplete* popup = Make();
    ASSERT_NE(popup, nullptr);
    popup->tempScore = 3050;
    popup->CalculateOldAndNewStars();
    EXPECT_EQ(popup->oldstars, 2) << "2100 in the arena, not the map's 1200";
    EXPECT_EQ(popup->newstars, 3);
    engine::GameObject::Destroy(&popup->gameObject());
}

// The rewards are the star numbers above the stored count up to the new one. From one stored star,
// 3100 points reach three and owe {2, 3}; a first pass counts from zero and owes {1, 2, 3}; three
// stored stars leave nothing to pay.
TEST_F(LevelCompletePopupTest, ASpecialLevelOwesTheRewardsOfEachNewStar) {
    const struct {
        const char* name;
        bool special;
        int32_t storedStars;  // -1: first pass
        int32_t score;
        std::vector<int32_t> rewards;
    } cases[] = {
        {"first pass, three stars", true, -1, 3100, {1, 2, 3}},
        {"replay from one to three", true, 1, 3100, {2, 3}},
        {"replay without a new star", true, 3, 3100, {}},
        {"a map level", false, -1, 3100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last row goes back to the saved list, so the same first pass with three stars owes
        // nothing on an ordinary level.
        KGameSettings::speciallevels() = c.special ? std::vector<int32_t>{kLevel} : savedSpecialLevels;
        KPlayer::GetLevelScores().clear();
        // The stored score of 100 is far below what its stars would need. The higher new score
        // always beats it, yet the rewards still follow the stored star count, as the row with
        // three stars shows.
        if (c.storedStars >= 0) KPlayer::GetLevelScores()[kLevel] = LevelStats(100, c.storedStars);
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->tempScore = c.score;
        popup->SaveScore();
        EXPECT_EQ(popup->specialRewards, c.rewards);
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

// An interstitial needs a phone, no lives left and the switch turned on, all at once. The first
// row meets the three conditions and each of the others breaks exactly one.
TEST_F(LevelCompletePopupTest, ARetryWithoutLivesGoesHomeWithAnInterstitialWhereThePhoneShowsThem) {
    using P = PlatformInfo::Platform;
    const struct {
        const char* name;
        P platform;
        int32_t lives;
        bool enabled;  // the platform's interstitial switch
        int shown;
    } cases[] = {
        {"phone, no lives", P::Android, 0, true, 1},
        {"phone, a life left", P::Android, 1, true, 0},
        {"phone, interstitials off", P::Android, 0, false, 0},
        {"desktop", P::Desktop, 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedPlatform platform(c.platform);
        auto installed = std::make_unique<platform::FakeRewardedAds>();
        // The reference is taken before ownership moves to the ads layer and is used to count
        // showings. It must not be read after the ads are uninstalled at the end of the row.
        platform::FakeRewardedAds& ads = *installed;
        // The fake always has an interstitial ready, so a count of zero means that the popup did
        // not ask, not that there was nothing to show.
        ads.interstitialReady = true;
        platform::InstallRewardedAds(std::move(installed));
        AdsManager* manager = AdsManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->Init();  // the placements, whose cooldown an interstitial keeps
        manager->adsAvailable = c.platform != P::Desktop;
        KGameSettings::InterstitialAndroidEnabled = c.enabled;
        KPlayer::lives = c.lives;
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->RetryLevel();
        EXPECT_EQ(ads.interstitialsShown, c.shown);
        engine::GameObject::Destroy(&popup->gameObject());
        // Drops this row's fake, so the next row installs its own with a fresh count.
        platform::InstallRewardedAds(nullptr);
    }
    // The switch is static and the last row leaves it on, so it is turned off for the tests that
    // follow.
    KGameSettings::InterstitialAndroidEnabled = false;
}

// Each step shows the score times step / 20, rounded. For 1000 the steps are 50 apart. For 30 they
// are 1.5 apart: 1.5 shows as 2, 3 as 3, 4.5 as 4, 6 as 6 and 7.5 as 8, which tells rounding to
// even from rounding halves up, where 4.5 would show as 5.
TEST_F(LevelCompletePopupTest, TheScoreCountsUpInTwentiethsAndEndsOnTheScore) {
    const struct {
        int32_t score;
        std::vector<std::string> firstShown;
    } cases[] = {
        {1000, {"50", "100", "150", "200"}},
        {30, {"2", "3", "4", "6", "8", "9", "10", "12", "14"}},  // halves go to the even neighbour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->tempScore = c.score;
        popup->StartScoreAnimation();
        std::vector<std::string> shown;
        // Advances one frame at a time and records the label only when it changes, so the list
        // does not depend on how many frames a step lasts. The starting "0" and the empty text are
        // left out.
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            const std::string now = Label(popup->scoreComplete);
            if (now != "0" && now != "" && (shown.empty() || shown.back() != now)) shown.push_back(now);
        }
        // Stops here if too few values were seen, because the range built below would otherwise
        // run past the end of the list.
        ASSERT_GE(shown.size(), c.firstShown.size());
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + c.firstShown.size()), c.firstShown);
        EXPECT_EQ(shown.back(), std::to_string(c.score));
        // Neither score repeats a value after rounding, so twenty steps have to leave exactly
        // twenty entries.
        EXPECT_EQ(shown.size(), 20u) << "one value a step, the last one the score";
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

// Starts the ending directly and samples it twice: after 60 frames the continue button is still
// hidden, and after 300 in total the score, the stars and the buttons have settled.
TEST_F(LevelCompletePopupTest, TheTimelineShowsTheEarnedStarsThenTheButtons) {
    for (int32_t stars : {0, 2, 3}) {
        SCOPED_TRACE(stars);
        // The recorder collects sounds across rows, so the two star sounds of the second row would
        // otherwise count towards the third.
        audio->Clear();
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->tempScore = 2500;
        // Set by hand and not worked out from the score: 2500 alone would give two stars, but the
        // timeline also has to be checked with none and with three.
        popup->starsCollected = stars;
        EXPECT_FALSE(Shown(*popup, "Panel/ButtonContinue"));
        popup->DoDestroyAllEnding();
        Frames(60);
        EXPECT_FALSE(Shown(*popup, "Panel/ButtonContinue")) << "not before the stars";
        Frames(240);
        EXPECT_EQ(Label(popup->scoreComplete), "2500");
        const auto played = audio->Played();
        // Checks all three stars, so one that was not earned has to stay both hidden and silent.
        for (int32_t star = 1; star <= 3; ++star) {
            const std::string path = "Panel/Stars/Star" + std::to_string(star);
            EXPECT_EQ(Shown(*popup, path.c_str()), star <= stars) << path;
            const std::string sound = "collectStar" + std::to_string(star);
            // Matches part of the recorded name, so an entry may carry more than the sound's own
            // name.
            const bool heard = std::any_of(played.begin(), played.end(),
                                           [&](const std::string& p) { return p.find(sound) != std::string::npos; });
            EXPECT_EQ(heard, star <= stars) << sound;
        }
        EXPECT_TRUE(Shown(*popup, "Panel/ButtonContinue"));
        EXPECT_TRUE(Shown(*popup, "Panel/ButtonRetry"));
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

// What the rest of the game hears of a win: the ranking event's count, the pipeline's record of
// the play, the gems and the analytics hub's report.
class LevelCompleteRecordsTest : public testsupport::AnalyticsTest {
protected:
    // Prepares what OnShow reads: the level tables, the label text, the popup's template and a
    // running level with 2500 points, five event items and four gems. The popup is later created
    // by its template name, so the registration has to come before any call to Show.
    LevelCompleteRecordsTest() {
        testsupport::LevelCompleteTest::WriteLevelTables();
        KLocalization::SetTexts("EN", {{"pop_level_play_level", "Level"}});
        KSceneMap::ResetStatics();
        KChapters::ResetChapters();
        KPopupLevelComplete::RegisterTemplate();
        main = engine::GameObject::Create("Main")->AddComponent<KMain>();
        main->currentLevel.levelIndex = kLevel;
        main->scoreInCurrentLevel = 2500;
        main->specialArenaItemsInLevel(5);
        main->shooterCollectableSpawnSystem = std::make_shared<ShooterCollectableSpawnSystem>();
        main->shooterCollectableSpawnSystem->_collectedThisLevel = 4;
    }
    // Templates, the ranking event, the metadata and the texts are global, so each is dropped here
    // instead of leaking into the next test.
    ~LevelCompleteRecordsTest() override {
        engine::Templates::Unregister("PopupLevelComplete");
        engine::Templates::Unregister("GroundBalls");
        KPlayer::RankingEvent = nullptr;
        KSceneMap::ResetStatics();
        KMetaData::ResetForTests();
        KLocalization::ResetForTests();
    }

    // Returns null when the template or its component is missing, which callers check. OnShow has
    // already run on return, so the win is stored and reported before the caller looks at
    // anything.
    KPopupLevelComplete* Show() {
        engine::GameObject* object = engine::Templates::Instantiate("PopupLevelComplete");
        KPopupLevelComplete* popup = object ? object->GetComponent<KPopupLevelComplete>() : nullptr;
        if (popup) popup->OnShow({});
        return popup;
    }

    // Owned by its game object; the tests use it to change the level and the score before calling
    // Show.
    KMain* main = nullptr;
};

// The level always holds five items. An activated booster doubles the logged amount to 10 while
// the event runs, but the hub's report still says 5. Once the event is over, the same booster
// leaves the logged amount at 5, the hub gets -1 and the live-ops name is empty.
TEST_F(LevelCompleteRecordsTest, TheRankingEventCountsTheLevelsItemsAndThePlayIsReportedOnce) {
    using State = KReCore::KReState;
    using Booster = ReJcDoubleBoosterCore::State;
    const struct {
        const char* name;
        KReType type;
        State state;
        Booster booster;
        const char* logged;
        int32_t amount;
        int32_t ornaments;  // in the hub's report
        const char* liveOpsEvent;
        bool runeView;  // the rune race's result view waits to be shown, before the buttons
        bool jewelPanel;
    } cases[] = {
        {"jewel carnival, double booster", KReType::JewelCarnival, State::Qualification, Booster::Activated,
         "JewelCarnivalDoubleBoost", 10, 5, "JewelCarnival", false, true},
        {"rune race", KReType::MedalRace, State::Rankings, Booster::Disabled, "RuneRace", 5, 5, "RuneRace", true,
         false},
        {"jewel carnival over", KReType::JewelCarnival, State::Unavailable, Booster::Activated, "JewelCarnival", 5,
         -1, "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Erasing the score makes each row a first pass, and the cleared calls and log let the
        // checks below expect exactly one report per play.
        KPlayer::GetLevelScores().erase(kLevel);
        calls.clear();
        log.Clear();
        auto event = std::make_shared<JewelCarnival>();
        event->Type = c.type;
        event->State = c.state;
        event->Score = 40;
        event->reJcDoubleBoosterCore.state = c.booster;
        KPlayer::RankingEvent = event;
        auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
        // Opens a group for the play and queues it as the level's. The record has to carry this
        // id, and afterwards the pipeline must no longer hand it out.
        const std::string levelGroup = FHAnalytics::SnowPlowAnalyticsManager::SetGroupId("");
        pipeline->GuidQueue(FHAnalytics::SnowPlowAnalyticsManager::GuidPriority::level, levelGroup, std::nullopt);
        std::vector<int32_t> gems;
        auto gemsToken = ces::Notifier::Instance().Subscribe<ces::GemsCollectedMessage>(
            [&](const ces::GemsCollectedMessage& m) { gems.push_back(m.Amount); });

        KPopupLevelComplete* popup = Show();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->delayCuzVizuvArOzudoz, c.runeView);
        EXPECT_EQ(popup->vizuvArOzudozRootNew->activeSelf(), c.runeView);
        EXPECT_EQ(popup->jewelRoot->activeSelf(), c.jewelPanel);

        const auto currency = SentRecords("event_currency_change");
        // Checked as a precondition, since the next step indexes the first record.
        ASSERT_EQ(currency.size(), 1u);
        // The stash is 40, the score the event had when the popup opened, not that score plus the
        // amount just won. The collectable id is the same for the rune race as for the carnival.
        EXPECT_EQ(currency[0].data, engine::Json::parse(std::string(R"({"event_name":")") + c.logged +
                                                        R"(","stash":40,"amount":)" + std::to_string(c.amount) +
                                                        R"(,"collectable_id":"JewelCarnivalDefaultCurrency"})"));
        const auto played = SentRecords("level_played");
        ASSERT_EQ(played.size(), 1u);
        const engine::Json& record = played[0].data;
        EXPECT_EQ(record["level"], kLevel);
        EXPECT_EQ(record["group_id"], levelGroup);
        EXPECT_EQ(record["passed"], true);
        EXPECT_EQ(record["score"], 2500);
        EXPECT_EQ(record["stars"], 2);
        // The gem count is sent under two keys, and both have to hold the four gems collected.
        EXPECT_EQ(record["gems_collected"], 4);
        EXPECT_EQ(record["GemsCollected"], 4);
        EXPECT_EQ(record["live_ops_event_name"], c.liveOpsEvent);
        EXPECT_EQ(gems, std::vector<int32_t>{4});
        EXPECT_NE(pipeline->GetGroupId("", -1), levelGroup) << "the level's group ends with it";

        const auto reports = CallsOf("EvLevelPlayed");
        ASSERT_EQ(reports.size(), 1u);
        const AnalyticsParameters& report = reports[0].dictionary;
        // The hub takes most of these values as text and the ornament count as an integer;
        // std::get throws if a value has the other type.
        EXPECT_EQ(std::get<std::string>(*report.Find("passed")), AnalyticsParameters::BoolText(true));
        EXPECT_EQ(std::get<std::string>(*report.Find("wonStars")), "2");
        EXPECT_EQ(std::get<std::string>(*report.Find("score")), "2500");
        EXPECT_EQ(std::get<int32_t>(*report.Find("ornamentCount")), c.ornaments);
        engine::GameObject::Destroy(&popup->gameObject());
    }
}

// No score is erased between the plays, so the second showing of a level is a replay. Every play
// sends the hub its report, which makes two, while the milestone stays at one.
TEST_F(LevelCompleteRecordsTest, OnlyAFirstWinOfAMilestoneLevelSendsItsMilestones) {
    KMetaData::CurrentLevel(24);
    // The level number is held both in the metadata and in the running game, so both are moved
    // together.
    main->currentLevel.levelIndex = 24;
    KPopupLevelComplete* first = Show();
    ASSERT_NE(first, nullptr);
    engine::GameObject::Destroy(&first->gameObject());
    EXPECT_EQ(CallsOf("LevelPassed24").size(), 1u);

    KPopupLevelComplete* again = Show();
    ASSERT_NE(again, nullptr);
    engine::GameObject::Destroy(&again->gameObject());
    EXPECT_EQ(CallsOf("EvLevelPlayed").size(), 2u);
    EXPECT_EQ(CallsOf("LevelPassed24").size(), 1u);

    // The attribution counts first passes of its own levels.
    KMetaData::CurrentLevel(25);
    main->currentLevel.levelIndex = 25;
    for (int play = 0; play < 2; ++play) {
        KPopupLevelComplete* popup = Show();
        ASSERT_NE(popup, nullptr);
        engine::GameObject::Destroy(&popup->gameObject());
    }
    // The trailing space ends the event name, so a longer name that merely begins the same way is
    // not counted.
    EXPECT_EQ(log.CountContaining("event UALevelPass25 "), 1);
}

// The completion popup of a special level: it keeps what it was opened with.
class SpecialLevelCompleteStandIn : public KPopup {
public:
    // Copies the parameters into a static, because the popup is created through its template and
    // the test never holds a pointer to it.
    void OnShow(const Parameters& params) override { received = params; }
    void Hide() override {}
    static inline Parameters received;
};

// Earned rewards are paid and the special popup is opened only when the buttons appear, so the
// test calls ShowButtons itself instead of playing the timeline.
TEST_F(LevelCompleteRecordsTest, ASpecialLevelsNewStarsArePaidAndShownOnceTheButtonsCome) {
    const std::vector<int32_t> savedSpecial = KGameSettings::speciallevels();
    KGameSettings::speciallevels() = {kLevel};
    engine::Templates::Register("PopupSpecialLevelComplete",
                                [](engine::GameObject& root) { root.AddComponent<SpecialLevelCompleteStandIn>(); });
    auto* popups = engine::GameObject::Create("Popups")->AddComponent<KSingletonePopupController>();
    // Comparing the rows shows what each star is worth: the first star accounts for 90 - 60 = 30
    // minutes of infinite lives, while the second and third together give the other 60 minutes,
    // one shockwave and one thunderbolt.
    const struct {
        const char* name;
        int32_t storedStars;  // -1: a first pass
        std::vector<int32_t> paid;
        int32_t infiniteMinutes, shockwaves, thunderbolts;
    } cases[] = {
        {"first pass at three stars", -1, {1, 2, 3}, 90, 1, 1},
        {"replay from one star to three", 1, {2, 3}, 60, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::GetLevelScores().erase(kLevel);
        if (c.storedStars >= 0) KPlayer::GetLevelScores()[kLevel] = LevelStats(1000, c.storedStars);
        // Removes what the previous row received, so that the parameters checked below can only
        // come from this row's popup.
        SpecialLevelCompleteStandIn::received.clear();
        while (popups->popupStack.Count() > 0) popups->HidePopup();
        // Boosters and infinite lives carry over from row to row, so the checks compare
        // differences with these starting values.
        const int32_t shockwaves = KPlayer::GetPlayerBoostersNumber(3);
        const int32_t thunderbolts = KPlayer::GetPlayerBoostersNumber(2);
        // Raised to zero because the time left can be negative when no infinite lives are running.
        // A start of -5 would turn the 5400 seconds gained into 5405, outside the tolerance of 2.
        const int32_t infiniteBefore = std::max(0, KPlayer::InfinityLivesTimeLeftSeconds());
        // Three stars on both rows; the 2500 points set by the fixture would earn only two.
        main->scoreInCurrentLevel = 3100;
        KPopupLevelComplete* popup = Show();
        ASSERT_NE(popup, nullptr);
        popup->ShowButtons();
        // Gives the popup controller a moment to open the special popup before its parameters are
        // read.
        Frames(2);
        EXPECT_NEAR(KPlayer::InfinityLivesTimeLeftSeconds() - infiniteBefore, c.infiniteMinutes * 60, 2);
        EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(3) - shockwaves, c.shockwaves);
        EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(2) - thunderbolts, c.thunderbolts);
        ASSERT_EQ(SpecialLevelCompleteStandIn::received.size(), 1u);
        // any_cast throws unless the parameter is exactly a vector of int32_t, so the type passed
        // on is checked along with the star numbers.
        EXPECT_EQ(std::any_cast<std::vector<int32_t>>(SpecialLevelCompleteStandIn::received[0]), c.paid);
        engine::GameObject::Destroy(&popup->gameObject());
    }
    engine::Templates::Unregister("PopupSpecialLevelComplete");
    // This fixture does not save the special levels itself, so the test has to put the list back.
    KGameSettings::speciallevels() = savedSpecial;
}

}  // namespace
