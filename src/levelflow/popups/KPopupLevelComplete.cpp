/*
 * Settles a won level: it updates the ranking event, stores score and stars, fills the gold vault,
 * reports to analytics and sets the flags that the map scene reads later. OnShow drives it all in
 * a fixed order, because many steps compare this win with what was stored before it. SaveScore is
 * the turning point: values about the old state must be read before it, and results such as
 * starsCollected and highScoreShown only after it. Arena wins take a separate, shorter path
 * through it. RetryLevel and Continue choose where to go next, and both end in ClosePopup.
 */
#include "levelflow/popups/KPopupLevelComplete.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "analytics/EvEventCurrencyChange.h"
#include "analytics/EvLevelPlayed.h"
#include "analytics/GoogleAdsEventController.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/LevelCompleteChestButtons.h"
#include "events/chests/StarChest.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/PlatformInfo.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/GemsCollectedMessage.h"
#include "gameplay/KHUD.h"
#include "integrations/KSingletoneNotifications.h"
#include "player/KPlayerPrefs.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/RuneRace.h"
#include "ranking/KArenaPins.h"
#include "ranking/KReCore.h"
#include "shop/AdsManager.h"
#include "shop/PiggyBar.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/KGameSettings.h"
#include "foundation/messages/LastLevelCompletedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/MonthlyPassRefreshMessage.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/collectables/ShooterCurrencyLevelCompleteScore.h"
#include "garden/GardenUnlocker.h"
#include "map/chapters/KChapters.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/quests/KQuests.h"
#include "map/quests/QuestManager.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "backend/api/KDBWebService.h"
#include "player/KSaveLoad.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"

using engine::Color;
using engine::GameObject;

namespace {

constexpr const char* kHomeScene = "HomescreenScene";
constexpr const char* kLevelScene = "SceneGame";

constexpr int32_t kStarsPerPotion = 15;

}  // namespace

// Both ends are included: 2 to 3 gives {2, 3}. When first is above last the list is empty, so a
// win without stars yields no rewards.
std::vector<int32_t> KPopupLevelComplete::StarNumbers(int32_t first, int32_t last) {
    std::vector<int32_t> numbers;
    for (int32_t star = first; star <= last; ++star) numbers.push_back(star);
    return numbers;
}

// Counts thresholds from the lowest up and stops at the first one missed, so they must be in
// ascending order. With thresholds 100, 200 and 300, a score of 250 gives 2 stars and exactly 300
// gives 3. Entries past the third are ignored, and an empty list gives 0.
int32_t KPopupLevelComplete::StarsFor(int32_t score, const std::vector<int32_t>& thresholds) {
    int32_t stars = 0;
    for (size_t i = 0; i < thresholds.size() && i < 3; ++i) {
        if (score < thresholds[i]) break;
        ++stars;
    }
    return stars;
}

