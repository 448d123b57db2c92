/*
 * Builds the common skeleton of a popup page and the text lines placed on it. BuildPage nests a
 * page in a scaled design frame inside a plain panel and hands back the parts a popup needs; Line
 * then adds text under whichever parent the caller gives. Nothing is kept between calls.
 */
#include "ranking/RuneRacePopupArt.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/popups/PlainPopupPanel.h"

RuneRacePopupArt::Page RuneRacePopupArt::BuildPage(engine::GameObject& root, const std::string& name,
                                                   const std::string& buttonLabel) {
    PlainPopupPanel look;
    // No size and no colour: the panel serves here as a parent for the page and its canvas group,
    // not as a visible box.
    look.size = {0, 0};
    look.colour = engine::Color{0, 0, 0, 0};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* design = engine::GameObject::Create("Design", parts.panel);
    design->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
    // Everything below keeps design units and is halved here, so the 380 x 120 button covers 190 x
    // 60 on the canvas.
    design->transform().SetLocalScale({DesignToCanvas, DesignToCanvas, 1});

    Page page;
    page.page = engine::GameObject::Create(name, design);
    page.page->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
    page.scaler = engine::DefaultControls::CreateImage(page.page, "Scaler", {920, 1100}, engine::Color::White());
    page.scaler->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 80});
    page.scaler->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Load(RuneBack));
    engine::GameObject* button = engine::DefaultControls::CreateButton(page.page, "Button", buttonLabel, {380, 120});
    if (auto* label = button->GetComponentInChildren<engine::Text>()) label->SetFontSize(52);
    // The background reaches from 630 down to -470 (80 plus or minus 550), and the button's top is
    // at -540, which leaves a gap of 70. The button belongs to the page, not to the scaler, so
    // scaling the background does not resize it.
    button->transform().SetLocalPosition({0, -600, 0});
    page.button = button->GetComponent<engine::Button>()->handle<engine::Button>();
    return page;
}

engine::Handle<engine::Text> RuneRacePopupArt::Line(engine::GameObject& parent, const std::string& name,
                                                    const std::string& text, float y, float fontSize, float height) {
    engine::GameObject* object = engine::DefaultControls::CreateText(&parent, name, text, fontSize);
    auto* rt = object->GetComponent<engine::RectTransform>();
    // A height of 0 or less means 1.6 times the font size: size 50 gives 80. The width of 820
    // leaves 50 free on each side of the 920 wide background.
    rt->SetSizeDelta({820, height > 0 ? height : fontSize * 1.6f});
    rt->SetAnchoredPosition({0, y});
    return object->GetComponent<engine::Text>()->handle<engine::Text>();
}
