/*
 * Shows the contents of a garden chest as pulsing cells and pays them out. OnShow only stores the
 * two parallel lists; drawing and paying are separate calls, SetPicture and AddReward, which both
 * turn names and counts into rewards through the same helper, so what is shown and what is paid
 * follow the same rules. The template builds the panel and chest, and links the chest's animation
 * event holder to the popup.
 */
#include "garden/KPopupGardenReward.h"

#include <algorithm>

#include "engine/Templates.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Placement.h"
#include "events/chests/ChestAnimEventHolder.h"
#include "events/chests/ChestPopupArt.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "liveops/KTCRewardItem.h"
#include "player/KSaveLoad.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shop/KShopController.h"

namespace {

std::vector<Reward> Rewards(const std::vector<std::string>& names, const std::vector<int32_t>& counts) {
    std::vector<Reward> rewards;
    // Names and counts pair up by position, so the shorter list sets the length: three names with
    // two counts give two rewards.
    const size_t n = std::min(names.size(), counts.size());
    for (size_t i = 0; i < n; ++i) {
        const RewardType type = Reward::GetRewardItemTypeFrom(names[i]);
        if (type == RewardType::none) {
            KDebug::LogWarning("KPopupGardenReward: unknown reward '" + names[i] + "'");
            // Skipping an unknown name drops its count too, because both are read at the same
            // index. The pairs after it stay matched.
            continue;
        }
        rewards.emplace_back(type, counts[i]);
    }
    return rewards;
}

}  // namespace

void KPopupGardenReward::OnShow(const Parameters& params) {
    Extensions::TryGetElementAtIndex(params, 0, rewardsList);
    Extensions::TryGetElementAtIndex(params, 1, countsList);
    if (rewardsList.size() != countsList.size())
        KDebug::LogWarning("KPopupGardenReward: names and counts differ in length; the extra ones are left out");
}

void KPopupGardenReward::SetPicture(const std::vector<std::string>& names, const std::vector<int32_t>& counts) {
    engine::GameObject* root = rootRewards.get();
    if (!root) return;
    // The cell's template is registered on first need, since the Instantiate below looks it up by
    // name.
    if (!engine::Templates::Has(rewardCellTemplate)) KTCRewardItem::RegisterTemplate();
    for (const Reward& reward : Rewards(names, counts))
        if (engine::GameObject* cell = engine::Templates::Instantiate(rewardCellTemplate, root)) {
            if (auto* item = cell->GetComponent<KTCRewardItem>()) item->SetRewardItemData(reward);
            // The cells pulse until the chest takes them back.
            if (auto* a = cell->GetComponent<engine::Animator>()) a->LoadController("PulsingRewardAnim");
        }
}

void KPopupGardenReward::AddReward(const std::vector<std::string>& names, const std::vector<int32_t>& counts) {
    // The flag belongs to this popup instance and is set before the claim, so a repeated or nested
    // call pays nothing more.
    if (granted_) return;
    granted_ = true;
    KShopController::ClaimRewards(Rewards(names, counts), "GardenReward", "GardenReward");
    // Saving comes after the claim, so the save is not made ahead of the payout.
    KSaveLoad::SaveData("GardenReward", std::nullopt);
}

void KPopupGardenReward::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

void KPopupGardenReward::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(
        std::string(Popups::PopupTypeName(Popups::PopupType::PopupGardenReward)), [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupGardenReward>(root);
            PlainPopupPanel look;
            look.size = {480, 520};
            look.colour = engine::Color::FromRGBA8(50, 100, 60);
            look.lines = {{"Title", 34, -45, 60}};
            const PlainPopupPanel::Parts parts = look.Build(root);
            if (auto* t = parts.lines[0].get()) t->SetText(KLocalization::Get("garden_reward_title"));
            engine::GameObject* chest =
                ChestPopupArt::Chest(parts.panel, "GardenChest", {150, 124}, {0, 60}, engine::Color::FromRGBA8(150, 95, 45));
            // The holder keeps a handle to the popup rather than a raw pointer.
            chest->AddComponent<ChestAnimEventHolder>()->popup = popup->handle<KPopupGardenReward>();
            chest->AddComponent<engine::Animator>()->LoadController("GardenRewardChest");
            engine::GameObject* rewards = engine::GameObject::Create("RootRewards", parts.panel);
            engine::PlaceAtKeepingPivot(rewards, {0.5f, 0.5f}, {440, 140}, {0, -130});
            auto* layout = rewards->AddComponent<engine::VerticalLayoutGroup>();
            layout->spacing = 4;
            // SetPicture puts its cells under this object and does nothing while the handle is
            // empty.
            popup->rootRewards = rewards->handle();
        });
}
