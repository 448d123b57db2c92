#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// Tells at a rune race level's start which main rune the level pays, then flies the rune to
// the HUD's crown. The level stands still meanwhile.
class PopupRuneRaceLevelOnboarding : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupRuneRaceLevelOnboarding";

    engine::Handle<engine::Text> titleText, crownValueText, tryText;
    engine::Handle<engine::Image> crownImage;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    float initialDuration = 2.5f;
    float fadeDuration = 0.7f;
    float moveDelay = 0.55f;
    engine::AnimationCurve movementCurve;
    // World units a second; the canvas counts 100 units to one.
    float moveSpeed = 18;
    std::function<void()> _closeCallback;
    engine::Handle<engine::GameObject> _target;

    PopupType popupType() const override { return PopupType::PopupRuneRaceLevelOnboarding; }
    void OnShow(const Parameters& params) override;
    void Close() override;
    void Hide() override;

    static void RegisterTemplate();

private:
    engine::Routine CloseAfter(float seconds);
    engine::Routine Fade();
    engine::Routine Flight();
    bool paused_ = false;
    bool closed_ = false;
    bool hidden_ = false;
};

// The short panel that reminds the player what the level's rune is.
class RuneRaceLevelDescription : public engine::Component {
public:
    static constexpr const char* TemplateName = "RuneRace/LevelDescription";

    engine::Handle<engine::Image> crownImage;
    engine::Handle<engine::Text> messageText;

    void OnEnable() override;
    static void RegisterTemplate();
};
