#pragma once

#include <string>

#include "engine/Component.h"

// Operations that animations call at their key frames: end the animated object, stop its
// animator, play a sound, and tell the map that the garden-opening potion has played.
class KdestroyMeAnim : public engine::Component {
public:
    // A tutorial's copy stays when its animation ends.
    bool tutorial = false;

    void Awake() override;
    void DestroyMeAnim();
    void TurnOffAnimator();
    void PlaySoundClip(const std::string& clipName);
    void PlayPotionAnimOpenGarden();
};
