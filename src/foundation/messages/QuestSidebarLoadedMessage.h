#pragma once

#include "engine/GameObject.h"

#include <string>
#include <utility>

namespace CustomEventSystem {

// The quest sidebar runs: events can add their elements and icons.
struct QuestSidebarLoadedMessage {
    QuestSidebarLoadedMessage(std::string ElementTemplate, engine::Handle<engine::GameObject> ElementRoot,
                              std::string IconTemplate, engine::Handle<engine::GameObject> IconRoot,
                              engine::Handle<engine::GameObject> Toggle)
        : ElementTemplate(std::move(ElementTemplate)),
          ElementRoot(std::move(ElementRoot)),
          IconTemplate(std::move(IconTemplate)),
          IconRoot(std::move(IconRoot)),
          Toggle(std::move(Toggle)) {}

    const std::string ElementTemplate;  // name of the sidebar element template
    const engine::Handle<engine::GameObject> ElementRoot;
    const std::string IconTemplate;  // name of the sidebar icon template
    const engine::Handle<engine::GameObject> IconRoot;
    const engine::Handle<engine::GameObject> Toggle;  // the object of the events button's toggle
};

}  // namespace CustomEventSystem
