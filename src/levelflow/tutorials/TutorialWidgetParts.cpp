/*
 * Builds the overlay's holes and press catchers and lays them over elements of other canvases. A
 * hole's rim is made of children anchored to its edges, so when PlaceOverUI resizes the hole the
 * rim follows without further work. Show and Hide accept null, which lets callers pass the result
 * of a handle's get() unchecked.
 */
#include "levelflow/tutorials/TutorialWidgetParts.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace TutorialWidgetParts {

namespace {

const engine::Color kGlow = engine::Color::FromRGBA8(255, 220, 90, 170);
// How far the glow reaches past the hole on each side.
constexpr float kRim = 5;

}  // namespace

engine::GameObject* Mask(engine::GameObject* parent, const char* name, engine::Vector2 size,
                         engine::MaskCutout::Shape shape) {
    engine::GameObject* mask = engine::GameObject::Create(name, parent);
    MakeMask(*mask, size, shape);
    return mask;
}

void MakeMask(engine::GameObject& object, engine::Vector2 size, engine::MaskCutout::Shape shape) {
    engine::GameObject* mask = &object;
    mask->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    mask->AddComponent<engine::MaskCutout>()->shape = shape;
    // The rim stands just outside the hole, whatever size the hole is given.
    auto rim = [&](const char* part, engine::Vector2 min, engine::Vector2 max, engine::Vector2 offMin,
                   engine::Vector2 offMax) {
        engine::GameObject* piece = engine::DefaultControls::CreateImage(mask, part, {0, 0}, kGlow);
        auto* image = piece->GetComponent<engine::Image>();
        // The rim is decoration; as a raycast target it would take presses meant for what lies
        // below it.
        image->SetRaycastTarget(false);
        auto* rt = piece->GetComponent<engine::RectTransform>();
        // Anchors go first because the offsets are measured from them; together they replace the
        // zero size given at creation.
        rt->SetAnchors(min, max);
        rt->SetOffsetMin(offMin);
        rt->SetOffsetMax(offMax);
        return image;
    };
    if (shape == engine::MaskCutout::Shape::Ellipse) {
        // One ring stretched over the hole and kRim beyond it: a 120 x 120 hole gets a 130 x 130
        // ring.
        rim("Glow", {0, 0}, {1, 1}, {-kRim, -kRim}, {kRim, kRim})->SetSprite(engine::Sprite::Ring(0.08f));
    } else {
        // Top and bottom run kRim past both ends and so fill the corners, while left and right
        // span only the hole's height. A 120 x 60 hole gets 130 x 5 strips above and below and 5 x
        // 60 strips at its sides.
        rim("GlowTop", {0, 1}, {1, 1}, {-kRim, 0}, {kRim, kRim});
        rim("GlowBottom", {0, 0}, {1, 0}, {-kRim, -kRim}, {kRim, 0});
        rim("GlowLeft", {0, 0}, {0, 1}, {-kRim, 0}, {0, 0});
        rim("GlowRight", {1, 0}, {1, 1}, {0, 0}, {kRim, 0});
    }
}

engine::Button* Catcher(engine::GameObject* parent, const char* name, engine::Vector2 size) {
    engine::GameObject* catcher = engine::DefaultControls::CreateButton(parent, name, "", size);
    // Too faint to see, yet the image stays active as the target for presses.
    catcher->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
    if (engine::GameObject* label = catcher->FindChild("Text")) engine::GameObject::Destroy(label);
    return catcher->GetComponent<engine::Button>();
}

// Takes two opposite corners of the target to screen points, then into the local space of the
// object's parent, the one space in which both canvases can be compared.
bool PlaceOverUI(engine::GameObject& object, const engine::GameObject& target) {
    const engine::RectTransform* from = engine::RectTransformOf(target);
    const engine::GameObject* parent = object.parent();
    const engine::RectTransform* area = parent ? engine::RectTransformOf(*parent) : nullptr;
    // A hidden element has no place on the screen.
    if (!from || !area || !target.activeInHierarchy()) return false;
    // A popup made this frame is not laid out yet.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Rect r = from->rect();
    engine::Vector2 a, b;
    // Both corners must convert before anything is changed, so a false return leaves the object
    // where it was.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *area, engine::RectTransformUtility::LocalPointToScreenPoint(*from, r.min()), a) ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *area, engine::RectTransformUtility::LocalPointToScreenPoint(*from, r.max()), b))
        return false;
    // Corners {100, 40} and {300, 100} give the centre {200, 70}, which is mapped to world space
    // for SetPosition; the object keeps its own z.
    const engine::Vector2 centre = area->LocalToWorldMap().Apply({(a.x + b.x) / 2, (a.y + b.y) / 2});
    object.transform().SetPosition({centre.x, centre.y, object.transform().position().z});
    // The same corners give a size of 200 x 60. The size delta equals the size only while the
    // object's anchors coincide. The absolute value covers a target whose corners come out
    // swapped.
    if (engine::RectTransform* own = engine::RectTransformOf(object))
        own->SetSizeDelta({std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    return true;
}

void Show(engine::GameObject* object) {
    if (object) object->SetActive(true);
}
void Show(engine::Button* button) {
    if (button) button->gameObject().SetActive(true);
}
void Hide(engine::GameObject* object) {
    if (object) object->SetActive(false);
}
void Hide(engine::Button* button) {
    if (button) button->gameObject().SetActive(false);
}

}  // namespace TutorialWidgetParts
