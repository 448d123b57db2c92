/*
 * Wires a map icon's button to a single click callback and keeps its active flag and label.
 */
#include "shell/popups/MapIconHandler.h"

void MapIconHandler::Initialize(engine::GameObject* root, std::function<void()> callback) {
    MapButtonHandler::Initialize(root);
    SetCallback(std::move(callback));
}

void MapIconHandler::SetCallback(std::function<void()> callback) {
    auto* b = selectionButton.get();
    if (!b) return;
    // Clearing first makes a second call replace the callback; otherwise one click would run both.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([callback] {
        if (callback) callback();
    });
}

void MapIconHandler::SetStatus(bool active, const std::string& text) {
    isActive_ = active;
    // Empty text keeps the old label.
    if (!text.empty())
        if (auto* t = handlerText.get()) t->SetText(text);
}

void MapIconHandler::SetParent(engine::GameObject* parent) {
    gameObject().SetParent(parent, false);
}
