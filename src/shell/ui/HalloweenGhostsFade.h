#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"

// The ghosts of the Halloween popups: they fade in on the first frame, and out when the popup
// closes.
class HalloweenGhostsFade : public engine::Component {
public:
    std::vector<engine::Handle<engine::Animator>> ghosts;

    void Start() override;
    // "In" or "Out"; any other text does nothing.
    void FadeGhosts(const std::string& inOut);
};
