#pragma once

#include "shell/popups/PopupBase.h"

// The debug popups' closing: the click and close sounds, the closing animation and, at its end,
// Hide; straight to Hide when the popup has no animator.
class DebugPopupBase : public PopupBase {
public:
    void Close() override;
};
