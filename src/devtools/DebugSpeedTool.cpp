/*
 * Turns slider moves and held keys into the engine's time scale and shows the result as a label.
 * Create assembles the overlay, OnEnable subscribes to scene loads and to the message that shows
 * or hides the bar, and OnDisable undoes both. Slider and keys each set _displayTime to 1; Update
 * counts it down, and LateUpdate draws the label while it is above zero.
 */
#include "devtools/DebugSpeedTool.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/KeyNames.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "shell/KDebug.h"

using CustomEventSystem::Notifier;

DebugSpeedTool* DebugSpeedTool::Create() {
    // A tool already found under this name is returned, so a repeated call does not stack a second
    // overlay on it.
    if (engine::GameObject* existing = engine::GameObject::FindPath(kObjectName))
        if (auto* tool = existing->GetComponent<DebugSpeedTool>()) return tool;
    engine::GameObject* root = engine::DefaultControls::CreateCanvas(kObjectName);
    engine::GameObject::DontDestroyOnLoad(root);
    // Stays inactive until the slider handle and the curve are set, so the component does not go
    // live half built.
    root->SetActive(false);
    if (auto* canvas = root->GetComponent<engine::Canvas>()) {
        canvas->SetSortingLayerName("Popup");
        canvas->SetSortingOrder(99);
    }
    engine::GameObject* bar = engine::DefaultControls::CreateSlider(root, "SpeedSlider", {300, 24});
    auto* rt = bar->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetAnchoredPosition({0, 40});
    auto* control = bar->GetComponent<engine::Slider>();
    control->SetRange(-1, 1);
    control->SetValueWithoutNotify(0);
    // Hidden until a menu scene has loaded once.
    bar->SetActive(false);

    auto* tool = root->AddComponent<DebugSpeedTool>();
    tool->slider = control->handle<engine::Slider>();
    // Gentle near the middle, full at the ends.
    tool->speedCurve = SerializableAnimationCurve({SerializableKeyframe(0, 0, 0, 0), SerializableKeyframe(1, 1, 2, 2)});
    root->SetActive(true);
    return tool;
}

void DebugSpeedTool::OnEnable() {
    auto self = handle<DebugSpeedTool>();
    // The listener holds a handle, not a raw pointer, so a scene load after the tool is gone does
    // nothing.
    sceneLoadedToken_ = engine::SceneManager::AddSceneLoaded([self](const std::string& scene) {
        if (DebugSpeedTool* tool = self.get()) tool->OnFinishedSceneLoad(scene);
    });
    Notifier::Instance().Subscribe(this, &DebugSpeedTool::OnDebugDisplayClicked);
}

void DebugSpeedTool::OnDisable() {
    if (sceneLoadedToken_) engine::SceneManager::RemoveSceneLoaded(sceneLoadedToken_);
    // Zero stands for no subscription, so a second disable does not remove the same token again.
    sceneLoadedToken_ = 0;
    Notifier::Instance().Unsubscribe(this, &DebugSpeedTool::OnDebugDisplayClicked);
}

void DebugSpeedTool::Start() {
    // With the debug switch off the object turns itself off before the slider gets its listener.
    if (!KDebug::isKumbaDebugActive) {
        gameObject().SetActive(false);
        return;
    }
    _style.alignment = engine::TextAnchor::MiddleCenter;
    _style.fontSize = 80;
    _style.fontStyle = engine::FontStyle::Bold;
    _style.color = engine::Color{1, 0, 0, 1};
    if (engine::Slider* s = slider.get()) {
        s->onValueChanged.RemoveAllListeners();
        s->onValueChanged.AddListener([self = handle<DebugSpeedTool>()](float v) {
            if (DebugSpeedTool* tool = self.get()) tool->OnSliderChange(v);
        });
    }
}

void DebugSpeedTool::ShowSlider(bool show) {
    if (engine::Slider* s = slider.get()) s->gameObject().SetActive(show);
}

void DebugSpeedTool::OnFinishedSceneLoad(const std::string& sceneName) {
    // Only the first of the menu scenes shows the bar by itself; after that, later loads leave it
    // as the last message set it.
    if (_passedSceneLoad) return;
    if (sceneName == "ScenePlay" || sceneName == "SceneMap" || sceneName == "HomescreenScene") {
        _passedSceneLoad = true;
        ShowSlider(true);
    }
}

void DebugSpeedTool::OnDebugDisplayClicked(const CustomEventSystem::DebugDisplaySpeedBarMessage& message) { ShowSlider(message.shouldShow); }

void DebugSpeedTool::OnSliderChange(float v) {
    // The curve gets the distance from the middle, so both halves share its shape. With the end
    // keys Create sets, v = 1 gives 1 + 4 * 1 = 5, v = 0 gives normal speed and v = -1 gives 1 - 1
    // = 0, which stops scaled time.
    const float a = speedCurve.Evaluate(std::fabs(v));
    engine::Time::SetTimeScale(v > 0 ? 1 + 4 * a : 1 - a);
    _displayTime = 1;
}

void DebugSpeedTool::Update() {
    const float dt = engine::Time::deltaTime();
    using engine::KeyNames;
    const bool shift = KeyNames::Held(KeyNames::LeftShift);
    // One rise a frame, however many of the plus keys are held.
    if (shift && (KeyNames::Held(KeyNames::KeypadPlus) || KeyNames::Held(KeyNames::Equals))) {
        // Adds the frame's own time, so the change depends on how long the keys are held and not
        // on the frame rate.
        engine::Time::SetTimeScale(engine::Time::timeScale() + dt);
        _displayTime = 1;
    }
    if (shift && (KeyNames::Held(KeyNames::KeypadMinus) || KeyNames::Held(KeyNames::Minus))) {
        engine::Time::SetTimeScale(engine::Time::timeScale() - dt);
        _displayTime = 1;
    }
    _displayTime -= dt;
}

void DebugSpeedTool::LateUpdate() {
    if (_displayTime > 0) engine::ImmediateLabel::Draw(SpeedText(engine::Time::timeScale()), _style);
}

std::string DebugSpeedTool::SpeedText(float timeScale) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "Speed: %.2f", static_cast<double>(timeScale));
    return buffer;
}
