/*
 * Creates a row per reward under a popup's root, fills those that carry a KTCRewardItem and starts
 * their entry animation.
 */
#include "liveops/GiftRewardRows.h"

#include "engine/Templates.h"
#include "liveops/KTCRewardItem.h"
#include "shell/popups/PopupText.h"

std::vector<engine::GameObject*> GiftRewardRows::Add(engine::GameObject& root, const std::string& rowTemplate,
                                                     const std::vector<Reward>& rewards) {
    std::vector<engine::GameObject*> rows;
    for (const Reward& reward : rewards) {
        engine::GameObject* row = engine::Templates::Instantiate(rowTemplate, &root);
        // A template that cannot be instantiated is skipped, so the result can be shorter than
        // `rewards` and positions need not match.
        if (!row) continue;
        if (auto* item = row->GetComponent<KTCRewardItem>()) item->SetRewardItemData(reward);
        // A row template with an entry animation of its own plays that one.
        engine::Animator* animator = row->GetComponent<engine::Animator>();
        if (!animator) animator = PopupText::DefaultAnimator(*row, "GiftRewardRow").get();
        if (animator) animator->Play(kEntryAnimation, -1, 0);
        rows.push_back(row);
    }
    return rows;
}
