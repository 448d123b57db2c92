#pragma once

#include "engine/GameObject.h"

#include <utility>

namespace CustomEventSystem {

// The map HUD runs: banners can be placed.
struct MainScreenBannerRootReadyMessage {
    explicit MainScreenBannerRootReadyMessage(engine::Handle<engine::GameObject> Root)
        : Root(std::move(Root)) {}

    const engine::Handle<engine::GameObject> Root;  // where banners go
};

}  // namespace CustomEventSystem
