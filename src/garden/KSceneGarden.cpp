#include "garden/KSceneGarden.h"

#include "engine/Scene.h"

void KSceneGarden::Inst_PlayerPotion() {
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
