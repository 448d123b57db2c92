/*
 * Points the toggle at this object's image on enabling; if either is missing, the toggle's graphic
 * is left alone.
 */
#include "shell/popups/UIToggleSelectableAssigner.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

void UIToggleSelectableAssigner::OnEnable() {
    auto* toggle = selectionToggle.get();
    auto* image = gameObject().GetComponent<engine::Image>();
    if (toggle && image) toggle->SetTargetGraphic(image);
}
