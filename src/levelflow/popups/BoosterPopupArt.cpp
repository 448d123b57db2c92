/*
 * Draws the shared booster panel and fills it with texts and pictures. Build lays out the parts
 * and returns handles to them, with the picture still empty; a popup later supplies its content
 * through ShowEntry, which uses ShowTexts here and sets the sprite and its size.
 */
#include "levelflow/popups/BoosterPopupArt.h"

#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "levelflow/popups/SpecialLevelArt.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using engine::GameObject;

namespace {

const engine::Color kPanel = engine::Color::FromRGBA8(44, 62, 128);
const engine::Color kGlow = engine::Color::FromRGBA8(80, 110, 200);
const engine::Color kTitle = engine::Color::FromRGBA8(255, 226, 120);
const engine::Color kShadow = engine::Color::FromRGBA8(20, 24, 60);

}  // namespace

engine::SpritePtr BoosterPopupArt::Load(const std::string& path) {
    return engine::Sprite::Load("Resources/Sprites/" + path);
}

void BoosterPopupArt::ShowTexts(const BoosterPopupEntry& entry, engine::Text* title, engine::Text* shadow,
                                engine::Text* info) {
    // Looked up once for both, so the title and its shadow cannot differ. Any of the three targets
    // may be null and is then skipped.
    const std::string text = KLocalization::Get(entry.titleKey);
    if (title) title->SetText(text);
    if (shadow) shadow->SetText(text);
    if (info) info->SetText(KLocalization::Get(entry.infoKey));
}

GameObject* BoosterPopupArt::Picture(GameObject& parent, const std::string& name, engine::SpritePtr sprite,
                                     engine::Vector2 size, engine::Vector2 position) {
    GameObject* object = SpecialLevelArt::Box(parent, name, size, position);
    auto* image = object->AddComponent<engine::Image>();
    // Without this the picture would catch taps meant for what lies beneath it.
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    image->SetSprite(std::move(sprite));
    return object;
}

BoosterPopupArt::Parts BoosterPopupArt::Build(GameObject& root, float panelHeight, float pictureY,
                                              const std::string& buttonLabel,
                                              std::function<void()> onButton) {
    PlainPopupPanel look;
    look.size = {480, panelHeight};
    look.colour = kPanel;
    // The order fixes the indices read from made.lines below. The shadow sits 3 units lower than
    // the title. The info's y follows the panel height: 600 gives -410, 700 gives -510.
    look.lines = {{"TitleShadow", 40, -53}, {"Title", 40, -50}, {"Info", 24, -panelHeight + 190, 90}};
    look.buttons = {{"ButtonOk", buttonLabel, 0, 240, std::move(onButton)}};
    const PlainPopupPanel::Parts made = look.Build(root);
    Parts parts;
    parts.panel = made.panel;
    parts.titleShadow = made.lines[0];
    parts.title = made.lines[1];
    parts.info = made.lines[2];
    if (auto* shadow = parts.titleShadow.get()) shadow->SetColor(kShadow);
    if (auto* title = parts.title.get()) title->SetColor(kTitle);
    parts.button = made.buttons[0];
    // The label's handle stays empty when the button has no text child.
    if (auto* label = parts.button->gameObject().GetComponentInChildren<engine::Text>())
        parts.buttonLabel = label->handle<engine::Text>();
    // A soft disc behind the booster, so a picture of any colour stands out from the panel.
    GameObject* glow = engine::DefaultControls::CreateImage(parts.panel, "Glow", {236, 236}, kGlow);
    // Shares pictureY with the booster image, so the two stay concentric; at 236 against 200 the
    // disc shows 18 units beyond each side.
    glow->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, pictureY});
    if (auto* image = glow->GetComponent<engine::Image>()) {
        image->SetSprite(engine::Sprite::Disc());
        image->SetRaycastTarget(false);
    }
    // Created after the glow so that it is drawn over it. The size is provisional: ShowPicture
    // sets the entry's own, 128 for in-level boosters and 200 for pre-level ones.
    GameObject* picture = Picture(*parts.panel, "BoosterImage", nullptr, {200, 200}, {0, pictureY});
    parts.picture = picture->GetComponent<engine::Image>()->handle<engine::Image>();
    // Build takes no callback for the close corner and hands its button out through parts.close.
    parts.close =
        PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    return parts;
}
