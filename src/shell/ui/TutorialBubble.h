#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A speech bubble for tutorials and hints: opens with "In", closes with "Out" and hides itself
// when the closing clip is over; shown for a time or until its button is pressed.
class TutorialBubble : public engine::Component {
public:
    static constexpr const char* TemplateName = "Utils/TutorialBubble";

    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Button> button;  // optional
    engine::Handle<engine::Animator> animator;
    engine::AnimationClipPtr clip;  // the closing clip, optional

    bool IsClosing() const { return isClosing_; }

    void ShowNormal(const std::string& message, float animationSpeed);
    void ShowTimedBubble(float timer, float animationSpeed);
    void ShowTimedBubble(const std::string& message, float timer, float animationSpeed);
    void CloseTimedBubble();
    void ScaleIn();
    void ScaleOut();

    void OnDisable() override;

    // The shipped bubble: a rounded panel with a text, a close button and "TutorialBubble".
    static void RegisterTemplate();

private:
    engine::Routine Timed(float timer);
    engine::Routine Disable(float wait);

    bool isClosing_ = false;
    engine::RoutineHandle timed_;
    engine::RoutineHandle disabling_;
};
