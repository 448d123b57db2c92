/*
 * Registers a full-screen transparent popup and, when shown with a number of seconds, closes it
 * again by a coroutine. OnShow reads the optional parameters, CloseAfter waits, closes through the
 * popup manager and then runs the action.
 */
#include "shell/popups/KPopupBlocker.h"

#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/popups/KSingletonePopupController.h"

void KPopupBlocker::RegisterTemplate() {
    engine::Templates::Register("PopupBlocker", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Stretch();
        root.AddComponent<KPopupBlocker>()->canBeClosed = false;
        // Clear, but it takes every tap.
        auto* image = root.AddComponent<engine::Image>();
        image->SetColor(engine::Color{0, 0, 0, 0});
    });
}

void KPopupBlocker::OnShow(const Parameters& params) {
    float seconds = 0;
    // Without seconds no timer starts, and the blocker stays until other code closes it.
    if (!Extensions::TryGetElementAtIndex(params, 0, seconds)) return;
    std::function<void()> action;
    if (params.size() >= 2) Extensions::TryGetElementAtIndex(params, 1, action);
    StartCoroutine(CloseAfter(seconds, std::move(action)));
}

// Both parameters are taken by value because the coroutine still needs them after OnShow has
// returned.
engine::Routine KPopupBlocker::CloseAfter(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    // The action outlives this popup, which the close destroys.
    std::function<void()> then = std::move(action);
    // Closing comes before the action: Hide takes out the top popup, which would be the wrong one
    // if the action had just opened another.
    Hide();
    if (then) then();
}

void KPopupBlocker::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
