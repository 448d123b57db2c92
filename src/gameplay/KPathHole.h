#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "gameplay/KLevel.h"

class KLevelPath;

// The hole at the end of a path: a child of the path's object that sits on the path's last
// point, facing along it, with a plain, icy or gummy look.
class KPathHole : public engine::Component {
public:
    enum class Look { Stone, Ice, Gummy };

    // Which look a level gives its holes: icy when it has snowball holes, else gummy when it
    // has gummy holes, else stone.
    static Look LookFor(const KLevel& level);

    // Builds the hole's three looks under `root` and adds the hole to it.
    static void BuildTemplate(engine::GameObject& root);

    void Start() override;
    // Puts the hole on its path's last point, turned to the path's heading there.
    void SetHolePositionAndRotation();
    void ShowLook(Look look);

    engine::Handle<engine::GameObject> _stone;
    engine::Handle<engine::GameObject> _ice;
    engine::Handle<engine::GameObject> _gummy;
    float accumulator = 0;
    engine::Handle<KLevelPath> myLevelPath;
    Look look = Look::Stone;
};