void KPopupLevelComplete::OnShow(const Parameters&) {
    const int32_t level = KMetaData::CurrentLevel();
    KMain* main = KMain::Instance();
    const int32_t items = main ? main->specialArenaItemsInLevel() : 0;
    const std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    // The rune race scores map levels only; its result view holds the buttons back.
    delayCuzVizuvArOzudoz = event && event->Type == KReType::MedalRace && event->IsActive() && !KArenaData::arenaPlaying;
    if (GameObject* runes = vizuvArOzudozRootNew.get()) runes->SetActive(delayCuzVizuvArOzudoz);
    if (GameObject* jewels = jewelRoot.get())
        jewels->SetActive(items >= 1 && event && event->Type == KReType::JewelCarnival);
    auto& scores = KPlayer::GetLevelScores();
    // Must be read before SaveScore, which adds this level to the scores and would make every win
    // look like a repeat.
    passedForFirstTime = scores.find(level) == scores.end();
    // The life the level's start took, saved before anything below is stored.
    KPlayer::AddPlayerLives(1, "LevelComplete" + std::to_string(KPlayer::GetLevelScoresCount()), "LevelComplete");
    // Also sets wereOrnamentsActive, which LogLevelPlayed reads further down.
    UpdateRankingEvent(level, items);

    // Lifted again in ClosePopup under the same reason; a way out that skips ClosePopup would
    // leave the game paused.
    KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, true);
    currentLevel = main ? main->currentLevel.levelIndex : level;
    // Arena levels are indexed from 0, so index 0 is shown to the player as level 1.
    const int32_t shownLevel = KArenaData::arenaPlaying ? KArenaData::arenaLevelIndex + 1 : currentLevel;
    if (auto* title = levelName.get())
        title->SetText(KMetaData::IsMasterLevel ? KLocalization::Get("master_level")
                                                : KLocalization::Get("pop_level_play_level") + " " +
                                                      std::to_string(shownLevel));
    if (KMetaData::IsMasterLevel) KMetaData::SetNextLevelPool();

    // Before the score is stored: a task tells a level beaten before from a new one.
    if (!KArenaData::arenaPlaying) QuestManager::Instance().LevelQuestUpdate(true);
    // The new stars are the ones above the stored score, so they are counted before it changes.
    if (main && main->stats) main->stats->CleanUp();
    // The level's final score: the stars and the store read it.
    tempScore = main ? main->scoreInCurrentLevel : 0;
    // Needs tempScore from the line above and the stored stars as they were before this win.
    // AddCoinsToVault, called from SaveScore, relies on both results.
    CalculateOldAndNewStars();
    // Taken before SaveScore adds this win's coins, so the bar can show the old amount first.
    OldGoldVault = KPlayer::goldVaultProgress;
    // The bar shows the vault before this play; its fill grows later, with the vault's state.
    if (PiggyBar* bar = piggyBar.get())
        bar->SetPiggyBarValue(std::clamp(KPlayer::GoldVaultProgressPercentage(), 0.f, 1.f),
                              std::to_string(OldGoldVault) + "/" + std::to_string(KGameSettings::goldVaultFullLimit));
    if (PiggyFill* fill = piggyFill.get()) fill->SetPiggyFillValue(0);
    SaveScore();
    // In the main game SaveScore has just set this amount through AddCoinsToVault, so the text
    // cannot be written earlier.
    if (auto* vault = newGoldVaultAmmount.get()) vault->SetText("+" + std::to_string(newGoldVault));
    if (GameObject* mark = highScore.get()) mark->SetActive(highScoreShown);
    // Comes after SaveScore because it reports starsCollected, which is set there.
    LogLevelPlayed(level, items);
    KLevelBalanceSystem::SetLevelFail(level, false);
    // Only the text starts from zero; the real score is already stored and kept in tempScore.
    if (auto* score = scoreComplete.get()) score->SetText("0");
    StartEnding(KMetaData::GetCurrentLevelType());
    OnLevelComplete.Invoke(KMetaData::GetCurrentLevelType());
}

// Counts this win towards the running ranking event, then logs the change. Event types without a
// name below are neither updated nor logged.
void KPopupLevelComplete::UpdateRankingEvent(int32_t level, int32_t items) {
    const std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    wereOrnamentsActive = false;
    // The stand-in for no event has nothing to count and nothing to store.
    if (!event || std::dynamic_pointer_cast<DummyRankingEvent>(event)) return;
    wereOrnamentsActive = event->AreOrnementsActiveForLevel(level);
    // The score before UpdateState, so that the analytics record pairs the old standing with the
    // amount gained.
    const int32_t score = event->Score;
    const char* name = nullptr;
    int32_t amount = items;
    // The boosted case has to be tested before the plain Jewel Carnival one further down, which
    // would match it too and count the items once. With the boost, 4 items count as 8.
    if (event->Type == KReType::JewelCarnival && event->IsActive() && event->reJcDoubleBoosterCore.IsActive()) {
        name = "JewelCarnivalDoubleBoost";
        amount = items * 2;
    } else if (event->Type == KReType::MedalRace) {
        name = "RuneRace";
        // Collected before UpdateState below, so the race's results are worked out when the event
        // is updated.
        if (RuneRace::CanScoreOnLevel(level)) RuneRace::EndLevelCalculateCollectedStuff();
    } else if (event->Type == KReType::JewelCarnival) {
        name = "JewelCarnival";
    }
    if (!name) return;
    event->UpdateState(true, level, amount);
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(EvEventCurrencyChange(name, score, amount, event->GetRankingEventCurrencyName()));
}

