#pragma once

#include <utility>

#include "engine/GameObject.h"

namespace CustomEventSystem {

// The home-screen dialogue popup hands its background to the home screen, which moves it under
// its own node.
class HomescreenDialogueBackgroundChangeParentMessage {
public:
    explicit HomescreenDialogueBackgroundChangeParentMessage(engine::Handle<engine::GameObject> background)
        : background_(std::move(background)) {}

    // The dialogue popup's background.
    const engine::Handle<engine::GameObject>& Background() const { return background_; }

private:
    engine::Handle<engine::GameObject> background_;
};

}  // namespace CustomEventSystem
