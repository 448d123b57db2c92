#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Canvas.h"

// Puts its object's canvas on a named sorting layer ("Default" when none is named).
class CanvasLayer : public engine::Component {
public:
    engine::Handle<engine::Canvas> _canvas;
    std::string layer;

    void Awake() override;
    void SetLayer(std::string layerName);
};
