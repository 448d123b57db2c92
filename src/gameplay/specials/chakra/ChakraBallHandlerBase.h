#pragma once

#include "engine/Component.h"

class KBall;

// What a chakra ball does once it sits on the shooter's marble: the marble's flight speed, and
// the end of the chakra that the meter waits for.
class ChakraBallHandlerBase : public engine::Component {
public:
    float chakraBallSpeedModifier = 1;
    KBall* assignedBall = nullptr;

    virtual void AssignBall(KBall* ball);
    virtual void EndChakra();
};
