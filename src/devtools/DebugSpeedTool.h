#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/ui/ImmediateLabel.h"
#include "engine/ui/Slider.h"
#include "foundation/SerializableAnimationCurve.h"
#include "foundation/messages/DebugDisplaySpeedBarMessage.h"

// Changes the game's speed from a slider or, with Left Shift held, the plus and minus keys, and
// shows the speed for a moment in large red letters.
class DebugSpeedTool : public engine::Component {
public:
    static constexpr const char* kObjectName = "DebugSpeedTool";

    // How much longer the speed label is shown, in scaled seconds.
    float _displayTime = 0;
    engine::LabelStyle _style;
    bool _passedSceneLoad = false;
    SerializableAnimationCurve speedCurve;
    // Negative below its middle, positive above it.
    engine::Handle<engine::Slider> slider;

    // The tool on its own overlay, with a slider from -1 to 1 and an easing curve; kept across
    // scenes. Its slider is hidden until the first of the menu scenes loads.
    static DebugSpeedTool* Create();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // The tool's immediate-mode pass.
    void LateUpdate() override;

    void OnFinishedSceneLoad(const std::string& sceneName);
    void OnDebugDisplayClicked(const CustomEventSystem::DebugDisplaySpeedBarMessage& message);
    void OnSliderChange(float v);
    // "Speed: 1.25".
    static std::string SpeedText(float timeScale);

private:
    void ShowSlider(bool show);

    uint64_t sceneLoadedToken_ = 0;
};
