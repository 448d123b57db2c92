#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "foundation/Extensions.h"

// The base of every popup: the component at the root of a popup's template, through which the
// popup manager talks to it.
class KPopup : public engine::Component {
public:
    using Parameters = Extensions::Parameters;

    // Whether the back key may close the popup.
    bool canBeClosed = true;
    // The popup's close button, if it has one; a tap on the popup's fader fires it too.
    engine::Handle<engine::Button> closeButton;

    // Fills the popup from the parameters of the show call, right after it was created.
    virtual void OnShow(const Parameters& params) = 0;
    // Closes the popup (takes it out of the popup stack).
    virtual void Hide() = 0;
    // The end of one of the popup's animations (an animation event of its template).
    virtual void OnEndAnimation() {}
    // The popup, hidden under another one, is shown again.
    virtual void AfterHidden() {}
    // A tap anywhere on the popup fires its close button, not only a tap on its fader.
    virtual bool FaderClickOnRoot() const { return false; }
};
