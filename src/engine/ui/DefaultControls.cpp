/*
 * Builds small trees of game objects that form finished UI controls. Local helpers make an object
 * with a sized RectTransform, put a coloured image on it, or add a text child stretched over its
 * parent. In a composite control, the parts its behaviour component needs are made first; then
 * that component is added to the root and handed pointers to them. No state is kept between calls,
 * so the tree under the returned root is the whole result.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// Gives back two things: the new object through `out`, overwriting whatever it pointed to, and its
// RectTransform as the result, so that a caller can chain a placement call such as Stretch().
RectTransform* Element(GameObject*& out, GameObject* parent, const std::string& name, Vector2 size) {
    out = GameObject::Create(name, parent);
    auto* rt = out->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

Image* Box(GameObject* o, Color color, bool rounded) {
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    if (rounded) {
        // Sliced drawing stretches the middle of the sprite and keeps its corners in shape, so the
        // same sprite serves a 26-unit toggle box and a 160-unit button.
        image->SetSprite(Sprite::RoundedBox(12));
        image->SetType(Image::Type::Sliced);
    }
    return image;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Color color, TextAnchor a) {
    GameObject* o = nullptr;
    auto* rt = Element(o, parent, name, {0, 0});
    // Stretching ties the label to its parent's edges, so the zero size passed above does not
    // matter. Callers inset the stretched rect afterwards with SetOffsetMin.
    rt->Stretch();
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(a);
    // Lets a press reach the control's box behind the text; CreateToggle turns this back on for
    // its own label.
    t->SetRaycastTarget(false);
    return t;
}

}  // namespace

GameObject* DefaultControls::CreateCanvas(const std::string& name, Vector2 referenceResolution, Canvas::RenderMode mode) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetRenderMode(mode);
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = 0.5f;
    return o;
}

GameObject* DefaultControls::CreatePanel(GameObject* parent, const std::string& name, Color color) {
    GameObject* o = nullptr;
    Element(o, parent, name, {0, 0})->Stretch();
    Box(o, color, false);
    return o;
}

GameObject* DefaultControls::CreateImage(GameObject* parent, const std::string& name, Vector2 size, Color color) {
    GameObject* o = nullptr;
    Element(o, parent, name, size);
    Box(o, color, false);
    return o;
}

GameObject* DefaultControls::CreateShape(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                                         Color color) {
    GameObject* o = CreateImage(parent, name, size, color);
    PlaceAtKeepingPivot(o, {0.5f, 0.5f}, size, position);
    o->GetComponent<Image>()->SetRaycastTarget(false);
    return o;
}

GameObject* DefaultControls::CreateText(GameObject* parent, const std::string& name, const std::string& text,
                                        float fontSize, Color color) {
    GameObject* o = nullptr;
    // The height is one and a half times the font size: an 18-unit text gets a rect of 300 by 27.
    // Unlike Label, this builder leaves the raycast target as it is, so Dropdown::Build turns it
    // off itself.
    Element(o, parent, name, {300, fontSize * 1.5f});
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(TextAnchor::MiddleCenter);
    return o;
}

GameObject* DefaultControls::CreateButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 size) {
    GameObject* o = nullptr;
    Element(o, parent, name, size);
    Box(o, Color::White(), true);
    o->AddComponent<Button>();
    Label(o, "Text", label, 22, Color{0.2f, 0.2f, 0.2f, 1}, TextAnchor::MiddleCenter);
    return o;
}

GameObject* DefaultControls::CreateToggle(GameObject* parent, const std::string& name, const std::string& label) {
    GameObject* o = nullptr;
    Element(o, parent, name, {200, 30});
    GameObject* bg = nullptr;
    auto* bgRt = Element(bg, o, "Background", {26, 26});
    // Both anchors sit at the middle of the root's left edge, so a wider toggle keeps its box on
    // the left. With a centred pivot the box covers x from 2 to 28, which leaves 6 units before
    // the label's inset of 34.
    bgRt->SetAnchors({0, 0.5f}, {0, 0.5f});
    bgRt->SetAnchoredPosition({15, 0});
    auto* bgImage = Box(bg, Color::White(), true);
    GameObject* check = nullptr;
    Element(check, bg, "Checkmark", {16, 16});
    auto* mark = Box(check, Color{0.2f, 0.6f, 0.2f, 1}, false);
    auto* toggle = o->AddComponent<Toggle>();
    toggle->SetTargetGraphic(bgImage);
    toggle->SetGraphic(mark);
    // Starts the toggle checked without telling listeners, after SetGraphic so that the toggle
    // already knows its check mark.
    toggle->SetIsOnWithoutNotify(true);
    auto* text = Label(o, "Label", label, 18, Color::White(), TextAnchor::MiddleLeft);
    text->rectTransform()->SetOffsetMin({34, 0});
    text->SetRaycastTarget(true);  // a press on the label flips the toggle too
    return o;
}

GameObject* DefaultControls::CreateSlider(GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* o = nullptr;
    Element(o, parent, name, size);
    GameObject* bg = nullptr;
    Element(bg, o, "Background", {0, 0})->Stretch();
    Box(bg, Color{0.3f, 0.3f, 0.3f, 1}, false);
    GameObject* fillArea = nullptr;
    Element(fillArea, o, "Fill Area", {0, 0})->Stretch();
    GameObject* fill = nullptr;
    auto* fillRt = Element(fill, fillArea, "Fill", {0, 0});
    fillRt->Stretch();
    Box(fill, Color{0.3f, 0.7f, 1, 1}, false);
    GameObject* handleArea = nullptr;
    Element(handleArea, o, "Handle Slide Area", {0, 0})->Stretch();
    GameObject* handle = nullptr;
    auto* handleRt = Element(handle, handleArea, "Handle", {size.y * 1.4f, 0});
    auto* knob = Box(handle, Color::White(), true);
    auto* slider = o->AddComponent<Slider>();
    slider->SetTargetGraphic(knob);
    slider->SetFillRect(fillRt);
    slider->SetHandleRect(handleRt);
    // Comes after SetHandleRect, so this is the last size the builder gives the handle: a slider
    // 20 high gets a size delta of 28 by 8.
    handleRt->SetSizeDelta({size.y * 1.4f, size.y * 0.4f});
    return o;
}

GameObject* DefaultControls::CreateScrollView(GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* o = nullptr;
    Element(o, parent, name, size);
    Box(o, Color{0, 0, 0, 0.3f}, false);
    GameObject* viewport = nullptr;
    auto* viewRt = Element(viewport, o, "Viewport", {0, 0});
    viewRt->Stretch();
    Box(viewport, Color{1, 1, 1, 0.01f}, false);
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* content = nullptr;
    auto* contentRt = Element(content, viewport, "Content", {0, 0});
    // Anchors and pivot at the viewport's top edge make the content span the width and grow
    // downwards, with its top staying in place.
    contentRt->SetAnchors({0, 1}, {1, 1});
    contentRt->SetPivot({0.5f, 1});
    contentRt->SetAnchoredPosition({0, 0});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    // The layout sets the children's widths but not their heights, so each child needs a height of
    // its own. Three children 50 high need 182: 150 for themselves, 16 for two gaps and 16 for top
    // and bottom padding.
    layout->childControlWidth = true;
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    layout->spacing = 8;
    layout->padding = {8, 8, 8, 8};
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = o->AddComponent<ScrollRect>();
    scroll->SetViewport(viewRt);
    scroll->SetContent(contentRt);
    scroll->horizontal = false;
    return o;
}

GameObject* DefaultControls::CreateInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                                              Vector2 size) {
    GameObject* o = nullptr;
    Element(o, parent, name, size);
    auto* bg = Box(o, Color::White(), true);
    // Hint and text get the same left inset of 10, so typed text starts where the hint did.
    // Neither takes presses, which land on the box that carries the InputField.
    auto* hint = Label(o, "Placeholder", placeholder, 18, Color{0.5f, 0.5f, 0.5f, 1}, TextAnchor::MiddleLeft);
    hint->rectTransform()->SetOffsetMin({10, 0});
    auto* text = Label(o, "Text", "", 18, Color{0.1f, 0.1f, 0.1f, 1}, TextAnchor::MiddleLeft);
    text->rectTransform()->SetOffsetMin({10, 0});
    auto* field = o->AddComponent<InputField>();
    field->SetTargetGraphic(bg);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    return o;
}

}  // namespace engine
