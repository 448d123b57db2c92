#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "player/ListenerList.h"

// Flies an object (a collected item, a reward, a star) to a target along an eased path, in the
// board's plane, optionally scaling it, and raises OnLerpEnd on arrival. The depth never changes,
// and there is no final snap: the easings decide where the last frame leaves it.
class KItemLerper : public engine::Component {
public:
    enum class TransformOption : int32_t {
        StartIsInScreenSpace = 0,
        EndIsInScreenSpace = 1,
        BothAreInSameSpace = 2
    };
    enum class LerpStyle : int32_t { Linear = 0, EaseIn = 1, EaseOut = 2, SmoothEase = 3, SmootherEase = 4 };

    bool lerping = false;
    // Fly as soon as the component is enabled.
    bool test = false;
    bool delay = false;
    float delayAmmount = 0;
    float _time = 1;
    float elapsedTime = 0;
    // Re-read the target every frame.
    bool endIsMoving = false;
    TransformOption transformOption = TransformOption::BothAreInSameSpace;
    // The object that flies; the lerper's own when none is given.
    engine::Handle<engine::GameObject> startPosition;
    engine::Handle<engine::GameObject> endPosition;
    LerpStyle lerpStyle = LerpStyle::Linear;
    engine::Vector3 start{};
    engine::Vector3 end{};
    bool lerpScale = false;
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 endScale{1, 1, 1};
    ListenerList<> OnLerpEnd;
    engine::Handle<engine::Camera> mainCamera;

    void OnEnable() override;
    // Starts a flight with the current settings.
    void ItemLerp();

    // The eased share of the way at t (0 .. 1) of the flight time, before clamping.
    static float Ease(LerpStyle style, float t);

private:
    engine::Routine Lerp();
    // The target by transformOption; false when there is no target.
    bool ReadEnd();
};
