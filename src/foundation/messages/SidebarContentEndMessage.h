#pragma once

#include "engine/GameObject.h"

#include <utility>

// An event's sidebar icon is to go.
struct SidebarContentEndMessage {
    explicit SidebarContentEndMessage(engine::Handle<engine::GameObject> QuestSidebarIconReference)
        : QuestSidebarIconReference(std::move(QuestSidebarIconReference)) {}

    const engine::Handle<engine::GameObject> QuestSidebarIconReference;
};
