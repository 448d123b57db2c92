/*
 * Carries one object handle, moved in at construction and const afterwards, so a handler cannot
 * reassign it.
 */
#pragma once

#include "engine/GameObject.h"

#include <utility>

// Declared; nothing posts it.
struct EventEndMessage {
    explicit EventEndMessage(engine::Handle<engine::GameObject> questSidebarIconReference)
        : questSidebarIconReference(std::move(questSidebarIconReference)) {}

    const engine::Handle<engine::GameObject> questSidebarIconReference;
};
