#pragma once

#include <string>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/startup/KScene.h"

// The intro scene "IntroScene": the story's pictures played in landscape, a skip button that
// shows after 3 seconds, and the hand-over to the world map when the story ends or is skipped.
// The intro's timeline calls SetCurrentSceneCount at each picture, PlayAudioCue for its sounds
// and GoToMap at its end.
class KIntroSceneController : public KScene {
public:
    static constexpr const char* kSceneName = "IntroScene";
    static constexpr float kSkipButtonDelay = 3;

    engine::Handle<engine::Button> skipButton;
    engine::DateTime introStartTime;
    engine::DateTime introSkipTime;
    // Frame time summed while the intro runs.
    float introWatchDuration = 0;
    bool introStarted = false;
    // The picture the intro is on, as its timeline reports it.
    int sceneCounter = 0;
    // The story line under the pictures; follows sceneCounter.
    engine::Handle<engine::Text> caption;

    static void Register();

    // Ends the intro: 1 from the skip button, another value from the end of the timeline.
    void GoToMap(int skipped);
    void SetCurrentSceneCount(int currentScene);
    void PlayAudioCue(const std::string& clip);

    void Awake() override;
    void Update() override;

private:
    engine::Routine ShowSkipButtonLater();
    bool ended_ = false;
};
