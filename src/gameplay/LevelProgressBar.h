#pragma once

#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/SerializableAnimationCurve.h"
#include "gameplay/LevelProgressBarState.h"

// The vertical goal bar of a level: it only displays. The state object chosen by the level type
// works out the progress; nothing in the game reads the fill.
class LevelProgressBar : public engine::Component {
public:
    // Particle slots.
    static constexpr int32_t EdgeDust = 0, FillStream = 1, FirstSprinkle = 2, LastSprinkle = 5, EndBurst = 6;

    engine::Handle<engine::Image> bar;
    engine::Handle<engine::RectTransform> barLine;
    engine::Handle<engine::Image> whitePulseImage;
    // 0 destroy-all, 1 dragonfly, 2 timed, 3 boss.
    std::array<engine::SpritePtr, 4> icons;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Text> textField;
    SerializableAnimationCurve progressCurve = Linear();
    SerializableAnimationCurve fillCurve = Linear();
    float fillTime = 1;
    float glowFreqency = 1;
    std::array<engine::Handle<engine::ParticleSystem>, 7> particles;
    SerializableAnimationCurve botParticleScale = Linear();
    engine::Handle<engine::Animator> animator;
    std::unique_ptr<LevelProgressBarState> state;
    bool debugMode = false;

    // Finds the parts by their names under this object (as KHUDView builds them).
    void BindParts();
    // The height of the fill's travel, in the bar's units.
    float BarHeight() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    static SerializableAnimationCurve Linear();
};
