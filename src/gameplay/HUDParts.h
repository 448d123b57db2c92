#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/UIEvent.h"
#include "foundation/Extensions.h"

// Finding the parts of a view built by KHUDView, by their paths under its root.
namespace HUDParts {

// The component of the part at `path`, or an empty handle when the part or the component is missing.
template <class T>
engine::Handle<T> Find(engine::GameObject& root, std::string_view path) {
    engine::GameObject* part = root.FindChild(path);
    T* component = part ? part->GetComponent<T>() : nullptr;
    return component ? component->template handle<T>() : engine::Handle<T>();
}

inline engine::Handle<engine::GameObject> Object(engine::GameObject& root, std::string_view path) {
    engine::GameObject* part = root.FindChild(path);
    return part ? part->handle() : engine::Handle<engine::GameObject>();
}

// Replaces a button's click listeners.
inline void SetClick(engine::UIEvent<>& event, std::function<void()> action) {
    Extensions::SetListener(event, std::move(action));
}

}  // namespace HUDParts
