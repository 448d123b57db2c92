#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"

// The boss figure standing beside the last pin of a map part: varies its idle clip, can be
// hidden by a cut-scene, and plays out the heroine's arrival on a boss pin before she goes on.
class KAnimationClipRandomizer : public engine::Component {
public:
    // The figure's clip when the heroine lands on its pin; its end calls PlayRestOflioraAnim.
    static constexpr const char* kLeaveState = "VizozudMap_leave";

    engine::Handle<engine::Animator> animator;
    int32_t lastIdle = 0;

    // An idle clip's event: one of the four idle variations, each as likely.
    void PlayRandomClip();
    void ShowHideVizozud();
    // The heroine has landed on the boss pin: the figure leaves, then her arrival goes on.
    void PlayLeaveForLiora();
    // Clears the destination pin's boss look and runs her arrival again, now as on any pin.
    void PlayRestOflioraAnim();

    void Awake() override;
    void OnEnable() override;

private:
    // Its own generator with a fixed seed, so the map's idles draw nothing from a seeded run.
    engine::Random random_ = engine::Random::FromText("VizozudMapPin");
};
