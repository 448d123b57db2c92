#pragma once

#include "engine/GameObject.h"

#include <utility>

namespace CustomEventSystem {

// The map HUD runs: event icons can be placed.
struct SceneMapHUDEventIconMessage {
    SceneMapHUDEventIconMessage(engine::Handle<engine::GameObject> Root,
                                engine::Handle<engine::GameObject> Icon)
        : Root(std::move(Root)), Icon(std::move(Icon)) {}

    const engine::Handle<engine::GameObject> Root;  // where event icons go
    const engine::Handle<engine::GameObject> Icon;  // the event icon template
};

}  // namespace CustomEventSystem
