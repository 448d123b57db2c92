#pragma once

#include "engine/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "map/scene/KSceneMap.h"

// Sits on the map's scroll view: tells the part-switch buttons whether the map is being dragged.
class KScrollViewOnDrag : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override { KSceneMap::mapRectIsDraging = true; }
    void OnEndDrag(engine::PointerEventData&) override { KSceneMap::mapRectIsDraging = false; }
};
