#include "levelflow/popups/KTutorialAnimation2.h"

#include "engine/GameObject.h"
#include "foundation/PlatformInfo.h"

void KTutorialAnimation2::OnEnable() {
    // Enabled as it is added, before its template has named the animator.
    if (!animator.get())
        if (auto* own = gameObject().GetComponent<engine::Animator>()) animator = own->handle<engine::Animator>();
    if (engine::Animator* a = animator.get()) a->Play(PlatformInfo::IsMouseInput() ? kMouseState : kTouchState, -1, 0);
}
