#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameplay/LevelType.h"

// A level pin of the world map. It keeps no view of the player's progress: the map decides each
// pin's look and calls these operations; the template's animations call the rest by name.
class KMapButton : public engine::Component {
public:
    using Object = engine::Handle<engine::GameObject>;

    Object starsShadow;
    std::array<Object, 3> EmptyStars;
    std::array<Object, 3> FullStars;
    Object LevelNumber;  // with a text
    Object LevelType;    // with an image
    Object additionalImage;  // locked, hard-locked or question-mark picture, with an animator
    Object glowBehindImage;
    Object desmodGlowBehind;
    Object activeLevelAnim;
    Object starsRoot;
    Object hardAdditional;
    Object OffRoot, OnRoot;
    engine::Handle<engine::Animator> starsAnimator;
    Object starAnimGlowRoot;
    // Found on the pin when it is created.
    engine::Handle<engine::Button> mapButton;
    engine::Handle<engine::Image> mapButtonImage;
    bool bossLevel = false;

    void Awake() override;

    void ResetAllValues();
    void SetLevelNumber(int32_t level);
    void SetLevelNumber(bool shown);
    void SetLevelType(bool shown);
    void SetLevelType(engine::SpritePtr sprite);
    void SetButtonSprites(engine::SpritePtr normal, engine::SpritePtr pressed, engine::SpritePtr disabled);
    // 0 shows nothing; otherwise the shadow and, per slot, a full or an empty star.
    void SetStarsImages(int32_t stars);
    void SetInteractable(bool interactable);
    void SetAdditionalImage(engine::SpritePtr sprite);
    void DisableAdditionalImage();
    // The boss look.
    void SetVizozudAddons();
    // The boss pin carries its stars and number higher, without a type icon.
    void TranslateElements(::LevelType type);
    // The next-level marker and the hard-level decoration, from their templates.
    void EnableActiveLevelAnim(const std::string& markerTemplate);
    void EnableHardAddon(const std::string& decorationTemplate);
    void PlayAdditionalImageAnim(const std::string& state);
    // The star award: its state and sound, drawn above the neighbouring pins.
    void PlayStarAnimation(int32_t stars);
    // Seconds of the award clip for 1 to 3 stars; 0 for any other number.
    float GetStarAnimLength(int32_t stars) const;
    // Closed or opened chest, when the pin's template has one.
    void SetChest(bool opened);
    // Two slots of map part 3 carry their chest elsewhere on the art.
    void SetChestLocation(int32_t slot, int32_t mapPart);
    // The owl, made from its template under `parent`, standing over the middle star slot; the
    // caller keeps it and destroys it when the owl moves on. Nullptr when the template is unknown.
    engine::GameObject* SetVaduOnPin(const std::string& owlTemplate, engine::GameObject* parent);
    void ShowQuestionMark(engine::SpritePtr sprite);
    void HideQuestionMark();

    // The clip and the sound of the award for a star count; empty for other counts.
    static std::string StarClip(int32_t stars);
    static std::string StarSound(int32_t stars);

private:
    engine::GameObject* Chest() const;
};
