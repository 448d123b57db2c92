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
