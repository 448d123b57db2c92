/*
 * Collecting passes this gift to the shared collectables controller.
 */
#include "liveops/SecretSanta.h"

#include "liveops/CollectablesController.h"

void SecretSanta::Collect() { CollectablesController::Collect(*this); }
