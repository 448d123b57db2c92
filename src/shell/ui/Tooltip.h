/*
 * Declares a bubble component whose parts and behaviour are picked by flags packed into one
 * integer. CreateNew takes that integer along with the text, a lifetime and a callback, while the
 * two or-operators at the end let callers build it from named flags. Its parts are held as
 * handles, which have to be resolved before each use.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A bubble on the overlay that follows the element it points at and goes away with it.
class Tooltip : public engine::Component {
public:
    // Each value is its own bit, so one integer can carry any mix: Button, Animate and ToRight
    // together make 1 + 8 + 16 = 25, and 25 & 8 is non-zero because Animate is in it. A new flag
    // has to take an unused power of two, or it would switch on others.
    enum class TooltipConfig : int32_t {
        Button = 1,
        BlackFader = 2,
        BlackFaderCloses = 4,
        Animate = 8,
        ToRight = 16,
        ToLeft = 32,
        ClickTurnOff = 64,
    };
    static constexpr const char* TemplateName = "Utils/Tooltip";
    static constexpr const char* Out = "Out";

    engine::Handle<engine::Button> blackFaderButton;
    engine::Handle<engine::Button> next;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> bubleLocation;
    engine::Handle<engine::Text> message;
    engine::Handle<engine::RectTransform> img;

    static constexpr engine::Vector2 _buttonLocalPositionToLeft{244, -2};
    static constexpr engine::Vector2 _buttonLocalPositionToRight{10, -2};
    engine::Vector3 _movementReverseOrientation{-137.9f, 0, 0};
    std::vector<std::function<void()>> _onUpdate;

    // config: TooltipConfig flags or-ed together.
    static Tooltip* CreateNew(engine::Transform& root, const std::string& text, int32_t config,
                              float selfDestroyTime, std::function<void()> followthrough, float scale);
    void CloseMeCorStarter(float delay);
    bool IsInterrupted() const { return _interrupt; }

    void Update() override;
    void OnDestroy() override;

    // The shipped template: backdrop, bubble with its arrow, message, `next` button, "Tooltip".
    static void RegisterTemplate();

private:
    engine::Routine CloseAfter(float delay);
    engine::Routine AttachClickTurnOff(float delay);
    void CloseWithAnimation();

    std::function<void()> _followThrough;
    engine::Handle<engine::GameObject> _pos;
    bool _interrupt = false;
    bool closing_ = false;
};

// A scoped enum has no built-in or-operator. The result is a plain int32_t, the type CreateNew
// takes, since a mix of flags is usually not an enumerator.
constexpr int32_t operator|(Tooltip::TooltipConfig a, Tooltip::TooltipConfig b) {
    return static_cast<int32_t>(a) | static_cast<int32_t>(b);
}
// Keeps a longer chain going once the first pair has become an integer: Button | BlackFader gives
// 3, and 3 | Animate gives 11.
constexpr int32_t operator|(int32_t a, Tooltip::TooltipConfig b) {
    return a | static_cast<int32_t>(b);
}
