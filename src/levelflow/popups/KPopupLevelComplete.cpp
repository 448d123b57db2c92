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
#include "foundation/KSingletoneAudioController.h"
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
#include "map/quests/QuestManager.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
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
    auto& scores = KPlayer::GetLevelScores();
    passedForFirstTime = scores.find(level) == scores.end();
    // The life the level's start took, saved before anything below is stored.
    KPlayer::AddPlayerLives(1, "LevelComplete" + std::to_string(KPlayer::GetLevelScoresCount()), "LevelComplete");

    KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, true);
    KMain* main = KMain::Instance();
    currentLevel = main ? main->currentLevel.levelIndex : level;
    if (auto* title = levelName.get())
        title->SetText(KMetaData::IsMasterLevel ? KLocalization::Get("master_level")
                                                : KLocalization::Get("pop_level_play_level") + " " +
                                                      std::to_string(currentLevel));
    if (KMetaData::IsMasterLevel) KMetaData::SetNextLevelPool();

    // Before the score is stored: a task tells a level beaten before from a new one.
    if (!KArenaData::arenaPlaying) QuestManager::Instance().LevelQuestUpdate(true);
    CalculateOldAndNewStars();
    tempScore = main ? main->scoreInCurrentLevel : 0;
    SaveScore();
    if (auto* vault = newGoldVaultAmmount.get()) vault->SetText("+" + std::to_string(newGoldVault));
    if (GameObject* mark = highScore.get()) mark->SetActive(highScoreShown);
    KLevelBalanceSystem::SetLevelFail(level, false);
    if (auto* score = scoreComplete.get()) score->SetText("0");
    StartEnding(KMetaData::GetCurrentLevelType());
    OnLevelComplete.Invoke(KMetaData::GetCurrentLevelType());
}

void KPopupLevelComplete::CalculateOldAndNewStars() {
    const int32_t level = KMetaData::CurrentLevel();
    auto& scores = KPlayer::GetLevelScores();
    auto stored = scores.find(level);
    oldstars = stored == scores.end() ? 0 : stored->second.starsCollected;
    LevelData entry;
    const KMain* main = KMain::Instance();
    const int32_t score = main ? main->scoreInCurrentLevel : 0;
    newstars = KMetaData::TryGetLevel(level, entry) ? StarsFor(score, entry.scoreStars) : 0;
}

void KPopupLevelComplete::AddCoinsToVault() {
    newGoldVault = 0;
    KPlayer::UpdateGoldVaultState();
    const auto state = KPlayer::goldVaultState;
    if ((state != GoldVaultState::Ready && state != GoldVaultState::Progressing) || KArenaData::arenaPlaying) return;
    LevelData entry;
    // A level that does not read fills the vault as a normal one.
    const bool hard = KMetaData::TryGetLevel(KMetaData::CurrentLevel(), entry) && entry.hardLevel;
    KPlayer::FillGoldVault(hard, oldstars, newstars);
    newGoldVault = KPlayer::StarsToCoins(hard, oldstars, newstars);
}

