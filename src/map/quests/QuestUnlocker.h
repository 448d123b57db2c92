#pragma once

#include "shell/popups/IFeatureUnlocker.h"

// Opens the classic quests once the player has scored past the user journey's quest level, and
// marks that level's pin until they have opened.
class QuestUnlocker : public IFeatureUnlocker {
public:
    void SetUpUnlockLevel() override;
};
