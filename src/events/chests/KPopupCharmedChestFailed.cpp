#include "events/chests/KPopupCharmedChestFailed.h"

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/ChestPopupArt.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"

void KPopupCharmedChestFailed::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupCharmedChestFailed::OnShow(const Parameters&) {
    if (auto* b = button.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self = handle<KPopupCharmedChestFailed>()] {
            if (KPopupCharmedChestFailed* popup = self.get())
                if (auto* a = popup->animator.get()) a->Play("PopupDefault_out", -1, 0);
        });
    }
    const auto data = CharmedChest::Instance().GetEventData();
    if (!data) return;
    if (auto* t = topText.get())
        t->SetText(ChestPopupArt::ReplaceTwenty(KLocalization::Get("charmed_chest_fail_top"),
                                                std::to_string(data->numberOfPassedLevelsNeeded)));
    if (auto* t = bottomText.get()) t->SetText(KLocalization::Get("another_chance"));
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
}

void KPopupCharmedChestFailed::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

void KPopupCharmedChestFailed::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(
        std::string(Popups::PopupTypeName(Popups::PopupType::PopupCharmedChestFailed)),
        [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupCharmedChestFailed>(root);
            ChestPopupArt::Look look;
            look.title = KLocalization::Get("sidebar_title_charmed_chest");
            look.lines = {"", ""};
            look.buttonLabel = KLocalization::Get("ok");
            const ChestPopupArt::Parts parts = ChestPopupArt::Build(root, look);
            popup->topText = parts.lines[0];
            popup->bottomText = parts.lines[1];
            popup->button = parts.button;
            popup->animator = root.GetComponent<engine::Animator>()->handle<engine::Animator>();
        });
}
