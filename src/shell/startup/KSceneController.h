#pragma once

#include <cstdint>
#include <string>

#include "engine/Screen.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

// Keeps the screen's orientation state across scenes, worked out at most once a frame.
class KSceneController : public PersistentMonoSingleton<KSceneController>,
                         public ISelfInstantiatingMonoSingleton {
public:
    enum class ScreenOrientationState : int32_t { NONE = -1, PORTRAIT = 0, LANDSCAPE = 1 };

    static inline ScreenOrientationState state = ScreenOrientationState::LANDSCAPE;
    static inline bool stateIsUpdated = false;
    engine::DeviceOrientation currentOrientation = engine::DeviceOrientation::Unknown;
    int32_t currWidth = 1;
    int32_t currHeight = 1;

    static constexpr const char* sceneWelcome = "SceneWelcome";
    static constexpr const char* sceneLoading = "SceneLoading";
    static constexpr const char* scenePlay = "ScenePlay";
    static constexpr const char* sceneMap = "SceneMap";
    static constexpr const char* sceneHomescreen = "HomescreenScene";
    static constexpr const char* sceneIntro = "IntroScene";
    static constexpr const char* sceneGame = "SceneGame";
    static constexpr const char* sceneGarden = "SceneGarden";
    static constexpr const char* sceneInGameLoading = "SceneLoading";
    static constexpr const char* sceneSwipeTest = "SceneSwipeTest";

    // The orientation state: the device orientation when it changed, then the screen's shape
    // when it crossed from landscape to portrait or back. A square screen changes nothing.
    ScreenOrientationState GetState();
    std::string GetCurrentLoadedScene() const;

    // The cache lasts one frame.
    void LateUpdate() override { stateIsUpdated = false; }

    static void ResetForTests();

protected:
    void OnAwake() override;
};
