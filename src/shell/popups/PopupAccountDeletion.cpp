/*
 * Shows how far a data-deletion request has come and lets the player take it back while the
 * manager allows it. OnShow takes the state from the parameters, and SetDescriptionAndButtons
 * turns it into texts and a visible or hidden button. The button leads to CancelRequest, which
 * asks the manager afresh and ends in the closing animation, a redraw or the deletion itself.
 * After a deletion the popup is queued again with the Deleted state.
 */
#include "shell/popups/PopupAccountDeletion.h"

#include "backend/AccountDeletionManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/Templates.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void PopupAccountDeletion::RegisterTemplate() {
    engine::Templates::Register("PopupAccountDeletion", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupAccountDeletion>(root);
        PlainPopupPanel look;
        look.size = {460, 400};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -60, 60}, {"Description", 22, -165, 130}};
        look.buttons = {{"ButtonCancelRequest", KLocalization::Get("gdpr_cancel_request"), 0, 260, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        popup->title = parts.lines[0];
        popup->description = parts.lines[1];
        popup->cancelRequestButton = parts.buttons[0];
        // The close button belongs to the base class, whose OnShow connects it to Close.
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupAccountDeletion::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    if (params.empty()) return;
    DataDeletionState shown{};
    int32_t number = 0;
    // The enumeration is tried before the plain number, so both DataDeletionState::Deleted and 2
    // select the finished state. If neither fits, the state stays as it was.
    if (Extensions::TryGetElementAtIndex(params, 0, shown))
        state = shown;
    else if (Extensions::TryGetElementAtIndex(params, 0, number))
        state = static_cast<DataDeletionState>(number);
    if (state == DataDeletionState::WaitingForDelete)
        if (auto* b = cancelRequestButton.get())
            Extensions::SetListener(b->onClick, PlainPopupPanel::Call(*this, &PopupAccountDeletion::CancelRequest));
    SetDescriptionAndButtons();
    // Showing the finished state also asks the backend to drop the request, with no callback to
    // wait for.
    if (state == DataDeletionState::Deleted)
        if (auto* backend = KDBWebService::Instance()) backend->RemoveDataDeletionRequest(nullptr);
}

void PopupAccountDeletion::SetDescriptionAndButtons() {
    const AccountDeletionManager* manager = AccountDeletionManager::Instance();
    // Without a manager the request counts as not cancellable, so a waiting request shows the
    // progress texts and no button. States other than WaitingForDelete get the finished texts.
    const bool cancellable =
        state == DataDeletionState::WaitingForDelete && manager && manager->CanCancelRequest();
    const char* titleKey = "gdpr_finsihed";
    const char* textKey = "gdpr_finished_info";
    if (state == DataDeletionState::WaitingForDelete) {
        titleKey = cancellable ? "gdpr_pending" : "gdpr_deletion_progress";
        textKey = cancellable ? "gdpr_duration" : "gdpr_deleting_data";
    }
    if (auto* b = cancelRequestButton.get()) b->gameObject().SetActive(cancellable);
    if (auto* t = title.get()) t->SetText(KLocalization::Get(titleKey));
    if (auto* t = description.get()) t->SetText(KLocalization::Get(textKey));
}

// The closing animation calls Hide at its end; without an animator nothing would, so Hide runs at
// once.
void PopupAccountDeletion::PlayOut() {
    if (auto* a = animator.get())
        a->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void PopupAccountDeletion::CancelRequest() {
    auto* popups = KSingletonePopupController::Instance();
    if (!InternetConnectivity::Check()) {
        if (popups)
            popups->ShowPopupNow(PopupType::PopupInfo,
                                 {KLocalization::Get("failed"), KLocalization::Get("no_internet_connection"),
                                  KPopupInfo::InfoType::NETWORK});
        return;
    }
    AccountDeletionManager* manager = AccountDeletionManager::Instance();
    if (!manager) return;
    auto self = handle<PopupAccountDeletion>();
    // Asked again at the click, because the time for cancelling can run out while the popup is
    // open.
    if (manager->CanCancelRequest()) {
        // The popup closes whatever result is reported; the handle covers a popup destroyed before
        // the answer comes.
        manager->RequestCancelDataDeletion([self](bool) {
            if (PopupAccountDeletion* popup = self.get()) popup->PlayOut();
        });
        return;
    }
    // No longer cancellable but not yet deleted: the redraw switches to the progress texts and
    // hides the button.
    if (!manager->DataDeleted()) {
        SetDescriptionAndButtons();
        return;
    }
    if (popups) popups->ShowPopupOver(PopupType::PopupLoading);
    // The coroutine runs on the manager, so it does not depend on this popup staying alive until
    // the deletion ends.
    manager->StartCoroutine(manager->DeleteData([self](bool) {
        auto* stack = KSingletonePopupController::Instance();
        if (!stack) return;
        stack->HidePopup();
        // Out of the stack before the finished state is queued: a type already in the stack
        // would only be moved, and then closed with this one.
        if (self.get()) stack->ClosePopupByType(PopupType::PopupAccountDeletion);
        stack->ShowPopupLater(PopupType::PopupAccountDeletion, {DataDeletionState::Deleted});
    }));
}

void PopupAccountDeletion::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
