#pragma once

#include <functional>

namespace engine {

// Easing curves: how a tween's fraction of time maps to its fraction of change.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    // The eased fraction for t in 0..1; Back curves overshoot by `overshoot`.
    static float Evaluate(Ease ease, float t, float overshoot = 1.70158f);
};

}  // namespace engine
