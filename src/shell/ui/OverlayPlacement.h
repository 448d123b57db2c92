#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Canvas.h"

// The one overlay canvas that tooltips live on, above every screen and kept across scenes.
class OverlayPlacement : public engine::Component {
public:
    engine::Handle<engine::Canvas> canvas;

    // Created on first use.
    static OverlayPlacement* Instance();
    engine::Transform& GetRoot() { return transform(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Handle<OverlayPlacement> instance;
    uint64_t sceneLoaded_ = 0;
};
