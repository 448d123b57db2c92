/*
 * Builds a playable shooter scene with a camera, the default shooter and three marble kinds, then
 * marks the game as started. Input is scripted: the test stores a change, and an input source
 * owned by the app applies it during the next frame.
 */
#include "support/ShooterFixture.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "gameplay/specials/shooters/ShooterManager.h"

namespace testsupport {

namespace {

// Applies the change it holds once, on the next frame's poll.
class PendingInput : public engine::InputSource {
public:
    // Hands the address of its change to the fixture, which keeps access after the app takes
    // ownership of the source. That pointer is valid only while the source lives.
    explicit PendingInput(std::function<void(engine::InputState&)>*& slot) { slot = &change_; }
    void Poll(int, engine::InputState& state) override {
        // Emptied before the call, so a change acts on one frame and later polls do nothing.
        if (change_) std::exchange(change_, nullptr)(state);
    }

private:
    std::function<void(engine::InputState&)> change_;
};

}  // namespace

ShooterTest::ShooterTest() {
    app->AddInputSource(std::make_unique<PendingInput>(pending_));
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(4.8f);

    ShooterManager::Instance().ShooterName = ShooterManager::NameDefaultShooter;
    ShooterManager::Instance().LoadRoster();
    KShooter::RegisterTemplates();
    auto* object = engine::Templates::Instantiate(KShooter::ShooterTemplate);
    object->transform().SetPosition({0, -2, 0});
    shooter = object->GetComponent<KShooter>();
    inner = shooter->innerShooter.get();
    main->currentLevel.typeOfballs = {KBallType::red, KBallType::blue, KBallType::green};
    // Set on the shooter as well as the level before the first frame runs.
    shooter->typeOfballsLeft = main->currentLevel.typeOfballs;
    Frames(1);
    inner->ShooterDust();
    main->gameIsStarted = true;
}

ShooterTest::~ShooterTest() {
    KShooter::SetMouseDeviceForTests(std::nullopt);
}

void ShooterTest::NextFrame(std::function<void(engine::InputState&)> change) {
    *pending_ = std::move(change);
    Frames(1);
}

// Press and release take a frame each, so the game sees both states.
void ShooterTest::Click(engine::Vector2 screen) {
    NextFrame([screen](engine::InputState& s) { s.PointerDown(screen); });
    NextFrame([screen](engine::InputState& s) { s.PointerUp(screen); });
}

engine::Vector2 ShooterTest::Screen(engine::Vector3 world) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

}  // namespace testsupport
