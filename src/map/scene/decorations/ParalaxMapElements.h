#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

// A layer that shifts against the scroll: the farther it is from the middle of the view, the
// more it is pushed back (maxMove × 100 units at half the background's width).
class ParalaxMapElements : public engine::Component {
public:
    float maxMove = 0;

    void OnEnable() override;
    void Update() override;

    engine::Vector3 startPosition() const { return startPosition_; }

private:
    engine::Vector3 startPosition_{};
    // The view and the background are found when enabled but measured every frame: the art is
    // enabled before the canvas first lays it out, when neither has its place or size yet.
    engine::Handle<engine::GameObject> view_;
    engine::Handle<engine::RectTransform> background_;
    float screenCentre_ = 0;
    float halfScreenWidth_ = 0;
    float distanceFromCentre_ = 0;
    float fraction_ = 0;
};
