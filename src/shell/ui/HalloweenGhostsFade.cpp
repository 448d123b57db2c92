/*
 * Fires one trigger on all the ghosts that still exist. The text is matched exactly, so "in" does
 * nothing.
 */
#include "shell/ui/HalloweenGhostsFade.h"

void HalloweenGhostsFade::Start() {
    FadeGhosts("In");
}

void HalloweenGhostsFade::FadeGhosts(const std::string& inOut) {
    const char* trigger = inOut == "In" ? "FadeIn" : inOut == "Out" ? "FadeOut" : nullptr;
    if (!trigger) return;
    for (auto& ghost : ghosts)
        if (auto* animator = ghost.get()) animator->SetTrigger(trigger);
}
