#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class ParticleSystem;
}
class KVizozud;

// The boss character. Its animations call these at their moments: the teleport's arrival, the
// hit's sparks and shake, and the end of the defeat, which opens the level's result.
class KVizozudCahracter : public engine::Component {
public:
    void Awake() override;

    void TPin();
    void EmmitHitParticles(int particleIndex);
    void ShowWinPopup();
    void VizozudHitAnimEvent();

    engine::Handle<KVizozud> wVizozud;
    std::vector<engine::Handle<engine::ParticleSystem>> vizozudHitParticles;
    // A copy shown by a tutorial: its animations change nothing in the level.
    bool tutorial = false;
};
