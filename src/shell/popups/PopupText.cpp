/*
 * Helpers for popup code: one turns a loosely typed parameter into text, the others add a close
 * button and an animator to a popup being built.
 */
#include "shell/popups/PopupText.h"

#include <cstdint>

#include "engine/Log.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"

// The cast matches exact types, so an unsigned number or an empty value falls through to "".
// Floating values get six decimals: 1.5f becomes "1.500000". A null C string also gives "".
std::string PopupText::AsText(const std::any& value) {
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* c = std::any_cast<const char*>(&value)) return *c ? *c : "";
    if (const auto* i = std::any_cast<int32_t>(&value)) return std::to_string(*i);
    if (const auto* l = std::any_cast<int64_t>(&value)) return std::to_string(*l);
    if (const auto* f = std::any_cast<float>(&value)) return std::to_string(*f);
    if (const auto* d = std::any_cast<double>(&value)) return std::to_string(*d);
    if (const auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    return "";
}

engine::GameObject* PopupText::CloseButton(engine::GameObject& panel) {
    engine::GameObject* object = engine::DefaultControls::CreateButton(&panel, "ButtonClose", "X", {56, 56});
    auto* rt = object->GetComponent<engine::RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-24, -24});
    return object;
}

// The animator is added before loading and removed again on failure, so callers get either one
// with its timelines or an empty handle.
engine::Handle<engine::Animator> PopupText::DefaultAnimator(engine::GameObject& root, const std::string& controller) {
    auto* animator = root.AddComponent<engine::Animator>();
    if (animator->LoadController(controller)) return animator->handle<engine::Animator>();
    // Without its timelines the popup opens and closes at once rather than never closing.
    engine::Log::Error("Popup timelines " + controller + " are missing");
    engine::GameObject::Destroy(animator);
    return {};
}
