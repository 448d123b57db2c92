/*
 * Sets the look and state of one pin on the level map: its number, type picture, stars, chest and
 * added decorations. Awake finds the button that later calls use, and ResetAllValues gives the
 * plain state from which the setters switch parts on, so it belongs before them. Parts are held as
 * handles and a missing one is skipped, which lets pins with different sets of parts share this
 * code.
 */
#include "map/hud/KMapButton.h"

#include "engine/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KTextureResources.h"

namespace {

void Show(const KMapButton::Object& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

void Anchor(engine::GameObject* object, engine::Vector2 position) {
    if (!object) return;
    if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(position);
}

void Place(const KMapButton::Object& object, engine::Vector3 position) {
    if (auto* o = object.get()) o->transform().SetLocalPosition(position);
}

}  // namespace

// The handles are cleared first, so a pin without a button ends with both empty. The image is the
// button's target graphic, and stays empty when that graphic is of another kind.
void KMapButton::Awake() {
    mapButton = {};
    mapButtonImage = {};
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        mapButton = button->handle<engine::Button>();
        if (auto* image = dynamic_cast<engine::Image*>(button->targetGraphic()))
            mapButtonImage = image->handle<engine::Image>();
    }
}

// Hides the stars, number, type and glow, blocks the button and puts the stars and number back at
// their normal places. It doesn't touch the additional image or the instantiated decorations.
void KMapButton::ResetAllValues() {
    Show(starsShadow, false);
    for (size_t i = 0; i < 3; ++i) {
        Show(EmptyStars[i], false);
        Show(FullStars[i], false);
    }
    Show(LevelNumber, false);
    Show(LevelType, false);
    Anchor(starsRoot.get(), {0, 40});
    Anchor(LevelNumber.get(), {2.75f, 5.3f});
    if (auto* button = mapButton.get()) button->SetInteractable(false);
    Show(starAnimGlowRoot, false);
}

// The argument's type picks the overload: SetLevelNumber(12) writes the text, SetLevelNumber(true)
// shows the number without changing it.
void KMapButton::SetLevelNumber(int32_t level) {
    if (auto* number = LevelNumber.get())
        if (auto* text = number->GetComponent<engine::Text>()) text->SetText(std::to_string(level));
}

void KMapButton::SetLevelNumber(bool shown) {
    Show(LevelNumber, shown);
}

void KMapButton::SetLevelType(bool shown) {
    Show(LevelType, shown);
}

void KMapButton::SetLevelType(engine::SpritePtr sprite) {
    if (auto* type = LevelType.get())
        if (auto* image = type->GetComponent<engine::Image>()) image->SetSprite(std::move(sprite));
}

void KMapButton::SetButtonSprites(engine::SpritePtr normal, engine::SpritePtr pressed, engine::SpritePtr disabled) {
    if (auto* image = mapButtonImage.get()) image->SetSprite(std::move(normal));
    // Replaces the button's whole sprite state; the two slots given null have no sprite of their
    // own.
    if (auto* button = mapButton.get())
        button->spriteState = {nullptr, std::move(pressed), nullptr, std::move(disabled)};
}

// Zero changes nothing, so the stars stay as ResetAllValues left them, hidden with their shadow.
// With 2, slots 1 and 2 show the full star and slot 3 the empty one.
void KMapButton::SetStarsImages(int32_t stars) {
    if (stars == 0) return;
    Show(starsShadow, true);
    for (int32_t slot = 1; slot <= 3; ++slot) {
        Show(FullStars[static_cast<size_t>(slot - 1)], slot <= stars);
        Show(EmptyStars[static_cast<size_t>(slot - 1)], slot > stars);
    }
}

void KMapButton::SetInteractable(bool interactable) {
    if (auto* button = mapButton.get()) button->SetInteractable(interactable);
    // The two looks are swapped only when the pin has both; with just one, switching it off could
    // leave the pin with no look at all.
    if (OffRoot.get() && OnRoot.get()) {
        Show(OnRoot, interactable);
        Show(OffRoot, !interactable);
    }
}

// The object may be a UI picture or a scene sprite; the UI image is tried first and the sprite
// renderer is used when there is none.
void KMapButton::SetAdditionalImage(engine::SpritePtr sprite) {
    engine::GameObject* picture = additionalImage.get();
    if (!picture) return;
    picture->SetActive(true);
    if (auto* image = picture->GetComponent<engine::Image>())
        image->SetSprite(std::move(sprite));
    else if (auto* scene = picture->GetComponent<engine::SpriteRenderer>())
        scene->SetSprite(std::move(sprite));
}

void KMapButton::DisableAdditionalImage() {
    Show(additionalImage, false);
    // The holder of the hard decoration is hidden too, but only once something has been put under
    // it.
    if (auto* hard = hardAdditional.get(); hard && hard->childCount() > 0) hard->SetActive(false);
}

void KMapButton::SetVizozudAddons() {
    Show(glowBehindImage, false);
    Show(desmodGlowBehind, true);
    bossLevel = true;
}

// Moves the stars from 40 up to 57 and the number from 5.3 up to 20, and hides the type picture.
// ResetAllValues sets the normal places, so this has to come after it.
void KMapButton::TranslateElements(::LevelType type) {
    if (type != ::LevelType::VIZOZUD) return;
    Place(starsRoot, {0, 57, 0});
    Show(LevelType, false);
    Place(LevelNumber, {2.75f, 20, 0});
}