void KPopupLevelComplete::SaveScore() {
    const int32_t level = KMetaData::CurrentLevel();
    const int32_t points = tempScore;
    previousScore = 0;
    AddCoinsToVault();
    LevelData entry;
    const bool hasEntry = KMetaData::TryGetLevel(level, entry);
    starsCollected = hasEntry ? StarsFor(points, entry.scoreStars) : 0;
    if (!hasEntry) engine::Log::Warning("Level " + std::to_string(level) + " has no table entry: no stars");

    auto& scores = KPlayer::GetLevelScores();
    auto stored = scores.find(level);
    bool firstTime = false;
    if (stored != scores.end()) {
        previousScore = stored->second.pointsCollected;
        oldstars = stored->second.starsCollected;
        int32_t stars = oldstars;
        if (starsCollected > oldstars) {
            AddStarsCollected(starsCollected - oldstars);
            stars = starsCollected;
        }
        stored->second = LevelStats(std::max(previousScore, points), stars);
        highScoreShown = points > previousScore;
        if (stars > oldstars) KChapters::SetChapterStarsForLevel(level, stars);
    } else {
        highScoreShown = true;
        scores[level] = LevelStats(points, starsCollected);
        AddStarsCollected(starsCollected);
        if (level < KMetaData::GetNumberOfAllLevels() && KChapters::IsLeveleEndOFChapter(level))
            KSceneMap::IncrementShowNewChapters();
        SetFlagsAfterCompletingLevelForFirstTime();
        KChapters::SetChapterStarsForLevel(level, starsCollected);
        KFlags::playMovingPlayerAnimation = true;
        const KMain* controller = KMain::Instance();
        KSaveLoad::SaveDataAfterLevel("LevelComplete" + std::to_string(level) + ";" +
                                      std::to_string(controller ? controller->currentLevel.levelDifficulty : 0));
        firstTime = true;
    }
    const KMain* main = KMain::Instance();
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::LevelPassedMessage(
        main ? main->stats : nullptr, level, KMetaData::GetCurrentLevelType(), KArenaData::arenaPlaying, firstTime,
        KMetaData::IsMasterLevel));
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MonthlyPassRefreshMessage(true, false, false));
}

void KPopupLevelComplete::AddStarsCollected(int32_t stars) {
    // Stars count towards the potion gift only once the garden is open.
    if (KMetaData::CurrentLevel() <= GardenUnlocker::GardenUnlockLevelIndex()) return;
    const int32_t before = KPlayer::starsCollected;
    KPlayer::starsCollected += stars;
    if (before / kStarsPerPotion != KPlayer::starsCollected / kStarsPerPotion) KSceneMap::givePotion = true;
}

void KPopupLevelComplete::SetFlagsAfterCompletingLevelForFirstTime() {
    const int32_t level = KMetaData::CurrentLevel();
    if (level == 3) {
        KSceneMap::chestMapOpening = true;
        KSceneMap::chestMapReward =
            InGameResourceItem(InGameResources::GOLD, UserJourneyConfig::Current().GoldAmountFirstTreasure());
    }
    const auto& special = KGameSettings::specialPinLevels();
    if (std::find(special.begin(), special.end(), level + 1) != special.end()) {
        KSceneMap::questionMarkMapOpening = true;
        if (level == GardenUnlocker::GardenUnlockLevelIndex()) {
            KSceneMap::playGardenAvailableAnimation = true;
            KSceneMap::showGardenButtonBar = false;
        }
    }
    const int32_t every = KGameSettings::goldVaultLevelShowFrequency;
    // Level 20 has a popup of its own on the map.
    if (every != 0 && level % every == 0 && level != 20) KSceneMap::showGoldVaultPopup = true;
    const int32_t last = KMetaData::GetNumberOfAllLevels();
    if (level == last) {
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::LastLevelCompletedMessage{});
    } else if (KMetaData::isLastLevelInMapPart(level)) {
        KPlayer::showDialogueStart = true;
    }
}

void KPopupLevelComplete::RetryLevel() {
    const bool lives = KPlayer::GetPlayerLives() >= 1;
    if (lives && startLevel) {
        startLevel(KMetaData::CurrentLevel());
    } else {
        const char* scene = lives ? kLevelScene : kHomeScene;
        KSceneLoading::LoadScene(scene);
    }
    ClosePopup();
}

void KPopupLevelComplete::Continue() {
    if (engine::SceneManager::IsRegistered(kHomeScene)) {
        KSceneLoading::LoadScene(kHomeScene);
    } else if (startLevel) {
        // No home screen in this build: straight on to the next level.
        startLevel(KPlayer::GetNextPlayableLevelMainMap());
    } else {
        KMetaData::CurrentLevel(KPlayer::GetNextPlayableLevelMainMap());
        KSceneLoading::LoadScene(kLevelScene);
    }
    ClosePopup();
}

void KPopupLevelComplete::ClosePopup() {
    KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, false);
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}
