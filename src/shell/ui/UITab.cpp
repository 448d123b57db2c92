/*
 * Switches a tab's panel and then calls the matching hook; without a panel neither hook runs.
 */
#include "shell/ui/UITab.h"

#include "engine/GameObject.h"

void UITab::Init(const std::vector<std::any>&) {}

void UITab::Activate(bool active) {
    auto* panel = tabPanel.get();
    if (!panel) return;
    panel->SetActive(active);
    if (active)
        Refresh();
    else
        OnDisabled();
}

void UITab::Refresh() {}

void UITab::OnDisabled() {}
