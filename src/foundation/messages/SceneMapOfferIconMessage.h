#pragma once

#include "engine/GameObject.h"

#include <utility>

namespace CustomEventSystem {

// The HUD controller runs: offer icons of the portrait layout can be placed.
struct SceneMapOfferIconMessage {
    explicit SceneMapOfferIconMessage(engine::Handle<engine::GameObject> Root) : Root(std::move(Root)) {}

    const engine::Handle<engine::GameObject> Root;
};

}  // namespace CustomEventSystem
