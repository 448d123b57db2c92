/*
 * Reads the pointer, the touch and the space bar each frame and turns them into aiming, firing and
 * swapping. Releases end in MouseUp and presses in PointerDownEvent; both check pause, device and
 * CanShoot before they reach ShootBall. The two share one flag, so a marble fired on finger down
 * does not lead to a second shot when that finger lifts. Aiming runs before firing within a frame,
 * so a shot is taken after the turn towards that frame's pointer.
 */
#include "gameplay/KShooterInput.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "levelflow/tutorials/TutorialManager.h"

namespace {

bool FirstTouchIn(engine::TouchPhase phase) {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == phase;
}

bool LevelRunning() {
    const KMain* main = KMain::Instance();
    return main && main->gameIsStarted && !KMain::isGamePaused;
}

bool TutorialIsOn() {
    const TutorialManager* tutorials = TutorialManager::Instance();
    return tutorials && tutorials->TutorialIsOn;
}

engine::Vector3 ToVector3(engine::Vector2 p) {
    return {p.x, p.y, 0};
}

}  // namespace

// Only reads input and keeps nothing, so the shooter, the platforms and the swap area can each ask
// in one frame and get the same tap.
std::optional<engine::Vector3> KShooterInput::TapThisFrame() {
    if (!engine::Input::GetMouseButtonUp(0)) return std::nullopt;
    if (const auto* events = engine::EventSystem::current(); events && events->IsPointerOverGameObject())
        return std::nullopt;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    engine::Vector3 world = camera->ScreenToWorldPoint(ToVector3(engine::Input::mousePosition()));
    world.z = 0;
    return world;
}

void KShooterInput::Awake() {
    if (!shooter)
        if (auto* own = gameObject().GetComponent<KShooter>()) shooter = own->handle<KShooter>();
}

bool KShooterInput::CanShooterRotateMouse() const {
    const KShooter* s = shooter.get();
    return s && KShooter::IsMouseDevice() && !s->boosterBlocking;
}

// The touch count test is what lets Update read touch 0 right after this returns true.
bool KShooterInput::CanShooterRotateTouch() const {
    const KShooter* s = shooter.get();
    return s && !KShooter::IsMouseDevice() && engine::Input::touchCount() > 0 && !s->boosterBlocking;
}

bool KShooterInput::IsBallThatTriggersOnTouchStart() const {
    const KShooter* s = shooter.get();
    const KBall* ball = s ? s->currentBall() : nullptr;
    return ball && ball->gameObject().FindChild("GunChakraBall") != nullptr;
}

void KShooterInput::Update() {
    KShooter* s = shooter.get();
    if (!s) return;
    const bool mouse = KShooter::IsMouseDevice();
    if (LevelRunning()) {
        if (CanShooterRotateMouse())
            AimAt(ToVector3(engine::Input::mousePosition()));
        else if (CanShooterRotateTouch())
            AimAt(ToVector3(engine::Input::GetTouch(0).position));
        const KBall* next = s->nextBall();
        // A tutorial that shows the swap must not be skipped by one.
        if (mouse && engine::Input::GetMouseButtonUp(1) && next && ToCode(next->Type()) != 0 && !TutorialIsOn())
            s->TrySwapBalls();
    }
    if (mouse) TryShootWithSpaceBar();
    if (engine::Input::GetMouseButtonDown(0)) {
        const auto* events = engine::EventSystem::current();
        if (!events || !events->IsPointerOverGameObject()) PointerDownEvent();
    }
    // Platforms and the swap area poll the same tap themselves, so a tap they take must not fire
    // as well.
    if (auto tap = TapThisFrame(); tap && !s->TakesTap(*tap)) MouseUp();
}

void KShooterInput::TryShootWithSpaceBar() {
    if (engine::Input::GetKeyUp("Space")) MouseUp();
}

void KShooterInput::MouseUp() {
    // The flag is used up before the pause test, so a release during a pause still clears it.
    if (_isLastBallTriggeredByPointerDown) {
        _isLastBallTriggeredByPointerDown = false;
        return;
    }
    if (KMain::isGamePaused) return;
    // With a mouse, either the left button or Space must have been released this frame. On touch
    // only the first finger counts, so lifting a second one does not fire.
    if (KShooter::IsMouseDevice()) {
        if (!engine::Input::GetMouseButtonUp(0) && !engine::Input::GetKeyUp("Space")) return;
    } else if (!FirstTouchIn(engine::TouchPhase::Ended)) {
        return;
    }
    KShooter* s = shooter.get();
    if (s && s->CanShoot() && s->currentBall()) ShootBall();
}

void KShooterInput::PointerDownEvent() {
    KShooter* s = shooter.get();
    if (KShooter::IsMouseDevice() || KMain::isGamePaused || !s || !s->CanShoot()) return;
    if (!IsBallThatTriggersOnTouchStart() || !FirstTouchIn(engine::TouchPhase::Began)) return;
    _isLastBallTriggeredByPointerDown = true;
    ShootBall();
}

void KShooterInput::AimAt(engine::Vector3 screenPoint) {
    KShooter* s = shooter.get();
    if (s && LevelRunning() && !s->boosterBlocking) s->SetRotationOfShooter(screenPoint);
}

// A new marble is made only when the shot went off; a refused shot leaves the shooter's marbles
// alone.
void KShooterInput::ShootBall() {
    KShooter* s = shooter.get();
    if (s && s->ShotCurentBall()) s->CreateBallForShooter();
}