// Sends the win to both analytics services and tells listeners how many gems it brought. Without a
// pipeline the gem message still goes out, with 0.
void KPopupLevelComplete::LogLevelPlayed(int32_t level, int32_t items) {
    using FHAnalytics::SnowPlowAnalyticsManager;
    int32_t gems = 0;
    if (auto* pipeline = SnowPlowAnalyticsManager::Instance()) {
        FHAnalytics::EvLevelPlayed record(level, pipeline->GetGroupId("", -1), true, tempScore, starsCollected);
        // Has to be read before the record is moved into LogEvent.
        gems = record.GemsCollected();
        pipeline->LogEvent(std::move(record));
        pipeline->ClearGuid(SnowPlowAnalyticsManager::GuidPriority::level);
    }
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::GemsCollectedMessage(gems));
    // An item count of -1 means that ornaments were not active here, which differs from 0 items
    // collected in a level where they were.
    if (auto* hub = KAnalyticsController::Instance())
        hub->EvLevelPlayed(level, true, KMetaData::isLevelEasier, starsCollected, tempScore, passedForFirstTime,
                           wereOrnamentsActive ? items : -1);
}

// Fills oldstars and newstars for comparison without storing anything. newstars is what this play
// earned and can be lower than oldstars on a replay.
void KPopupLevelComplete::CalculateOldAndNewStars() {
    const int32_t level = KMetaData::CurrentLevel();
    const int32_t score = tempScore;
    if (KArenaData::arenaPlaying) {
        // The arena keeps its own scores, one per arena level.
        int32_t stored = 0;
        if (auto arena = KArenaData::GetArenaDataFromDevice()) {
            const auto index = static_cast<size_t>(KArenaData::arenaLevelIndex);
            // Missing arena data or an index outside the list leaves the stored score at 0, so
            // oldstars is then worked out from a score of 0.
            if (KArenaData::arenaLevelIndex >= 0 && index < arena->arenaLevels.size())
                stored = arena->arenaLevels[index].score;
        }
        oldstars = KArenaPins::GetScoreStars(KArenaData::arenaLevelNumber, stored);
        newstars = KArenaPins::GetScoreStars(KArenaData::arenaLevelNumber, score);
        return;
    }
    auto& scores = KPlayer::GetLevelScores();
    auto stored = scores.find(level);
    // A level never won before has no entry and counts as 0 old stars. It is searched for with
    // find, because the [] operator would add an entry and hide the first win from SaveScore.
    oldstars = stored == scores.end() ? 0 : stored->second.starsCollected;
    LevelData entry;
    newstars = KMetaData::TryGetLevel(level, entry) ? StarsFor(score, entry.scoreStars) : 0;
}

// Adds this win's coins to the gold vault and keeps the amount for display. It has to follow
// CalculateOldAndNewStars, whose two results it uses.
void KPopupLevelComplete::AddCoinsToVault() {
    newGoldVault = 0;
    // Refreshed first, because the check below relies on the state being current. In any state but
    // Ready and Progressing, nothing is added and the shown gain stays 0.
    KPlayer::UpdateGoldVaultState();
    const auto state = KPlayer::goldVaultState;
    if ((state != GoldVaultState::Ready && state != GoldVaultState::Progressing) || KArenaData::arenaPlaying) return;
    LevelData entry;
    // A level that does not read fills the vault as a normal one.
    const bool hard = KMetaData::TryGetLevel(KMetaData::CurrentLevel(), entry) && entry.hardLevel;
    KPlayer::FillGoldVault(hard, oldstars, newstars);
    // Takes the same three arguments as the filling above, so a change to one call has to be made
    // to the other.
    newGoldVault = KPlayer::StarsToCoins(hard, oldstars, newstars);
}

