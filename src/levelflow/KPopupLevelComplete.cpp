/*
 * Builds the level-complete popup, and on showing it records the result and offers to continue or
 * retry. OnShow pauses the game, compares the old and new stars, stores the score and only then
 * raises OnLevelComplete, so listeners find the record updated. The order matters because
 * SaveScore overwrites the record that the earlier steps read. Both buttons load a scene and end
 * in ClosePopup, which lifts the pause.
 */
#include "levelflow/KPopupLevelComplete.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelStatsForQuest.h"
#include "map/chapters/KChapters.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;

namespace {

constexpr const char* kTemplate = "PopupLevelComplete";
constexpr const char* kHomeScene = "HomescreenScene";
constexpr const char* kLevelScene = "SceneGame";

// Anchored across the parent's top edge: the width is the parent's less 20, and a negative y moves
// the text down. The height follows the font size, so size 30 gives a box 48 high.
engine::Text* Label(GameObject* parent, const std::string& name, float size, float y) {
    GameObject* object = DefaultControls::CreateText(parent, name, "", size);
    auto* rt = object->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetSizeDelta({-20, size * 1.6f});
    rt->SetAnchoredPosition({0, y});
    return object->GetComponent<engine::Text>();
}

// Anchored to the middle of the parent's bottom edge, so x is the offset from the centre: Retry at
// -95 and Continue at 95 sit side by side.
engine::Button* ButtonAt(GameObject* parent, const std::string& name, const std::string& label, float x) {
    GameObject* object = DefaultControls::CreateButton(parent, name, label, {170, 64});
    auto* rt = object->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetAnchoredPosition({x, 60});
    return object->GetComponent<engine::Button>();
}

// Runs for the registered template and fills the handles that OnShow later resolves; the button
// listeners are added there, not here.
void Build(GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingLayerName("Popup");
    canvas->SetSortingOrder(100);
    auto* popup = root.AddComponent<KPopupLevelComplete>();
    DefaultControls::CreatePanel(&root, "BlackFader", Color{0, 0, 0, 0.6f});
    GameObject* panel = DefaultControls::CreateImage(&root, "Panel", {460, 360}, Color::FromRGBA8(40, 64, 52));
    popup->levelName = Label(panel, "LevelName", 34, -50)->handle<engine::Text>();
    popup->scoreComplete = Label(panel, "ScoreComplete", 30, -120)->handle<engine::Text>();
    popup->starsText = Label(panel, "Stars", 30, -175)->handle<engine::Text>();
    popup->okPopupButton = ButtonAt(panel, "ButtonContinue", "Continue", 95)->handle<engine::Button>();
    popup->retryPopupButton = ButtonAt(panel, "ButtonRetry", "Retry", -95)->handle<engine::Button>();
}

}  // namespace

void KPopupLevelComplete::RegisterTemplate() { engine::Templates::Register(kTemplate, Build); }

// Counts thresholds from the first and stops at the first one missed, so they must be in ascending
// order. Reaching a threshold exactly earns its star. With 100, 200 and 300, a score of 250 gives
// 2. Entries past the third are ignored, and an empty list gives 0.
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
    // Has to be read before SaveScore, which inserts the level's record and would make each pass
    // look like a repeat.
    passedForFirstTime = scores.find(level) == scores.end();
    // The life the level's start took, saved before anything below is stored.
    KPlayer::AddPlayerLives(1, "LevelComplete" + std::to_string(KPlayer::GetLevelScoresCount()), "LevelComplete");

    KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, true);
    KMain* main = KMain::Instance();
    // The title uses the running level's own index and falls back to the metadata level when there
    // is no KMain; scores are stored under the metadata level.
    currentLevel = main ? main->currentLevel.levelIndex : level;
    if (auto* title = levelName.get())
        title->SetText(KMetaData::IsMasterLevel ? KLocalization::Get("master_level")
                                                : KLocalization::Get("pop_level_play_level") + " " +
                                                      std::to_string(currentLevel));
    if (KMetaData::IsMasterLevel) KMetaData::SetNextLevelPool();

    // The listeners hold a handle instead of this, so a click after the popup is destroyed does
    // nothing.
    auto self = handle<KPopupLevelComplete>();
    if (auto* ok = okPopupButton.get())
        ok->onClick.AddListener([self] {
            if (auto* p = self.get()) p->Continue();
        });
    if (auto* retry = retryPopupButton.get())
        retry->onClick.AddListener([self] {
            if (auto* p = self.get()) p->RetryLevel();
        });

    // Comes before SaveScore, which replaces the stored stars. On a first pass SaveScore leaves
    // oldstars alone and relies on the 0 set here.
    CalculateOldAndNewStars();
    // SaveScore takes its points from tempScore, so this must be set first.
    tempScore = main ? main->scoreInCurrentLevel : 0;
    SaveScore();
    if (auto* score = scoreComplete.get()) score->SetText(std::to_string(tempScore));
    // Two stars show as "**-". The min keeps the subtraction from going negative, which would turn
    // into a huge length as size_t.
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
    // A level without a table entry counts as 0 stars, the same rule as in SaveScore.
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
        // Only the gain goes into the player's total: 1 star before and 3 now adds 2. A worse
        // replay changes neither the total nor the stored stars.
        if (starsCollected > oldstars) {
            KPlayer::starsCollected += starsCollected - oldstars;
            stars = starsCollected;
        }
        // Points and stars keep their best values independently: 500 stored and 420 now keeps 500.
        // Equalling the old score is not a new high score.
        stored->second = LevelStats(std::max(previousScore, points), stars);
        highScoreShown = points > previousScore;
    } else {
        highScoreShown = true;
        scores[level] = LevelStats(points, starsCollected);
        KPlayer::starsCollected += starsCollected;
        const KMain* controller = KMain::Instance();
        // Called after the record and the star total are updated, so both are in place when saving
        // starts. Level 12 with difficulty 2 passes "LevelComplete12;2".
        KSaveLoad::SaveDataAfterLevel("LevelComplete" + std::to_string(level) + ";" +
                                      std::to_string(controller ? controller->currentLevel.levelDifficulty : 0));
        firstTime = true;
    }
    const KMain* main = KMain::Instance();
    // Sent for first passes and replays alike, told apart by firstTime. The stats pointer is null
    // without a KMain, so receivers have to allow for that.
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::LevelPassedMessage(
        main ? main->stats : nullptr, level, KMetaData::GetCurrentLevelType(), KArenaData::arenaPlaying, firstTime,
        KMetaData::IsMasterLevel));
}

// Needs at least one life to reload the level, otherwise it goes to the home screen; no life is
// taken here. A failed load is logged and the popup still closes, so the game does not stay
// paused.
void KPopupLevelComplete::RetryLevel() {
    const bool lives = KPlayer::GetPlayerLives() >= 1;
    const char* scene = lives ? kLevelScene : kHomeScene;
    if (!engine::SceneManager::LoadScene(scene)) engine::Log::Error(std::string("Cannot load ") + scene);
    ClosePopup();
}

void KPopupLevelComplete::Continue() {
    if (engine::SceneManager::IsRegistered(kHomeScene)) {
        engine::SceneManager::LoadScene(kHomeScene);
    } else {
        // No home screen in this build: straight on to the next level.
        KMetaData::CurrentLevel(KPlayer::GetNextPlayableLevelMainMap());
        engine::SceneManager::LoadScene(kLevelScene);
    }
    ClosePopup();
}

void KPopupLevelComplete::ClosePopup() {
    // Must name the same reason OnShow set, or that pause would remain.
    KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, false);
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}
