/*
 * Shows the first crack on the first call, swaps it for the second on the next, and ignores later
 * calls, so the counter stops at 2.
 */
#include "events/razoraviver/RazoRaviverEggCrack.h"

#include "engine/GameObject.h"

void RazoRaviverEggCrack::CrackEgg() {
    if (amountOfTimesCracked >= 2) return;
    if (auto* a = animator.get()) a->SetTrigger("Crack");
    if (amountOfTimesCracked == 0) {
        if (auto* c = crack1.get()) c->SetActive(true);
    } else {
        if (auto* c = crack1.get()) c->SetActive(false);
        if (auto* c = crack2.get()) c->SetActive(true);
    }
    ++amountOfTimesCracked;
}
