#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

// The root component of the world map scene. For now what the player state reads of it: the live
// map and whether it shows infinite lives.
class KSceneMap : public engine::Component {
public:
    // The map scene's root while the scene exists; empty otherwise.
    static inline engine::Handle<KSceneMap> instance;

    // The map shows infinite lives.
    bool infinityLivesActive = false;

    void Awake() override { instance = handle<KSceneMap>(); }
    void OnDestroy() override {
        if (instance.get() == this) instance = {};
    }
};
