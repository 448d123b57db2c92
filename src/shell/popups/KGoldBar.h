#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"

// Makes a gold bar shine now and then, 1.5 to 3.5 s apart.
class KGoldBar : public engine::Component {
public:
    static constexpr float kShortestWait = 1.5f;
    static constexpr float kLongestWait = 3.5f;

    engine::Handle<engine::Animator> animator;

    void OnEnable() override;
    void OnDisable() override;

    // The wait before the next shine, drawn anew each time.
    static float NextInterval();

private:
    engine::Routine Loop();
    engine::RoutineHandle loop_;
};
