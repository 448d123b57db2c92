#pragma once

#include <cstdint>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

// The feature behind a question-mark pin: [level number]. Its opening names the feature (6 the
// chakra, 13 the garden, 21 the quests) and then lets it be closed; closing on the quests' pin
// gives the player the starting quests.
class KPopupQuestionMark : public KPopup {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Animator> animator;
    int32_t featureParameter = 0;
    engine::Handle<engine::Text> textRoot;
    engine::Handle<engine::GameObject> ChakraLevel, GardenLevel, QuestsLevel;

    void OnShow(const Parameters& params) override;
    void CheckFeatureType();
    void EnableCloseBtn();
    void OnEnding();
    void Hide() override;
    void ClosePopup() { Hide(); }

    void Awake() override;

private:
    bool hidden_ = false;
};