// Stores the win and everything that follows from it. The arena part returns early; the main game
// part tells a first win from a replay and keeps the best score and the best stars separately.
void KPopupLevelComplete::SaveScore() {
    const int32_t level = KMetaData::CurrentLevel();
    const int32_t points = tempScore;
    previousScore = 0;
    if (KArenaData::arenaPlaying) {
        // An arena win counts in the arena only: the main game's scores stay as they were.
        starsCollected = KArenaPins::GetScoreStars(KArenaData::arenaLevelNumber, points);
        // Recorded before the arena data is read back below, so the copy sent to the backend is
        // fetched after the win.
        KArenaData::ArenaLevelWon(points);
        // Friends see each other's arena progress on the pins.
        if (auto arena = KArenaData::GetArenaDataFromDevice(); arena && KPlayer::GetPlayerFBID() != "0")
            if (KDBWebService* client = KDBWebService::Instance()) client->SaveUserArena(*arena);
        const KMain* main = KMain::Instance();
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::LevelPassedMessage(
            main ? main->stats : nullptr, level, KMetaData::GetCurrentLevelType(), true, false, KMetaData::IsMasterLevel));
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MonthlyPassRefreshMessage(true, false, false));
        return;
    }
    // Runs before the stored entry changes, and refreshes the vault before the later save.
    AddCoinsToVault();
    LevelData entry;
    const bool hasEntry = KMetaData::TryGetLevel(level, entry);
    // A level missing from the table is still stored as won, with 0 stars and a warning in the
    // log.
    starsCollected = hasEntry ? StarsFor(points, entry.scoreStars) : 0;
    if (!hasEntry) engine::Log::Warning("Level " + std::to_string(level) + " has no table entry: no stars");

    const auto& specials = KGameSettings::speciallevels();
    const bool special = std::find(specials.begin(), specials.end(), level) != specials.end();
    specialRewards.clear();
    auto& scores = KPlayer::GetLevelScores();
    auto stored = scores.find(level);
    bool firstTime = false;
    int32_t starsGained = 0;
    // A replay. Say 500 points and 2 stars are stored and this play makes 450 points and 3 stars:
    // the entry becomes 500 points and 3 stars, starsGained is 1, a special level rewards star 3,
    // and no high score is shown.
    if (stored != scores.end()) {
        previousScore = stored->second.pointsCollected;
        oldstars = stored->second.starsCollected;
        int32_t stars = oldstars;
        if (starsCollected > oldstars) {
            starsGained = starsCollected - oldstars;
            // Only the difference is added, since the old stars were counted when they were
            // earned.
            AddStarsCollected(starsCollected - oldstars);
            if (special) specialRewards = StarNumbers(oldstars + 1, starsCollected);
            stars = starsCollected;
        }
        stored->second = LevelStats(std::max(previousScore, points), stars);
        // Equalling the old score is not a new high score.
        highScoreShown = points > previousScore;
        if (stars > oldstars) KChapters::SetChapterStarsForLevel(level, stars);
    } else {
        highScoreShown = true;
        // The entry is added before the flags below are set, because IsRatePopupDue reads the
        // number of scored levels and expects this one to be among them.
        scores[level] = LevelStats(points, starsCollected);
        AddStarsCollected(starsCollected);
        starsGained = starsCollected;
        if (special) specialRewards = StarNumbers(1, starsCollected);
        KFlags::playMovingPlayerAnimation = true;
        // The very last level is left out even when it ends a chapter, as no level follows it.
        if (level < KMetaData::GetNumberOfAllLevels() && KChapters::IsLeveleEndOFChapter(level))
            KSceneMap::IncrementShowNewChapters();
        SetFlagsAfterCompletingLevelForFirstTime();
        KChapters::SetChapterStarsForLevel(level, starsCollected);
        GoogleAdsEventController::Trigger(GoogleAdsEvent::UALevelPass, level);
        firstTime = true;
    }
    // A won level counts for the classic quests too, recorded first so the level it beat and the
    // quests' unlock see it, and before the save so their progress is kept with it.
    if (KQuests* quests = KArenaData::arenaPlaying ? nullptr : KQuests::Instance()) {
        KMain* controller = KMain::Instance();
        quests->CheckIfCompletedQuests(controller ? controller->stats.get() : nullptr, true);
    }
    // Replays skip this save call. It comes after the stars, flags and quests have been updated,
    // so they are in place when it runs.
    if (firstTime) {
        const KMain* controller = KMain::Instance();
        KSaveLoad::SaveDataAfterLevel("LevelComplete" + std::to_string(level) + ";" +
                                      std::to_string(controller ? controller->currentLevel.levelDifficulty : 0));
    }
    const KMain* main = KMain::Instance();
    // Sent after the scores are updated, so listeners that look them up find this win.
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::LevelPassedMessage(
        main ? main->stats : nullptr, level, KMetaData::GetCurrentLevelType(), KArenaData::arenaPlaying, firstTime,
        KMetaData::IsMasterLevel));
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MonthlyPassRefreshMessage(true, false, false));
    // The map chests count new ground only: a level's first win, and stars above its best.
    if (!KArenaData::arenaPlaying) {
        if (firstTime) CharmedChest::Instance().AddLevelPassedIfNeeded();
        // Gets the gain and not the total: going from 2 stars to 3 passes 1, and a replay without
        // improvement passes 0.
        StarChest::Instance().AddStarsIfNeeded(starsGained);
        LevelCompleteChestButtons::Show(gameObject(), firstTime, starsGained);
    }
}

