#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"

// The card's explanation bubble: opens, stays a while and closes again; a tap while it moves is
// ignored, a tap while it is open closes it.
class ReJcDoubleBoosterCardBubble : public engine::Component {
public:
    enum class BubbleState : int32_t { Closed = 0, Closing = 1, Open = 2, Opening = 3 };

    engine::Handle<engine::Animator> bubbleAnimator;
    std::string outAnim = "ItemPreviewOut";
    std::string inAnim = "ItemPreviewIn";
    // Seconds the bubble stays open.
    float time = 3;
    BubbleState state = BubbleState::Closed;

    void Toggle();
    void OnEnable() override;

private:
    float Length(const std::string& clip) const;
    engine::Routine OpenAndClose();
    engine::Routine CloseNow();
    engine::RoutineHandle running_;
};
