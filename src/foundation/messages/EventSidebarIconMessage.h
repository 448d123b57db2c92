#pragma once

#include "engine/GameObject.h"

#include <utility>

// An event created its sidebar icon.
struct EventSidebarIconMessage {
    explicit EventSidebarIconMessage(engine::Handle<engine::GameObject> iconRoot)
        : iconRoot(std::move(iconRoot)) {}

    const engine::Handle<engine::GameObject> iconRoot;
};
