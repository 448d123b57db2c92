/*
 * Adds each unpaused frame's time to the level's clocks; the SLOW clock advances at half rate and
 * the others at full rate.
 */
#include "gameplay/KLevelTimer.h"

#include "engine/Time.h"
#include "gameplay/KMain.h"

void KLevelTimer::ResetTimer() {
    time = timeFORWARD = timeSLOW = timeNoBoosterBlocking = 0;
    SpecialBlock = false;
}

void KLevelTimer::Update() {
    if (KMain::isGamePaused) return;
    const float dt = engine::Time::deltaTime();
    time += dt;
    if (KMain::GF() == KMain::GameFlow::SLOW) timeSLOW += dt / 2;
    if (KMain::GF() == KMain::GameFlow::FORWARD) timeFORWARD += dt;
    if (!SpecialBlock) timeNoBoosterBlocking += dt;
}
