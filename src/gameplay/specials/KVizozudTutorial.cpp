/*
 * Plays the named animation from its start, or does nothing without an animator.
 */
#include "gameplay/specials/KVizozudTutorial.h"

#include "engine/anim/Animator.h"

void KVizozudTutorial::PlayCustomAnimation(const std::string& animationClip) {
    if (auto* animator = vizozudCharacterAnimator.get()) animator->Play(animationClip, -1, 0);
}
