#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

// Sends its object to a target (an egg or an animal to the sidebar): after a second it flies
// there in two seconds with a cubic ease-out, shrinking, and bursts into an effect on arrival.
class MoveObjectToPoint : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    std::string endEffectTemplate;  // optional; a template holding a particle effect

    static constexpr float secondsToWait = 1;
    static constexpr float speedOfMove = 2;

    void StartMoveToTarget();
    // The end effect at the target, half size, playing.
    void CreateEffect();

private:
    engine::Routine Fly();
};
