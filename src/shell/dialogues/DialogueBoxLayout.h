#pragma once

class KDialogueManager;

// The dialogue box as the game draws it, made in code: a canvas over the scene (below the
// popups, so the name entry opens over it), a dimmed screen, the two speaker slots standing on
// the text panel, their name plates on its top edge and the OK button in its corner.
class DialogueBoxLayout {
public:
    // Makes the canvas and box under the manager's object and fills its handles. The box starts
    // hidden.
    static void Build(KDialogueManager& manager);
    // The timelines of the box ("SetCharacter1Active", "SetCharacter2Active",
    // "DialogueExitAnimation").
    static constexpr const char* kAnimatorController = "DialogueBox";
};
