#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

// One flip-over digit: the previous and next numbers show while its "Flip" timeline runs, and
// the timeline's end (its "SetCurrent" event) shows the next number alone.
class FlipCounterDigit : public engine::Component {
public:
    static constexpr const char* TemplateName = "Utils/FlipCounterDigit";

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Text> numPreviousText;
    engine::Handle<engine::Text> numNextText;
    engine::Handle<engine::Text> currentNumber;
    bool canFlip = false;
    int32_t numPrevious = 0;
    int32_t numNext = 0;
    engine::UIEvent<> FlipFinished;

    // A flip that arrives while one is running is dropped.
    void Flip(int32_t num1, int32_t num2);
    void SetCurrent();

    void Awake() override;

    // The shipped digit: three texts and an animator playing "FlipCounterDigit".
    static void RegisterTemplate();
};
