/*
 * Closes the greeting on its OK button and starts a countdown to the date in the first parameter;
 * without a date the timer is not started.
 */
#include "liveops/chakrachamp/ChakraChampIntroPopup.h"

#include "foundation/Extensions.h"

void ChakraChampIntroPopup::Awake() {
    PopupBase::Awake();
    if (auto* ok = okButton.get()) {
        ok->onClick.RemoveAllListeners();
        // Through the handle, a late click on a vanished popup does nothing.
        ok->onClick.AddListener([self = handle<ChakraChampIntroPopup>()] {
            if (auto* popup = self.get()) popup->Close();
        });
    }
}

void ChakraChampIntroPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    engine::DateTime end;
    if (!Extensions::TryGetElementAtIndex(params, 0, end)) return;
    if (auto* timer = timerUI.get()) {
        timer->Initialize(end, HurryMinutes, false);
        timer->StartTicking();
    }
}
