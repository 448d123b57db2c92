/*
 * Masks the shooter and offers a catcher that swaps its marbles. Phones use the small catcher
 * placed at the shooter, other platforms the fullscreen one. When a step wants both mask and
 * catcher, the mask must be activated first, because ActivateShooterMaskTutorial switches the
 * fullscreen catcher off.
 */
#include "levelflow/tutorials/TutorialShooterUI.h"

#include "engine/GameObject.h"
#include "foundation/PlatformInfo.h"
#include "gameplay/KShooter.h"
#include "levelflow/tutorials/TutorialPooledUI.h"

namespace {

// In front of the level, where the shooter's own marbles sit.
constexpr float kShooterZ = -10;

bool OnPhone() { return PlatformInfo::IsAndroid() || PlatformInfo::IsIOS(); }

void AtShooter(engine::GameObject& object) {
    if (KShooter* shooter = KShooter::Instance())
        TutorialPooledUI::PlaceOver(object, shooter->transform().position(), kShooterZ);
}

}  // namespace

void TutorialShooterUI::Awake() {
    if (engine::GameObject* mask = shooterMask.get()) mask->SetActive(false);
    if (engine::Button* button = shooterButton.get()) button->gameObject().SetActive(false);
    if (engine::Button* button = fullscreenClick.get()) button->gameObject().SetActive(false);
}

void TutorialShooterUI::ActivateShooterMaskTutorial() {
    if (engine::GameObject* mask = shooterMask.get()) {
        mask->SetActive(true);
        AtShooter(*mask);
    }
    if (engine::Button* button = fullscreenClick.get()) button->gameObject().SetActive(false);
}

void TutorialShooterUI::ActivateShooterButtonTutorial() {
    engine::Button* button = OnPhone() ? shooterButton.get() : fullscreenClick.get();
    if (!button) return;
    button->gameObject().SetActive(true);
    // Only the phone's catcher is moved; the fullscreen one has to stay where it covers the
    // screen.
    if (OnPhone()) AtShooter(button->gameObject());
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = handle<TutorialShooterUI>()] {
        if (TutorialShooterUI* ui = self.get()) ui->Swap();
    });
}

void TutorialShooterUI::Swap() {
    // The listeners close the popup, which may destroy this widget.
    engine::UIEvent<> listeners = BallSwapped;
    // Runs the local copy, so the event being invoked outlives the widget. From here on no member
    // may be touched, which is why the swap goes through KShooter::Instance().
    listeners.Invoke();
    if (KShooter* shooter = KShooter::Instance()) shooter->TrySwapBalls();
}
