#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"

class SceneAlchemistBottle;

namespace CustomEventSystem {

// The colour-sort scene was created. The one message that answers: the handler fills `bottles`
// with the bottle views it creates, and the publisher reads them back after Notify returns.
struct AlchemistSceneLoaded {
    AlchemistSceneLoaded(engine::Handle<engine::GameObject> root, std::string bottleBase,
                         std::string bottleMid, std::string bottleTop)
        : root(std::move(root)),
          bottleBase(std::move(bottleBase)),
          bottleMid(std::move(bottleMid)),
          bottleTop(std::move(bottleTop)) {}

    const engine::Handle<engine::GameObject> root;  // where bottle views go
    // Names of the bottle templates.
    const std::string bottleBase;
    const std::string bottleMid;
    const std::string bottleTop;
    // Empty when posted; written by the handler.
    mutable std::vector<engine::Handle<SceneAlchemistBottle>> bottles;
};

}  // namespace CustomEventSystem
