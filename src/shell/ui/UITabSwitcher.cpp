/*
 * Reports presses to a callback and shows the selection mark.
 */
#include "shell/ui/UITabSwitcher.h"

#include "engine/GameObject.h"

void UITabSwitcher::Init(std::function<void(UITabSwitcher*)> callback) {
    if (callback)
        if (auto* b = toggleButton.get()) {
            // Replaces earlier listeners, so a repeated Init does not report one press twice.
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([self = handle<UITabSwitcher>(), callback] {
                if (auto* s = self.get()) callback(s);
            });
        }
    // Starts unselected, even without a callback or button.
    Activate(false);
}

void UITabSwitcher::Activate(bool isActive) {
    if (auto* indicator = activeIndicator.get()) indicator->SetActive(isActive);
}
