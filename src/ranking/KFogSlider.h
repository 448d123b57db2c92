#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

// The fog over the special arena's pins beyond the next gate: it stands past the gate of the
// chests opened so far and slides back when a chest unlocks the next stretch.
class KFogSlider : public engine::Component {
public:
    static constexpr float kSlideSeconds = 3.5f;

    // The fog at the x of the opened chests' stage (0, 1, or 2 and more).
    void SetPostion();
    // Slides to the second or third stage's x, by the special arena's stage.
    void MoveFog();
    bool Sliding() const { return sliding_; }

    engine::Handle<engine::GameObject> arenaFogObj;
    std::array<float, 3> chestPositionsX{0, 0, 0};

private:
    engine::Routine Slide(float x);
    engine::RoutineHandle slide_;
    bool sliding_ = false;
};
