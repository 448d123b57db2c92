/*
 * Explains one booster and announces its name when it closes. Build creates the panel, OnShow
 * fills it from BoosterPopupTable, and both buttons lead to CloseMe. The closing animation's end
 * then passes through AnimationAction and Hide to ClosePopup, which posts the message and takes
 * the popup out.
 */
#include "levelflow/popups/KPopupInfoBoosters.h"

#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/PLBTutorialPopupClosedMessage.h"
#include "levelflow/popups/BoosterPopupArt.h"
#include "levelflow/popups/BoosterPopupClosing.h"
#include "levelflow/popups/BoosterPopupTable.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using engine::GameObject;

namespace {

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupInfoBoosters>(root);
    const BoosterPopupArt::Parts parts =
        BoosterPopupArt::Build(root, 600, 40, KLocalization::Get("ok", true),
                               PlainPopupPanel::Call(*popup, &KPopupInfoBoosters::CloseMe));
    popup->boosterNameTitle = parts.title;
    // Despite its name, this handle holds the title's shadow, and boosterNameTitle holds the title
    // itself. ShowEntry is given them in that order, title first.
    popup->boosterNameText = parts.titleShadow;
    popup->infoText = parts.info;
    popup->boosterImage = parts.picture;
    popup->okButton = parts.button;
    popup->closeButton = parts.close;
    BoosterPopupArt::LoadPictures(*popup);
    popup->animator = PopupText::DefaultAnimator(root, "PopupBoosters");
    popup->popupBaseAnimator = popup->animator;
}

}  // namespace

void KPopupInfoBoosters::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupInfoBoosters)), Build);
}

void KPopupInfoBoosters::Awake() {
    PopupBase::Awake();
    BoosterPopupClosing::ListenForTheEnd(*this);
}

void KPopupInfoBoosters::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    _boosterName = params.empty() ? std::string() : PopupText::AsText(params[0]);
    // Emptied first, so a button from an earlier show cannot remain when the parameters have no
    // second element.
    onClose = {};
    Extensions::TryGetElementAtIndex(params, 1, onClose);
    // An unknown name leaves the texts and picture unchanged, but the buttons below are wired all
    // the same, so the popup can still be closed.
    if (const BoosterPopupEntry* entry = BoosterPopupTable::Find(_boosterName))
        BoosterPopupArt::ShowEntry(*this, *entry, boosterNameTitle.get(), boosterNameText.get(),
                                   infoText.get());
    // Both buttons close it the same way, so the tutorial hears of it either way.
    for (engine::Handle<engine::Button>* button : {&closeButton, &okButton}) {
        engine::Button* b = button->get();
        if (!b) continue;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupInfoBoosters::CloseMe));
    }
}

void KPopupInfoBoosters::CloseMe() {
    // A second tap during the animation would otherwise replay the sound and restart the closing.
    if (isClosing) return;
    isClosing = true;
    PlayClosePopupSound();
    BoosterPopupClosing::PlayOut(*this);
}

void KPopupInfoBoosters::AnimationAction() {
    Hide();
}

void KPopupInfoBoosters::Hide() {
    ClosePopup();
}

void KPopupInfoBoosters::ClosePopup() {
    // The back key and the animation's end may both come; the tutorial hears once.
    if (closed_) return;
    closed_ = true;
    // Posted before the popup is closed, while _boosterName is certain to exist.
    CustomEventSystem::Notifier::Instance().Notify(PLBTutorialPopupClosedMessage(_boosterName));
    BoosterPopupClosing::Close(popupType());
}
