/*
 * Runs the two ways out of a new player's chest popup. Play queues the level popup and hides this
 * one directly; close only starts the closing animation, whose "Hide" event, tied in Awake, does
 * the hiding.
 */
#include "events/chests/ChestJourneyPopup.h"

#include "engine/anim/AnimationEvents.h"
#include "gameplay/KMetaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"

void ChestJourneyPopup::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void ChestJourneyPopup::OnShow(const Parameters&) {
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    if (auto* b = playButton.get()) {
        // OnShow runs for each showing, so old listeners are cleared first to keep one press to
        // one call.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(PlainPopupPanel::Call(*this, &ChestJourneyPopup::OpenPlayPopup));
    }
    if (auto* b = closeButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(PlainPopupPanel::Call(*this, &ChestJourneyPopup::ClosePopup));
    }
}

void ChestJourneyPopup::OpenPlayPopup() {
    auto* manager = KSingletonePopupController::Instance();
    if (!manager) return;
    // The level popup is queued before this one is hidden, so it is already waiting when the popup
    // goes.
    manager->ShowPopupLater(KSingletonePopupController::PopupType::PopupLevelPlay, {KMetaData::CurrentLevel()}, true);
    manager->HidePopup();
}

void ChestJourneyPopup::ClosePopup() {
    if (auto* a = animator.get()) a->Play("PopupDefault_out", -1, 0);
}

void ChestJourneyPopup::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
