/*
 * Builds the stock look of a popup from the data held in a PlainPopupPanel. MakeRoot first runs
 * MakeCanvas and adds the popup's component, so button callbacks can already refer to it when
 * Build runs. Build then returns handles in the order of the input, which callers pick out by
 * index.
 */
#include "shell/popups/PlainPopupPanel.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"

using engine::DefaultControls;
using engine::GameObject;

namespace {

constexpr float kButtonHeight = 64;
constexpr float kButtonsAboveBottom = 60;
constexpr float kLineHeightPerFontSize = 1.6f;
constexpr float kLineMargin = 20;

}  // namespace

void PlainPopupPanel::MakeCanvas(GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingLayerName("Popup");
    canvas->SetSortingOrder(100);
}

PlainPopupPanel::Parts PlainPopupPanel::Build(GameObject& root) const {
    Parts parts;
    DefaultControls::CreatePanel(&root, "BlackFader", engine::Color{0, 0, 0, 0.6f});
    parts.panel = DefaultControls::CreateImage(&root, "Panel", size, colour);
    for (const Line& line : lines) {
        GameObject* object = DefaultControls::CreateText(parts.panel, line.name, "", line.fontSize);
        auto* rt = object->GetComponent<engine::RectTransform>();
        // Anchored to both top corners, a line follows the panel's width: the size's x is then a
        // difference, so a 440 wide panel gives a 420 wide line.
        rt->SetAnchors({0, 1}, {1, 1});
        // With no height set, a 30 point font gets 30 * 1.6 = 48.
        const float height = line.height > 0 ? line.height : line.fontSize * kLineHeightPerFontSize;
        rt->SetSizeDelta({-kLineMargin, height});
        rt->SetAnchoredPosition({0, line.y});
        parts.lines.push_back(object->GetComponent<engine::Text>()->handle<engine::Text>());
    }
    for (const Action& action : buttons) {
        GameObject* object = DefaultControls::CreateButton(parts.panel, action.name, action.label,
                                                           {action.width, kButtonHeight});
        auto* rt = object->GetComponent<engine::RectTransform>();
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->SetAnchoredPosition({action.x, kButtonsAboveBottom});
        auto* button = object->GetComponent<engine::Button>();
        // A button without an action still comes back in the parts, so the caller can attach its
        // listener later.
        if (action.onClick) button->onClick.AddListener(action.onClick);
        parts.buttons.push_back(button->handle<engine::Button>());
    }
    return parts;
}
