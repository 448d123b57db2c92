#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "shell/popups/KSingletonePopupController.h"

// The root object of the level scene "SceneGame": it pauses the level whenever a popup is open
// and opens the settings when the application goes to the background. `BuildScene` assembles
// the scene: camera, board, marble pictures, the level controller and the level's paths.
class KSceneGame : public engine::Component {
public:
    static constexpr const char* kSceneName = "SceneGame";

    // The level the scene plays when nothing else has loaded one.
    static inline int32_t levelToPlay = 1;

    // Registers the scene and the templates it makes its objects from.
    static void Register();
    static void RegisterTemplates();
    static void BuildScene(engine::Scene& scene);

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
    // Loads the level record and its paths unless the level's metadata already did.
    static void LoadLevelIfNeeded();

    bool openingChecked_ = false;
};
