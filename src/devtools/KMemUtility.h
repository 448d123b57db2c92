#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"

// A developer's button that frees the loaded assets nothing uses; shown in development builds only.
class KMemUtility : public engine::Component {
public:
    engine::Handle<engine::Button> cleanMem;

    void Start() override;
    void CleanMemory();
};
