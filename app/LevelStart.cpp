#include "LevelStart.h"

#include <string>

#include "engine/Engine.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KSceneGame.h"
#include "levelflow/KPopupLevelComplete.h"
#include "player/KPlayer.h"
#include "shell/popups/ChestBase.h"
#include "shell/popups/ItemPreviewer.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/CustomToggleButton.h"
#include "shell/ui/FlipCounterDigit.h"
#include "shell/ui/Tooltip.h"
#include "shell/ui/TutorialBubble.h"
#include "shop/RewardItem.h"

using namespace engine;

namespace {

constexpr const char* kNoLivesScene = "NoLives";

void BuildNoLives(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    DefaultControls::CreatePanel(canvas, "Background", Color::FromRGBA8(24, 28, 40));
    GameObject* title = DefaultControls::CreateText(canvas, "Title", "No lives left", 44);
    auto* titleRt = title->GetComponent<RectTransform>();
    titleRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    titleRt->SetSizeDelta({500, 80});
    titleRt->SetAnchoredPosition({0, 80});
    GameObject* body = DefaultControls::CreateText(
        canvas, "Message", "Lives refill on the home screen, which this build does not have yet.", 24,
        Color{0.85f, 0.88f, 1, 1});
    auto* bodyRt = body->GetComponent<RectTransform>();
    bodyRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    bodyRt->SetSizeDelta({480, 120});
    bodyRt->SetAnchoredPosition({0, -20});
}

// The popup manager lives for the whole run, above every scene.
void EnsurePopupManager() {
    if (KSingletonePopupController::Instance()) return;
    GameObject* object = GameObject::Create("PopupController");
    GameObject::DontDestroyOnLoad(object);
    object->AddComponent<KSingletonePopupController>();
}

}  // namespace

void RegisterLevelScenes() {
    KSceneGame::Register();
    KPopupLevelComplete::RegisterTemplate();
    KPopupPlaceholder::Install();
    FlipCounterDigit::RegisterTemplate();
    CustomToggleButton::RegisterTemplate();
    Tooltip::RegisterTemplate();
    TutorialBubble::RegisterTemplate();
    RewardItem::RegisterTemplate();
    ItemPreviewer::RegisterTemplate();
    ChestBase::RegisterTemplate();
    SceneManager::Register(kNoLivesScene, BuildNoLives);
    // A result popup that is only a placeholder leads back to the level's start.
    KPopupPlaceholder::onClosed = [](KPopupPlaceholder::PopupType) {
        if (SceneManager::ActiveSceneName() == KSceneGame::kSceneName) StartLevelScene();
    };
}

void StartLevelScene() {
    EnsurePopupManager();
    if (KPlayer::GetPlayerLives() <= 0) {
        Log::Info("No lives left: the level cannot start");
        SceneManager::LoadScene(kNoLivesScene);
        return;
    }
    Log::Info("Starting level " + std::to_string(KMetaData::CurrentLevel()));
    SceneManager::LoadScene(KSceneGame::kSceneName);
}
