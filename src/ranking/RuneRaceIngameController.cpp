/*
 * On start, adds the rune tally and the power-up effector to its own object.
 */
#include "ranking/RuneRaceIngameController.h"

#include "engine/GameObject.h"
#include "ranking/RuneRaceCollector.h"
#include "ranking/RuneRacePowerupEffector.h"

void RuneRaceIngameController::Start() {
    gameObject().AddComponent<RuneRaceCollector>();
    gameObject().AddComponent<RuneRacePowerupEffector>();
}