void KPopupLevelComplete::AddStarsCollected(int32_t stars) {
    // Stars count towards the potion gift only once the garden is open.
    if (KMetaData::CurrentLevel() <= GardenUnlocker::GardenUnlockLevelIndex()) return;
    // This is the player's running total, not this popup's member of the same name. The return
    // above leaves that total unchanged up to and including the garden's unlock level.
    const int32_t before = KPlayer::starsCollected;
    KPlayer::starsCollected += stars;
    // Whole-number division shows when a multiple of 15 is reached: from 14 to 17 goes from 0 to 1
    // and gives a potion, while from 15 to 17 stays at 1 and gives none. A win adds at most 3
    // stars, so it can cross one multiple at most.
    if (before / kStarsPerPotion != KPlayer::starsCollected / kStarsPerPotion) {
        KPlayerAvatar::skipOpenPopup = true;
        KSceneMap::givePotion = true;
    }
}

// Leaves flags for the map scene to act on after a first win. Several branches also set
// skipOpenPopup, and more than one of them can apply to the same level.
void KPopupLevelComplete::SetFlagsAfterCompletingLevelForFirstTime() {
    const int32_t level = KMetaData::CurrentLevel();
    if (level == 3) {
        KPlayerAvatar::skipOpenPopup = true;
        KSceneMap::chestMapOpening = true;
        KSceneMap::chestMapReward =
            InGameResourceItem(InGameResources::GOLD, UserJourneyConfig::Current().GoldAmountFirstTreasure());
    }
    const auto& special = KGameSettings::specialPinLevels();
    // Looks at the level after this one: if 9 is in the list, beating level 8 sets the flags. The
    // garden flags inside therefore also need the level after the garden's unlock level to be
    // listed.
    if (std::find(special.begin(), special.end(), level + 1) != special.end()) {
        KPlayerAvatar::skipOpenPopup = true;
        KSceneMap::questionMarkMapOpening = true;
        if (level == GardenUnlocker::GardenUnlockLevelIndex()) {
            KSceneMap::playGardenAvailableAnimation = true;
            KSceneMap::showGardenButtonBar = false;
        }
    }
    if (level == 43) KSingletoneNotifications::levelPassedFirstTime43 = true;
    if (level == 27) KSingletoneNotifications::levelPassedFirstTime27 = true;
    if (level == 18) KHUD::boosterGreenFirstUse = true;
    if (IsRatePopupDue()) {
        KPlayerAvatar::skipOpenPopup = true;
        KSceneMap::showRatePopup = true;
        // Moves the date to now, so the waiting period for the next prompt starts over.
        KPlayerPrefs::SetRateLastShown();
    }
    const int32_t every = KGameSettings::goldVaultLevelShowFrequency;
    // Level 20 has a popup of its own on the map.
    if (every != 0 && level % every == 0 && level != 20) KSceneMap::showGoldVaultPopup = true;
    const int32_t last = KMetaData::GetNumberOfAllLevels();
    // The last level is tested first, so it sends its own message and does not also start a
    // dialogue for ending a map part.
    if (level == last) {
        KPlayerAvatar::skipOpenPopup = true;
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::LastLevelCompletedMessage{});
    } else if (KMetaData::isLastLevelInMapPart(level)) {
        KPlayer::showDialogueStart = true;
    }
}

