#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ColorSort {

class BottleController;

// On the animated part of a bottle: the pour clips' "StartPour" and "EndPour" events.
class VialAnimationListener : public engine::Component {
public:
    engine::Handle<BottleController> btl;

    void Awake() override;
    // The liquid starts to flow: the bottle's pour step runs and the stream shows.
    void StartPour();
    // The liquid has left: the bottle shows what it holds now and the stream hides.
    void EndPour();
};

}  // namespace ColorSort
