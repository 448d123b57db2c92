/*
 * Builds the goal banner's template in code and lets a banner show one of four pictures.
 * BuildTemplate makes the UI parts and stores handles to them, together with the sprites, in the
 * component; SetLevelSprite later picks among those sprites. The two texts start empty and are
 * left for the banner's user to fill. An animation event ends the banner by destroying its object.
 */
#include "gameplay/KStartLevelAnim.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/MarbleArt.h"

using engine::Color;

void KStartLevelAnim::BuildTemplate(engine::GameObject& root) {
    auto* rect = root.GetOrAddComponent<engine::RectTransform>();
    rect->SetSizeDelta({420, 150});
    root.AddComponent<engine::CanvasGroup>();
    auto* plate =
        engine::DefaultControls::CreateImage(&root, "Plate", {420, 150}, Color{0.08f, 0.1f, 0.18f, 0.85f});
    plate->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(24));
    auto* picture = engine::DefaultControls::CreateImage(&root, "ObjectiveImage", {96, 96}, Color::White());
    picture->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-140, 0});
    // The two texts share a column: 44 high at y 28 and -28, they leave a gap of 12 between them.
    auto* what = engine::DefaultControls::CreateText(&root, "Description", "", 30);
    what->GetComponent<engine::RectTransform>()->SetAnchoredPosition({50, 28});
    what->GetComponent<engine::RectTransform>()->SetSizeDelta({300, 44});
    auto* howMuch = engine::DefaultControls::CreateText(&root, "Amount", "", 34, Color{1, 0.9f, 0.3f, 1});
    howMuch->GetComponent<engine::RectTransform>()->SetAnchoredPosition({50, -28});
    howMuch->GetComponent<engine::RectTransform>()->SetSizeDelta({300, 44});

    // Added after the children, because its fields are handles to their components.
    auto* banner = root.AddComponent<KStartLevelAnim>();
    banner->description = what->GetComponent<engine::Text>()->handle<engine::Text>();
    banner->amount = howMuch->GetComponent<engine::Text>()->handle<engine::Text>();
    banner->objectiveImage = picture->GetComponent<engine::Image>()->handle<engine::Image>();
    // The pictures are made once with the template, so choosing one later only sets a sprite.
    banner->destroyAllSprite = MarbleArt::Marble("banner_clear_all", Color{0.9f, 0.9f, 0.95f, 1},
                                                 MarbleArt::Pattern::Rainbow, Color::White());
    banner->dragonflySprite = MarbleArt::Marble("banner_dragonfly", Color{0.24f, 0.59f, 0.43f, 1},
                                                MarbleArt::Pattern::Wings, Color{0.67f, 1, 0.94f, 1});
    banner->vizozudSprite = MarbleArt::Marble("banner_boss", Color{0.88f, 0.85f, 0.76f, 1},
                                              MarbleArt::Pattern::Skull, Color{0.1f, 0.08f, 0.08f, 1});
    banner->timeSprite = MarbleArt::Marble("banner_time", Color{0.2f, 0.5f, 0.9f, 1},
                                           MarbleArt::Pattern::Arrow, Color::White());
    auto* animator = root.AddComponent<engine::Animator>();
    animator->LoadController("StartLevelAnim");
}

// The animation has to raise its event under exactly this name for the banner to remove itself.
void KStartLevelAnim::Awake() {
    engine::AnimationEvents::Register(*this, "DestroyMe", [this] { DestroyMe(); });
}

// Kinds outside 1 to 3, such as 0 or -1, fall to the clear-all picture. Without an image object
// nothing happens.
void KStartLevelAnim::SetLevelSprite(int32_t kind) {
    engine::Image* image = objectiveImage.get();
    if (!image) return;
    switch (kind) {
        case 1:
            image->SetSprite(dragonflySprite);
            break;
        case 2:
            image->SetSprite(vizozudSprite);
            break;
        case 3:
            image->SetSprite(timeSprite);
            break;
        default:
            image->SetSprite(destroyAllSprite);
            break;
    }
}

// Destroys the whole object, so the plate, picture and texts go with it.
void KStartLevelAnim::DestroyMe() {
    engine::GameObject::Destroy(&gameObject());
}
