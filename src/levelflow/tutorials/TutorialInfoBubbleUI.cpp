#include "levelflow/tutorials/TutorialInfoBubbleUI.h"

#include "engine/GameObject.h"

void TutorialInfoBubbleUI::UpdateUI() {
    if (!data) return;
    if (engine::Text* text = tutorialText.get()) text->SetText(data->BubbleText);
    transform().SetLocalPosition(data->BubblePosPortrait);
    gameObject().SetActive(true);
}