// Decides whether to ask for a rating, but can also store a date, so it is not a plain query and
// should not be called just to look.
bool KPopupLevelComplete::IsRatePopupDue() {
    // Only the two phones' stores take ratings.
    if (!PlatformInfo::IsAndroid() && !PlatformInfo::IsIOS()) return false;
    const bool rated = KPlayerPrefs::GetGameRated();
    const engine::DateTime last = KPlayerPrefs::GetRateLastShown();
    const int32_t after = UserJourneyConfig::Current().RatePopupAvailableAfterLevel();
    const int32_t scored = KPlayer::GetLevelScoresCount();
    const int32_t level = KMetaData::CurrentLevel();
    // Stays -1 while no date is stored, which keeps the day count below any frequency of 0 or
    // more.
    int32_t days = -1;
    if (last == engine::DateTime::MinValue) {
        // The waiting period starts once the prompt's own level is behind.
        if (after < scored) KPlayerPrefs::SetRateLastShown();
    } else {
        days = (TimeProvider::Current().Now() - last).Days();
    }
    // Tested after the date handling, so the waiting period is started for players who have
    // already rated as well.
    if (rated) return false;
    // Due in two cases. With the prompt set after level 10, it is due on beating level 10 while no
    // more than 10 levels are scored. With more than 10 scored, it is due once the days since the
    // last prompt reach the frequency: for a frequency of 7, day 7 counts and day 6 does not.
    return (after == level && after >= scored) || (days >= KGameSettings::ratePopupFrequency && after < scored);
}

// Replaying needs at least one life. With one, the startLevel callback is preferred and loading
// the level scene is the fallback; with none, the player goes home and an ad may play.
void KPopupLevelComplete::RetryLevel() {
    const bool lives = KPlayer::GetPlayerLives() >= 1;
    if (lives && startLevel) {
        startLevel(KMetaData::CurrentLevel());
    } else if (lives) {
        KSceneLoading::LoadScene(kLevelScene);
    } else {
        KSceneLoading::LoadScene(kHomeScene);
        if (auto* ads = AdsManager::Instance()) ads->CheckAndPlayAd<InterstitialAd>(nullptr, false, "levelCompleteRetry");
    }
    // Reached from every branch, so the pause set in OnShow is lifted however the retry went.
    ClosePopup();
}

void KPopupLevelComplete::Continue() {
    if (engine::SceneManager::IsRegistered(kHomeScene)) {
        KSceneLoading::LoadScene(kHomeScene);
    } else if (startLevel) {
        // No home screen in this build: straight on to the next level.
        startLevel(KPlayer::GetNextPlayableLevelMainMap());
    } else {
        // The scene is loaded by name alone, so the next level has to be set as the current one
        // beforehand. With the callback above, the level is passed as an argument instead.
        KMetaData::CurrentLevel(KPlayer::GetNextPlayableLevelMainMap());
        KSceneLoading::LoadScene(kLevelScene);
    }
    ClosePopup();
}

void KPopupLevelComplete::ClosePopup() {
    // Clears only the reason that OnShow set; other pause reasons are left as they are. It does
    // not depend on the popup controller, so the pause is lifted even when there is none.
    KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, false);
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}
