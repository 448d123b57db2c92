#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

// A platform the shooter can jump to. A tap on it while the shooter stands elsewhere starts
// the jump.
class KShooterReplaceArea : public engine::Component {
public:
    // The shooter can jump here (it does not stand here).
    bool isActive = false;
    // The tap area around the platform, world units.
    engine::Vector2 size{1.4f, 1.4f};

    static void BuildTemplate(engine::GameObject& root);
    // Gives the platform a copy of the shooter's base picture at `scale`.
    static void CopyBase(const engine::GameObject& base, engine::GameObject& platform, float scale);

    // Bound to a tap on the platform.
    void MouseUp();
    // A tap at this world point lands on this platform while the shooter can jump here.
    bool Takes(engine::Vector3 world) const;

    void Update() override;
};
