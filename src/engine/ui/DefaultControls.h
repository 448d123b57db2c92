#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/ui/Canvas.h"

namespace engine {

class GameObject;

// Builders of ready-made UI elements with the usual parts wired (a button's label, a slider's
// fill and handle, a scroll view's viewport and content). Each returns the element's root,
// named `name`, under `parent`; sizes are in canvas units.
class DefaultControls {
public:
    // A root canvas scaled to `referenceResolution` (matching width and height halfway).
    static GameObject* CreateCanvas(const std::string& name, Vector2 referenceResolution = {540, 960},
                                    Canvas::RenderMode mode = Canvas::RenderMode::ScreenSpaceOverlay);
    // Fills its parent.
    static GameObject* CreatePanel(GameObject* parent, const std::string& name, Color color);
    static GameObject* CreateImage(GameObject* parent, const std::string& name, Vector2 size, Color color);
    // An image at `position` from the parent's centre that lets touches through: the flat shapes that
    // code-drawn art is made of.
    static GameObject* CreateShape(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                                   Color color);
    static GameObject* CreateText(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                                  Color color = Color::White());
    // A rounded box with a centred label child named "Text".
    static GameObject* CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                                    Vector2 size = {160, 50});
    // A box with a check mark child "Checkmark" and a label "Label".
    static GameObject* CreateToggle(GameObject* parent, const std::string& name, const std::string& label);
    // "Background", "Fill Area/Fill" and "Handle Slide Area/Handle".
    static GameObject* CreateSlider(GameObject* parent, const std::string& name, Vector2 size = {200, 20});
    // "Viewport" (masked) holding "Content" (top-anchored, sized by its vertical layout).
    static GameObject* CreateScrollView(GameObject* parent, const std::string& name, Vector2 size = {300, 400});
    // "Placeholder" and "Text" children.
    static GameObject* CreateInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                                        Vector2 size = {240, 40});
};

}  // namespace engine
