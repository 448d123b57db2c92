/*
 * Closes a debug popup once: isClosing turns away repeated calls, which would replay the sounds
 * and animation.
 */
#include "devtools/popups/DebugPopupBase.h"

void DebugPopupBase::Close() {
    if (isClosing) return;
    isClosing = true;
    PlaySound("Click1");
    PlayClosePopupSound();
    if (engine::Animator* animator = BaseAnimator())
        animator->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}
