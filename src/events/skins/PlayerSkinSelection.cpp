/*
 * Turns a touch on the heroine into the selection popup. Start settles once whether this object
 * stays and, in the arena scene, moves it under the touch surface; from then on Update puts the
 * button at this object's position every frame. OpenSelection makes its own check before it shows
 * anything.
 */
#include "events/skins/PlayerSkinSelection.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "events/skins/PlayerSkinController.h"
#include "events/skins/PlayerSkinData.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/KSingletonePopupController.h"

void PlayerSkinSelection::Start() {
    // Looked up before the reparenting below, which takes this object out from under the figure.
    // No figure, or one already initialized by now, ends in removal.
    PlayerSkinController* figure = gameObject().GetComponentInParent<PlayerSkinController>();
    if (!figure || figure->IsInitialized) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    if (engine::SceneManager::ActiveSceneName() == "SceneArena")
        if (engine::GameObject* surface = engine::GameObject::Find("TouchSurface")) {
            gameObject().SetParent(surface, true);
            shouldFollowLiora = true;
        }
    if (engine::Button* button = selectionButton.get()) {
        auto self = handle<PlayerSkinSelection>();
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (auto* selection = self.get()) selection->OpenSelection();
        });
    }
}

void PlayerSkinSelection::OpenSelection() {
    LiveOpsService* liveOps = LiveOpsService::Instance();
    // Any one of the three conditions opens the popup. Without live ops the tutorial counts as not
    // done, and the two ownership checks still decide.
    const bool tutorialDone = liveOps && liveOps->LioraMakeover_ && liveOps->LioraMakeover_->IsTutorialICompleted;
    if (!tutorialDone && !PlayerSkinData::IsAnyItemPurchased() && !PlayerSkinData::IsSkinOwned(PlayerSkinData::defaultSkinID))
        return;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupMakeoverSelection,
                             {PlayerSkinData::SkinData().Selected()});
}

void PlayerSkinSelection::Update() {
    if (!shouldFollowLiora) return;
    if (engine::Button* button = selectionButton.get())
        button->gameObject().transform().SetPosition(gameObject().transform().position());
}
