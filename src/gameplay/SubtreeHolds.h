#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

// Whether a component is one of Ts. The answer depends only on its dynamic type, so it is kept
// per type: a pooled marble's parts are asked about on every return, and a failed cast walks the
// class hierarchy each time. Main thread only.
template <class... Ts>
bool IsOneOf(const engine::Component& component) {
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [seen, answer] : known)
        if (seen == type) return answer;
    const bool answer = ((dynamic_cast<const Ts*>(&component) != nullptr) || ...);
    if (known.size() < 64) known.emplace_back(type, answer);
    return answer;
}

// Whether the object or anything under it, active or not, holds a component of one of Ts: false
// means every GetComponentInChildren<T>(true) of those types finds nothing there.
template <class... Ts>
bool SubtreeHolds(const engine::GameObject& root) {
    for (const auto& component : root.components())
        if (IsOneOf<Ts...>(*component)) return true;
    for (const auto& child : root.children())
        if (SubtreeHolds<Ts...>(*child)) return true;
    return false;
}
