#include "shell/dialogues/KDialogueManager.h"

#include "shell/popups/KSingletonePopupController.h"

void KDialogueManager::SetIsInDialogue(bool value) {
    isInDialogue = value;
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    if (value)
        popups->HideAllPopups();
    else
        popups->ShowPopupFromTop();
}
