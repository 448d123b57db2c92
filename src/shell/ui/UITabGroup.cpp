/*
 * Passes one state to both halves, skipping a missing one.
 */
#include "shell/ui/UITabGroup.h"

void UITabGroup::Activate(bool active) {
    if (auto* t = tab.get()) t->Activate(active);
    if (auto* s = switcher.get()) s->Activate(active);
    isActive_ = active;
}
