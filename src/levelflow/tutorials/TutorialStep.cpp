/*
 * Passes a step's parameters to the popup controller, which shows the tutorial popup either at
 * once or over the open one. Without a controller the request is logged and dropped, and the
 * caller gets no sign of it.
 */
#include "levelflow/tutorials/TutorialStep.h"

#include "engine/Log.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

KSingletonePopupController* Popups() {
    KSingletonePopupController* popups = KSingletonePopupController::Instance();
    if (!popups) engine::Log::Error("Tutorial step: no popup manager to show the tutorial popup");
    return popups;
}

}  // namespace

namespace TutorialStep {

void Show(Extensions::Parameters parameters) {
    if (auto* popups = Popups())
        popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupTutorial, std::move(parameters));
}

void ShowOver(Extensions::Parameters parameters) {
    if (auto* popups = Popups())
        popups->ShowPopupOver(KSingletonePopupController::PopupType::PopupTutorial, std::move(parameters));
}

}  // namespace TutorialStep
