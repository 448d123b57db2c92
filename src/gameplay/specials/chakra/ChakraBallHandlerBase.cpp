/*
 * Gives the assigned marble the handler's speed modifier and, when the chakra ends, puts it back
 * to 1 before announcing the end.
 */
#include "gameplay/specials/chakra/ChakraBallHandlerBase.h"

#include "foundation/Notifier.h"
#include "foundation/messages/ChakraEndMessage.h"
#include "gameplay/KBall.h"

void ChakraBallHandlerBase::AssignBall(KBall* ball) {
    assignedBall = ball;
    if (ball) ball->SetChakraBallSpeedModifier(chakraBallSpeedModifier);
}

void ChakraBallHandlerBase::EndChakra() {
    if (assignedBall) assignedBall->SetChakraBallSpeedModifier(1);
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::ChakraEndMessage(false));
}
