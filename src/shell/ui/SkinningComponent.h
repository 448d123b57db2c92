#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

// Shows the winter look of an element in the winter edition and the normal look otherwise, on
// its first frame (the normal one when the winter one is not set).
class SkinningComponent : public engine::Component {
public:
    engine::Handle<engine::GameObject> Normal;
    engine::Handle<engine::GameObject> Winter;

    void Start() override;
};
