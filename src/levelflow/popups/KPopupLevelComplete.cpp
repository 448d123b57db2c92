#include "levelflow/popups/KPopupLevelComplete.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/collectables/ShooterCurrencyLevelCompleteScore.h"
#include "map/chapters/KChapters.h"
#include "map/quests/QuestManager.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/startup/KSceneLoading.h"

using engine::Color;
using engine::GameObject;

namespace {

constexpr const char* kTemplate = "PopupLevelComplete";
constexpr const char* kHomeScene = "HomescreenScene";
constexpr const char* kLevelScene = "SceneGame";

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupLevelComplete>(root);
    PlainPopupPanel look;
    look.size = {460, 360};
    look.colour = Color::FromRGBA8(40, 64, 52);
    look.lines = {{"LevelName", 34, -50}, {"ScoreComplete", 30, -120}, {"Stars", 30, -170}};
    look.buttons = {
        {"ButtonContinue", "Continue", 95, 170, PlainPopupPanel::Call(*popup, &KPopupLevelComplete::Continue)},
        {"ButtonRetry", "Retry", -95, 170, PlainPopupPanel::Call(*popup, &KPopupLevelComplete::RetryLevel)}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    popup->levelName = parts.lines[0];
    popup->scoreComplete = parts.lines[1];
    popup->starsText = parts.lines[2];
    popup->okPopupButton = parts.buttons[0];
    popup->retryPopupButton = parts.buttons[1];
    if (parts.panel) ShooterCurrencyLevelCompleteScore::Build(*parts.panel, {0, -222});
}

}  // namespace

void KPopupLevelComplete::RegisterTemplate() { engine::Templates::Register(kTemplate, Build); }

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
    if (auto* score = scoreComplete.get()) score->SetText(std::to_string(tempScore));
    if (auto* stars = starsText.get())
        stars->SetText(std::string(static_cast<size_t>(starsCollected), '*') +
                       std::string(static_cast<size_t>(3 - std::min(starsCollected, 3)), '-'));
    KLevelBalanceSystem::SetLevelFail(level, false);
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

void KPopupLevelComplete::SaveScore() {
    const int32_t level = KMetaData::CurrentLevel();
    const int32_t points = tempScore;
    previousScore = 0;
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
            KPlayer::starsCollected += starsCollected - oldstars;
            stars = starsCollected;
        }
        stored->second = LevelStats(std::max(previousScore, points), stars);
        highScoreShown = points > previousScore;
        if (stars > oldstars) KChapters::SetChapterStarsForLevel(level, stars);
    } else {
        highScoreShown = true;
        scores[level] = LevelStats(points, starsCollected);
        KPlayer::starsCollected += starsCollected;
        if (level < KMetaData::GetNumberOfAllLevels() && KChapters::IsLeveleEndOFChapter(level))
            KSceneMap::IncrementShowNewChapters();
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
