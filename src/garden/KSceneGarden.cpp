/*
 * Handles entry into the garden and lets code outside the scene act on it through the static
 * instance handle, which Awake sets and OnDestroy clears. Elements take part in a refresh by
 * adding a callback to the list that RefreshElementStates runs.
 */
#include "garden/KSceneGarden.h"

#include "engine/Scene.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"

void KSceneGarden::LoadGardenScene() {
    if (engine::SceneManager::IsRegistered(kSceneName)) {
        KSceneLoading::LoadScene(kSceneName);
        return;
    }
    using Popups = KSingletonePopupController;
    if (auto* popups = Popups::Instance())
        popups->ShowPopupNow(Popups::PopupType::PopupInfo,
                             {KLocalization::Get("garden_title"), KLocalization::Get("garden_not_available"),
                              KPopupInfo::InfoType::INFO});
}

void KSceneGarden::Inst_PlayerPotion() {
    // The active scene is checked as well as the handle, so a garden that exists but is not active
    // is not refreshed.
    if (engine::SceneManager::ActiveSceneName() != kSceneName) return;
    if (KSceneGarden* garden = instance.get()) garden->RefreshElementStates();
}

void KSceneGarden::RefreshElementStates() {
    for (const auto& refresh : elementStateRefreshers)
        if (refresh) refresh();
}

void KSceneGarden::Inst_DialogEndIndex2() {
    KSceneGarden* garden = instance.get();
    if (!garden) return;
    garden->zoomEnabled = true;
    if (auto* button = garden->goldButton.get()) button->SetInteractable(true);
    if (auto* pointer = garden->friendsTutorialPointer.get()) pointer->SetActive(true);
}
