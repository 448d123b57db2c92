#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"

// A ranking event's marker beside a level pin of the map; the event's SetupPin dresses it.
class KRePin : public engine::Component {
public:
    // Shown for a level not yet beaten in the event.
    engine::Handle<engine::GameObject> Normal;
    // Shown for a beaten level.
    engine::Handle<engine::GameObject> Beaten;
    // The rune race's crown of the level.
    engine::Handle<engine::Image> Crowns;
};
