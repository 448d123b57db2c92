/*
 * Shows an animated loading text and can remove itself after a time or on a condition. OnShow
 * starts the dots and, if the first parameter names a known source, one removal routine. Both
 * routines end in RemoveSelf, which closes the popup only if the manager still has a loading popup
 * open.
 */
#include "shell/popups/KPopupLoading.h"

#include <string>

#include "engine/Templates.h"
#include "engine/Time.h"
#include "foundation/KLocalization.h"
#include "foundation/LoadingDots.h"
#include "shell/popups/PlainPopupPanel.h"

void KPopupLoading::RegisterTemplate() {
    engine::Templates::Register("PopupLoading", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupLoading>(root);
        PlainPopupPanel look;
        look.size = {320, 120};
        look.colour = engine::Color::FromRGBA8(40, 46, 70);
        look.lines = {{"LoadingText", 32, -60, 80}};
        popup->loadingText = look.Build(root).lines[0];
        popup->canBeClosed = false;
    });
}

void KPopupLoading::OnShow(const Parameters& params) {
    // A repeated show must not leave two routines writing to the same text.
    StopCoroutine(dotsRoutine_);
    if (engine::Text* text = loadingText.get())
        dotsRoutine_ = StartCoroutine(
            LoadingDots::Animate(*text, dotAnimationInterval, KLocalization::Get(LoadingStringKey)));
    // With fewer than two parameters no removal is started, and the caller has to close the popup.
    if (params.size() < 2) return;
    std::string source;
    if (!Extensions::TryGetElementAtIndex(params, 0, source)) return;
    int32_t seconds = 0;
    std::function<bool()> condition;
    if (source == FromRewardedAdSource && Extensions::TryGetElementAtIndex(params, 1, seconds)) {
        StopCoroutine(removalRoutine_);
        removalRoutine_ = StartCoroutine(TimedRemoval(seconds));
    } else if (source == UntilCondition && Extensions::TryGetElementAtIndex(params, 1, condition) && condition) {
        StopCoroutine(removalRoutine_);
        removalRoutine_ = StartCoroutine(ConditionalRemoval(std::move(condition)));
    }
}

engine::Routine KPopupLoading::TimedRemoval(int32_t seconds) {
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
    RemoveSelf();
}

engine::Routine KPopupLoading::ConditionalRemoval(std::function<bool()> condition) {
    float elapsed = 0;
    // A condition that already holds skips the loop. Otherwise, with frames of 0.5 seconds,
    // elapsed reaches 5 in the tenth pass and the wait ends even though the condition is still
    // false.
    while (!condition()) {
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
        if (elapsed >= kConditionTimeout) break;
    }
    co_await engine::EndOfFrame();
    RemoveSelf();
}

void KPopupLoading::RemoveSelf() {
    // This runs inside the removal routine. Hiding can destroy the popup, and OnDestroy would then
    // stop the very routine that is running if the handle were still set.
    removalRoutine_ = {};
    auto* manager = KSingletonePopupController::Instance();
    if (manager && manager->IsPopupOpened(PopupType::PopupLoading)) Hide();
}

void KPopupLoading::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

void KPopupLoading::OnDestroy() {
    StopCoroutine(removalRoutine_);
    StopCoroutine(dotsRoutine_);
}
