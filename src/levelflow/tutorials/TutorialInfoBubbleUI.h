/*
 * Keeps a step's bubble record and its text handle; UpdateUI does the layout and shows the bubble,
 * which Awake had hidden.
 */
#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "levelflow/tutorials/TutorialRecords.h"

// A tutorial step's speech bubble: hidden until a record places it.
class TutorialInfoBubbleUI : public engine::Component {
public:
    engine::Handle<engine::Text> tutorialText;
    std::optional<InfoBubbleTutorialData> data;

    void SetData(const std::optional<InfoBubbleTutorialData>& record) {
        // An empty record keeps the previous one.
        if (record) data = record;
    }
    void UpdateUI();
    void Awake() override { gameObject().SetActive(false); }
};
