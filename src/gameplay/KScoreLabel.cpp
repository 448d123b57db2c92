/*
 * Deactivates the label's object when its animation raises the "OnEndAnimation" event registered
 * on waking.
 */
#include "gameplay/KScoreLabel.h"

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"

void KScoreLabel::Awake() {
    engine::AnimationEvents::Register(*this, "OnEndAnimation", [this] { OnEndAnimation(); });
}

void KScoreLabel::OnEndAnimation() {
    gameObject().SetActive(false);
}
