#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The gold vault's progress bar: a horizontal fill and its "progress/limit" text.
class PiggyBar : public engine::Component {
public:
    // A dark rounded track with a gold fill ("Fill") and the text ("Text") over it.
    static PiggyBar* Create(engine::GameObject* parent, const std::string& name, engine::Vector2 size);

    void SetPiggyBarValue(float fraction, const std::string& text);
    float value() const { return value_; }

    engine::Handle<engine::Image> fill;
    engine::Handle<engine::Text> label;

private:
    float value_ = 0;
};

// The glow over the vault bar that shows what a play has just added; it can run up smoothly.
class PiggyFill : public engine::Component {
public:
    // A light fill ("Glow") laid over the bar's track.
    static PiggyFill* Create(engine::GameObject* bar);

    void SetPiggyFillValue(float fraction);
    // From `from` to `to` at `speed` fractions a second (at once when speed is not above 0).
    void SetSmoothPiggyFillValue(float from, float to, float speed);
    float value() const { return value_; }
    bool moving() const { return static_cast<bool>(move_); }

    engine::Handle<engine::Image> fill;

private:
    engine::Routine Move(float to, float speed);
    float value_ = 0;
    engine::RoutineHandle move_;
};
