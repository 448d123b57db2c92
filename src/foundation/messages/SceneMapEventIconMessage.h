#pragma once

#include "engine/GameObject.h"

#include <utility>

namespace CustomEventSystem {

// The HUD controller runs: event icons of the portrait layout can be placed.
struct SceneMapEventIconMessage {
    explicit SceneMapEventIconMessage(engine::Handle<engine::GameObject> Root) : Root(std::move(Root)) {}

    const engine::Handle<engine::GameObject> Root;
};

}  // namespace CustomEventSystem
