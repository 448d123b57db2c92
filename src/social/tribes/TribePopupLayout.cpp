/*
 * Builds the buttons, labels and pictures of the tribe windows from the engine's default controls,
 * and places them by an anchor halfway across the parent. Text that follows a key gets a
 * KLocalizationElement on the label's own object, and the two key setters look that element up
 * again later.
 */
#include "social/tribes/TribePopupLayout.h"

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "foundation/KLocalizationElement.h"

namespace TribePopupLayout {

engine::Handle<engine::Button> Button(engine::GameObject* parent, const std::string& name, const std::string& label,
                                      engine::Vector2 size, engine::Vector2 at) {
    engine::GameObject* object = engine::DefaultControls::CreateButton(parent, name, label, size);
    engine::PlaceAt(object, {0.5f, 1}, size, at);
    return object->GetComponent<engine::Button>()->handle<engine::Button>();
}

engine::Handle<engine::Text> Label(engine::GameObject* parent, const std::string& name, float fontSize, engine::Vector2 box,
                                   engine::Vector2 at, bool plain) {
    engine::GameObject* object = engine::DefaultControls::CreateText(parent, name, "", fontSize, engine::Color::White());
    engine::PlaceAt(object, {0.5f, 1}, box, at);
    auto* text = object->GetComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Labels take no touches, so a control drawn beneath one still receives them.
    text->SetRaycastTarget(false);
    if (plain) text->SetSupportRichText(false);
    return text->handle<engine::Text>();
}

engine::Handle<engine::Text> KeyLabel(engine::GameObject* parent, const std::string& name, const std::string& key, float fontSize,
                                      engine::Vector2 box, engine::Vector2 at) {
    engine::Handle<engine::Text> label = Label(parent, name, fontSize, box, at);
    auto* element = label->gameObject().AddComponent<KLocalizationElement>();
    // The element gets its label before the key, so the first refresh already has a text to write
    // to.
    element->richTextLabel = label;
    element->RefreshTranslation(key);
    return label;
}

engine::Handle<engine::Image> Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                      engine::Vector2 at) {
    engine::GameObject* object = engine::DefaultControls::CreateImage(parent, name, size, engine::Color::White());
    engine::PlaceAt(object, {0.5f, 1}, size, at);
    return object->GetComponent<engine::Image>()->handle<engine::Image>();
}

// Reuses the element found on the label, so repeated calls don't pile up several on one object. A
// label made without a key gets its element on the first call.
void SetKey(engine::Text* label, const std::string& key) {
    if (!label) return;
    auto* element = label->gameObject().GetComponent<KLocalizationElement>();
    if (!element) {
        element = label->gameObject().AddComponent<KLocalizationElement>();
        element->richTextLabel = label->handle<engine::Text>();
    }
    element->RefreshTranslation(key);
}

// A button without a text child hands null to SetKey, which ignores it.
void SetButtonKey(engine::Button* button, const std::string& key) {
    if (button) SetKey(button->gameObject().GetComponentInChildren<engine::Text>(), key);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // An empty marker matches at every position, so the loop below would not end.
    if (from.empty()) return text;
    // Past each insert, so a name that holds the marker is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace TribePopupLayout
