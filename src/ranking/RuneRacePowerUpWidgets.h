#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A power-up meter: the bar, the points bar over it and up to three lit indicators. Nothing in
// the game shows it yet.
class PowerUpBar : public engine::Component {
public:
    static constexpr const char* TemplateName = "RuneRace/PowerUpBar";

    std::vector<engine::Handle<engine::GameObject>> indicators;
    engine::Handle<engine::GameObject> fullBarIndicator;
    engine::Handle<engine::Image> barImage, pointsImage;
    float progressBarFillDuration = 1;
    float fillSpeed = 2;
    engine::AnimationCurve fillCurve;

    void SetBar(float progressPercent, float pointsPercent);
    void FillProgressBar(float percent);
    void FillPointsBar(float percent);
    engine::Routine FillBarOverTime(float progressPercent, float pointsPercent);
    static int32_t GetActiveIndicators(float percent);
    void SetIndicators(int32_t totalActive);

    static void RegisterTemplate();
};

// A power-up's button with its count and cooldown. Nothing in the game shows it yet.
class PowerUpButton : public engine::Component {
public:
    static constexpr const char* TemplateName = "RuneRace/PowerUpButton";

    engine::Handle<engine::Button> activateButton;
    engine::Handle<engine::Image> cooldownImage;
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::GameObject> plus;
    float cooldown = 0;

    void Init(int32_t count, std::function<void()> activateCallback);
    void Refresh(int32_t count);
    void SetCooldown(float seconds);

    static void RegisterTemplate();

private:
    engine::Routine Cooldown(float seconds);
    engine::RoutineHandle cooldown_;
};
