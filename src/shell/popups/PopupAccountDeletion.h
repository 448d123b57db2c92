#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// The state of the player's data-deletion request: pending (and cancellable for 3 days), in
// progress, or finished.
class PopupAccountDeletion : public PopupBase {
public:
    enum class DataDeletionState : int32_t {
        None = 0,
        WaitingForDelete = 1,
        Deleted = 2,
    };

    static void RegisterTemplate();

    engine::Handle<engine::Button> cancelRequestButton;
    engine::Handle<engine::Text> title, description;
    engine::Handle<engine::Animator> animator;
    DataDeletionState state = DataDeletionState::None;

    PopupType popupType() const override { return PopupType::PopupAccountDeletion; }
    // Parameter 0: the state (the enumeration, or its number).
    void OnShow(const Parameters& params) override;
    void SetDescriptionAndButtons();
    void Hide() override;
    void ClosePopup() { Hide(); }

private:
    void CancelRequest();
    void PlayOut();
};
