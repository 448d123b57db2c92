/*
 * Creates and positions the plain controls that debug popups share, and parses whole numbers typed
 * into them. The builders place their controls through PlaceFromTop, and those for fields and
 * drop-downs return handles for the popup to keep. Finish attaches the close button to the panel
 * and the animator to the root, so both must exist before it is called.
 */
#include "devtools/popups/DebugPopupLook.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OnScreenKeyboard.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupText.h"

namespace {
// Both anchors sit at the panel's top centre, so a negative y goes down: (0, -115) is 115 units
// below the top edge.
void PlaceFromTop(engine::GameObject& object, float x, float y) {
    auto* rt = object.GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetAnchoredPosition({x, y});
}
}  // namespace

engine::Handle<engine::InputField> DebugPopupLook::Input(engine::GameObject& panel, const std::string& name,
                                                         const std::string& placeholder, float x, float y, float width) {
    engine::GameObject* field = engine::DefaultControls::CreateInputField(&panel, name, placeholder, {width, 48});
    PlaceFromTop(*field, x, y);
    return field->GetComponent<engine::InputField>()->handle<engine::InputField>();
}

engine::Handle<engine::Dropdown> DebugPopupLook::DropdownAt(engine::GameObject& panel, const std::string& name, float y,
                                                            float width) {
    engine::GameObject* object = engine::Dropdown::Create(&panel, name, width, 48);
    PlaceFromTop(*object, 0, y);
    return object->GetComponent<engine::Dropdown>()->handle<engine::Dropdown>();
}

void DebugPopupLook::Caption(engine::GameObject& panel, const std::string& name, const std::string& text, float x,
                             float y) {
    engine::GameObject* object = engine::DefaultControls::CreateText(&panel, name, text, 20);
    object->GetComponent<engine::RectTransform>()->SetSizeDelta({90, 40});
    PlaceFromTop(*object, x, y);
    // A caption must not catch presses meant for the controls around it.
    object->GetComponent<engine::Text>()->SetRaycastTarget(false);
}

// The caller keeps one wasFocused per field between frames; without it the keyboard would be
// opened again on every frame of focus. A null field counts as unfocused.
void DebugPopupLook::OpenKeyboardOnFocus(engine::InputField* field, bool& wasFocused) {
    const bool focused = field && field->isFocused();
    if (focused && !wasFocused) platform::OnScreenKeyboard().Open(field->text(), platform::KeyboardType::NumberPad);
    wasFocused = focused;
}

// On failure value is left untouched, so a caller's default survives.
bool DebugPopupLook::ParseWhole(const std::string& text, int& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an older error would otherwise be
    // mistaken for this call's.
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    // An unmoved end means no digits were found. The int limits matter where long is wider:
    // 3000000000 fits a 64-bit long and is still refused.
    if (end == begin || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Text left over after the number makes it invalid: "12 " is accepted, "12abc" is not.
    if (*end != '\0') return false;
    value = static_cast<int>(parsed);
    return true;
}

engine::Color DebugPopupLook::PanelColour() { return engine::Color::FromRGBA8(40, 46, 70); }

void DebugPopupLook::Finish(engine::GameObject& root, engine::GameObject& panel, PopupBase& popup) {
    popup.closeButton = PopupText::CloseButton(panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    popup.popupBaseAnimator = PopupText::DefaultAnimator(root, "PopupDefault");
}
