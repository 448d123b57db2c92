#include "events/chests/KPopupStarChestFailed.h"

#include "engine/Templates.h"
#include "events/chests/ChestPopupArt.h"
#include "events/chests/StarChest.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"

void KPopupStarChestFailed::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (auto* b = button.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self = handle<KPopupStarChestFailed>()] {
            KPopupStarChestFailed* popup = self.get();
            if (!popup) return;
            if (engine::Animator* a = popup->BaseAnimator()) a->Play("PopupDefault_out", -1, 0);
            if (auto* chest = popup->chestAnimator.get()) chest->Play("StarChestSplash_Out", -1, 0);
        });
    }
    if (!StarChest::Instance().GetEventData()) {
        Close();
        return;
    }
    if (auto* t = topText.get()) t->SetText(KLocalization::Get("star_chest_fail_top"));
    if (auto* t = bottomText.get()) t->SetText(KLocalization::Get("another_chance"));
    if (engine::Animator* a = BaseAnimator()) a->Play("PopupDefault_in", -1, 0);
}

void KPopupStarChestFailed::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

void KPopupStarChestFailed::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupStarChestFailed)),
        [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupStarChestFailed>(root);
            ChestPopupArt::Look look;
            look.title = KLocalization::Get("sidebar_title_star_chest");
            look.lines = {"", ""};
            look.buttonLabel = KLocalization::Get("ok");
            look.chest = engine::Color::FromRGBA8(70, 120, 220);
            const ChestPopupArt::Parts parts = ChestPopupArt::Build(root, look);
            popup->topText = parts.lines[0];
            popup->bottomText = parts.lines[1];
            popup->button = parts.button;
            popup->chestAnimator = parts.chestAnimator;
        });
}
