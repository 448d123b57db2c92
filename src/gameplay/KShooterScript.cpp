/*
 * Turns text commands into actions on the shooter and the level HUD. Update sends each of the
 * frame's commands through Parse and then Apply, while ReadActions uses the same Parse on a whole
 * script and only returns the list. Apply looks the shooter up again for each action, so it holds
 * no reference between frames, and goes through the shooter's KShooterInput to aim and fire.
 */
#include "gameplay/KShooterScript.h"

#include <cmath>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "gameplay/Booster.h"
#include "gameplay/KBall.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/KShooterInput.h"

namespace {

// The whole text must be one finite number: "45" gives 45, while "", "45x" and "inf" give none.
// The end pointer shows whether strtof stopped early.
std::optional<float> ReadDegrees(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

KShooterInput* InputOf(KShooter& shooter) {
    return shooter.gameObject().GetComponent<KShooterInput>();
}

}  // namespace

// An unknown action gives none without a warning, since other commands share the same stream. The
// frame stays 0 here; ReadActions fills it in from the script line.
std::optional<KShooterScript::Action> KShooterScript::Parse(const engine::InputCommand& command) {
    using Kind = Action::Kind;
    if (command.action == "aim") {
        std::optional<float> degrees = command.args.size() == 1 ? ReadDegrees(command.args[0]) : std::nullopt;
        if (!degrees) {
            engine::Log::Warning("Shooter script: 'aim' takes one number of degrees");
            return std::nullopt;
        }
        return Action{Kind::Aim, *degrees, 0};
    }
    if (command.action == "fire" || command.action == "swap") {
        if (!command.args.empty()) {
            engine::Log::Warning("Shooter script: '" + command.action + "' takes no arguments");
            return std::nullopt;
        }
        return Action{command.action == "fire" ? Kind::Fire : Kind::Swap, 0, 0};
    }
    if (command.action == "booster") {
        std::optional<float> index = command.args.size() == 1 ? ReadDegrees(command.args[0]) : std::nullopt;
        // The index goes through the same number reader, so "2" and "2.0" pass, "2.5" fails the
        // floor test and "5" the range test. Both tests come before the cast to int.
        if (!index || *index != std::floor(*index) || *index < 1 || *index > 4) {
            engine::Log::Warning("Shooter script: 'booster' takes one button number, 1 to 4");
            return std::nullopt;
        }
        Action action{Kind::Booster, 0, 0};
        action.booster = static_cast<int>(*index);
        return action;
    }
    return std::nullopt;
}

// Index 4 is the pre-level button; other values are looked up among the HUD's boosters. A button
// that is inactive in the hierarchy is not pressed, and otherwise the result is whatever Press
// reports.
bool KShooterScript::PressBooster(int index) {
    KHUD* hud = KHUD::Instance();
    if (!hud) return false;
    engine::Button* button = nullptr;
    if (index == 4) {
        engine::GameObject* preLevel = hud->PreLevelBooster.get();
        button = preLevel ? preLevel->GetComponent<engine::Button>() : nullptr;
    } else if (Booster* view = hud->GetBoosterFromIndex(index)) {
        button = view->boosterButton.get();
    }
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    return button->Press();
}

std::vector<KShooterScript::Action> KShooterScript::ReadActions(const std::string& text,
                                                                const std::string& origin) {
    std::vector<Action> actions;
    auto script = engine::ScriptedInput::FromText(text, origin);
    for (const auto& line : script->lines()) {
        if (auto action = Parse(line.command)) {
            action->frame = line.frame;
            actions.push_back(*action);
        }
    }
    return actions;
}

void KShooterScript::Apply(const Action& action) {
    // Boosters belong to the HUD, so they are handled before the shooter lookup and work without a
    // shooter.
    if (action.kind == Action::Kind::Booster) {
        PressBooster(action.booster);
        return;
    }
    KShooter* shooter = KShooter::Instance();
    if (!shooter) return;
    KShooterInput* input = InputOf(*shooter);
    switch (action.kind) {
        case Action::Kind::Aim: {
            const engine::Camera* camera = engine::Camera::main();
            if (!camera) return;
            const engine::Vector3 s = camera->WorldToScreenPoint(shooter->transform().position());
            const float radians = action.degrees * engine::Mathf::Deg2Rad;
            // Screen y grows upwards: 0 degrees puts the point 1000 pixels to the right of the
            // shooter, 90 degrees 1000 pixels above it. That is well beyond the shooter's
            // touchDeadZone of 80, within which touch devices ignore aim points.
            const engine::Vector3 point{s.x + std::cos(radians) * aimDistance,
                                        s.y + std::sin(radians) * aimDistance, 0};
            // The pointer stays there, so the mouse path keeps this aim on the frames after.
            engine::Input::mutableState().PointerMove({point.x, point.y});
            if (input) input->AimAt(point);
            break;
        }
        case Action::Kind::Fire:
            // Calls ShootBall directly because MouseUp would also want a real button or finger
            // release this frame; the other firing checks are therefore repeated here.
            if (input && !KMain::isGamePaused && shooter->CanShoot() && shooter->currentBall())
                input->ShootBall();
            break;
        case Action::Kind::Swap: {
            const KMain* main = KMain::Instance();
            const KBall* next = shooter->nextBall();
            // A next marble with type code 0 is not swapped, just as with the right mouse button.
            if (main && main->gameIsStarted && !KMain::isGamePaused && next && ToCode(next->Type()) != 0)
                shooter->TrySwapBalls();
            break;
        }
        case Action::Kind::Booster:
            break;
    }
}

// Commands are applied in the order they arrive, so an aim listed before a fire on the same frame
// turns the shooter first.
void KShooterScript::Update() {
    for (const auto& command : engine::Input::state().commands())
        if (auto action = Parse(command)) Apply(*action);
}
