/*
 * Reparents a map button; a null root leaves it in place.
 */
#include "shell/ui/MapButtonHandler.h"

void MapButtonHandler::Initialize(engine::GameObject* root) {
    if (!root) return;
    gameObject().SetParent(root, true);
    gameObject().SetAsFirstSibling();
}
