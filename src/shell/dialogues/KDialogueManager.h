#pragma once

#include "foundation/PersistentMonoSingleton.h"

// The story dialogues between the game's characters. While one runs the popup manager holds
// popups back and ignores the back key. So far only the state the popup manager reads.
class KDialogueManager : public PersistentMonoSingleton<KDialogueManager> {
public:
    bool IsInDialogue() const { return isInDialogue; }
    // Starting a dialogue closes every popup but the loading popup; its end shows the top popup.
    void SetIsInDialogue(bool value);
    bool isAnyDialogueActive() const { return isInDialogue; }

    // The garden tutorial runs; the back key is ignored meanwhile.
    bool isGardenTutorialActive = false;

    // The state of the one manager, false without one.
    static bool InDialogue() { return Instance() && Instance()->isInDialogue; }

private:
    bool isInDialogue = false;
};
