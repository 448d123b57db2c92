#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KScene.h"

// The root object of the level scene "SceneGame": it pauses the level whenever a popup is open
// and opens the settings when the application goes to the background. `BuildScene` assembles
// the scene for KMetaData::CurrentLevel(): camera, board, marble pictures, the level controller,
// the shooter, the HUD and the level's paths. A caller does `KSceneGame::Register()` once, then
// `SceneManager::LoadScene("SceneGame")`.
class KSceneGame : public KScene {
public:
    static constexpr const char* kSceneName = "SceneGame";

    // Registers the scene and every template the level makes its objects from.
    static void Register();
    static void RegisterTemplates();
    static void BuildScene(engine::Scene& scene);
    // The game's sorting layers, bottom to top; every scene draws with these.
    static void DefineSortingLayers();

    // Stops the roll-in loop and opens the level-failed popup.
    static void OpenPopupLevelFailed();
    // Opens the level-complete popup unless it is already open.
    static void OpenPopupLevelComplete();
    // Debug: stops the level at once as lost.
    static void FailLevel();

    static bool IsOldPlayer();
    // The first-use marks of the in-level boosters on the levels that introduce them.
    static void CheckAndSetBoosters();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    static bool IsAnyPopupOpened();
    static void HideAllPopups();
    static void ClosePopupByType(KSingletonePopupController::PopupType type);

    bool openingChecked_ = false;
};
