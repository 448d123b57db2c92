#include "levelflow/popups/KTutorialAnimation2.h"

#include "foundation/PlatformInfo.h"

void KTutorialAnimation2::OnEnable() {
    if (engine::Animator* a = animator.get()) a->Play(PlatformInfo::IsMouseInput() ? kMouseState : kTouchState, -1, 0);
}
