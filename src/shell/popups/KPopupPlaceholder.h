#pragma once

#include <functional>

#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KSingletonePopupController.h"

// The stand-in for a popup type whose own popup is not made yet: a plain panel naming the type
// and a close button, so the game never stops on a popup nobody can see.
class KPopupPlaceholder : public KPopup {
public:
    using PopupType = KSingletonePopupController::PopupType;

    // Registers the placeholder's template; from then on the popup manager uses it for every
    // type without a template of its own.
    static void Install();
    static void Uninstall();
    // Told after a placeholder closed, with the type it stood for.
    static std::function<void(PopupType)> onClosed;

    void OnShow(const Parameters& params) override;
    void Hide() override;
    void Start() override;

    // The type this panel stands for; None until the manager has put it in the stack.
    PopupType StandsFor() const;

    engine::Handle<engine::Text> title;
};
