/*
 * Registers the template of a popup that explains the pass in four rows of picture and text, and
 * guards its closing. The builder lays out a plain panel, fills in the title and the rows, and
 * hands the popup its close button and animator.
 */
#include "monthlypass/MonthlyPassInfoPopup.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace MonthlyPass::View {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;

namespace {

// One step of the explanation: a picture and its text.
void Step(GameObject* panel, int index, const std::string& sprite, const std::string& key) {
    // Rows 0 to 3 sit at 150, 30, -90 and -210. Their height of 104 in steps of 120 leaves 16
    // between neighbours. A fifth row would be centred at -330, past the panel's lower edge at
    // -320.
    const float y = 150 - 120.f * static_cast<float>(index);
    GameObject* row = DefaultControls::CreateImage(panel, "Step" + std::to_string(index), {440, 104},
                                                   Color::FromRGBA8(58, 50, 112));
    row->GetComponent<RectTransform>()->SetAnchoredPosition({0, y});
    // The row, its picture and its text are not controls, so none of them takes part in raycasts.
    row->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    GameObject* picture = DefaultControls::CreateImage(row, "Picture", {80, 80}, Color::White());
    picture->GetComponent<RectTransform>()->SetAnchoredPosition({-170, 0});
    auto* image = picture->GetComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load(sprite));
    image->SetRaycastTarget(false);
    GameObject* text = DefaultControls::CreateText(row, "Text", KLocalization::Get(key), 21);
    auto* rt = text->GetComponent<RectTransform>();
    // The text covers -110 to 210 across the row and the picture -210 to -130, which keeps both
    // inside the row's -220 to 220.
    rt->SetSizeDelta({320, 96});
    rt->SetAnchoredPosition({50, 0});
    text->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->GetComponent<engine::Text>()->SetRaycastTarget(false);
}

}  // namespace

void MonthlyPassInfoPopup::RegisterTemplate() {
    engine::Templates::Register("MonthlyPassInfoPopup", [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<MonthlyPassInfoPopup>(root);
        PlainPopupPanel look;
        look.size = {480, 640};
        look.colour = Color::FromRGBA8(36, 40, 72);
        look.lines = {{"Title", 34, -45, 50}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // The built lines follow the order of look.lines, so index 0 is the Title entry.
        parts.lines[0]->SetText(KLocalization::Get("monthly_pass_info_title"));
        Step(parts.panel, 0, "Resources/Sprites/MonthlyPass/quest_group_b", "monthly_pass_info_quests");
        Step(parts.panel, 1, "Resources/Sprites/MonthlyPass/quest_tier_gold", "monthly_pass_info_milestones");
        Step(parts.panel, 2, "Resources/Sprites/MonthlyPass/creature2", "monthly_pass_info_creatures");
        Step(parts.panel, 3, "Resources/Sprites/RewardIcons/Gem", "monthly_pass_info_premium");
        popup->closeButton =
            PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->popupBaseAnimator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void MonthlyPassInfoPopup::Close() {
    // Repeated closes stop here. The flag is set before the base class runs, so its closing is
    // started once.
    if (isClosing) return;
    isClosing = true;
    PopupBase::Close();
}

}  // namespace MonthlyPass::View