// Each call adds another marker under the holder; nothing here looks for an earlier one.
void KMapButton::EnableActiveLevelAnim(const std::string& markerTemplate) {
    engine::GameObject* parent = activeLevelAnim.get();
    if (!parent) return;
    if (auto* marker = engine::Templates::Instantiate(markerTemplate, parent))
        marker->transform().SetLocalPosition({0, 0, 0});
}

void KMapButton::EnableHardAddon(const std::string& decorationTemplate) {
    engine::GameObject* parent = hardAdditional.get();
    if (!parent) return;
    if (auto* decoration = engine::Templates::Instantiate(decorationTemplate, parent))
        decoration->transform().SetLocalPosition({0, 0, 0});
}

void KMapButton::PlayAdditionalImageAnim(const std::string& state) {
    if (auto* picture = additionalImage.get())
        if (auto* animator = picture->GetComponent<engine::Animator>()) animator->Play(state);
}

// Gives names for 1 to 3 stars, such as "Pin2Star" for 2, and an empty string for other counts,
// which callers take as no animation.
std::string KMapButton::StarClip(int32_t stars) {
    if (stars < 1 || stars > 3) return {};
    return "Pin" + std::to_string(stars) + "Star";
}

std::string KMapButton::StarSound(int32_t stars) {
    switch (stars) {
        case 1: return "GetStarOnMap";
        case 2: return "Get2StarOnMap";
        case 3: return "Get3StarOnMap";
        default: return {};
    }
}

// Raises the canvas around the stars to order 3 and doesn't lower it again. A count outside 1 to 3
// plays no clip or sound, but the glow is still shown.
void KMapButton::PlayStarAnimation(int32_t stars) {
    if (auto* root = starsRoot.get())
        if (auto* canvas = root->GetComponentInParent<engine::Canvas>()) canvas->SetSortingOrder(3);
    const std::string clip = StarClip(stars);
    if (!clip.empty()) {
        if (auto* animator = starsAnimator.get()) animator->Play(clip);
        if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(StarSound(stars), 1, 1);
    }
    Show(starAnimGlowRoot, true);
}

// Uses the same clip name as PlayStarAnimation, so the length belongs to the clip played for that
// count.
float KMapButton::GetStarAnimLength(int32_t stars) const {
    const std::string clip = StarClip(stars);
    // Other counts never reach the animator.
    if (clip.empty()) return 0;
    return KTextureResources::AnimationClipLength(starsAnimator.get(), clip);
}

engine::GameObject* KMapButton::Chest() const {
    return gameObject().FindChild("Chest");
}

void KMapButton::SetChest(bool opened) {
    engine::GameObject* chest = Chest();
    if (!chest) return;
    // The chest is read by child position: its second child holds the closed look first and the
    // open look second. Reordering those children in the art would swap or lose the looks.
    if (engine::GameObject* looks = chest->GetChild(1)) {
        if (engine::GameObject* closed = looks->GetChild(0)) closed->SetActive(!opened);
        if (engine::GameObject* open = looks->GetChild(1)) open->SetActive(opened);
    }
    if (auto* animator = chest->GetComponent<engine::Animator>()) animator->Play(opened ? "MapChestOpen" : "MapChest");
}

// Only slots 12 and 3 of map part 3 have a place of their own; elsewhere the chest stays where it
// is.
void KMapButton::SetChestLocation(int32_t slot, int32_t mapPart) {
    if (mapPart != 3) return;
    engine::GameObject* chest = Chest();
    if (slot == 12) Anchor(chest, {-131, -114});
    if (slot == 3) Anchor(chest, {-149, -24});
}

// Returns the new object, or null when the template can't be made. Without a middle star slot it
// keeps the position it was created with, apart from its depth.
engine::GameObject* KMapButton::SetVaduOnPin(const std::string& owlTemplate, engine::GameObject* parent) {
    engine::GameObject* owl = engine::Templates::Instantiate(owlTemplate, parent);
    if (!owl) return nullptr;
    engine::Transform& at = owl->transform();
    at.SetLocalRotation(0);
    if (auto* slot = EmptyStars[1].get()) {
        engine::Vector3 above = slot->transform().position();
        above.y += 0.05f;
        at.SetPosition(above);
    }
    // Drawn at the pin's own depth, whatever the parent's.
    engine::Vector3 local = at.localPosition();
    // Done after SetPosition, which writes all three axes and would overwrite the depth.
    local.z = gameObject().transform().localPosition().z;
    at.SetLocalPosition(local);
    if (auto* animator = owl->GetComponent<engine::Animator>()) animator->Play("VaduStanding");
    owl->SetName("vaduOnPinInst");
    return owl;
}

// Blocks the button directly and not through SetInteractable, so OnRoot and OffRoot keep their
// present state.
void KMapButton::ShowQuestionMark(engine::SpritePtr sprite) {
    if (auto* button = mapButton.get()) button->SetInteractable(false);
    SetLevelNumber(false);
    SetLevelType(false);
    SetAdditionalImage(std::move(sprite));
}

// Doesn't restore what was there before: the button, number and type are all switched on, whatever
// their state when the question mark was shown.
void KMapButton::HideQuestionMark() {
    if (auto* button = mapButton.get()) button->SetInteractable(true);
    SetLevelNumber(true);
    SetLevelType(true);
    DisableAdditionalImage();
}
