/*
 * Counts down from the `timer` value at enabling, but reads `deactivate` only when the wait ends.
 */
#include "shell/popups/DestroySelf.h"

#include "engine/GameObject.h"

void DestroySelf::OnEnable() {
    StartCoroutine(Later(timer));
}

engine::Routine DestroySelf::Later(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (deactivate)
        gameObject().SetActive(false);
    else
        engine::GameObject::Destroy(&gameObject());
}
