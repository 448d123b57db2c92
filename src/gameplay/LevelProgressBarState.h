#pragma once

#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "engine/Routine.h"

class LevelProgressBar;

// One goal kind's behaviour of the goal bar. The base runs the glow, the edge line, the end
// effect and the near-goal effects; the kinds work out `percentDone` and move the fill.
class LevelProgressBarState {
public:
    LevelProgressBarState(LevelProgressBar& owner, int32_t iconIndex);
    virtual ~LevelProgressBarState() = default;
    LevelProgressBarState(const LevelProgressBarState&) = delete;
    LevelProgressBarState& operator=(const LevelProgressBarState&) = delete;

    virtual void SStart();
    virtual void SUpdate();
    virtual void SOnDisable() {}
    virtual bool ShouldSprinkleLikeCrazy();

    float percentDone = 0;
    float oldPercent = 0;
    bool stopWhitePulsing = false;
    bool barFilled = false;
    engine::Color pulseColor{1, 1, 1, 1};

protected:
    float Fill() const;
    void SetFill(float fill);
    void SetText(const std::string& text);
    // Animates the fill towards the progress curve's value for percentDone over fillTime.
    void StartFillBarCoroutine();
    // From `from` to `to` over `sec` seconds along the fill curve; `onStep` after each step.
    engine::Routine FillBarEffect(float from, float to, float sec, std::function<void(float)> onStep = {});
    void SetEmission(int32_t particle, bool on);

    LevelProgressBar& owner_;
    int32_t iconIndex_;
};
