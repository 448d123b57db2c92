#pragma once

#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/InverseMask.h"

namespace engine {
class GameObject;
}

// The pieces the overlay's widgets are made of, and where they go.
namespace TutorialWidgetParts {

// The steps place their bubble and hand in units of a 1080 x 1920 portrait layout; the popup's
// canvas is laid out at half that.
constexpr float kStepUnitsToCanvas = 0.5f;

// A hole in the overlay with a glowing rim that follows its size.
engine::GameObject* Mask(engine::GameObject* parent, const char* name, engine::Vector2 size,
                         engine::MaskCutout::Shape shape = engine::MaskCutout::Shape::Ellipse);
// The same on an object of its own (a template's root).
void MakeMask(engine::GameObject& object, engine::Vector2 size,
              engine::MaskCutout::Shape shape = engine::MaskCutout::Shape::Ellipse);
// An invisible button; it still takes presses.
engine::Button* Catcher(engine::GameObject* parent, const char* name, engine::Vector2 size);

// Puts a UI object over a UI element of another canvas (the level's HUD) and gives it the
// element's size on the screen. False when either has no rectangle or the element is hidden.
bool PlaceOverUI(engine::GameObject& object, const engine::GameObject& target);
// Shows a mask or catcher; hidden ones take no part in the overlay.
void Show(engine::GameObject* object);
void Show(engine::Button* button);
void Hide(engine::GameObject* object);
void Hide(engine::Button* button);

}  // namespace TutorialWidgetParts
