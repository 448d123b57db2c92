#pragma once

#include <cstdint>

#include "engine/Component.h"

// The star that flies from a freshly passed pin to the header's garden button before the
// heroine walks on. Its clip's `lerpToGarden` event starts the flight (the KItemLerper on the
// same object); the flight's end lets her go.
class KStarForGardenLerp : public engine::Component {
public:
    static constexpr const char* kTemplate = "StarForGarden";
    static constexpr const char* kState = "StarForGarden";

    void lerpToGarden();
    void OnLerpEnd();

    void Awake() override;
    void OnDestroy() override;

private:
    uint64_t lerpEndToken_ = 0;
    bool landed_ = false;
};
