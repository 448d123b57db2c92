/*
 * Switches its object on or off in Awake by comparing texts.
 */
#include "foundation/ABTestingComponent.h"

#include "engine/GameObject.h"
#include "foundation/ABTestingController.h"

void ABTestingComponent::Awake() {
    gameObject().SetActive(ABTestingController::GetValue(Variable) == RequiredValue);
}
