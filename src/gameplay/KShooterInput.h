#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class KShooter;

// Turns mouse, keyboard and touch into the shooter's aiming, firing and swapping. A tap that
// lands on a platform or on the swap area belongs to them, not to the board.
class KShooterInput : public engine::Component {
public:
    engine::Handle<KShooter> shooter;

    // The world point where the pointer was released this frame, unless it was over the UI.
    static std::optional<engine::Vector3> TapThisFrame();

    // Pointer released (also the board's pointer-up event).
    void MouseUp();
    // Pointer pressed on the board.
    void PointerDownEvent();
    void ShootBall();
    // Turns the shooter towards a screen point while the level runs and aiming is not blocked.
    void AimAt(engine::Vector3 screenPoint);
    void TryShootWithSpaceBar();
    bool CanShooterRotateMouse() const;
    bool CanShooterRotateTouch() const;
    // The current marble fires when the finger goes down (the gun chakra).
    bool IsBallThatTriggersOnTouchStart() const;

    void Awake() override;
    void Update() override;

private:
    bool _isLastBallTriggeredByPointerDown = false;
};
